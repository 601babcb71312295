#pragma once
// Tweens, sequences and delayed calls. One TweenService steps everything once per frame,
// in the frame's tween phase, with the scaled and the unscaled frame time:
//
//   ad::TweenService& tw = ad::TweenService::Main();   // the scene's frame calls
//   tw.Update(scaledDt, unscaledDt);                   // Main().Update once per frame
//
// Main thread only. Link every tween whose target can be destroyed (SetLink with the
// owner's lifetime): an unlinked tween would write through a dead setter. Give tweens a
// target (SetTarget(this)) where an owner kills or completes "its tweens" in one call.
//
// Targets are getter/setter pairs; values are numbers (ints round half to even) or any
// struct with float members x,y / x,y,z (vectors) or r,g,b,a (colours):
//
//   tw.To([&] { return cg.alpha; }, [&](float a) { cg.alpha = a; }, 1.0f, 0.2f)
//       .SetEase(ad::Ease::InExpo).SetDelay(0.1f).SetLink(lifetime.Token())
//       .OnComplete([&] { OnLateShow(); });
//
//   ad::Sequence s = tw.MakeSequence();
//   s.Append(punch).Append(fade).InsertCallback(1.0f, [&] { ShowBonus(); });
//   s.OnComplete([&] { ShowPrompt(); });
//   s.Complete();   // every tween jumps to its end, inserted callbacks are skipped,
//                   // OnComplete runs; s.Kill() runs nothing
//
//   tw.DelayedCall(0.4f, [&] { cg.interactable = true; }, /*unscaled=*/true);
//
// Rules (they follow the usual tween-engine conventions the screens were timed with):
// - A tween made before the tween phase moves in that same frame; one made inside a tween
//   callback first moves in the next frame. Tweens step in the order they were made.
// - The default ease is OutQuad. Start values are read when the tween first moves (after
//   its delay), so a fade appended to a sequence starts from the value at that time.
// - Kill() runs no callback (not even OnKill); a tween whose linked lifetime has ended dies
//   the same way, and a linked tween inside a sequence stops touching its target.
//   OnKill runs when a tween leaves the service after completing (also via Complete()).
// - Complete() on a tween with infinite loops does nothing.
// - OnStart runs when a tween first moves in an update; Complete() on a tween that never
//   moved does not run it. OnUpdate runs after every change of value, OnComplete once.
// - Inside a sequence a tween's delay becomes part of its position; its own SetUpdate,
//   SetLink-kill and target kills do not apply (the sequence's do). Sequences are not eased.
// - Handles are weak: a handle of a finished or killed tween is inert (IsActive() false);
//   every call on an inert or empty handle does nothing.
// - Punch, shake and jump tweens end exactly where they started (punch, shake) or at the
//   end given (jump); a value tween that finishes at its curve's end writes exactly the
//   end value (not start + change * 1).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Enum.h"
#include "engine/core/Lifetime.h"

