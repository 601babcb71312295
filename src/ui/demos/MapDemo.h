#pragma once
// `autodelve --demo map`: the map screen over a fresh new-game map, for scripts and
// screenshots. Taps act as in the game, except that a stage entered is won at once (its
// node clears and opens the next ones), so a script can walk from area to area.
#include "engine/core/Scene.h"

namespace ad {

// Builds "Canvas" with the map manager ("Canvas/MapMgr") and the map screen
// ("Canvas/MapPnl"), which opens on area 1 when the scene starts.
void BuildMapDemo(Scene& scene);

}  // namespace ad
