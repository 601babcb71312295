#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the scene each frame.
//
//   Routine Blinker::Blink(int times) {           // a member coroutine; `this` stays valid:
//       for (int i = 0; i < times; ++i) {         // the routine stops when its owner goes
//           image->SetActive(i % 2 == 0);
//           co_await WaitSeconds(0.2f);           // scaled game time
//       }
//       co_await FadeOut();                       // another routine; resumes when it ends
//   }
//   RoutineHandle h = StartRoutine(Blink(3));     // runs up to the first wait, inside this call
//   StartRoutine([this, n = 3]() -> Routine { co_await NextFrame(); Use(n); });  // lambda kept alive
//   StopRoutine(h);  StopAllRoutines();
//
// Waits: NextFrame(), WaitSeconds(s) (scaled), WaitSecondsRealtime(s) (unscaled),
// EndOfFrame() (after tweens, before destroys), WaitUntil(pred) (checked once at the wait and
// then once per frame), and co_await of another Routine. Every wait but EndOfFrame and a
// WaitUntil that already holds resumes in a later frame than the one it began in.
// Routines due in the same frame resume in the order they were started.
// A routine stops when stopped by handle, by owner, when its owner is destroyed or its
// node deactivated; its coroutine frame is freed then (or, when it stops itself, at its
// next wait). Capture by value: a lambda's captures live as long as the routine only when
// the lambda itself is passed to StartRoutine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ad {

class Component;
class Time;
class RoutineRunner;
class Routine;

namespace detail {
struct RoutineState;
void SuspendNextFrame(RoutineState* s);
void SuspendSeconds(RoutineState* s, double seconds, bool realtime);
void SuspendEndOfFrame(RoutineState* s);
void SuspendUntil(RoutineState* s, std::function<bool()> pred);
bool SuspendOnChild(RoutineState* s, Routine child);  // false: the child already ended
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();  // a routine never started is simply freed

    bool valid() const { return static_cast<bool>(h_); }

    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return !child->valid(); }
        bool await_suspend(Handle h) { return detail::SuspendOnChild(h.promise().state, std::move(*child)); }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

  private:
    friend class RoutineRunner;
    friend bool detail::SuspendOnChild(detail::RoutineState*, Routine);
    explicit Routine(Handle h) : h_(h) {}
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    Handle h_;
};

// Weak handle to a started routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

  private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendNextFrame(h.promise().state); }
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendSeconds(h.promise().state, seconds, realtime); }
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendEndOfFrame(h.promise().state); }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> pred;
    bool await_ready() const { return !pred || pred(); }
    void await_suspend(Routine::Handle h) { SuspendUntil(h.promise().state, std::move(pred)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::NextFrameAwaiter NextFrame() {
    return {};
}
inline detail::SecondsAwaiter WaitSeconds(double seconds) {
    return {seconds, false};
}
inline detail::SecondsAwaiter WaitSecondsRealtime(double seconds) {
    return {seconds, true};
}
inline detail::EndOfFrameAwaiter EndOfFrame() {
    return {};
}
inline detail::UntilAwaiter WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}

// The scene's routine scheduler. Components reach it through StartRoutine; the frame loop
// calls RunFrame (routines phase) and RunEndOfFrame.
class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(&time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first segment at once. `keepAlive` is freed after the coroutine frame.
    RoutineHandle Start(Component* owner, Routine routine, std::shared_ptr<void> keepAlive = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();

    void RunFrame();
    void RunEndOfFrame();

    int runningCount() const;
    int CountOwnedBy(const Component* owner) const;
    const Time& time() const { return *time_; }

  private:
    friend void detail::SuspendNextFrame(detail::RoutineState*);
    friend void detail::SuspendSeconds(detail::RoutineState*, double, bool);
    friend void detail::SuspendEndOfFrame(detail::RoutineState*);
    friend void detail::SuspendUntil(detail::RoutineState*, std::function<bool()>);
    friend bool detail::SuspendOnChild(detail::RoutineState*, Routine);

    std::shared_ptr<detail::RoutineState> StartState(Component* owner, Routine::Handle h,
                                                     std::shared_ptr<void> keepAlive);
    void Resume(detail::RoutineState* s);
    void Finish(detail::RoutineState* s);
    void StopState(detail::RoutineState* s);
    void MarkEnded(detail::RoutineState* s);
    static void DestroyFrame(detail::RoutineState* s);
    void CompactIfIdle();

    const Time* time_;
    std::vector<std::shared_ptr<detail::RoutineState>> list_;  // in start order
    std::uint64_t nextId_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    int depth_ = 0;
    std::size_t ended_ = 0;
};

}  // namespace ad
