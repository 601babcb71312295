#pragma once
// Fresh unique ids for items and for the shuffles that sort by them. They come from a
// generator of their own, seeded from the operating system, so they never disturb the
// game's random sequence. Thread-safe.
#include <cstdint>
#include <string>

namespace ad {

// A random (version 4) GUID: 36 characters, lowercase hex, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

// Restarts the id sequence from a fixed seed, so a headless run can repeat itself.
void SeedGuidSource(std::uint64_t seed);

}  // namespace ad
