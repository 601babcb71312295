#pragma once
// Colours as RGBA floats in 0..1, the form the game code and tweens use; the renderer
// converts to bytes at the last moment.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ad::gfx {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // 0xRRGGBB, opaque.
    static constexpr Color Rgb(std::uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                1.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // Channel as a byte, clamped and rounded.
    static std::uint8_t ToByte(float v);
    std::uint32_t ToRgba8() const;  // 0xRRGGBBAA
};

// Parses "#rgb", "#rrggbb" or "#rrggbbaa" (the leading '#' required); nothing on a bad text.
std::optional<Color> ParseHexColor(std::string_view text);

// Linear blend, t in 0..1.
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace ad::gfx
