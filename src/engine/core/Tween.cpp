/*
 * Animates values and sequences of them, advanced by one Update call per frame. A factory method
 * builds a node, puts it in the active list and returns a handle, whose setters change the node
 * until it first moves. Update steps the top-level nodes: StepNode uses up the delay, Goto moves
 * the node and runs its callbacks, and the node's own ApplyAt writes the value. A sequence owns
 * its children and drives them through the same Goto, so they leave the active list. Killing sets
 * a flag; the sweep at the end of Update removes the node.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace ad {
namespace tween_detail {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Frame times arrive as floats and positions are sums of float durations: a tolerance far
// below one frame keeps "due at 0.3 s" due after three 0.1 s frames.
double TimeEps(double t) {
    // At 0.3 s this is about 1.1 microseconds; the second term grows with t because float rounding
    // does too.
    return 1e-6 + 4e-7 * std::abs(t);
}

bool Reached(double pos, double mark) {
    return pos >= mark - TimeEps(mark);
}

}  // namespace

enum class Mode { Update, Jump };  // Jump: Complete/rewind, no OnStart and no inserted callbacks

// State shared by the kinds of tween. Time is held in two parts: elapsedDelay runs up to delay
// first, then position runs from 0 to duration times loops. ApplyAt gets the old and the new
// position; value tweens draw from the new one alone, while a sequence needs both to know which
// callbacks it passed.
struct Node {
    virtual ~Node() = default;

    // settings
    double delay = 0;
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    LifetimeToken link;
    const void* target = nullptr;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // state
    Node* parent = nullptr;
    double seqPos = 0;  // start inside the parent sequence
    bool killed = false;
    bool complete = false;
    bool startupDone = false;  // start values read
    bool locked = false;       // has moved: settings and sequence contents are fixed
    // Apart from startupDone because a jump or From() can settle the start values without OnStart
    // having run.
    bool playedOnce = false;
    bool delayDone = false;
    // Set while the node's own Goto is on the stack. A completion asked for by one of its
    // callbacks is then noted in pendingComplete instead of entering Goto again.
    bool busy = false;
    bool pendingComplete = false;
    double elapsedDelay = 0;
    double position = 0;  // within the full duration (loops included, delay excluded)

    virtual bool IsSequence() const { return false; }
    virtual bool IsValueTween() const { return false; }
    virtual void Startup() {}
    // Apply the state at full position pos, coming from prev.
    virtual void ApplyAt(double prev, double pos, Mode mode) = 0;

    // An endless tween gives infinity, so test loops before treating this as a position to land
    // on.
    double FullDuration() const { return loops < 0 ? kInfinite : duration * loops; }

    // Loop number and position inside it; a completed tween sits at the end of its last loop.
    void Split(double pos, int& loop, double& local) const {
        // Without a length there is nothing to divide by, so the tween counts as being in its last
        // loop: with 3 loops, loop 2.
        if (duration <= 0) {
            loop = std::max(loops, 1) - 1;
            local = 0;
            return;
        }
        // Three loops of 2 s end at 6, which the division below would call loop 3 at 0, showing
        // the start again. The end has to be loop 2 at 2.
        if (loops >= 0 && pos >= FullDuration()) {
            loop = std::max(loops, 1) - 1;
            local = duration;
            return;
        }
        // Position 5 in loops of 2 s gives loop 2 at 1 s. The cap keeps the cast to int in range,
        // and the clamps below take up rounding in the subtraction.
        double k = std::floor(pos / duration);
        loop = static_cast<int>(std::min(k, 2.0e9));
        local = pos - k * duration;
        if (local < 0) local = 0;
        if (local > duration) local = duration;
    }

    // Eased fraction at full position pos (yoyo loops run the curve backwards).
    float EasedAt(double pos) const {
        int loop;
        double local;
        Split(pos, loop, local);
        // Two yoyo loops of no length end on loop 1, the way back, so the fraction is 0 and the
        // start value is shown.
        if (duration <= 0) return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
        // In a 2 s loop, 0.5 s into the way back reads the curve at 1.5 s, so the motion is
        // retraced exactly.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
        return EvaluateEase(ease, static_cast<float>(local), static_cast<float>(duration), overshoot, period);
    }
};

namespace {

// Runs a callback if there is one and tells whether the node is still alive. Callers must stop on
// false, since the callback may have killed the node.
bool Call(Node& n, const std::function<void()>& fn) {
    if (fn) {
        std::function<void()> copy = fn;  // the callback may replace itself
        copy();
    }
    return !n.killed;
}

// Moves a node to full position pos, running its callbacks. False once the node was killed.
bool Goto(Node& n, double pos, Mode mode) {
    if (n.killed) return false;
    // Checked before Startup and ApplyAt, because both may call accessors that reach into an
    // object whose lifetime is over.
    if (n.link.ended()) {
        n.killed = true;
        return false;
    }
    const double full = n.FullDuration();
    if (pos < 0) pos = 0;
    // Landing exactly on the end lets the plain comparison below set complete. Otherwise a sum of
    // float steps could stop a hair short and cost another frame.
    if (n.loops >= 0 && Reached(pos, full)) pos = full;
    n.locked = true;
    const bool wasComplete = n.complete;
    // Start values are read at the first move, not at creation, so a tween later in a sequence
    // starts from where the earlier ones left the value.
    if (!n.startupDone) {
        n.startupDone = true;
        n.Startup();
    }
    // Startup has run by now, so a value changed by OnStart does not shift the start.
    if (!n.playedOnce && mode == Mode::Update) {
        n.playedOnce = true;
        if (!Call(n, n.onStart)) return false;
    }
    const double prev = n.position;
    // Both fields are set before ApplyAt: a counter reads complete to write its exact end, and
    // callbacks that query the handle see the new state.
    n.position = pos;
    n.complete = n.loops >= 0 && pos >= full;
    n.ApplyAt(prev, pos, mode);
    if (n.killed) return false;
    if (!Call(n, n.onUpdate)) return false;
    // Only arriving at the end reports completion. A rewind to 0 clears complete on a tween with a
    // length, so a child of a looping sequence reports again on the next pass.
    if (n.complete && !wasComplete) {
        if (!Call(n, n.onComplete)) return false;
    }
    return true;
}

}  // namespace

// Moves up to four floats through an accessor. The end is given at creation and the start is read
// by Startup, unless From() has filled in both and marked startup as done.
struct ValueNode : Node {
    Accessor acc;
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};

    bool IsValueTween() const override { return true; }
    void Startup() override {
        acc.get(start);
        for (int i = 0; i < acc.dims; ++i) {
            // Until here a relative end is an offset: start 5 with end 3 becomes end 8 and change
            // 3.
            if (relative) end[i] += start[i];
            change[i] = end[i] - start[i];
        }
    }
    void ApplyAt(double, double pos, Mode) override {
        const float e = EasedAt(pos);
        float v[4];
        for (int i = 0; i < acc.dims; ++i) {
            v[i] = e == 1 ? end[i] : start[i] + change[i] * e;  // exactly the end asked for
            if (snapping) v[i] = std::nearbyint(v[i]);
        }
        acc.set(v);
    }
};

// Punch and shake: a chain of segments through offsets from the start value.
struct SegmentNode : Node {
    Accessor acc;
    // offsets[i] is where segment i ends, measured from the start value; it begins at offsets[i -
    // 1], or at the start value for the first. durations needs the same count and may not be
    // empty, since ApplyAt uses size() - 1. Both makers build at least two segments.
    std::vector<std::array<float, 4>> offsets;
    std::vector<float> durations;
    float start[4] = {};

    void Startup() override { acc.get(start); }
    void ApplyAt(double, double pos, Mode) override {
        int loop;
        double local;
        Split(pos, loop, local);
        if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
        const float elapsed = static_cast<float>(local);
        std::size_t index = durations.size() - 1;
        float before = 0;
        float count = 0;
        // Finds the segment holding elapsed, with its start time in before. For lengths 0.1, 0.2
        // and 0.3 and elapsed 0.25, the first is passed and the second is not, so index is 1 and
        // the tween is 0.15 s into it. The last segment takes whatever rounding leaves over.
        for (std::size_t i = 0; i < durations.size(); ++i) {
            count += durations[i];
            if (elapsed > count && i + 1 < durations.size()) {
                before += durations[i];
                continue;
            }
            index = i;
            break;
        }
        const float segDur = durations[index];
        const float segElapsed = std::clamp(elapsed - before, 0.0f, segDur);
        // The ease runs over one segment, not the whole tween, so it starts afresh with each
        // swing.
        const float e = EvaluateEase(ease, segElapsed, segDur, overshoot, period);
        float v[4];
        for (int c = 0; c < acc.dims; ++c) {
            const float from =
                start[c] + (index == 0 ? 0.0f : offsets[index - 1][static_cast<std::size_t>(c)]);
            const float to = start[c] + offsets[index][static_cast<std::size_t>(c)];
            v[c] = e == 1 ? to : from + (to - from) * e;
            if (snapping) v[c] = std::nearbyint(v[c]);
        }
        acc.set(v);
    }
};

// Component 1 is the height: it gets the hops on top of its own way to the end, while the other
// components go straight.
struct JumpNode : Node {
    Accessor acc;
    float start[4] = {};
    float end[4] = {};
    float power = 0;
    int jumps = 1;

    void Startup() override {
        acc.get(start);
        if (relative) {
            for (int i = 0; i < acc.dims; ++i) end[i] += start[i];
        }
    }
    void ApplyAt(double, double pos, Mode) override {
        const float t = EasedAt(pos);
        // Hops: 2 * jumps half-arcs, each OutQuad up then the same curve back down.
        const float halves = static_cast<float>(jumps * 2);
        float arc = 0;
        if (t < 1) {
            // Two jumps make 4 half-arcs. At t 0.375, u is 1.5: half-arc 1 is odd, so it falls,
            // and the curve is read at 1 - 0.5. From t 1 on the arc stays 0, also when an ease
            // overshoots.
            const float u = t * halves;
            const float k = std::floor(u);
            const float f = u - k;
            const int ki = static_cast<int>(k);
            arc = EvaluateEase(Ease::OutQuad, ki % 2 == 0 ? f : 1 - f, 1.0f);
        }
        float v[4];
        for (int i = 0; i < acc.dims; ++i) v[i] = start[i] + (end[i] - start[i]) * t;
        // Replaces the straight value from the loop above. The climb between the two heights
        // follows OutQuad, so at t 0.5 it has covered 0.75 of the difference.
        v[1] = start[1] + power * arc + (end[1] - start[1]) * EvaluateEase(Ease::OutQuad, t, 1.0f);
        if (t >= 1) v[1] = end[1];
        if (snapping) {
            for (int i = 0; i < acc.dims; ++i) v[i] = std::nearbyint(v[i]);
        }
        acc.set(v);
    }
};

struct CounterNode : Node {
    int from = 0;
    int to = 0;
    bool thousands = true;
    std::function<void(const std::string&)> write;

    void ApplyAt(double, double pos, Mode) override {
        long long v;
        if (complete) {
            v = to;
        } else {
            // In double: a float would lose the low digits of large counts.
            const double e = EasedAt(pos);
            // The subtraction is done in double because it can leave the int range: from
            // -2,000,000,000 to 2,000,000,000 is 4,000,000,000. The clamp below does the same for
            // an ease that overshoots.
            const double x = static_cast<double>(from) + (static_cast<double>(to) - from) * e;
            const double r = std::nearbyint(std::clamp(x, -2147483648.0, 2147483647.0));
            v = static_cast<long long>(r);
        }
        if (write) write(thousands ? FormatN0(static_cast<std::int64_t>(v)) : std::to_string(v));
    }
};

struct VirtualNode : Node {
    float from = 0;
    float to = 0;
    std::function<void(float)> set;
    void ApplyAt(double, double pos, Mode) override {
        if (set) set(from + (to - from) * EasedAt(pos));
    }
};

// Has a length but writes nothing, which makes it a timer: DelayedCall hangs its function on the
// completion.
struct EmptyNode : Node {
    void ApplyAt(double, double, Mode) override {}
};

// A timeline of child tweens and callbacks. Shared pointers in items keep the children alive,
// while a child's parent pointer is raw. Items stay in the order they were added until Startup
// sorts them.
struct SeqNode : Node {
    struct Item {
        std::shared_ptr<Node> tween;  // null for a callback
        std::function<void()> callback;
        double pos = 0;
    };
    std::vector<Item> items;
    double lastInsert = 0;
    bool everApplied = false;
    bool zeroArmed = true;  // callbacks at 0 fire on the next forward pass from 0

    bool IsSequence() const override { return true; }
    void Startup() override {
        // Stable, so elements at the same position run in the order they were added. Goto has set
        // locked by now, which keeps OpenSequence from growing items while RunRange holds
        // references into it.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.pos < b.pos; });
    }

    void Shift(double by) {
        for (Item& it : items) {
            it.pos += by;
            if (it.tween) it.tween->seqPos = it.pos;
        }
    }

    // Runs one stretch inside a loop. includeFrom: callbacks exactly at `from` fire too
    // (first pass and each restart).
    bool RunRange(double from, double to, bool includeFrom, Mode mode) {
        if (to >= from) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                Item& it = items[i];
                if (!it.tween) {
                    // The range is open at from and closed at to, so a callback on the border of
                    // two steps fires once: one at 0.5 fires in the step 0.4 to 0.5 and not in 0.5
                    // to 0.6.
                    const bool after =
                        includeFrom ? it.pos >= from - TimeEps(from) : it.pos > from + TimeEps(from);
                    if (after && it.pos <= to + TimeEps(to) && mode == Mode::Update) {
                        if (!Call(*this, it.callback)) return false;
                    }
                    continue;
                }
                Node& c = *it.tween;
                if (c.killed) continue;
                // A child whose turn has not come is left alone, so its start values are not read
                // too early.
                if (it.pos > to + TimeEps(to)) continue;
                // The child's own time may lie past its length when a long step jumps over it;
                // ApplyChild then lands it on its end.
                if (!ApplyChild(c, to - it.pos, mode)) return false;
            }
        } else {
            // Backwards runs from last to first, so when two children drive the same value the
            // earlier one writes last and leaves its start value.
            for (std::size_t i = items.size(); i-- > 0;) {
                Item& it = items[i];
                if (!it.tween) {
                    // Here from is the open end: a callback at the turn of a yoyo loop fired on
                    // the way out and is not repeated.
                    if (it.pos < from - TimeEps(from) && it.pos >= to - TimeEps(to) && mode == Mode::Update) {
                        if (!Call(*this, it.callback)) return false;
                    }
                    continue;
                }
                Node& c = *it.tween;
                // A child that has not started has no start values to go back to.
                if (c.killed || !c.startupDone) continue;
                if (!ApplyChild(c, to - it.pos, mode)) return false;
            }
        }
        return !killed;
    }

    bool ApplyChild(Node& c, double local, Mode mode) {
        const double full = c.FullDuration();
        local = std::clamp(local, 0.0, full);
        if (Reached(local, full)) local = full;
        // A child already resting at this position is not moved again. This keeps a finished child
        // from overwriting a later one on the same value and keeps its OnUpdate quiet.
        if (c.startupDone && c.position == local) return !killed;
        // The result tells about the sequence, not the child: a dead child leaves the others
        // running, but a callback that killed the sequence ends the walk.
        Goto(c, local, mode);
        return !killed;
    }

    // Puts started children back to 0 from last to first, so the earliest tween of a shared value
    // has the last word. They keep the start values read on the first pass, which makes the next
    // loop repeat the same motion.
    void Rewind() {
        zeroArmed = true;
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (!it.tween || it.tween->killed || !it.tween->startupDone) continue;
            Goto(*it.tween, 0, Mode::Jump);
            if (killed) return;
        }
    }

    void ApplyAt(double prev, double pos, Mode mode) override {
        // The first call must go through even from 0 to 0, or callbacks at 0 would wait for a
        // later frame.
        if (everApplied && prev == pos) return;
        const bool first = !everApplied;
        everApplied = true;
        if (duration <= 0) {
            RunRange(0, 0, true, mode);
            return;
        }
        int prevLoop, newLoop;
        double prevLocal, newLocal;
        Split(prev, prevLoop, prevLocal);
        if (first) prevLoop = 0, prevLocal = 0;
        Split(pos, newLoop, newLocal);
        // The jump to 0 comes from a parent's Rewind. Both positions may lie in loop 0, so the
        // loop numbers alone would not reveal it.
        if (newLoop < prevLoop || (mode == Mode::Jump && pos == 0)) {  // a rewind
            Rewind();
            return;
        }
        // Takes crossed loops one at a time so their callbacks fire. With loops of 2 s, a step
        // from 1.5 to 4.5 runs 1.5 to 2, then 0 to 2, then 0 to 0.5.
        for (int loop = prevLoop; loop <= newLoop; ++loop) {
            // A huge step over many short loops runs only the last whole ones.
            if (loop > prevLoop + 1 && loop < newLoop - 1) loop = newLoop - 1;
            const double a = loop == prevLoop ? prevLocal : 0;
            const double b = loop == newLoop ? newLocal : duration;
            if (loop > prevLoop && loopType == LoopType::Restart) {
                Rewind();
                if (killed) return;
            }
            const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
            bool ok;
            if (backward) {
                // Odd yoyo loops mirror the time: with duration 2, the stretch 0.5 to 0.8 plays
                // from 1.5 down to 1.2.
                ok = RunRange(duration - a, duration - b, false, mode);
            } else {
                // Disarmed after one forward pass, so a first step of zero length does not make a
                // callback at 0 fire twice. In a yoyo the backward pass fires it on reaching 0,
                // and the next forward pass must not repeat it.
                ok = RunRange(a, b, zeroArmed && a == 0, mode);
                zeroArmed = false;
            }
            if (!ok) return;
        }
    }
};

}  // namespace tween_detail

using tween_detail::Mode;
using tween_detail::Node;

namespace {

// After a completion in the service's own list: the tween leaves with OnKill.
void FinishTopLevel(Node& n) {
    if (n.complete && !n.killed) {
        // Set before OnKill runs, so a Kill from inside that callback finds the node dead and does
        // nothing.
        n.killed = true;
        if (n.onKill) {
            std::function<void()> fn = n.onKill;
            fn();
        }
    }
}

void CompleteNode(Node& n) {
    // A nested tween is driven by its sequence, and an endless one has no end to jump to.
    if (n.killed || n.parent || n.loops < 0 || n.complete) return;
    // Called from one of the node's own callbacks; StepNode picks the request up once Goto
    // returns.
    if (n.busy) {
        n.pendingComplete = true;
        return;
    }
    n.delayDone = true;
    n.busy = true;
    tween_detail::Goto(n, n.FullDuration(), Mode::Jump);
    n.busy = false;
    FinishTopLevel(n);
}

void StepNode(Node& n, double dt) {
    if (!n.delayDone) {
        n.elapsedDelay += dt;
        if (n.elapsedDelay < n.delay && !tween_detail::Reached(n.elapsedDelay, n.delay)) return;
        // What the frame has left after the delay goes into the tween: delay 0.5, 0.4 elapsed and
        // a frame of 0.25 leave 0.15. The max covers a delay accepted slightly early by the
        // tolerance.
        dt = std::max(0.0, n.elapsedDelay - n.delay);
        n.delayDone = true;
    }
    double pos = n.position + dt;
    if (n.loops >= 0) pos = std::min(pos, n.FullDuration());
    n.busy = true;
    tween_detail::Goto(n, pos, Mode::Update);
    n.busy = false;
    if (n.killed) return;
    if (n.pendingComplete) {
        n.pendingComplete = false;
        CompleteNode(n);
        return;
    }
    FinishTopLevel(n);
}

// The flag is a static beside the call, so a mistake repeated every frame does not flood the log.
void WarnOnce(bool& said, std::string_view msg) {
    if (!said) {
        said = true;
        log::Warn(msg);
    }
}

}  // namespace

// ---- handles --------------------------------------------------------------------------

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    // When lock() gives null, queries answer false or 0 and setters do nothing.
    auto n = lock();
    return n && !n->killed && !n->complete;
}
template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    auto n = lock();
    return n && n->complete;
}
template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto n = lock();
    // Waiting for the delay does not count as playing, but a nested tween counts from the moment
    // it is added.
    return n && !n->killed && !n->complete && (n->delayDone || n->parent);
}
template <class Self>
float TweenHandle<Self>::Elapsed() const {
    auto n = lock();
    if (!n) return 0;
    // elapsedDelay can overshoot, and the excess is already in position. With delay 0.5, 0.65
    // elapsed and position 0.15, the cap gives 0.65 instead of 0.8.
    return static_cast<float>(std::min(n->elapsedDelay, n->delay) + n->position);
}
template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto n = lock();
    if (!n) return 0;
    if (!includeLoops) return static_cast<float>(n->duration);
    if (n->loops < 0) return -1;
    return static_cast<float>(n->FullDuration());
}

// Body of the setters that must not touch a tween once it has moved: the change is dropped without
// a log line and the chain goes on. A body with commas needs its own parentheses, or the
// preprocessor splits it into several arguments.
#define AD_TWEEN_SET(body)    \
    if (auto n = lock()) {    \
        if (!n->locked) body; \
    }                         \
    return self()

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    AD_TWEEN_SET((n->ease = ease, n->overshoot = kDefaultOvershoot, n->period = kDefaultPeriod));
}
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    AD_TWEEN_SET((n->ease = ease, n->overshoot = overshoot, n->period = kDefaultPeriod));
}
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot, float period) {
    AD_TWEEN_SET((n->ease = ease, n->overshoot = overshoot, n->period = period));
}
template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // Inside a sequence the delay has already been turned into a position by Place.
    AD_TWEEN_SET((n->parent ? void() : void(n->delay = std::max(0.0f, seconds))));
}
template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto n = lock()) {
        // A sequence sizes itself by the child's full length when the child joins, so the loop
        // count is fixed from then on.
        if (!n->locked && !n->parent) {
            if (loops < 0 && n->duration <= 0 && !n->IsSequence()) loops = 1;  // would never end
            n->loops = loops < 0 ? -1 : std::max(loops, 1);
            n->loopType = type;
        }
    }
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    AD_TWEEN_SET(n->unscaled = unscaled);
}
template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    AD_TWEEN_SET(n->relative = relative);
}
template <class Self>
Self& TweenHandle<Self>::SetSnapping(bool snapping) {
    AD_TWEEN_SET(n->snapping = snapping);
}
template <class Self>
Self& TweenHandle<Self>::SetLink(const LifetimeToken& token) {
    // The link, target, id and callbacks can still be set on a moving tween, since they do not
    // alter its timing.
    if (auto n = lock()) n->link = token;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (auto n = lock()) n->target = target;
    return self();
}
template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    if (auto n = lock()) n->id = std::move(id);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::From(bool relative) {
    auto n = lock();
    // ValueNode alone reports IsValueTween, which is what makes the cast below valid.
    if (!n || n->locked || n->startupDone || !n->IsValueTween()) return self();
    auto& v = static_cast<tween_detail::ValueNode&>(*n);
    float current[4] = {};
    v.acc.get(current);
    for (int i = 0; i < v.acc.dims; ++i) {
        // With the current value 10 and end 3, a plain From runs from 3 to 10 and a relative one
        // from 13 to 10. The start is written at once, so the target does not show its old value
        // until the first step.
        const float fromValue = relative || v.relative ? current[i] + v.end[i] : v.end[i];
        v.start[i] = fromValue;
        v.end[i] = current[i];
        v.change[i] = current[i] - fromValue;
    }
    v.relative = false;
    v.startupDone = true;  // start and end are fixed now
    v.acc.set(v.start);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> fn) {
    if (auto n = lock()) n->onStart = std::move(fn);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> fn) {
    if (auto n = lock()) n->onUpdate = std::move(fn);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> fn) {
    if (auto n = lock()) n->onComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> fn) {
    if (auto n = lock()) n->onKill = std::move(fn);
    return self();
}
template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    auto n = lock();
    if (!n || n->killed) return;
    if (n->parent) {
        static bool said = false;
        WarnOnce(said, "[Tween] a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        CompleteNode(*n);
        if (n->busy) return;  // completes once its own step returns
    }
    // Just a flag, so a kill from inside a callback leaves the list that Update is walking
    // untouched.
    n->killed = true;
}
template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto n = lock()) CompleteNode(*n);
}

#undef AD_TWEEN_SET

// The handle methods are templates defined in this source file, so other sources can link to them
// only through these instantiations.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---- sequences ------------------------------------------------------------------------

namespace {

tween_detail::SeqNode* OpenSequence(const std::shared_ptr<Node>& n) {
    if (!n || n->killed || !n->IsSequence()) return nullptr;
    if (n->locked) {
        static bool said = false;
        WarnOnce(said, "[Tween] a sequence that has started takes no new elements");
        return nullptr;
    }
    return static_cast<tween_detail::SeqNode*>(n.get());
}

// The tween joins the sequence; false when it cannot (already moving, nested, or dead).
std::shared_ptr<Node> Adopt(tween_detail::SeqNode& seq, const std::shared_ptr<Node>& t) {
    if (!t || t->killed || t.get() == &seq) return nullptr;
    if (t->parent || t->locked) {
        static bool said = false;
        WarnOnce(said, "[Tween] only a fresh tween can be added to a sequence");
        return nullptr;
    }
    // Refuses a sequence that already contains this one at some depth; the two would own and drive
    // each other without end.
    for (Node* p = seq.parent; p; p = p->parent) {
        if (p == t.get()) return nullptr;
    }
    // From here on Update skips the tween and sweeps it out of the active list.
    t->parent = &seq;
    if (t->loops < 0) t->loops = 1;  // an endless tween would hold the sequence forever
    return t;
}

void Place(tween_detail::SeqNode& seq, const std::shared_ptr<Node>& t, double at) {
    // The delay becomes part of the position: a 1 s tween with delay 0.5 placed at 2 starts at
    // 2.5, and the sequence lasts at least 3.5. A later Join lines up with 2.5, where the motion
    // starts.
    at += t->delay;
    t->delay = 0;
    t->delayDone = true;
    t->seqPos = at;
    seq.lastInsert = at;
    seq.items.push_back({t, nullptr, at});
    seq.duration = std::max(seq.duration, at + t->FullDuration());
}

}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    if (auto* s = OpenSequence(lock())) {
        if (auto c = Adopt(*s, t.lock())) Place(*s, c, s->duration);
    }
    return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
    if (auto* s = OpenSequence(lock())) {
        if (auto c = Adopt(*s, t.lock())) {
            // The delay needs room too: delay 0.5 and length 1 move the rest by 1.5, and Place at
            // 0 then puts the tween from 0.5 to 1.5.
            const double len = c->delay + c->FullDuration();
            s->Shift(len);
            s->duration += len;
            Place(*s, c, 0);
            s->lastInsert = 0;
        }
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (auto* s = OpenSequence(lock())) {
        if (auto c = Adopt(*s, t.lock())) Place(*s, c, s->lastInsert);
    }
    return *this;
}
Sequence& Sequence::Insert(float atPosition, const Tween& t) {
    if (auto* s = OpenSequence(lock())) {
        if (auto c = Adopt(*s, t.lock())) Place(*s, c, std::max(0.0f, atPosition));
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = OpenSequence(lock())) {
        // The gap is plain time without an item. A Join after it starts together with the gap.
        s->lastInsert = s->duration;
        s->duration += static_cast<double>(std::max(0.0f, seconds));
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = OpenSequence(lock())) {
        const double len = std::max(0.0f, seconds);
        s->Shift(len);
        s->duration += len;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A callback has no length and leaves lastInsert alone, so the next Append starts at the same
    // moment and a Join still lines up with the element before.
    if (auto* s = OpenSequence(lock())) s->items.push_back({nullptr, std::move(fn), s->duration});
    return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    if (auto* s = OpenSequence(lock())) s->items.push_back({nullptr, std::move(fn), 0.0});
    return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
    if (auto* s = OpenSequence(lock())) {
        const double at = std::max(0.0f, atPosition);
        s->items.push_back({nullptr, std::move(fn), at});
        // Without this, a callback placed after the last tween would lie beyond the end and not be
        // reached.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

// ---- service --------------------------------------------------------------------------

TweenService::TweenService() : TweenService(0x5eed7a11u) {}
TweenService::TweenService(std::uint64_t shakeSeed) {
    SeedShake(shakeSeed);
}
TweenService::~TweenService() = default;

TweenService& TweenService::Main() {
    static TweenService service;
    return service;
}

void TweenService::SeedShake(std::uint64_t seed) {
    // The same seed followed by the same calls gives the same shakes.
    rng_ = seed;
}

float TweenService::NextRandom(float lo, float hi) {
    // splitmix64: small, fast and the same on every platform.
    rng_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits give 0 to 16,777,215, whole numbers a float holds exactly.
    const float u = static_cast<float>(z >> 40) / 16777215.0f;  // 0..1, both ends
    return lo + (hi - lo) * u;
}

void TweenService::Register(const std::shared_ptr<Node>& n) {
    active_.push_back(n);
}

void TweenService::Update(float scaledDt, float unscaledDt) {
    const std::size_t count = active_.size();  // tweens made during this update wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        // The list owns the node until the sweep below; callbacks only append to it.
        Node* n = active_[i].get();
        // A callback that makes a tween can move the list's storage but not the node, so this
        // pointer stays valid.
        if (n->killed || n->parent) continue;
        if (n->link.ended()) {
            n->killed = true;
            continue;
        }
        const float dt = n->unscaled ? unscaledDt : scaledDt;
        StepNode(*n, std::max(0.0f, dt));
    }
    std::erase_if(active_, [](const std::shared_ptr<Node>& n) { return n->killed || n->parent; });
}

Tween TweenService::MakeValue(tween_detail::Accessor a, const float* end, float duration) {
    auto n = std::make_shared<tween_detail::ValueNode>();
    n->acc = std::move(a);
    // Copies four floats whatever dims is, so end must point to at least four.
    for (int i = 0; i < 4; ++i) n->end[i] = end[i];
    n->duration = std::max(0.0f, duration);
    Register(n);
    return Tween(n);
}

namespace {

float Magnitude(const float* v, int dims) {
    float s = 0;
    for (int i = 0; i < dims; ++i) s += v[i] * v[i];
    return std::sqrt(s);
}

std::array<float, 4> ClampMagnitude(const float* v, int dims, float maxLen) {
    std::array<float, 4> out{};
    for (int i = 0; i < dims; ++i) out[static_cast<std::size_t>(i)] = v[i];
    float sq = 0;
    for (int i = 0; i < dims; ++i) sq += v[i] * v[i];
    // Shortens the vector but keeps its direction: (3, 4) with a limit of 2.5 becomes (1.5, 2).
    if (sq > maxLen * maxLen) {
        const float m = std::sqrt(sq);
        for (int i = 0; i < dims; ++i) out[static_cast<std::size_t>(i)] = v[i] / m * maxLen;
    }
    return out;
}

// Segment lengths: equal, or growing with each segment (the motion slows as it fades).
std::vector<float> SegmentDurations(int count, float duration, bool growing) {
    std::vector<float> d(static_cast<std::size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const float perc = static_cast<float>(i + 1) / static_cast<float>(count);
        // Four growing segments over 1 s start as 0.25, 0.5, 0.75 and 1, which add up to 2.5;
        // scaling by 0.4 gives 0.1, 0.2, 0.3 and 0.4.
        const float len = growing ? duration * perc : duration / static_cast<float>(count);
        sum += len;
        d[static_cast<std::size_t>(i)] = len;
    }
    const float mul = sum > 0 ? duration / sum : 0;
    for (float& x : d) x *= mul;
    return d;
}

}  // namespace

Tween TweenService::MakePunch(tween_detail::Accessor a, const float* punch, float duration, int vibrato,
                              float elasticity) {
    auto n = std::make_shared<tween_detail::SegmentNode>();
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    duration = std::max(0.0f, duration);
    const int dims = a.dims;
    float strength = Magnitude(punch, dims);
    // vibrato counts segments per second: 10 over 0.5 s gives 5. At least two are needed, one out
    // and one back.
    int total = static_cast<int>(static_cast<float>(vibrato) * duration);
    if (total < 2) total = 2;
    const float decay = strength / static_cast<float>(total);
    n->durations = SegmentDurations(total, duration, true);
    for (int i = 0; i < total; ++i) {
        std::array<float, 4> to{};
        // The last offset stays zero, so the motion ends on the start value. A punch of length 10
        // in 5 segments with elasticity 0.5 swings to 10, -4, 6, -2 and 0.
        if (i < total - 1) {
            if (i == 0) {
                for (int c = 0; c < dims; ++c) to[static_cast<std::size_t>(c)] = punch[c];
            } else if (i % 2 != 0) {
                to = ClampMagnitude(punch, dims, strength * elasticity);
                for (float& x : to) x = -x;
            } else {
                to = ClampMagnitude(punch, dims, strength);
            }
        }
        n->offsets.push_back(to);
        strength -= decay;
    }
    n->acc = std::move(a);
    n->duration = duration;
    Register(n);
    return Tween(n);
}

Tween TweenService::MakeShake(tween_detail::Accessor a, float duration, const float* strengthVec,
                              float strengthScalar, int vibrato, float randomness, bool fadeOut) {
    auto n = std::make_shared<tween_detail::SegmentNode>();
    duration = std::max(0.0f, duration);
    const int dims = a.dims;
    const bool vectorBased = strengthVec != nullptr;
    float strength[4] = {};
    if (vectorBased) {
        for (int i = 0; i < dims; ++i) strength[i] = strengthVec[i];
    }
    float magnitude = vectorBased ? Magnitude(strength, dims) : strengthScalar;
    int total = static_cast<int>(static_cast<float>(vibrato) * duration);
    if (total < 2) total = 2;
    const float decay = magnitude / static_cast<float>(total);
    n->durations = SegmentDurations(total, duration, fadeOut);
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    // The swings are drawn now, not while playing, so a looped shake repeats them.
    float ang = NextRandom(0.0f, 360.0f);
    for (int i = 0; i < total; ++i) {
        std::array<float, 4> to{};
        if (i < total - 1) {
            // Turns to the opposite side, give or take randomness degrees, so the shake crosses
            // the start value instead of circling it.
            if (i > 0) ang = ang - 180 + NextRandom(-randomness, randomness);
            const float x = magnitude * std::cos(ang * kDeg);
            const float y = magnitude * std::sin(ang * kDeg);
            if (vectorBased) {
                // Turn about the vertical axis, keep each axis within its strength, then
                // restore the full magnitude so every swing uses the strength left.
                const float yaw = NextRandom(-randomness, randomness) * kDeg;
                float v[4] = {x * std::cos(yaw), y, -x * std::sin(yaw), 0};
                // The yaw moves part of x into the third component, so three are worked out even
                // for a target with two.
                const int d3 = std::max(dims, 3);
                float clamped[4] = {};
                for (int c = 0; c < d3; ++c) {
                    clamped[c] = ClampMagnitude(v, d3, std::abs(strength[c]))[static_cast<std::size_t>(c)];
                }
                if (dims < 3) clamped[2] = 0;
                const float len = Magnitude(clamped, d3);
                for (int c = 0; c < dims; ++c) {
                    // A vector of almost no length has no usable direction, so it gives no offset
                    // rather than a division by nearly zero.
                    to[static_cast<std::size_t>(c)] = len > 1e-5f ? clamped[c] / len * magnitude : 0.0f;
                }
                if (fadeOut) magnitude -= decay;
                // The limits per axis shrink along with the magnitude, so later swings are held to
                // what is left.
                const auto s = ClampMagnitude(strength, dims, magnitude);
                for (int c = 0; c < dims; ++c) strength[c] = s[static_cast<std::size_t>(c)];
            } else {
                to[0] = x;
                if (dims > 1) to[1] = y;
                if (fadeOut) magnitude -= decay;
            }
        }
        n->offsets.push_back(to);
    }
    n->acc = std::move(a);
    n->duration = duration;
    Register(n);
    return Tween(n);
}

Tween TweenService::MakeJump(tween_detail::Accessor a, const float* end, float power, int jumps,
                             float duration) {
    auto n = std::make_shared<tween_detail::JumpNode>();
    n->acc = std::move(a);
    for (int i = 0; i < 4; ++i) n->end[i] = end[i];
    n->power = power;
    n->jumps = std::max(jumps, 1);
    n->duration = std::max(0.0f, duration);
    Register(n);
    return Tween(n);
}

Tween TweenService::Counter(int from, int to, float duration, std::function<void(const std::string&)> write,
                            bool thousands) {
    auto n = std::make_shared<tween_detail::CounterNode>();
    n->from = from;
    n->to = to;
    n->thousands = thousands;
    n->write = std::move(write);
    n->duration = std::max(0.0f, duration);
    Register(n);
    return Tween(n);
}

Tween TweenService::Virtual(float from, float to, float duration, std::function<void(float)> setter) {
    auto n = std::make_shared<tween_detail::VirtualNode>();
    n->from = from;
    n->to = to;
    n->set = std::move(setter);
    n->duration = std::max(0.0f, duration);
    Register(n);
    return Tween(n);
}

Tween TweenService::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto n = std::make_shared<tween_detail::EmptyNode>();
    // The wait is the tween's duration, not its delay, so completing the handle early runs fn at
    // once and a plain kill drops it.
    n->duration = std::max(0.0f, seconds);
    n->ease = Ease::Linear;
    n->unscaled = unscaled;
    // The call sits in OnComplete, so setting another OnComplete on the handle replaces it.
    n->onComplete = std::move(fn);
    Register(n);
    return Tween(n);
}

Sequence TweenService::MakeSequence() {
    auto n = std::make_shared<tween_detail::SeqNode>();
    n->ease = Ease::Linear;
    // Registered while still empty, so fill it before the next Update: the first step locks it,
    // and an empty one without a delay completes there.
    Register(n);
    return Sequence(n);
}

namespace {

// Serves the calls by target and by id. Nested tweens do not match, since their sequence decides
// when they end. The copies keep the nodes alive, and the result counts the matches found before a
// callback ran.
template <class Pred>
int ForMatching(std::vector<std::shared_ptr<Node>>& active, Pred pred, bool complete, bool kill) {
    // Copy first: completions may add or kill tweens.
    std::vector<std::shared_ptr<Node>> hits;
    for (const auto& n : active) {
        if (!n->killed && !n->parent && pred(*n)) hits.push_back(n);
    }
    for (const auto& n : hits) {
        if (complete) CompleteNode(*n);
        if (kill && !(complete && n->busy)) n->killed = true;  // a busy one completes first
    }
    return static_cast<int>(hits.size());
}

}  // namespace

int TweenService::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null search would hit all of them.
    if (!target) return 0;
    return ForMatching(
        active_, [target](const Node& n) { return n.target == target; }, complete, true);
}
int TweenService::KillById(std::string_view id, bool complete) {
    // An empty id means none was set, so it matches nothing.
    return ForMatching(
        active_, [id](const Node& n) { return !n.id.empty() && n.id == id; }, complete, true);
}
int TweenService::Complete(const void* target) {
    if (!target) return 0;
    // Endless tweens are left out of the count too, as they cannot be completed.
    return ForMatching(
        active_, [target](const Node& n) { return n.target == target && n.loops >= 0; }, true, false);
}
int TweenService::CompleteById(std::string_view id) {
    return ForMatching(
        active_, [id](const Node& n) { return !n.id.empty() && n.id == id && n.loops >= 0; }, true, false);
}
void TweenService::KillAll() {
    for (const auto& n : active_) n->killed = true;  // removed by the next Update
}
int TweenService::ActiveCount() const {
    int c = 0;
    for (const auto& n : active_) {
        // Killed and nested nodes stay listed until the next sweep, so the list's size would be
        // too high.
        if (!n->killed && !n->parent && !n->complete) ++c;
    }
    return c;
}

}  // namespace ad
