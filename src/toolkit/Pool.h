#pragma once
// Scene objects made on demand from one template under one parent and reused, never
// destroyed: Get hands out an idle one (the longest idle first) or makes a new copy,
// PushToPool hides one and queues it again.
//
//   Pool<Popup> popups(layer, popupPrefab);    // the prefab's root carries a Popup
//   Popup* p = popups.Get();
//   popups.PushToPool(p);
//
// Handles are weak: an object destroyed by someone else (its parent going, the scene
// ending) drops out of the pool instead of dangling. Main thread only.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "toolkit/TypeName.h"

namespace ad {

template <class T>
class Pool {
  public:
    Pool(Node* parent, Prefab templ, int initCount = 0) : _parent(parent), _template(std::move(templ)) {
        for (int i = 0; i < initCount; ++i) {
            T* t = MakeCopy();
            if (!t) break;
            PushToPool(t);
        }
    }

    T* Get() {
        while (!_pool.empty()) {
            T* t = _pool.front().get();
            _pool.pop_front();
            if (!t) continue;  // destroyed while idle
            t->node()->SetActive(true);
            return t;
        }
        return MakeCopy();
    }

    // Queues t without checking where it came from or whether it is queued already.
    void PushToPool(T* t) {
        if (!t) return;
        t->node()->SetActive(false);
        _pool.emplace_back(t);
    }

    // Afterwards every object made is idle, inactive and queued exactly once.
    void PushAll() {
        _pool.clear();
        for (const Ref<T>& r : objList)
            if (T* t = r.get()) PushToPool(t);
    }

    // Objects whose own node is active (whatever its parents').
    int ActiveCount() const {
        int n = 0;
        for (const Ref<T>& r : objList)
            if (T* t = r.get(); t && t->node()->activeSelf()) ++n;
        return n;
    }
    std::vector<T*> ActiveList() const {
        std::vector<T*> out;
        for (const Ref<T>& r : objList)
            if (T* t = r.get(); t && t->node()->activeSelf()) out.push_back(t);
        return out;
    }

    // Every object made, in order of creation (dead handles included).
    const std::vector<Ref<T>>& allObjects() const { return objList; }
    int idleCount() const { return static_cast<int>(_pool.size()); }

  private:
    T* MakeCopy() {
        Node* parent = _parent.get();
        if (!parent) {
            log::Error("Pool: the parent node is gone");
            return nullptr;
        }
        Node* copy = Instantiate(_template, *parent);
        if (!copy) return nullptr;  // Instantiate has logged why
        T* t = copy->GetComponent<T>();
        if (!t) {
            log::Error("Pool: the template " + copy->name() + " has no " + std::string(TypeNameOf<T>()));
            Destroy(copy);
            return nullptr;
        }
        objList.emplace_back(t);
        return t;
    }

    std::deque<Ref<T>> _pool;
    NodeRef _parent;
    Prefab _template;
    std::vector<Ref<T>> objList;
};

}  // namespace ad
