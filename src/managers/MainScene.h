#pragma once
// The managers of the main scene, made in the order their starts must run.
//
//   scene.Build([](Scene& s) {
//       Node* mgrs = CreateGameManagers(s);
//       mgrs->CreateChild("TimeMgr")->AddComponent<TimeMgr>();   // services after the game
//       ...screens...
//   });
//
// Starts run in creation order, and the game manager's start (the whole start-up, which
// subscribes to the time manager's one report) must run before any service's start, so
// the game manager is the first component this makes. Call it first in the scene builder.
#include "engine/core/Scene.h"

namespace ad {

// A root node "Managers" with one child node per game manager, GameMgr first; returns the root.
Node* CreateGameManagers(Scene& scene);

}  // namespace ad
