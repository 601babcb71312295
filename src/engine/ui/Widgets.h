#pragma once
// Interface widgets: scene components that draw (Graphic: Image, Text, ParticleBurst,
// InputBlocker) and that take pointer input (Button, Slider, ScrollList), plus canvas
// groups, layout groups and the colour effect. UiSystem (UiSystem.h) draws them and routes
// the pointer to them.
//
//   Node* btn = canvas->CreateChild("StartBtn");
//   btn->AddComponent<ui::Image>()->color = gfx::Color::Rgb(0xF4B42A);
//   auto* b = btn->AddComponent<ui::Button>();
//   b->onClick.Subscribe([this] { StartGame(); }).AddTo(lifetime());
//   btn->CreateChild("Label")->AddComponent<ui::Text>()->SetText("<style=h0>START</style>");
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Subject.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteLists.h"

namespace ad::ui {

using gfx::Color;

// --- canvas groups -------------------------------------------------------------------

// Final: the group walks find groups by their exact type, cheaper than a cast per component.
class CanvasGroup final : public Component {
  public:
    CanvasGroup();
    ~CanvasGroup() override;
    // Moves on whenever a group is made or freed anywhere (what a cached walk checks).
    static std::uint64_t generation();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Products and conjunctions of the groups from the node up to the root (a group that
// ignores its parents stops the walk).
float GroupAlpha(const Node* node);
bool GroupInteractable(const Node* node);
bool GroupBlocksRaycasts(const Node* node);

// --- drawing -----------------------------------------------------------------------

class UiSystem;

struct DrawContext {
    gfx::Renderer& renderer;
    gfx::GlyphCache& glyphs;
    gfx::SpriteLists& art;
    float canvasHeight;  // to turn the scene's y-up into the renderer's y-down
    float alpha = 1.0f;  // canvas-group alpha in force
    // Scene rect (y up) to a renderer rect (y down).
    gfx::Rect ToScreen(const Rect& r) const {
        return {r.x, canvasHeight - (r.y + r.height), r.width, r.height};
    }
};

// The colour effect on a node's graphics: whitening towards white, negative, outline.
class ColorEffect : public Component {
  public:
    float whiteningFactor = 0.0f;  // 0 = as drawn, 1 = white
    bool negative = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // text outline in canvas units; 0 = none
    Color Apply(Color c) const;
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A button's state tint multiplies the colour (normal, pressed, disabled).
    Color stateTint = Color::White();

    virtual void Draw(DrawContext& ctx, const RectFrame& frame) = 0;
    // True when drawing it sets every pixel of the canvas whatever was there (an opaque picture
    // over the whole canvas, unclipped): what is drawn before it on the canvas need not be.
    virtual bool CoversCanvas(DrawContext&, const RectFrame&) { return false; }
    // The colour to draw with: colour x state tint x group alpha, through the colour effect.
    Color DrawColor(const DrawContext& ctx, Color base) const;
};

AD_ENUM(FillMethod, Simple, Radial360, Horizontal, Vertical)

class Image : public Graphic {
  public:
    // A picture from a sprite list. A bad index logs "wrong sprite index:" + index and shows
    // the empty sprite (nothing).
    void SetSprite(gfx::SpriteListId list, int index);
    void SetEmptySprite();  // draws nothing
    void ClearSprite();     // back to a plain colour rectangle
    bool hasSprite() const { return mode_ == Mode::Sprite; }
    bool isEmptySprite() const { return mode_ == Mode::Empty; }
    gfx::SpriteListId spriteList() const { return list_; }
    int spriteIndex() const { return index_; }

    FillMethod fillMethod = FillMethod::Simple;
    float fillAmount = 1.0f;
    gfx::RadialOrigin fillOrigin = gfx::RadialOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // plain rectangles only
    // The part of the picture shown, in picture widths and heights from its bottom left;
    // outside 0..1 the picture repeats (an endless scroll moves x and y).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Draw(DrawContext& ctx, const RectFrame& frame) override;
    bool CoversCanvas(DrawContext& ctx, const RectFrame& frame) override;

  private:
    void DrawTiled(DrawContext& ctx, const gfx::Texture& tex, const gfx::Rect& r, Color c) const;
    enum class Mode { Plain, Sprite, Empty };
    Mode mode_ = Mode::Plain;
    gfx::SpriteListId list_{};
    int index_ = -1;
};

// Rich text in the node's rect. Does not catch the pointer unless asked.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    void SetText(std::string text);
    const std::string& text() const { return text_; }

    gfx::TextSettings settings;  // size, auto size, alignment, wrap, bold (colour: Graphic::color)
    // Typewriter: how many characters show (-1: all). Sprites count one, tags none.
    int maxVisibleCharacters = -1;
    int characterCount() const;
    // Per-character offsets (canvas units, y up) by character position, for animations.
    std::vector<Vec2> charOffsets;

    // The layout for a box of the given size at the given scale (kept until anything changes).
    const gfx::TextLayout& Layout(gfx::FontLibrary& fonts, Vec2 size, float scale = 1.0f);
    // Width of the text on one line at its font size (a plate behind it).
    float PreferredWidth(gfx::FontLibrary& fonts);

    void Draw(DrawContext& ctx, const RectFrame& frame) override;
    // The link under a scene point (y up) as last drawn; null when none.
    const gfx::TextLink* LinkAt(Vec2 p) const;

  private:
    std::string text_;
    // Counted when first asked for: most texts never type out, and a battle sets many a frame.
    mutable int count_ = 0;
    mutable bool counted_ = true;
    float drawnX_ = 0.0f, drawnY_ = 0.0f, drawnCanvasH_ = -1.0f;
    struct Key {
        std::string text;
        float w = -1, h = -1, scale = 0, size = 0, minSize = 0, maxSize = 0;
        bool autoSize = false, wrap = false, bold = false, rich = false;
        int hAlign = 0, vAlign = 0, fontGeneration = -1;
        std::uint32_t rgba = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    gfx::TextLayout layout_;
};

// Draws nothing (or a dim colour) and swallows every press over its rect. Stretches to its
// parent when it wakes, so under the canvas root it covers the screen.
class InputBlocker : public Graphic {
  public:
    InputBlocker() { color = Color::Clear(); }
    void Draw(DrawContext& ctx, const RectFrame& frame) override;

  protected:
    void Awake() override;
};

// A burst of particles from the node's centre, on its own random generator.
class ParticleBurst : public Graphic {
  public:
    ParticleBurst() { raycastTarget = false; }
    int count = 16;
    float lifetime = 0.6f;
    float speedMin = 120.0f, speedMax = 320.0f;  // canvas units per second
    float gravity = -300.0f;                     // y up
    float size = 10.0f;
    Color endColor = Color::Clear();
    int spriteIndex = -1;  // an icon of the shared set, or -1 for dots
    bool unscaledTime = false;
    std::uint32_t seed = 1;

    void Play();
    bool playing() const { return !particles_.empty(); }
    std::size_t liveCount() const { return particles_.size(); }
    void Draw(DrawContext& ctx, const RectFrame& frame) override;

  protected:
    void Update() override;

  private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0.0f;
    };
    float Next01();
    std::vector<Particle> particles_;
    std::uint32_t state_ = 0;
};

// --- pointer input ------------------------------------------------------------------

struct PointerEvent {
    Vec2 position;       // scene canvas units, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event (drags)
};

// Components that take the pointer implement this; the pointer goes to the nearest
// handler on the hit node or above it.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(float /*delta*/) {}
};

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Subject<void> onClick;  // the click stream
    float pressedScale = 0.95f;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // A click as the pointer would make it (scripts, keyboard); ignored when not interactable.
    bool Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

