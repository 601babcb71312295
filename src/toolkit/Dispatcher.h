#pragma once
// Runs work queued from any thread on the main thread, on the next frame. The ad and store
// callbacks arrive on their own threads and pass every change of game state through here.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Node.h"

namespace ad {

class DispatchQueue {
  public:
    using Action = std::function<void()>;

    // Any thread.
    void Invoke(Action fn);
    // Main thread: runs what was queued before the call, in queue order, each once. The
    // queue is swapped out under the lock and run outside it, so an action may queue more
    // (that runs on the next call) and a slow action never blocks the callers of Invoke.
    // An action that throws is logged and the rest still run.
    void InvokePending();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
};

// The scene object of the main scene that drains the queue once per frame, in the frame's
// dispatch phase. One per app: a second one removes its node silently.
class Dispatcher : public Component {
  public:
    using Action = DispatchQueue::Action;

    // The live dispatcher, or null. Safe to read from any thread.
    static Dispatcher* Instance() { return instance.load(std::memory_order_acquire); }

    // Any thread.
    void Invoke(Action fn) { pending.Invoke(std::move(fn)); }
    // Main thread; the frame loop calls it while the dispatcher is active and enabled.
    void InvokePending() { pending.InvokePending(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline std::atomic<Dispatcher*> instance{nullptr};
    DispatchQueue pending;
};

}  // namespace ad
