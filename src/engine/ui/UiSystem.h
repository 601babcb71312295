#pragma once
// Draws a scene's widgets and routes the pointer to them.
//
// Drawing walks the active nodes in tree order (sibling order is draw order), multiplying
// canvas-group alpha down the tree and clipping under RectMask and ScrollList. Hit testing
// walks the same order and keeps the last graphic under the pointer that catches rays, so
// the topmost wins. The mouse stands in for touch; Escape is the phone's back button.
//
//   ui::UiSystem ui(renderer, fonts, art);
//   ui.onBack.Subscribe([&] { viewMgr.Back(); });
//   while (SDL_PollEvent(&e)) ui.HandleEvent(scene, e);
//   ui.Draw(scene);
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Subject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLists.h"
#include "engine/ui/Widgets.h"

union SDL_Event;

namespace ad::ui {

class UiSystem {
  public:
    UiSystem(gfx::Renderer& renderer, gfx::FontLibrary& fonts, gfx::SpriteLists& art);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();  // the last one made that still lives

    gfx::Renderer& renderer() { return ren_; }
    gfx::FontLibrary& fonts() { return fonts_; }
    gfx::SpriteLists& art() { return art_; }
    gfx::GlyphCache& glyphs() { return glyphs_; }

    // Places the children of every active layout group, deepest groups first.
    void Layout(Scene& scene);
    // Layout, then every active graphic (no clear, no present).
    void Draw(Scene& scene);
    // The node of the topmost graphic that catches the pointer at p (scene units, y up).
    Node* HitTest(Scene& scene, Vec2 p) const;

    // Pointer in renderer units (y down), as the mouse reports them. The canvas starts at the
    // output's top, so room below it (y from the canvas height on) changes no game point.
    void PointerDown(Scene& scene, float x, float y);
    void PointerMove(Scene& scene, float x, float y);
    void PointerUp(Scene& scene, float x, float y);
    void Scroll(Scene& scene, float x, float y, float delta);
    // A press and release at the centre of node, through hit testing (what a tap there
    // would do). False, and nothing happens, when another graphic covers that point.
    bool Tap(Scene& scene, Node* node);
    void Back() { onBack.OnNext(); }
    // Mouse buttons, motion and wheel, and Escape. True when the event was used.
    bool HandleEvent(Scene& scene, const SDL_Event& e);

    Subject<void> onBack;
    float dragThreshold = 10.0f;

    Vec2 ToScene(float x, float y) const { return {x, static_cast<float>(ren_.height()) - y}; }

  private:
    Component* HandlerFrom(Node* hit, bool forDrag) const;
    // A press at scene point p on the node hit there (null: none).
    void PressOn(Vec2 p, Node* hit);

    gfx::Renderer& ren_;
    gfx::FontLibrary& fonts_;
    gfx::SpriteLists& art_;
    gfx::GlyphCache glyphs_;
    UiSystem* previous_ = nullptr;

    bool down_ = false, dragging_ = false, exited_ = false;
    Ref<Component> pressed_;
    Ref<Component> drag_;
    NodeRef pressedNode_;
    Vec2 pressPos_, lastPos_;
};

}  // namespace ad::ui