  protected:
    void Update() override;  // the state tint of the node's graphic
    void OnDisable() override;

  private:
    void Release();
    bool pressed_ = false;
    Vec2 restScale_{1.0f, 1.0f};
    Ref<Graphic> graphic_;  // the node's first graphic, looked up again once it is gone
    // The canvas groups from the node up (in walk order) and the parents they were found
    // under: the tint asks every frame, and the parents and groups seldom change.
    mutable std::vector<const Node*> chain_;
    mutable std::vector<const CanvasGroup*> groups_;
    mutable std::uint64_t groupsGeneration_ = 0;
};

// A horizontal value bar: the "Fill" child's right anchor follows the value.
class Slider : public Component, public PointerHandler {
  public:
    bool interactable = true;
    bool wholeNumbers = false;
    Subject<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float normalizedValue() const;
    void SetValue(float v);  // clamped; notifies on change
    void SetValueWithoutNotify(float v);
    void SetMinValue(float v);  // the value is clamped again (and notified)
    void SetMaxValue(float v);
    Node* fill = nullptr;    // found as the child "Fill Area/Fill" or "Fill" when not set
    Node* handle = nullptr;  // "Handle Slide Area/Handle" or "Handle": its anchors follow the value

    void OnPointerDown(const PointerEvent&) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent&) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Node* Fill();
    Node* Handle();
    void Set(float v, bool notify);
    void FromPointer(Vec2 p);
    void ApplyFill();
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

// A scrolled view: its "Content" child moves under drags and the wheel, clipped to the
// node's rect.
class ScrollList : public Component, public PointerHandler {
  public:
    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 40.0f;
    Node* content = nullptr;  // the child "Content" when not set
    Subject<Vec2> onValueChanged;

    // 1 = top (or left edge shown), 0 = bottom; 1 when the content fits.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(float delta) override;

  protected:
    void Awake() override;

  private:
    Node* Content() const;  // found on first use: children may come after the component
    void MoveBy(Vec2 d);
    Vec2 Overflow() const;  // how far the content can move
};

// Children drawn only inside the node's rect.
class RectMask : public Component {};

// --- layout groups -------------------------------------------------------------------

AD_ENUM(ChildAlign, Start, Center, End)

// Places the active children in a row, a column or a grid (inactive ones are skipped).
// Children are anchored at the top left; with fitContent the node takes the size of
// its children.
class LayoutGroup : public Component {
  public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    ChildAlign childAlign = ChildAlign::Start;  // across the main axis
    bool controlChildSize = false;              // stretch children across the main axis
    bool fitContent = false;
    virtual void Apply() = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    void Apply() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    void Apply() override;
};

class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 cellSpacing{0.0f, 0.0f};
    int columns = 0;  // 0: as many as fit the width
    void Apply() override;
};

}  // namespace ad::ui
