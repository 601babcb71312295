/*
 * Looks the feedback up in the current scene on every call.
 */
#include "ui/kit/Feedback.h"

#include "engine/core/Scene.h"

namespace ad {

IFeedback* Feedback() {
    Scene* scene = Scene::Current();
    return scene ? scene->FindObjectOfType<IFeedback>() : nullptr;
}

}  // namespace ad
