#pragma once
// The title canvas shown until the title scene of the game takes its place: backdrop,
// name, start button and version label, built from the engine's widgets.
#include "engine/core/Scene.h"

namespace ad::app {

void BuildPlaceholderTitle(Scene& scene);

}  // namespace ad::app
