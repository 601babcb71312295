/*
 * Converts colours between floats, packed bytes and hex text, and blends them channel by channel.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace ad::gfx {

std::uint8_t Color::ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    // Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 and so 128, where a plain
    // cast would give 127.
    return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
}

std::uint32_t Color::ToRgba8() const {
    return (static_cast<std::uint32_t>(ToByte(r)) << 24) | (static_cast<std::uint32_t>(ToByte(g)) << 16) |
           (static_cast<std::uint32_t>(ToByte(b)) << 8) | ToByte(a);
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view h = text.substr(1);
    if (h.size() != 3 && h.size() != 6 && h.size() != 8) return std::nullopt;
    int d[8] = {};
    for (std::size_t i = 0; i < h.size(); ++i) {
        d[i] = HexDigit(h[i]);
        if (d[i] < 0) return std::nullopt;
    }
    auto ch = [](int v) { return static_cast<float>(v) / 255.0f; };
    // Multiplying by 17 repeats a hex digit, so "8" becomes 0x88 (136) and "f" becomes 255, and
    // "#fff" equals "#ffffff".
    if (h.size() == 3) return Color(ch(d[0] * 17), ch(d[1] * 17), ch(d[2] * 17), 1.0f);
    Color c(ch(d[0] * 16 + d[1]), ch(d[2] * 16 + d[3]), ch(d[4] * 16 + d[5]), 1.0f);
    if (h.size() == 8) c.a = ch(d[6] * 16 + d[7]);
    return c;
}

// Alpha is blended like the other channels. t is not clamped here, so a value outside 0..1 runs
// past the end colours.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace ad::gfx
