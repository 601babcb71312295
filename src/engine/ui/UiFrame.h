#pragma once
// Puts a UiSystem into an app's frame: the Input phase pumps SDL's events (mouse, wheel,
// Escape) into the active scene and turns a window close into a quit; the Render phase
// clears, draws the active scene and shows the frame. Headless runs can skip drawing
// frame by frame and draw only when asked (screenshots).
#include <functional>
#include <vector>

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
    // A tap for the next frame's input phase (so what it starts, a scene switch included,
    // happens inside a frame as a player's tap would): at a node's centre through hit
    // testing, or at a point in renderer units.
    void QueueTap(Node* node);
    void QueueTapAt(float x, float y);
    // Clear and draw the active scene now; present it (a window) unless asked not to, so a
    // screenshot can read the frame before it is shown.
    void DrawNow(bool present = true);
    int framesDrawn() const { return drawn_; }

  private:
    App& app_;
    UiSystem& ui_;
    int drawn_ = 0;
    std::vector<std::function<void(Scene&)>> pending_;
    Lifetime life_;
};

}  // namespace ad::ui
