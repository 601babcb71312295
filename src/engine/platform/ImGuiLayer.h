#pragma once
// A Dear ImGui layer over a window's renderer, for developer overlays. Windowed only: a
// headless renderer has nothing to show it in.
//
//   auto overlay = platform::ImGuiLayer::Create(renderer, fonts, 20.0f, labels);
//   ...after the scene is drawn, before the frame is shown:
//   overlay->Frame([&] { if (ImGui::Button("+")) ...; });
//
// It takes SDL's events as they arrive (an event filter); pointer events over the overlay
// go to it alone, so a press on its buttons never reaches the game underneath.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

union SDL_Event;

namespace ad::platform {

class ImGuiLayer {
  public:
    // The font is the CJK collection's face in use at fontPx (its em), with the glyphs of `glyphText`
    // on top of the Latin ones (the labels shown). Null (logged) for a headless renderer or
    // when the overlay cannot start.
    static std::unique_ptr<ImGuiLayer> Create(gfx::Renderer& renderer, const gfx::FontPaths& fonts,
                                              gfx::FontFace face, float fontPx, const std::string& glyphText);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // One overlay frame: `draw` makes the widgets, which are then drawn over the frame.
    void Frame(const std::function<void()>& draw);

  private:
    explicit ImGuiLayer(gfx::Renderer& renderer);
    static int Filter(void* self, SDL_Event* e);
    gfx::Renderer& ren_;
    struct Glyphs;
    std::unique_ptr<Glyphs> glyphs_;
    bool sdlInit_ = false, rendererInit_ = false;
};

}  // namespace ad::platform
