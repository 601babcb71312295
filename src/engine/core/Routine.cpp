/*
 * Runs coroutines as cooperative tasks on the frame loop. Starting one wraps its handle in a
 * shared RoutineState and runs it to its first wait; the awaiter records in that state what is
 * waited for, and the two frame passes resume the states whose wait is over. A child that finishes
 * resumes its parent directly. Ended states stay in the list until depth_ is back at zero, so
 * indexes and raw pointers hold through nested starts and stops.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace ad {

namespace detail {

// One started routine. The runner's list owns it, and so does a parent that waits on it; the
// parent link back is a plain pointer that Finish and StopState clear. ended is set as soon as it
// is stopped, while running says that its code is on the call stack and the frame must not be
// destroyed yet.
struct RoutineState {
    enum class Wait { None, Frame, Scaled, Unscaled, EndOfFrame, Until, Child };

    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    Routine::Handle h;
    std::shared_ptr<void> keep;

    Wait wait = Wait::None;
    std::int64_t frame = 0;     // frame in which the wait began
    std::int64_t deadline = 0;  // microseconds, scaled or unscaled
    std::uint64_t endOfFramePass = 0;
    std::function<bool()> pred;

    RoutineState* parent = nullptr;       // waiting on this one
    std::shared_ptr<RoutineState> child;  // this one waits on it

    bool running = false;
    bool ended = false;
};

}  // namespace detail

using detail::RoutineState;
using Wait = RoutineState::Wait;

void Routine::promise_type::unhandled_exception() noexcept {
    // Rethrown to get at its type. Nothing leaves this function, so the coroutine goes on to its
    // final suspend and a waiting parent resumes as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log::Error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->ended;
}

namespace detail {

void SuspendNextFrame(RoutineState* s) {
    s->wait = Wait::Frame;
    s->frame = s->runner->time().frameCount();
}

void SuspendSeconds(RoutineState* s, double seconds, bool realtime) {
    const Time& t = s->runner->time();
    s->wait = realtime ? Wait::Unscaled : Wait::Scaled;
    s->frame = t.frameCount();
    // A wait of 0.5 s begun at 1000000 is due at 1500000, on the clock that was chosen.
    s->deadline = (realtime ? t.unscaledTimeMicros() : t.timeMicros()) + SecondsToMicros(seconds);
}

void SuspendEndOfFrame(RoutineState* s) {
    s->wait = Wait::EndOfFrame;
    // RunEndOfFrame raises the pass number before it resumes anything, so a wait begun during pass
    // 7 stores 7 and is first due in pass 8.
    s->endOfFramePass = s->runner->endOfFramePass_;
}

void SuspendUntil(RoutineState* s, std::function<bool()> pred) {
    s->wait = Wait::Until;
    s->frame = s->runner->time().frameCount();
    s->pred = std::move(pred);
}

bool SuspendOnChild(RoutineState* s, Routine child) {
    if (s->ended) return true;  // being stopped: stay suspended until the frame is freed
    RoutineRunner* r = s->runner;
    // The child's first segment runs inside this call, so the child may already have ended, or
    // have stopped this routine, when it returns.
    auto c = r->StartState(s->owner, child.Release(), nullptr);
    if (s->ended) return true;
    if (c->ended) return false;
    c->parent = s;
    s->child = std::move(c);
    s->wait = Wait::Child;
    return true;
}

}  // namespace detail

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine, std::shared_ptr<void> keepAlive) {
    if (!routine.valid()) return {};
    auto s = StartState(owner, routine.Release(), std::move(keepAlive));
    return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineRunner::StartState(Component* owner, Routine::Handle h,
                                                        std::shared_ptr<void> keepAlive) {
    auto s = std::make_shared<RoutineState>();
    s->runner = this;
    s->owner = owner;
    s->id = nextId_++;
    s->h = h;
    s->keep = std::move(keepAlive);
    // This count lets StopAll return early for an owner without routines.
    if (owner) ++owner->routines_;
    h.promise().state = s.get();
    list_.push_back(s);
    ++depth_;
    Resume(s.get());
    --depth_;
    CompactIfIdle();
    return s;
}

void RoutineRunner::Resume(RoutineState* s) {
    // Cleared before the resume, because the coroutine sets its next wait before resume returns.
    s->wait = Wait::None;
    s->pred = nullptr;
    s->running = true;
    s->h.resume();
    s->running = false;
    if (s->h.done()) {
        Finish(s);
    } else if (s->ended) {
        DestroyFrame(s);  // stopped while it ran
    }
}

void RoutineRunner::Finish(RoutineState* s) {
    const bool stopped = s->ended;
    if (!stopped) MarkEnded(s);
    DestroyFrame(s);
    RoutineState* p = s->parent;
    s->parent = nullptr;
    if (!stopped && p && !p->ended && p->child.get() == s) {
        // The parent may wait on another child within this Resume, so its old child link is
        // emptied first.
        auto keep = std::move(p->child);  // s stays alive in list_ regardless
        Resume(p);
    }
}

void RoutineRunner::StopState(RoutineState* s) {
    if (s->ended) return;
    MarkEnded(s);
    s->pred = nullptr;
    // A stop runs down the chain of children. The back link is cut before the recursion so that
    // the child does not reach for this routine.
    if (auto c = std::move(s->child)) {
        c->parent = nullptr;
        StopState(c.get());
    }
    if (RoutineState* p = s->parent) {
        s->parent = nullptr;
        // The waiting routine carries on next frame rather than waiting for ever.
        if (!p->ended && p->child.get() == s) {
            p->wait = Wait::Frame;
            p->frame = time_->frameCount();
            p->child.reset();
        }
    }
    // A coroutine cannot be destroyed from within its own run; Resume frees it after it suspends.
    if (!s->running) DestroyFrame(s);
}

void RoutineRunner::MarkEnded(RoutineState* s) {
    s->ended = true;
    ++ended_;
    if (s->owner) --s->owner->routines_;
}

void RoutineRunner::DestroyFrame(RoutineState* s) {
    Routine::Handle h = s->h;
    // Cleared first, as destructors in the frame may call back into the runner. keep goes last
    // because a lambda coroutine uses its captures through the lambda object, even while its
    // locals are destroyed.
    s->h = {};
    if (h) h.destroy();
    s->keep.reset();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto s = handle.state_.lock();
    if (!s || s->runner != this) return;
    StopState(s.get());
}

void RoutineRunner::StopAll(const Component* owner) {
    // A null owner skips this shortcut and stops the routines that have no owner.
    if (owner && owner->routines_ == 0) return;
    ++depth_;  // freeing a frame runs destructors, which may start routines
    // The size is read again each time, so routines started by those destructors are reached as
    // well.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        RoutineState* s = list_[i].get();
        if (!s->ended && s->owner == owner) StopState(s);
    }
    --depth_;
}

void RoutineRunner::StopEverything() {
    ++depth_;
    for (std::size_t i = 0; i < list_.size(); ++i) StopState(list_[i].get());
    --depth_;
    CompactIfIdle();
}

void RoutineRunner::RunFrame() {
    const std::int64_t frame = time_->frameCount();
    ++depth_;
    // Routines started during the pass lie beyond n and are first looked at in a later one.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = list_[i].get();
        if (s->ended || s->running) continue;
        bool due = false;
        switch (s->wait) {
            case Wait::Frame:
                due = frame > s->frame;
                break;
            case Wait::Scaled:
                due = frame > s->frame && time_->timeMicros() >= s->deadline;
                break;
            case Wait::Unscaled:
                due = frame > s->frame && time_->unscaledTimeMicros() >= s->deadline;
                break;
            case Wait::Until:
                due = frame > s->frame && (!s->pred || s->pred());
                break;
            default:
                break;
        }
        // The predicate may have stopped it.
        if (due && !s->ended) Resume(s);
    }
    --depth_;
    CompactIfIdle();
}

void RoutineRunner::RunEndOfFrame() {
    const std::uint64_t pass = ++endOfFramePass_;
    ++depth_;
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = list_[i].get();
        if (s->ended || s->running) continue;
        if (s->wait == Wait::EndOfFrame && s->endOfFramePass < pass) Resume(s);
    }
    --depth_;
    CompactIfIdle();
}

void RoutineRunner::CompactIfIdle() {
    if (depth_ != 0 || ended_ == 0) return;
    // With 100 entries, 24 ended ones stay, since 96 is below 100, and the 25th brings on the
    // erase. Up to 64 entries, a single ended one is enough.
    if (ended_ * 4 < list_.size() && list_.size() > 64) return;  // batch the erase
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& s) { return s->ended; }),
                list_.end());
    ended_ = 0;
}

int RoutineRunner::runningCount() const {
    int n = 0;
    for (const auto& s : list_) n += s->ended ? 0 : 1;
    return n;
}

int RoutineRunner::CountOwnedBy(const Component* owner) const {
    int n = 0;
    for (const auto& s : list_) n += (!s->ended && s->owner == owner) ? 1 : 0;
    return n;
}

}  // namespace ad