namespace ad {

AD_ENUM(LoopType, Restart, Yoyo)

namespace tween_detail {

struct Node;

// How a value type maps onto up to four float components.
template <class T>
concept HasRgba = requires(T v) {
    v.r;
    v.g;
    v.b;
    v.a;
};
template <class T>
concept HasXyz = requires(T v) {
    v.x;
    v.y;
    v.z;
};
template <class T>
concept HasXy = requires(T v) {
    v.x;
    v.y;
};

}  // namespace tween_detail

// Specialise for a value type that the member rules above do not cover.
template <class T>
struct TweenTraits {
    static constexpr int kDims = std::is_arithmetic_v<T>    ? 1
                                 : tween_detail::HasRgba<T> ? 4
                                 : tween_detail::HasXyz<T>  ? 3
                                 : tween_detail::HasXy<T>   ? 2
                                                            : 0;
    static_assert(kDims > 0, "tween values are floats, vectors (x,y[,z]) or colours (r,g,b,a)");
    static void Write(const T& v, float* out) {
        if constexpr (kDims == 1) {
            out[0] = static_cast<float>(v);
        } else if constexpr (kDims == 4) {
            out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a;
        } else if constexpr (kDims == 3) {
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        } else {
            out[0] = v.x, out[1] = v.y;
        }
    }
    // Components not covered (a vector's w, say) keep the current value's.
    static T Read(const float* in, T v) {
        if constexpr (kDims == 1) {
            v = static_cast<T>(in[0]);
        } else if constexpr (kDims == 4) {
            v.r = in[0], v.g = in[1], v.b = in[2], v.a = in[3];
        } else if constexpr (kDims == 3) {
            v.x = in[0], v.y = in[1], v.z = in[2];
        } else {
            v.x = in[0], v.y = in[1];
        }
        return v;
    }
};

namespace tween_detail {

// A target seen as up to four floats.
struct Accessor {
    int dims = 1;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
};

template <class T, class G, class S>
Accessor MakeAccessor(G getter, S setter) {
    using Tr = TweenTraits<T>;
    Accessor a;
    a.dims = Tr::kDims;
    auto g = std::make_shared<G>(std::move(getter));
    a.get = [g](float* out) { Tr::Write(static_cast<T>((*g)()), out); };
    if constexpr (std::is_integral_v<T>) {
        // Whole numbers round half to even and stay inside the type.
        a.set = [s = std::move(setter)](const float* in) mutable {
            const double v = std::nearbyint(static_cast<double>(in[0]));
            const double lo = static_cast<double>(std::numeric_limits<T>::min());
            const double hi = static_cast<double>(std::numeric_limits<T>::max());
            s(v <= lo   ? std::numeric_limits<T>::min()
              : v >= hi ? std::numeric_limits<T>::max()
                        : static_cast<T>(v));
        };
    } else if constexpr (std::is_arithmetic_v<T>) {
        a.set = [s = std::move(setter)](const float* in) mutable { s(static_cast<T>(in[0])); };
    } else {
        a.set = [g, s = std::move(setter)](const float* in) mutable {
            s(Tr::Read(in, static_cast<T>((*g)())));
        };
    }
    return a;
}

template <class T>
void ToArray(const T& v, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    TweenTraits<T>::Write(v, out);
}

}  // namespace tween_detail

class Tween;
class Sequence;

// Fluent settings shared by tweens and sequences. All calls are safe on an empty or dead
// handle (they do nothing). Settings other than callbacks take effect only before the
// tween first moves.
template <class Self>
class TweenHandle {
  public:
    bool IsValid() const { return !node_.expired(); }
    bool IsActive() const;                           // made, not killed and not completed
    bool IsComplete() const;                         // reached its end (and is about to leave the service)
    bool IsPlaying() const;                          // active and past its delay
    float Elapsed() const;                           // seconds moved, delay and earlier loops included
    float Duration(bool includeLoops = true) const;  // -1 for infinite loops

    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshoot);                // Back: overshoot, Flash: count
    Self& SetEase(Ease ease, float overshoot, float period);  // Flash: count and decay
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: infinite
    Self& SetUpdate(bool unscaled);                                // true: moves on unscaled time
    Self& SetRelative(bool relative = true);                       // value tweens: end = start + end
    Self& SetSnapping(bool snapping = true);                       // value tweens: whole units (half to even)
    Self& SetLink(const LifetimeToken& token);
    Self& SetTarget(const void* target);  // for TweenService::Kill/Complete(target)
    Self& SetId(std::string id);          // for TweenService::KillById/CompleteById
    // Value tweens: the end given becomes the start and the tween runs to the current
    // value, which is left at once (relative: the start is current + end).
    Self& From(bool relative = false);

    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);

    // Removes the tween: with complete, it first jumps to its end and completes.
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion (a sequence skips its inserted callbacks).
    void Complete();

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<tween_detail::Node> n) : node_(std::move(n)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<tween_detail::Node> lock() const { return node_.lock(); }
    std::weak_ptr<tween_detail::Node> node_;
    friend class Sequence;
    friend class TweenService;
};

class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;

  private:
    explicit Tween(std::weak_ptr<tween_detail::Node> n) : TweenHandle(std::move(n)) {}
    friend class TweenService;
    friend class Sequence;
};

// A timeline of tweens, intervals and callbacks. Add everything before its first frame.
// Positions: Append at the current end; Join at the start of the last tween or interval
// added (with that tween's delay); Insert at an absolute time; Prepend at 0, pushing
// everything later. A tween added here leaves the service's own list.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    operator Tween() const { return Tween(node_); }

    Sequence& Append(const Tween& t);
    Sequence& Prepend(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atPosition, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atPosition, std::function<void()> fn);

    Sequence& Append(const Sequence& s) { return Append(static_cast<Tween>(s)); }
    Sequence& Prepend(const Sequence& s) { return Prepend(static_cast<Tween>(s)); }
    Sequence& Join(const Sequence& s) { return Join(static_cast<Tween>(s)); }
    Sequence& Insert(float at, const Sequence& s) { return Insert(at, static_cast<Tween>(s)); }

  private:
    explicit Sequence(std::weak_ptr<tween_detail::Node> n) : TweenHandle(std::move(n)) {}
    friend class TweenService;
};

