#pragma once
// How well a text stands out from what is drawn behind it, measured on rendered frames: the
// frame as shown and the same frame drawn without its texts. A letter's ink is where the two
// differ (none: the letter is hidden or clipped), its ground the frame without texts under the
// ink, and its colour the letter's own over that ground (thin strokes of small type never cover
// a whole pixel, so the shown pixels would read darker than the letter is). The ratio is the one
// of the accessibility guidelines: 4.5:1 for body text, 3:1 for large text (24 px, or bold from
// 18.66 px).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ad::test {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

inline double RelativeLuminance(Rgb c) {
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline double RequiredContrast(float px, bool bold) {
    return px >= 24.0f || (bold && px >= 18.66f) ? 3.0 : 4.5;
}

// A frame's pixels, 0xAARRGGBB, row by row.
struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    Rgb At(int x, int y) const {
        const std::uint32_t p = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x];
        return {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                static_cast<double>(p & 0xFF)};
    }
};

struct InkContrast {
    bool seen = false;  // some of the letter shows
    double ratio = 0;
    Rgb ink, ground;
};

// The letter in the box [x0, x1) x [y0, y1) of both frames, drawn in `color` at `alpha`. A letter
// that changes no channel by more than `faint` (of 255) does not show: hidden under something
// opaque, or clipped.
inline InkContrast MeasureInk(const Frame& shown, const Frame& bare, int x0, int y0, int x1, int y1,
                              Rgb color, double alpha, int faint = 12) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, shown.w), y1 = std::min(y1, shown.h);
    auto diff = [](Rgb a, Rgb b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    double most = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) most = std::max(most, diff(shown.At(x, y), bare.At(x, y)));
    InkContrast out;
    if (most <= faint) return out;
    out.seen = true;
    // The ground under the letter's ink: where it changed the frame by half its most or more.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb b = bare.At(x, y);
            if (diff(shown.At(x, y), b) * 2 < most) continue;
            out.ground.r += b.r, out.ground.g += b.g, out.ground.b += b.b;
            ++n;
        }
    out.ground.r /= n, out.ground.g /= n, out.ground.b /= n;
    out.ink = {color.r * alpha + out.ground.r * (1 - alpha), color.g * alpha + out.ground.g * (1 - alpha),
               color.b * alpha + out.ground.b * (1 - alpha)};
    out.ratio = ContrastRatio(out.ink, out.ground);
    return out;
}

}  // namespace ad::test
