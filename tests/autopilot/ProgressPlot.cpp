/*
 * Draws a table of area results with an off-screen renderer and saves the picture under the given
 * path. Two vertical scales share one plot rectangle, run counts on the left and minutes on the
 * right. Both are measured in a first pass over the table, because the second pass needs them to
 * place each area's bar, captions and clear point. Text goes through Label, and the DPS figure
 * through Compact first.
 */
#include "autopilot/ProgressPlot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

namespace ad::test {

namespace {

using gfx::Color;

// For centred text x is the middle of a box 80 wide, so x = 100 gives a box from 60 to 140.
// Left-aligned text gets width 0 and starts at x itself.
void Label(gfx::GlyphCache& cache, const std::string& text, float x, float y, float size, Color c,
           gfx::HAlign align = gfx::HAlign::Left) {
    gfx::TextSettings s;
    s.fontSize = size;
    s.color = c;
    s.hAlign = align;
    s.wrap = false;
    s.richText = false;
    s.width = align == gfx::HAlign::Left ? 0.0f : 80.0f;
    const gfx::TextLayout layout = gfx::LayoutRichText(cache.fonts(), text, s);
    const float left = align == gfx::HAlign::Center ? x - 40.0f : x;
    gfx::DrawTextLayout(cache, layout, left, y, {}, {});
}

// "1,234,567" as "1.2M": the figures stay within a bar's width.
std::string Compact(const std::string& shown) {
    // Expects a whole number: everything but the digits is dropped, which is how the commas go.
    std::string digits;
    for (char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    // std::stod throws on an empty string, so text without digits has to leave here.
    if (digits.empty()) return "-";
    const double v = std::stod(digits);
    if (v >= 1e9) return fmt::format("{:.1f}G", v / 1e9);
    if (v >= 1e6) return fmt::format("{:.1f}M", v / 1e6);
    if (v >= 1e3) return fmt::format("{:.1f}k", v / 1e3);
    return digits;
}

}  // namespace

bool SaveProgressPlot(const std::vector<AreaProgress>& table, gfx::FontLibrary& fonts,
                      const std::string& path, int width, int height) {
    auto ren = gfx::Renderer::CreateHeadless(width, height);
    // Must come before the glyph cache, which is built on the renderer.
    if (!ren) return false;
    gfx::GlyphCache cache(*ren, fonts);
    const Color ink = Color::Rgb(0x1B1A24), grid = Color::Rgb(0x3A3848), text = Color::Rgb(0xE8E0C8);
    const Color win = Color::Rgb(0x2C9C6A), lose = Color::Rgb(0xC0443A), flee = Color::Rgb(0xC8A040),
                time = Color::Rgb(0x6AB4F0), level = Color::Rgb(0xE8C060), dps = Color::Rgb(0xE07AD0);
    ren->Clear(ink);
    const float left = 70.0f, right = static_cast<float>(width) - 70.0f, top = 60.0f,
                bottom = static_cast<float>(height) - 64.0f;
    // Both maxima start at 1, so an empty table or one without runs never leads to a division by
    // zero below.
    int maxRuns = 1;
    double maxTime = 1.0;
    for (const AreaProgress& r : table) {
        maxRuns = std::max(maxRuns, r.runs);
        maxTime = std::max(maxTime, r.gameTime / 60.0);
    }
    Label(cache, "runs per area: wins, defeats, flights; game time at the first clear (min)", left, 10.0f,
          20.0f, text);
    Label(cache, "under each area: the party's level and the best position DPS after its first clear", left,
          34.0f, 14.0f, level);
    for (int i = 0; i <= 4; ++i) {
        // y grows downwards, so i = 0 is the baseline and i = 4 the top. At height 540 the plot
        // spans 476 to 60, and i = 1 lands on 372.
        const float y = bottom - (bottom - top) * static_cast<float>(i) / 4.0f;
        ren->FillRect({left, y, right - left, 1.0f}, grid);
        Label(cache, fmt::format("{}", maxRuns * i / 4), 8.0f, y - 10.0f, 16.0f, text);
        Label(cache, fmt::format("{:.1f}", maxTime * i / 4), right + 8.0f, y - 10.0f, 16.0f, time);
    }
    // At width 960 the plot is 820 wide; ten areas get slots of 82, each with a bar of 49.2 in the
    // middle.
    const float slot = (right - left) / static_cast<float>(std::max<std::size_t>(table.size(), 1));
    const float perRun = (bottom - top) / static_cast<float>(maxRuns);
    float lastX = -1.0f, lastY = 0.0f;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const AreaProgress& r = table[i];
        const float x = left + slot * static_cast<float>(i) + slot * 0.2f, w = slot * 0.6f;
        float y = bottom;
        for (auto [count, c] :
             {std::pair{r.wins, win}, std::pair{r.defeats, lose}, std::pair{r.flights, flee}}) {
            const float h = perRun * static_cast<float>(count);
            ren->FillRect({x, y - h, w, h}, c);
            // Moves the base up, so the next count is stacked on this one.
            y -= h;
        }
        Label(cache, r.Name(), x + w / 2.0f, bottom + 6.0f, 16.0f, text, gfx::HAlign::Center);
        Label(cache, r.level.empty() ? "-" : r.level, x + w / 2.0f, bottom + 24.0f, 11.0f, level,
              gfx::HAlign::Center);
        Label(cache, Compact(r.bestDps), x + w / 2.0f, bottom + 38.0f, 11.0f, dps, gfx::HAlign::Center);
        if (r.cleared) {
            const float cx = x + w / 2.0f;
            const float cy = bottom - (bottom - top) * static_cast<float>(r.gameTime / 60.0 / maxTime);
            // A negative lastX means no clear has been drawn yet, so the first one gets no line.
            // Areas without a clear leave lastX alone, and the line runs on past them.
            if (lastX >= 0.0f) {
                // A line of small dots between the two clears.
                for (int k = 0; k <= 40; ++k) {
                    const float t = static_cast<float>(k) / 40.0f;
                    ren->FillCircle(lastX + (cx - lastX) * t, lastY + (cy - lastY) * t, 2.0f, time);
                }
            }
            ren->FillCircle(cx, cy, 5.0f, time);
            lastX = cx;
            lastY = cy;
        }
    }
    return ren->SavePng(path);
}

}  // namespace ad::test
