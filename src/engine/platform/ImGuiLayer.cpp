/*
 * Runs Dear ImGui on top of the game's own window and renderer. Create sets up the context, the
 * font and the two backends, and installs the event filter last; the destructor takes them down in
 * reverse. Between the two, events reach ImGui through Filter as they arrive, and Frame turns the
 * state they leave into widgets and draws them. SDL holds a single event filter, so a second layer
 * would displace the first one's.
 */
#include "engine/platform/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>

#include "backends/imgui_impl_sdl.h"
#include "backends/imgui_impl_sdlrenderer.h"
#include "engine/core/Log.h"

namespace ad::platform {

// Defined here so that the header can do without ImGui's types.
struct ImGuiLayer::Glyphs {
    ImVector<ImWchar> ranges;  // must outlive the font atlas
};

ImGuiLayer::ImGuiLayer(gfx::Renderer& renderer) : ren_(renderer) {}

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(gfx::Renderer& renderer, const gfx::FontPaths& fonts,
                                               gfx::FontFace face, float fontPx,
                                               const std::string& glyphText) {
    if (renderer.headless() || !renderer.window()) {
        log::Info("debug overlay: windowed runs only");
        return nullptr;
    }
    // From here on an early return runs the destructor, which shuts down just the backends whose
    // flags were set.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(renderer));
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();

    layer->glyphs_ = std::make_unique<Glyphs>();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    builder.AddText(glyphText.c_str());
    builder.BuildRanges(&layer->glyphs_->ranges);
    ImFontConfig cfg;
    cfg.FontNo = static_cast<int>(face);  // the collection's faces are in FontFace order
    // ImGui sizes a font by its line height; the CJK faces' line is 1.448 em.
    constexpr float kCjkLineToEm = 1.448f;
    // Scaling the size makes the em come out at fontPx: 20 px asks for a line height of 28.96.
    if (!io.Fonts->AddFontFromFileTTF(fonts.regular.c_str(), fontPx * kCjkLineToEm, &cfg,
                                      layer->glyphs_->ranges.Data)) {
        log::Warn("debug overlay: cannot read " + fonts.regular + "; Latin labels only");
        ImFontConfig fallback;
        fallback.SizePixels = fontPx;
        io.Fonts->AddFontDefault(&fallback);
    }

    layer->sdlInit_ = ImGui_ImplSDL2_InitForSDLRenderer(renderer.window());
    // The renderer backend is started only once the SDL one is up, so this one flag stands for
    // both.
    layer->rendererInit_ = layer->sdlInit_ && ImGui_ImplSDLRenderer_Init(renderer.screen());
    if (!layer->rendererInit_) {
        log::Error("debug overlay: ImGui would not start on this renderer");
        return nullptr;
    }
    SDL_SetEventFilter(&ImGuiLayer::Filter, layer.get());
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    // The filter goes first, so that no event is handed to a context being torn down.
    SDL_SetEventFilter(nullptr, nullptr);
    if (rendererInit_) ImGui_ImplSDLRenderer_Shutdown();
    if (sdlInit_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

int ImGuiLayer::Filter(void*, SDL_Event* e) {
    // Window coordinates: SDL turns them into canvas units only after the filter.
    ImGui_ImplSDL2_ProcessEvent(e);
    // Returning 0 makes SDL drop the event. ImGui settles WantCaptureMouse when a frame begins, so
    // the answer reflects the latest frame. Keyboard and other events go on to the game even
    // though ImGui has seen them too.
    const ImGuiIO& io = ImGui::GetIO();
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse ? 0 : 1;
        default:
            return 1;
    }
}

void ImGuiLayer::Frame(const std::function<void()>& draw) {
    // Both backends prepare their input and display data before ImGui's own NewFrame uses them.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (draw) draw();
    ImGui::Render();
    // The overlay draws in window pixels, outside the canvas's letterboxed scaling.
    SDL_Renderer* r = ren_.screen();
    // A size of 0 by 0 switches the logical scaling off; the canvas size is put back below, or the
    // game's next drawing would land unscaled.
    SDL_RenderSetLogicalSize(r, 0, 0);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderSetLogicalSize(r, ren_.width(), ren_.outputHeight());
}

}  // namespace ad::platform
