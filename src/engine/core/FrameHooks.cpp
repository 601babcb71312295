/*
 * Keeps one list of hooks per phase and calls a list in order. Removal, by id or by an ended
 * lifetime, only marks an entry; Run erases marked entries once no run is in progress, so indexes
 * and the running hook stay valid.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace ad {

FrameHooks::HookId FrameHooks::Add(FramePhase phase, Hook hook, LifetimeToken life) {
    const HookId id = nextId_++;
    phases_[static_cast<int>(phase)].push_back(Entry{id, std::move(hook), life});
    return id;
}

void FrameHooks::Remove(HookId id) {
    for (auto& list : phases_) {
        for (auto& e : list) {
            if (e.id == id) {
                e.removed = true;
                dirty_ = true;
                return;
            }
        }
    }
}

void FrameHooks::Run(FramePhase phase, const Time& time) {
    auto& list = phases_[static_cast<int>(phase)];
    const std::size_t n = list.size();
    ++running_;
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].removed) continue;
        if (list[i].life.ended()) {
            list[i].removed = true;
            dirty_ = true;
            continue;
        }
        // Called in place (a mutable hook keeps its state); adding to a deque keeps it put.
        try {
            // A hook that throws is logged and stays registered, and the ones after it still run.
            list[i].hook(time);
        } catch (const std::exception& e) {
            log::Error(std::string("Frame hook threw: ") + e.what());
        } catch (...) {
            log::Error("Frame hook threw");
        }
    }
    --running_;
    // A hook may call Run again; only the outermost call erases, since an inner one would shift
    // entries its caller still indexes.
    if (running_ == 0 && dirty_) {
        for (auto& l : phases_) {
            l.erase(std::remove_if(l.begin(), l.end(), [](const Entry& e) { return e.removed; }), l.end());
        }
        dirty_ = false;
    }
}

int FrameHooks::Count(FramePhase phase) const {
    int n = 0;
    for (const auto& e : phases_[static_cast<int>(phase)]) {
        if (!e.removed && !e.life.ended()) ++n;
    }
    return n;
}

}  // namespace ad
