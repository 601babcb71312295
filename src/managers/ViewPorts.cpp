#include "managers/ViewPorts.h"

#include "engine/core/Scene.h"

namespace ad {

IViewMgr& View() {
    static NullViewMgr none;
    Scene* scene = Scene::Current();
    if (!scene) return none;
    // Any active component that is also a view (the UI's view manager, a recording view).
    for (Component* c : scene->FindObjectsOfType<Component>()) {
        if (auto* v = dynamic_cast<IViewMgr*>(c)) return *v;
    }
    return none;
}

}  // namespace ad
