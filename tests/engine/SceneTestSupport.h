#pragma once
// A component that writes its hooks into a journal, for the scene and routine tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace adtest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void Clear() { lines.clear(); }
};

class Probe : public ad::Component {
  public:
    Probe(Journal& j, std::string tag) : journal(j), tag(std::move(tag)) {}

    Journal& journal;
    std::string tag;
    bool logUpdates = true;
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;
    int updates = 0;

  protected:
    void Awake() override { Hook("Awake", onAwake); }
    void Start() override { Hook("Start", onStart); }
    void Update() override {
        ++updates;
        if (logUpdates) journal.Add("Update " + tag);
        if (onUpdate) onUpdate(*this);
    }
    void OnEnable() override { Hook("Enable", onEnable); }
    void OnDisable() override { Hook("Disable", onDisable); }
    void OnDestroy() override { Hook("Destroy", onDestroy); }

  private:
    void Hook(const char* what, const std::function<void(Probe&)>& fn) {
        journal.Add(std::string(what) + " " + tag);
        if (fn) fn(*this);
    }
};

// Counts frees, to show that a stopped routine's frame (and its locals) went away.
struct FreeCounter {
    int* count;
    explicit FreeCounter(int* c) : count(c) {}
    FreeCounter(const FreeCounter&) = delete;
    FreeCounter& operator=(const FreeCounter&) = delete;
    ~FreeCounter() { ++*count; }
};

inline std::vector<std::string> V(std::initializer_list<const char*> l) {
    return std::vector<std::string>(l.begin(), l.end());
}

}  // namespace adtest
