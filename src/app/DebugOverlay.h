#pragma once
// The debug menu drawn with ImGui over the main scene while DebugMgr.enableDebugButton is on.
#include <string>

namespace ad {
class DebugMgr;
}

namespace ad::app {

// Every label the menu can show, so the overlay's font carries their glyphs.
std::string DebugOverlayLabels();
// One overlay frame's widgets for the manager: the "+" button and the menu it selects.
void DrawDebugOverlay(DebugMgr& debug);

}  // namespace ad::app
