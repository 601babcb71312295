#pragma once
// Numbers as the game writes them: "," between groups of three digits whatever the language
// ("-1,234"), no decimals or one, rounded half to even. The one formatter of counts, prices,
// damage and the tweened counters.
#include <cstdint>
#include <string>
#include <string_view>

namespace ad {

std::string FormatN0(std::int64_t value);
inline std::string FormatN0(int value) {
    return FormatN0(std::int64_t{value});
}
// Not finite: written as it is ("inf", "nan").
std::string FormatN0(float value);
std::string FormatN1(float value);

}  // namespace ad
