#pragma once
// Float to int as the game converts: half to even, NaN as 0, clamped to the int range
// (a plain cast of an out-of-range float is undefined).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ad {

inline int RoundToInt(float v) {
    const float r = std::nearbyint(v);
    if (std::isnan(r)) return 0;
    if (r >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// A wide sum or product held at the int range.
inline int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace ad
