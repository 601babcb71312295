/*
 * Draws shapes, textures and coverage masks through the renderer and checks the resulting pixels,
 * mostly on a headless canvas of 540 by 960 that a fixture clears to black. Colours are read
 * straight from the renderer's surface, with y counted downwards, and compared with values worked
 * out by hand or with what SDL draws for the same picture. The windowed tests instead look at
 * counters of shown frames and uploaded rows, at the window's own surface and at mouse events sent
 * through SDL's queue. The room tests make their own SDL session and renderer, since the room
 * below the canvas is fixed when a renderer is created.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Renderer.h"

using ad::gfx::Color;
using ad::gfx::Rect;
using ad::gfx::Renderer;

namespace {

// Plain ints, so that a channel can be subtracted and compared within a tolerance without
// wrapping, and a failed check prints a number and not a character.
struct Rgba {
    int r, g, b, a;
};

// The pitch is in bytes, so the row is found on a byte pointer before it is read as 32-bit pixels.
// The surface must have four bytes per pixel and the point must lie inside it: nothing is checked
// here.
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Gives each test its own headless renderer, already cleared to black, so that a channel of 0
// means nothing was drawn there.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        ren_ = Renderer::CreateHeadless();
        ASSERT_NE(ren_, nullptr);
        ren_->Clear(Color::Black());
    }
    Rgba At(int x, int y) { return PixelAt(ren_->surface(), x, y); }

    // Declared before the renderer so that it is destroyed after it: SDL must still be running
    // when the renderer is released.
    ad::platform::SdlSession sdl_{true};
    std::unique_ptr<Renderer> ren_;
};

TEST_F(RenderTest, HeadlessCanvasIsPortrait) {
    EXPECT_TRUE(ren_->headless());
    EXPECT_EQ(ren_->surface()->w, 540);
    EXPECT_EQ(ren_->surface()->h, 960);
}

// A window shows a frame only when it differs from the one shown (or the window asks for it
// again), and puts on its texture only the rows that changed, nearby changes in one band.
TEST_F(RenderTest, AWindowShowsOnlyFramesThatChangedAndUploadsTheirChangedRows) {
    auto win = Renderer::CreateWindowed("test", 540, 960, 50);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->headless());
    // The numbers are what one Present adds to the renderer's running totals, not the totals
    // themselves.
    struct Step {
        const char* what;
        std::function<void(Renderer&)> change;
        long shown, rows;
    };
    // The height and position are captured by value, because the returned function runs after this
    // call has ended.
    auto fill = [](float y, float h) {
        return [y, h](Renderer& r) { r.FillRect({10, y, 20, h}, Color::Rgb(0xFF0000)); };
    };
    // The steps build on each other, as nothing is cleared after the second. Rows 300 to 301 and
    // 900 to 902 are far apart and cost 2 + 3 = 5. Rows 500 to 502 and 510 to 512 are joined into
    // one band from 500 to 512, which costs 13 with the untouched rows between. An exposed window
    // is shown again without any row uploaded.
    const Step steps[] = {
        {"the first frame", [](Renderer& r) { r.Clear(Color::Black()); }, 1, 960},
        {"the same again", [](Renderer& r) { r.Clear(Color::Black()); }, 0, 0},
        {"five rows", fill(100, 5), 1, 5},
        {"two changes far apart", [&](Renderer& r) { fill(300, 2)(r), fill(900, 3)(r); }, 1, 5},
        {"two changes near each other", [&](Renderer& r) { fill(500, 3)(r), fill(510, 3)(r); }, 1, 13},
        {"the window exposed",
         [](Renderer& r) {
             // Stands in for the window system asking for a repaint. It must carry this window's
             // ID, and it is in the queue before Present is called.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             e.window.windowID = SDL_GetWindowID(r.window());
             SDL_PushEvent(&e);
         },
         1, 0},
        {"nothing", [](Renderer&) {}, 0, 0},
    };
    for (const Step& step : steps) {
        const long shown = win->framesShown(), rows = win->rowsUploaded();
        step.change(*win);
        win->Present();
        EXPECT_EQ(win->framesShown() - shown, step.shown) << step.what;
        EXPECT_EQ(win->rowsUploaded() - rows, step.rows) << step.what;
    }
    // What the window shows is the frame (here at its own size).
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Surface* shown = SDL_GetWindowSurface(win->window());
    ASSERT_NE(shown, nullptr);
    // The red band of the third step covers rows 100 to 104, so row 102 is red and row 98, just
    // above it, is still black.
    EXPECT_EQ(PixelAt(shown, 15, 102).r, 255);
    EXPECT_EQ(PixelAt(shown, 15, 98).r, 0);
}

// Blue at half alpha over red leaves about half of each: 255 × 0.5 is 127 or 128 depending on
// rounding, hence the tolerance of 2.
TEST_F(RenderTest, RectsBlendWithAlpha) {
    ren_->FillRect({10, 10, 20, 20}, Color::Rgb(0xFF0000));
    ren_->FillRect({10, 10, 20, 20}, Color(0.0f, 0.0f, 1.0f, 0.5f));
    Rgba p = At(15, 15);
    EXPECT_NEAR(p.r, 127, 2);
    EXPECT_NEAR(p.b, 128, 2);
    EXPECT_EQ(At(9, 9).r, 0);    // outside
    EXPECT_EQ(At(30, 30).r, 0);  // right/bottom edges are exclusive
}

// The corner's circle has its centre at (120, 120). The point (101, 101) is 19 away on both axes,
// about 26.9 in all and beyond the radius of 20. The straight top edge runs from x 120 to 180, so
// x 150 is filled right up to the edge.
TEST_F(RenderTest, RoundedRectLeavesCornersAndGradientRuns) {
    ren_->FillRoundedRect({100, 100, 100, 60}, 20, Color::White());
    EXPECT_EQ(At(101, 101).r, 0);    // cut corner
    EXPECT_EQ(At(150, 130).r, 255);  // body
    EXPECT_EQ(At(150, 101).r, 255);  // straight top edge

    // With 101 rows, row 350 is exactly halfway and so about 127. The rows near the ends show that
    // the gradient runs from the first colour at the top to the second at the bottom.
    ren_->FillGradient({0, 300, 10, 101}, Color::Black(), Color::White());
    EXPECT_LT(At(5, 302).r, 20);
    EXPECT_NEAR(At(5, 350).r, 127, 8);
    EXPECT_GT(At(5, 399).r, 235);
}

// The point (60, 60) lies inside the second clip but outside the first, so it stays black only if
// the clips intersect. The last rectangle lies outside the first clip and shows only once that one
// is popped.
TEST_F(RenderTest, ClipsNestAndPop) {
    ren_->PushClip({0, 0, 50, 50});
    ren_->PushClip({40, 40, 100, 100});  // intersects to 40..50
    ren_->FillRect({0, 0, 200, 200}, Color::White());
    EXPECT_EQ(At(45, 45).r, 255);
    EXPECT_EQ(At(30, 30).r, 0);
    EXPECT_EQ(At(60, 60).r, 0);
    ren_->PopClip();
    ren_->PopClip();
    ren_->FillRect({100, 100, 10, 10}, Color::White());
    EXPECT_EQ(At(105, 105).r, 255);
}

// The disc's corner check is 29 away on both axes, about 41 from the centre with a radius of 40.
// For the arc, (320, 470) is about 36 from the centre, between the radii 20 and 40, and (280, 470)
// is its mirror image in the quarter that must stay empty.
TEST_F(RenderTest, CircleArcAndRadialFill) {
    ren_->FillCircle(100, 500, 40, Color::White());
    EXPECT_EQ(At(100, 500).r, 255);
    EXPECT_EQ(At(100 + 30, 500).r, 255);
    EXPECT_EQ(At(100 + 29, 500 - 29).r, 0);  // outside the disc, inside its box

    // A quarter arc from the top, clockwise: the upper right only.
    ren_->FillArc(300, 500, 20, 40, 0, 90, Color::White());
    EXPECT_EQ(At(320, 470).r, 255);
    EXPECT_EQ(At(280, 470).r, 0);
    EXPECT_EQ(At(300, 500).r, 0);  // inside the hole

    // A white picture filled radially to one half from the bottom, clockwise: the left half.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ad::gfx::Texture tex = ren_->CreateTexture(s);
    // The surface is freed before the texture is drawn, so the texture may not depend on it
    // afterwards.
    SDL_FreeSurface(s);
    // Clockwise from the bottom goes up the left side, so half a turn covers x 400 to 439 of the
    // 80 wide box.
    ren_->DrawTextureRadial(tex, {400, 600, 80, 80}, 0.5f, ad::gfx::RadialOrigin::Bottom, true);
    EXPECT_EQ(At(410, 640).r, 255);
    EXPECT_EQ(At(470, 640).r, 0);
    // An amount of zero must draw nothing at all, not even a sliver at the centre, which is the
    // point checked.
    ren_->DrawTextureRadial(tex, {400, 700, 80, 80}, 0.0f, ad::gfx::RadialOrigin::Bottom, true);
    EXPECT_EQ(At(440, 740).r, 0);
}

// Every pixel of the picture is white, so multiplying by the tint gives back the tint itself,
// whatever pixel the scaling picks. A null source takes the whole texture.
TEST_F(RenderTest, TextureTintMultiplies) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ad::gfx::Texture tex = ren_->CreateTexture(s);
    SDL_FreeSurface(s);
    ren_->DrawTexture(tex, nullptr, {0, 0, 16, 16}, Color::Rgb(0x3978A8));
    Rgba p = At(8, 8);
    EXPECT_NEAR(p.r, 0x39, 1);
    EXPECT_NEAR(p.g, 0x78, 1);
    EXPECT_NEAR(p.b, 0xA8, 1);
}

// Headless pictures are drawn from their own pixels and SDL's texture is made only when a copy
// needs SDL: every way of drawing one gives SDL's own pixels.
TEST_F(RenderTest, PicturesDrawnFromTheirOwnPixelsMatchSdl) {
    // Makes a picture whose neighbouring pixels differ, so that a shift by one pixel or a swapped
    // channel cannot go unnoticed. Since 37 is odd, i × 37 modulo 256 goes through every alpha
    // value before it repeats. The caller owns the surface and frees it.
    auto picture = [](bool opaque) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int i = 0; i < 64 * 48; ++i) {
            const Uint32 a = opaque ? 255u : static_cast<Uint32>((i * 37) % 256);
            px[i] = (a << 24) | static_cast<Uint32>((i * 2654435761u) & 0x00FFFFFFu);
        }
        return s;
    };
    // One picture, drawn by both renderers with the same place, tint, angle and clip. The last
    // number is the difference allowed per colour channel, and only the plain blended case needs
    // one.
    struct Case {
        const char* what;
        bool opaque;
        Rect dst;
        Color tint;
        float angle = 0.0f;
        bool clip = false;
        // SDL blends an untinted picture through another blitter, which rounds differently (and
        // leaves an opaque canvas at alpha 253); ours rounds every tint alike.
        int within = 0;
    };
    // The case past the canvas starts at (510, 940) and would reach x 574 and y 988, so the right
    // and bottom edges must both crop it. The clip keeps only x and y from 30 to 49.
    const Case cases[] = {
        {"opaque at its size", true, {10, 20, 64, 48}, Color::White()},
        {"opaque at a fraction of a pixel", true, {10.7f, 20.4f, 64, 48}, Color::White()},
        {"opaque past the canvas", true, {510, 940, 64, 48}, Color::White()},
        {"opaque under a clip", true, {10, 20, 64, 48}, Color::White(), 0.0f, true},
        {"opaque scaled (SDL)", true, {10, 20, 100, 70}, Color::White()},
        {"opaque tinted", true, {10, 20, 64, 48}, Color::Rgb(0x3978A8)},
        {"blended", false, {10, 20, 64, 48}, Color::White(), 0.0f, false, 2},
        {"blended, tinted and faded", false, {10, 20, 64, 48}, Color::Rgb(0x3978A8).WithAlpha(0.5f)},
        {"blended and rotated (SDL)", false, {100, 100, 64, 48}, Color::White(), 30.0f},
        {"opaque and rotated (SDL)", true, {100, 100, 64, 48}, Color::White(), 30.0f},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = picture(c.opaque);
        // Two separate canvases: one is drawn through our renderer's own methods, the other by
        // calling SDL directly as the reference.
        auto ours = Renderer::CreateHeadless();
        auto sdl = Renderer::CreateHeadless();
        ad::gfx::Texture tex = ours->CreateTexture(s, c.opaque);
        // Without its own pixels the texture would be drawn by SDL on both sides, and the
        // comparison would prove nothing.
        ASSERT_TRUE(tex.pixels()) << c.what;
        SDL_Texture* ref = SDL_CreateTextureFromSurface(sdl->sdl(), s);
        SDL_FreeSurface(s);
        ASSERT_NE(ref, nullptr);
        // The reference has to be told what our texture learnt from the opaque flag: an opaque
        // picture overwrites the canvas, any other is blended by its alpha.
        SDL_SetTextureBlendMode(ref, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Uses the renderer's own conversion to bytes, so that a difference found later comes from
        // the drawing and not from rounding the tint.
        const SDL_Color t = {ad::gfx::Color::ToByte(c.tint.r), ad::gfx::Color::ToByte(c.tint.g),
                             ad::gfx::Color::ToByte(c.tint.b), ad::gfx::Color::ToByte(c.tint.a)};
        SDL_SetTextureColorMod(ref, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(ref, t.a);
        // Both canvases get the same background and clip. The clip comes after the clear, so the
        // background covers the whole canvas on both.
        for (Renderer* r : {ours.get(), sdl.get()}) {
            r->Clear(Color::Rgb(0x204060));
            if (c.clip) r->PushClip({30, 30, 20, 20});
        }
        const SDL_FRect d{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        if (c.angle != 0.0f) {
            ours->DrawTextureRotated(tex, c.dst, c.angle, c.tint);
            SDL_RenderCopyExF(sdl->sdl(), ref, nullptr, &d, c.angle, nullptr, SDL_FLIP_NONE);
        } else {
            ours->DrawTexture(tex, nullptr, c.dst, c.tint);
            SDL_RenderCopyF(sdl->sdl(), ref, nullptr, &d);
        }
        // SDL collects draw commands and runs them later; the pixels can be read only after both
        // queues have been carried out.
        SDL_RenderFlush(ours->sdl());
        SDL_RenderFlush(sdl->sdl());
        SDL_Surface* a = ours->surface();
        SDL_Surface* b = sdl->surface();
        int differ = 0, drawn = 0;
        const Uint32 bg = reinterpret_cast<const Uint32*>(a->pixels)[0];
        // Each surface is walked by its own pitch, as the two need not pad their rows alike.
        for (int y = 0; y < a->h; ++y) {
            const auto* ra =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                drawn += ra[x] != bg;
                // Takes the four bytes of a pixel one at a time, alpha included, so a pixel that
                // is wrong in three channels counts three times.
                for (int shift = 0; shift < 32; shift += 8)
                    differ += std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                       static_cast<int>((rb[x] >> shift) & 0xFF)) > c.within;
            }
        }
        EXPECT_EQ(differ, 0) << c.what << ": channels that differ from SDL's";
        SDL_DestroyTexture(ref);
    }
}

// Only the upper half is filled. Row 10 coloured and row 900 black in the file read back show that
// the picture was neither flipped nor cut.
TEST_F(RenderTest, ScreenshotRoundTripsAndBadPathLogs) {
    ren_->FillRect({0, 0, 540, 480}, Color::Rgb(0x28CCDF));
    auto path = std::filesystem::temp_directory_path() / "ad_render_test.png";
    ASSERT_TRUE(ren_->SavePng(path.string()));
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    Rgba p = PixelAt(back, 10, 10);
    EXPECT_EQ(p.g, 0xCC);
    EXPECT_EQ(PixelAt(back, 10, 900).g, 0);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);

    // Captures from here on, so the line found can only come from the failed save.
    ad::log::LogCapture cap;
    EXPECT_FALSE(ren_->SavePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(cap.ContainsPart("screenshot not written: /nonexistent-dir/x.png"));
}

}  // namespace

namespace {

// The headless renderer's own coverage blending matches SDL's tinted blit of the same mask.
TEST_F(RenderTest, CoverageBlendMatchesATintedTexture) {
    // The 128 pixels get 128 different coverages, as 37 is odd and i stays below 256.
    const int w = 16, h = 8;
    std::vector<std::uint8_t> mask(w * h);
    for (int i = 0; i < w * h; ++i)
        mask[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37) % 256);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // White with the coverage as alpha: tinted with the colour, it should blend just as the bare
    // mask does. The pixels are written in one run, which fits because a row of 16 pixels takes
    // exactly 64 bytes.
    for (int i = 0; i < w * h; ++i)
        static_cast<Uint32*>(s->pixels)[i] =
            (static_cast<Uint32>(mask[static_cast<std::size_t>(i)]) << 24) | 0xFFFFFF;
    ad::gfx::Texture tex = ren_->CreateTexture(s);
    SDL_FreeSurface(s);
    const Color c(0.9f, 0.3f, 0.1f, 0.8f);
    // One background lies under both copies, the texture at x 10 to 25 and the mask at x 40 to 55,
    // so the pixels can be compared pair by pair.
    ren_->FillRect({0, 0, 100, 100}, Color::Rgb(0x204060));
    ren_->DrawTexture(tex, nullptr, {10, 10, w, h}, c);
    ASSERT_TRUE(ren_->BlendCoverage(mask.data(), w, h, 40, 10, c));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba a = At(10 + x, 10 + y), b = At(40 + x, 10 + y);
            EXPECT_NEAR(a.r, b.r, 4);  // SDL rounds a little differently
            EXPECT_NEAR(a.g, b.g, 4);
            EXPECT_NEAR(a.b, b.b, 4);
        }
    // Clipping holds, and a window renderer declines.
    ren_->PushClip({0, 0, 45, 100});
    ren_->BlendCoverage(mask.data(), w, h, 40, 50, Color::White());
    ren_->PopClip();
    EXPECT_EQ(At(46, 50 + 2).r, 0x20);
    EXPECT_NE(At(41, 50 + 7).r, 0x20);
    // The mask would reach x 545 and y 962, past the right and bottom edges of the canvas, so it
    // must be cropped before any pixel is written.
    ren_->BlendCoverage(mask.data(), w, h, 530, 955, Color::White());  // off the edge: no crash
}

}  // namespace

// Room below the canvas: the output (and a screenshot) grows, the canvas and what is drawn on
// it stay; a headless renderer refuses more room than it was made with and keeps its size.
TEST(RenderRoomTest, RoomBelowGrowsTheOutputAndKeepsTheCanvas) {
    ad::platform::SdlSession sdl{true};
    ASSERT_TRUE(sdl.ok());
    struct Case {
        int maxRoom, ask;
        bool ok;
        int outputHeight;  // after the ask
    };
    // The whole of the room made at creation may be taken, one row more is refused, and a negative
    // ask counts as none and succeeds.
    const Case cases[] = {
        {50, 50, true, 1010}, {50, 20, true, 980}, {50, 51, false, 960},
        {0, 1, false, 960},   {50, -5, true, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxRoom << " " << c.ask);
        auto ren = Renderer::CreateHeadless(540, 960, c.maxRoom);
        ASSERT_NE(ren, nullptr);
        ren->Clear(Color::Black());
        ren->FillRect({0, 950, 540, 10}, Color::Rgb(0x28CCDF));  // the canvas's last rows
        ad::log::LogCapture cap;
        EXPECT_EQ(ren->SetRoomBelow(c.ask), c.ok);
        EXPECT_EQ(cap.ContainsPart("rows below the canvas"), !c.ok);
        EXPECT_EQ(ren->height(), 960) << "the canvas keeps its size";
        EXPECT_EQ(ren->outputHeight(), c.outputHeight);
        EXPECT_EQ(ren->surface()->h, c.outputHeight);
        // The room is drawn into like the canvas; the canvas's pixels stay where they were.
        ren->FillRect({0, 960, 540, 100}, Color::Rgb(0xFF0000));
        SDL_Surface* shot = ren->ReadPixels();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, c.outputHeight);
        EXPECT_EQ(PixelAt(shot, 5, 955).g, 0xCC);
        // Without room the last row is the canvas's own, so there is no red to look for.
        if (c.outputHeight > 960) {
            EXPECT_EQ(PixelAt(shot, 5, c.outputHeight - 1).r, 0xFF);
        }
        // The pixels read back are a surface of their own, which the caller must free.
        SDL_FreeSurface(shot);
        // Taken back: the output is the canvas again.
        EXPECT_TRUE(ren->SetRoomBelow(0));
        EXPECT_EQ(ren->outputHeight(), 960);
        EXPECT_EQ(ren->surface()->h, 960);
    }
}

// A window keeps its size with room below the canvas: the output letterboxes into it, and
// a click where a canvas point shows still arrives at that point's canvas units.
TEST(RenderRoomTest, AWindowKeepsItsSizeAndClicksArriveInCanvasUnits) {
    ad::platform::SdlSession sdl{true};
    ASSERT_TRUE(sdl.ok());
    auto ren = Renderer::CreateWindowed("room", 540, 960, 50);
    // Some video drivers cannot open a window; that is no failure of the renderer.
    if (!ren) GTEST_SKIP() << "no window on this video driver";
    ASSERT_TRUE(ren->SetRoomBelow(50));
    int w = 0, h = 0, lw = 0, lh = 0;
    SDL_GetWindowSize(ren->window(), &w, &h);
    SDL_RenderGetLogicalSize(ren->screen(), &lw, &lh);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(lw, 540);
    EXPECT_EQ(lh, 1010);
    EXPECT_EQ(ren->height(), 960);
    // The output shown at 960 / 1010 of its size, centred across.
    const float scale = 960.0f / 1010.0f, left = (540.0f - 540.0f * scale) / 2.0f;
    for (const auto& [cx, cy] : {std::pair{270, 900}, std::pair{30, 40}, std::pair{500, 950}}) {
        // Leftover events go first, so the first button press polled below is the one pushed here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = SDL_GetWindowID(ren->window());
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = static_cast<int>(std::lround(left + cx * scale));
        down.button.y = static_cast<int>(std::lround(cy * scale));
        ASSERT_EQ(SDL_PushEvent(&down), 1);
        SDL_Event got{};
        bool seen = false;
        // Other events may arrive in between and are passed over.
        while (SDL_PollEvent(&got))
            if (got.type == SDL_MOUSEBUTTONDOWN) {
                seen = true;
                break;
            }
        ASSERT_TRUE(seen);
        EXPECT_NEAR(got.button.x, cx, 1);
        EXPECT_NEAR(got.button.y, cy, 1);
    }
    EXPECT_TRUE(ren->SetRoomBelow(0));
    SDL_RenderGetLogicalSize(ren->screen(), &lw, &lh);
    EXPECT_EQ(lh, 960);
}
