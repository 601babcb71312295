/*
 * Queues actions under a lock and runs them from a frame hook, with one component published
 * through an atomic pointer.
 */
#include "toolkit/Dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ad {

void DispatchQueue::Invoke(Action fn) {
    // An empty function would throw when called, so it is never queued.
    if (!fn) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void DispatchQueue::InvokePending() {
    std::vector<Action> batch;  // local, so an action may even run the queue itself
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (Action& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::Error(std::string("Dispatcher: a queued action failed: ") + e.what());
        } catch (...) {
            log::Error("Dispatcher: a queued action failed");
        }
    }
}

bool DispatchQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

void Dispatcher::Awake() {
    Dispatcher* current = Instance();
    if (current != nullptr && current != this) {
        Destroy(node());
        return;
    }
    // The release store pairs with the acquire load in Instance, so another thread that gets the
    // pointer also sees the finished object.
    instance.store(this, std::memory_order_release);
    scene().hooks().Add(
        FramePhase::Dispatch,
        [this](const Time&) {
            // While inactive or disabled, actions stay queued.
            if (isActiveAndEnabled()) InvokePending();
        },
        lifetimeToken());
}

void Dispatcher::OnDestroy() {
    Dispatcher* self = this;
    // Clears the pointer only if it still names this object, so a duplicate being destroyed leaves
    // the live dispatcher in place.
    instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

}  // namespace ad
