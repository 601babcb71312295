#pragma once
// The app's two scenes: the title and the main scene in which the game runs.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace ad::app {

struct MainSceneOptions {
    bool debugOverlay = false;              // DebugMgr.enableDebugButton
    std::vector<std::string> debugActions;  // run by name once every start has run
    // Set once they have run; false when an action has no such name.
    bool* debugActionsOk = nullptr;
    bool* debugActionsRan = nullptr;
};

// Managers first (the game manager's start is the start-up and must come before the
// services' starts), then the services, then the town shell.
void BuildMainScene(Scene& scene, const MainSceneOptions& options);

// The options' debug actions, run once every other start of the scene has run (nothing when
// there are none). The main scene adds them itself; the battle demo, a new game, takes them too.
void AddDebugActions(Scene& scene, const MainSceneOptions& options);

}  // namespace ad::app
