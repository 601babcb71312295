#include "engine/core/NumberText.h"

#include <cmath>

#include <fmt/format.h>

namespace ad {

namespace {

// Inserts "," every three digits of the integer part of digits (which may start with '-').
std::string Group(std::string_view digits) {
    const std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string_view::npos) end = digits.size();
    std::string out(digits.substr(0, start));
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits.substr(end));
    return out;
}

}  // namespace

std::string FormatN0(std::int64_t value) {
    return Group(std::to_string(value));
}

std::string FormatN0(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    return Group(fmt::format("{:.0f}", std::nearbyint(value)));
}

std::string FormatN1(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Round in tenths half to even, as the other roundings of the game do.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    return Group(fmt::format("{:.1f}", tenths / 10.0));
}

}  // namespace ad
