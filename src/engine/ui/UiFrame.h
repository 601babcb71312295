#pragma once
// Puts a UiSystem into an app's frame: the Input phase pumps SDL's events (mouse, wheel,
// Escape) into the active scene and turns a window close into a quit; the Render phase
// clears, draws the active scene and shows the frame. Headless runs can skip drawing
// frame by frame and draw only when asked (screenshots).
#include "engine/core/App.h"
#include "engine/core/Lifetime.h"
#include "engine/render/Color.h"
#include "engine/ui/UiSystem.h"

namespace ad::ui {

class UiFrame {
  public:
    UiFrame(App& app, UiSystem& ui, bool drawEveryFrame);
    UiFrame(const UiFrame&) = delete;
    UiFrame& operator=(const UiFrame&) = delete;

    gfx::Color clearColor = gfx::Color::Black();
    // Clear and draw the active scene now; present it (a window) unless asked not to, so a
    // screenshot can read the frame before it is shown.
    void DrawNow(bool present = true);
    int framesDrawn() const { return drawn_; }

  private:
    App& app_;
    UiSystem& ui_;
    int drawn_ = 0;
    Lifetime life_;
};

}  // namespace ad::ui
