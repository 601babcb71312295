#pragma once
// The headless drawing stack a test needs to run screens and play scripts in-process:
// SDL without a display, the Japanese face, the software renderer, the generated art.
// Screens with the ads' banner ask for room below the canvas: HeadlessUi h{kBannerHeight}.
#include <memory>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "masterdata/GameArt.h"
#include "engine/ui/UiSystem.h"

namespace ad::test {

struct HeadlessUi {
    platform::SdlSession sdl{true};
    gfx::FontLibrary fonts;
    std::unique_ptr<gfx::Renderer> ren;
    std::unique_ptr<gfx::SpriteLists> art;
    std::unique_ptr<ui::UiSystem> ui;

    explicit HeadlessUi(int roomBelow = 0) {
        if (!sdl.ok() || !fonts.SetFace(gfx::FontFace::JP)) return;
        ren = gfx::Renderer::CreateHeadless(gfx::kCanvasWidth, gfx::kCanvasHeight, roomBelow);
        art = std::make_unique<gfx::SpriteLists>(*ren, fonts);
        ui = std::make_unique<ui::UiSystem>(*ren, fonts, *art);
    }
    bool ok() const { return ui != nullptr; }
};

}  // namespace ad::test
