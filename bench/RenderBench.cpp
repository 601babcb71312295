// One 540 x 960 frame drawn by the software renderer: the battle backdrop and 100
// rich-text damage popups, some on plates.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "masterdata/GameArt.h"

namespace {

using namespace ad::gfx;

// Times two halves of showing popups separately: drawing a full frame, and laying out its rich
// text. Frame sets up the renderer, fonts and caches and lays out 100 popups once, so its Draw
// only paints finished layouts. The layout benchmark borrows just the fonts and repeats the layout
// work. Both cycle through these strings by i % 6.
const char* kPopups[] = {
    "1,234",
    "<size=70%><sprite=72></size><#E6482E>2,468",
    "<size=40%><sprite=73><size=70%><#F4B42A>517",
    "<size=70%><#70A933>+1,024",
    "<size=50%><sprite=57></size>88",
    "<sprite=25>3",
};

// Member order matters: the glyph cache and sprite lists are built on the renderer and fonts, so
// they are declared later and destroyed first.
struct Frame {
    ad::platform::SdlSession sdl{true};
    FontLibrary fonts;
    std::unique_ptr<Renderer> ren;
    std::unique_ptr<GlyphCache> glyphs;
    std::unique_ptr<SpriteLists> art;
    std::vector<TextLayout> layouts;
    Frame() {
        fonts.SetFace(FontFace::JP);
        ren = Renderer::CreateHeadless();
        glyphs = std::make_unique<GlyphCache>(*ren, fonts);
        art = std::make_unique<SpriteLists>(*ren, fonts);
        for (int i = 0; i < 100; ++i) {
            TextSettings st;
            st.fontSize = 44;
            layouts.push_back(LayoutRichText(fonts, kPopups[i % 6], st));
        }
    }
    void Draw() {
        ren->Clear(Color::Black());
        art->Draw(SpriteListId::DngnBg, 5, {0, 0, 540, 960});
        art->Draw(SpriteListId::Enemy, 33, {120, 200, 300, 300});
        auto inl = art->InlineDrawer();
        for (int i = 0; i < 100; ++i) {
            const TextLayout& L = layouts[static_cast<std::size_t>(i)];
            // Spreads the popups repeatably, with x in 0 to 439 and y in 0 to 879; popup 7 lands
            // at 239, 371.
            float x = static_cast<float>((i * 97) % 440), y = static_cast<float>((i * 53) % 880);
            // Twenty of the 100 get a plate, drawn before the text so that it lies beneath, 10
            // wider on each side and 4 taller above and below.
            if (i % 5 == 1) art->Draw(SpriteListId::DmgBg, 0, {x - 10, y - 4, L.width + 20, L.height + 8});
            TextDrawOptions opt;
            // Alpha climbs from 0.4 to 0.994, so every popup is blended, none fully opaque.
            opt.alpha = 0.4f + 0.006f * static_cast<float>(i);
            DrawTextLayout(*glyphs, L, x, y, opt, inl);
        }
    }
};

void BM_RenderFrame100Popups(benchmark::State& state) {
    Frame f;
    f.Draw();  // warm the glyph and sprite caches
    for (auto _ : state) {
        f.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame100Popups)->Unit(benchmark::kMillisecond);

void BM_LayoutRichText100Popups(benchmark::State& state) {
    Frame f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            TextSettings st;
            st.fontSize = 44;
            // Keeps the compiler from dropping a layout nobody reads.
            benchmark::DoNotOptimize(LayoutRichText(f.fonts, kPopups[i % 6], st));
        }
    }
}
BENCHMARK(BM_LayoutRichText100Popups)->Unit(benchmark::kMicrosecond);

}  // namespace
