#pragma once
// The autopilot's progression as a picture: per area a bar of its runs split into wins,
// defeats and flights, and the game time at each area's first clear as a line.
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "engine/render/Fonts.h"

namespace ad::test {

// Writes a PNG of width x height; false when it could not be drawn or written.
bool SaveProgressPlot(const std::vector<AreaProgress>& table, gfx::FontLibrary& fonts,
                      const std::string& path, int width = 960, int height = 540);

}  // namespace ad::test
