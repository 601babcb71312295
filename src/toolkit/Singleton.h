#pragma once
// Managers are scene objects of which exactly one may exist; code reaches each through
// T::Inst() and never keeps a reference.
//
//   class GameMgr : public Singleton<GameMgr> {
//   protected:
//       void Init() override { ... }   // once, on the first Inst(); may read other managers
//   };
//   GameMgr* g = GameMgr::Inst();       // null (and an error line) when the scene has none
//
// A second object of the same type logs "<Type> is duplicated" at its Awake and removes its
// whole node. Main thread only.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "toolkit/TypeName.h"

namespace ad {

class InitOnceBase : public Component {
  public:
    // Runs Init the first time only. Inst is its only caller.
    void InitIfNeeded() {
        if (_isInitialized) return;
        Init();
        _isInitialized = true;
    }
    bool isInitialized() const { return _isInitialized; }

  protected:
    virtual void Init() {}
    void Awake() override {}

  private:
    bool _isInitialized = false;
};

template <class T>
class Singleton : public InitOnceBase {
  public:
    static T* Inst() {
        if (T* live = _instance.get()) return live;
        Scene* scene = Scene::Current();
        T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
        _instance = found;
        if (!found) {
            log::Error(std::string(TypeNameOf<T>()) + " is nothing");
            return nullptr;
        }
        // Stored before Init, so an Init that reads its own Inst does not run again.
        found->InitIfNeeded();
        return found;
    }

  protected:
    // A manager that overrides Awake calls this first.
    void Awake() override {
        if (static_cast<InitOnceBase*>(Inst()) == this) return;
        log::Error(std::string(TypeNameOf<T>()) + " is duplicated");
        ad::Destroy(node());
    }

  private:
    static inline Ref<T> _instance;
};

}  // namespace ad