class TweenService {
  public:
    TweenService();
    explicit TweenService(std::uint64_t shakeSeed);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The game's service; the frame loop updates it.
    static TweenService& Main();

    // Steps every tween once: scaledDt for normal tweens, unscaledDt for SetUpdate(true).
    void Update(float scaledDt, float unscaledDt);

    // Tween a value from its current value to end.
    template <class T, class G, class S>
    Tween To(G getter, S setter, const T& end, float duration) {
        float e[4];
        tween_detail::ToArray(end, e);
        return MakeValue(tween_detail::MakeAccessor<T>(std::move(getter), std::move(setter)), e, duration);
    }

    // Shakes the value towards punch and back with vibrato oscillations per second,
    // elasticity 0..1 (how far it swings back); ends where it started.
    template <class T, class G, class S>
    Tween Punch(G getter, S setter, const T& punch, float duration, int vibrato = 10, float elasticity = 1) {
        float p[4];
        tween_detail::ToArray(punch, p);
        return MakePunch(tween_detail::MakeAccessor<T>(std::move(getter), std::move(setter)), p, duration,
                         vibrato, elasticity);
    }

    // Random shake on the x/y plane of the given strength, ending where it started. The
    // directions come from this service's own generator (see SeedShake).
    template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    Tween Shake(G getter, S setter, float duration, float strength, int vibrato = 10, float randomness = 90,
                bool fadeOut = true) {
        return MakeShake(tween_detail::MakeAccessor<T>(std::move(getter), std::move(setter)), duration,
                         nullptr, strength, vibrato, randomness, fadeOut);
    }
    // Per-axis strength: a component of 0 never moves (e.g. (6, 0, 0) shakes sideways).
    template <class T, class G, class S>
    requires(!std::is_arithmetic_v<T>) Tween
        Shake(G getter, S setter, float duration, const T& strength, int vibrato = 10, float randomness = 90,
              bool fadeOut = true) {
        float st[4];
        tween_detail::ToArray(strength, st);
        return MakeShake(tween_detail::MakeAccessor<T>(std::move(getter), std::move(setter)), duration, st,
                         0.0f, vibrato, randomness, fadeOut);
    }

    // Moves to end with numJumps hops of height jumpPower on y (the ease, default OutQuad,
    // applies to the whole jump's time).
    template <class T, class G, class S>
    Tween Jump(G getter, S setter, const T& end, float jumpPower, int numJumps, float duration) {
        float e[4];
        tween_detail::ToArray(end, e);
        static_assert(TweenTraits<T>::kDims >= 2, "a jump needs a vector");
        return MakeJump(tween_detail::MakeAccessor<T>(std::move(getter), std::move(setter)), e, jumpPower,
                        numJumps, duration);
    }

    // Counts an integer from..to, writing each value as text ("12,345" with thousands, else
    // "12345"). Values are rounded half to even; the last one written is exactly `to`.
    Tween Counter(int from, int to, float duration, std::function<void(const std::string&)> write,
                  bool thousands = true);

    // Tweens the float from..to, writing to the setter (no getter needed).
    Tween Virtual(float from, float to, float duration, std::function<void(float)> setter);

    // Calls fn after seconds (scaled time unless unscaled); a tween: kill, link, id apply.
    Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    Sequence MakeSequence();

    // Kill or complete the service's tweens (not those inside sequences) with that target
    // or id. They return how many were affected.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int Complete(const void* target);
    int CompleteById(std::string_view id);
    void KillAll();

    int ActiveCount() const;  // tweens and sequences in the service's own list, alive
    void SeedShake(std::uint64_t seed);

  private:
    Tween MakeValue(tween_detail::Accessor a, const float* end, float duration);
    Tween MakePunch(tween_detail::Accessor a, const float* punch, float duration, int vibrato,
                    float elasticity);
    Tween MakeShake(tween_detail::Accessor a, float duration, const float* strengthVec, float strength,
                    int vibrato, float randomness, bool fadeOut);
    Tween MakeJump(tween_detail::Accessor a, const float* end, float power, int jumps, float duration);
    void Register(const std::shared_ptr<tween_detail::Node>& n);
    float NextRandom(float lo, float hi);

    std::vector<std::shared_ptr<tween_detail::Node>> active_;
    std::uint64_t rng_;
};

}  // namespace ad
