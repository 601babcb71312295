#pragma once
// Registration points for the frame phases that layers other than the scene own.
//
//   hooks.Add(FramePhase::Tweens, [&](const Time& t) {
//       tweens.Update(t.deltaTime(), t.unscaledDeltaTime());
//   });
//   hooks.Add(FramePhase::Dispatch, [this](const Time&) { InvokePending(); }, lifetime().Token());
//
// A hook bound to a lifetime is dropped once the lifetime ends. Hooks of one phase run
// in the order they were added; a hook may add or remove hooks while it runs (a hook
// added during a run first runs in the next frame).
//
// One frame runs, in this order: Input, Dispatch, component updates, UpdateStream,
// routines, TweenService::Main() (tweens and delayed calls) then the Tweens hooks,
// end-of-frame routines, deferred destroys, scene switch, Render. Every frame, a standalone
// scene's RunFrame included, steps TweenService::Main(): don't also update it by hand.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Lifetime.h"

namespace ad {

class Time;

enum class FramePhase { Input, Dispatch, UpdateStream, Tweens, Render };
inline constexpr int kFramePhaseCount = 5;

class FrameHooks {
  public:
    using Hook = std::function<void(const Time&)>;
    using HookId = std::uint64_t;

    HookId Add(FramePhase phase, Hook hook, LifetimeToken life = {});
    void Remove(HookId id);
    void Run(FramePhase phase, const Time& time);
    int Count(FramePhase phase) const;

  private:
    struct Entry {
        HookId id;
        Hook hook;
        LifetimeToken life;
        bool removed = false;
    };
    std::deque<Entry> phases_[kFramePhaseCount];  // stable while hooks are added
    HookId nextId_ = 1;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace ad
