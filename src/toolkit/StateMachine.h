#pragma once
// A state machine over an AD_ENUM enum: each state is a start, an update and a complete
// action. A fresh machine is in T's zero value with no behaviour, so its first switch to
// the zero state must be forced.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"

namespace ad {

template <class T>
class StateMachine {
  public:
    using Action = std::function<void()>;

    struct StateBehaviour {
        StateBehaviour(Action start, Action update, Action complete)
            : startAct(start ? std::move(start) : Noop()),
              updateAct(update ? std::move(update) : Noop()),
              completeAct(complete ? std::move(complete) : Noop()) {}
        Action startAct, updateAct, completeAct;

      private:
        static const Action& Noop() {
            static const Action noop = [] {};
            return noop;
        }
    };

    T crntState{};
    bool debugLog = false;

    // A key can be added once; a second Add is a programming error.
    void Add(T key, Action start = {}, Action update = {}, Action complete = {}) {
        if (stateTable.count(key) != 0) Fail("state added twice: ", key);
        stateTable.emplace(
            key, std::make_shared<StateBehaviour>(std::move(start), std::move(update), std::move(complete)));
    }

    void SetState(T key, bool force = false) {
        if (!force && key == crntState) {
            if (debugLog) log::Info("Same state:" + EnumName(key));
            return;
        }
        if (debugLog) log::Info("Change state to:" + EnumName(key));
        // Hold the behaviour while its action runs: the action may Clear the machine.
        if (auto old = crntSB) old->completeAct();
        auto it = stateTable.find(key);
        if (it == stateTable.end()) Fail("state never added: ", key);
        crntSB = it->second;
        crntState = key;
        auto next = crntSB;
        next->startAct();
    }

    T GetState() const { return crntState; }

    void Update() {
        if (auto sb = crntSB) sb->updateAct();
    }

    void Clear() {
        stateTable.clear();
        crntSB.reset();
    }

  private:
    [[noreturn]] static void Fail(const char* what, T key) {
        const std::string msg =
            std::string("StateMachine<") + std::string(EnumTypeName<T>()) + ">: " + what + EnumName(key);
        log::Error(msg);
        throw std::logic_error(msg);
    }

    std::unordered_map<T, std::shared_ptr<StateBehaviour>> stateTable;
    std::shared_ptr<StateBehaviour> crntSB;
};

}  // namespace ad
