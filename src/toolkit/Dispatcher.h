#pragma once
// Runs work queued from any thread on the main thread, on the next frame. The ad and store
// callbacks arrive on their own threads and pass every change of game state through here.
#include <functional>
#include <mutex>
#include <vector>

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

}  // namespace ad
