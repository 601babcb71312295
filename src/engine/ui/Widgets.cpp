/*
 * Holds the behaviour of the widgets that UiSystem draws and sends pointer events to. Graphics
 * turn a RectFrame into renderer calls, with their colour passed through the state tint, the group
 * alpha in the DrawContext and an optional ColorEffect. Buttons, sliders and lists answer the
 * pointer by changing RectTransforms and sending events, and layout groups write the rects of
 * their children. Text layouts and a button's canvas groups are cached, so whatever they depend on
 * must be part of the cache's check.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ad::ui {

// --- canvas groups -------------------------------------------------------------------

namespace {
// Goes up when a CanvasGroup is made or destroyed. Button compares it to learn whether its stored
// group pointers may still be used, so both places must raise it.
std::uint64_t g_groupGeneration = 1;

template <class F>
void WalkGroups(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            const Component& comp = *c;
            // Matches the exact type, so a class derived from CanvasGroup would be passed over
            // here. Button::IsInteractable uses the same test, and the two must agree.
            if (typeid(comp) != typeid(CanvasGroup)) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            f(*g);
            // The group's own value has been counted by now; the walk ends before the groups above
            // it.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

CanvasGroup::CanvasGroup() {
    ++g_groupGeneration;
}

CanvasGroup::~CanvasGroup() {
    ++g_groupGeneration;
}

std::uint64_t CanvasGroup::generation() {
    return g_groupGeneration;
}

// Multiplies from the node up to the root: 0.5 inside 0.8 gives 0.4, or 0.5 when the inner group
// ignores its parents. Without groups it is 1.
float GroupAlpha(const Node* node) {
    float a = 1.0f;
    WalkGroups(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool GroupInteractable(const Node* node) {
    bool ok = true;
    WalkGroups(node, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool GroupBlocksRaycasts(const Node* node) {
    bool ok = true;
    WalkGroups(node, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

// --- colour ---------------------------------------------------------------------------

Color ColorEffect::Apply(Color c) const {
    // Inverting comes before whitening, and the order shows: red 0.2 becomes 0.8, and whitening by
    // 0.5 then gives 0.9. Alpha is left as it was.
    if (negative) c = Color(1.0f - c.r, 1.0f - c.g, 1.0f - c.b, c.a);
    if (whiteningFactor > 0.0f) {
        float f = std::clamp(whiteningFactor, 0.0f, 1.0f);
        c = Color(c.r + (1.0f - c.r) * f, c.g + (1.0f - c.g) * f, c.b + (1.0f - c.b) * f, c.a);
    }
    return c;
}

Color Graphic::DrawColor(const DrawContext& ctx, Color base) const {
    Color c = base * stateTint;
    c.a *= ctx.alpha;
    // The effect comes last, so it also changes the state tint. Group alpha is in c.a already and
    // passes through Apply untouched.
    if (const auto* fx = GetComponent<ColorEffect>(); fx && fx->enabled()) c = fx->Apply(c);
    return c;
}

// --- Image -----------------------------------------------------------------------------

void Image::SetSprite(gfx::SpriteListId list, int index) {
    // A wrong index leaves the image drawing nothing, not the picture it had before.
    if (index < 0 || index >= gfx::SpriteLists::Count(list)) {
        log::Warn("wrong sprite index:" + std::to_string(index));
        mode_ = Mode::Empty;
        return;
    }
    mode_ = Mode::Sprite;
    list_ = list;
    index_ = index;
}

// Empty draws nothing at all, while the Plain mode set by ClearSprite draws the bare colour.
void Image::SetEmptySprite() {
    mode_ = Mode::Empty;
}
void Image::ClearSprite() {
    mode_ = Mode::Plain;
}

void Image::Draw(DrawContext& ctx, const RectFrame& frame) {
    if (mode_ == Mode::Empty || fillAmount <= 0.0f) return;
    gfx::Rect r = ctx.ToScreen(frame.rect);
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    Color c = DrawColor(ctx, color);
    if (c.a <= 0.0f) return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (mode_ == Mode::Plain) {
        switch (fillMethod) {
            case FillMethod::Radial360: {
                // The sign gives the direction: an amount of 0.25 is 90 degrees clockwise or -90
                // the other way.
                float sweep = 360.0f * amount * (fillClockwise ? 1.0f : -1.0f);
                float start = fillOrigin == gfx::RadialOrigin::Top      ? 0.0f
                              : fillOrigin == gfx::RadialOrigin::Right  ? 90.0f
                              : fillOrigin == gfx::RadialOrigin::Bottom ? 180.0f
                                                                        : 270.0f;
                ctx.renderer.FillArc(r.x + r.w / 2, r.y + r.h / 2, 0.0f, std::min(r.w, r.h) / 2, start, sweep,
                                     c);
                return;
            }
            case FillMethod::Horizontal:
                r.w *= amount;
                break;
            case FillMethod::Vertical:
                // Screen y runs down, so filling from the bottom moves the top edge. At height 100
                // and amount 0.25, y goes down by 75 and 25 remain.
                r.y += r.h * (1.0f - amount);
                r.h *= amount;
                break;
            case FillMethod::Simple:
                break;
        }
        if (cornerRadius > 0.0f)
            ctx.renderer.FillRoundedRect(r, cornerRadius, c);
        else
            ctx.renderer.FillRect(r, c);
        return;
    }
    const gfx::Sprite& s = ctx.art.Get(list_, index_);
    if (s.empty()) return;
    if (preserveAspect) {
        float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
        // The smaller ratio keeps the whole picture inside. A 200 by 100 picture in a 100 by 100
        // rect gets k 0.5, is drawn 100 by 50 and sits 25 below the top. Fills then work on this
        // fitted rect.
        float k = std::min(r.w / tw, r.h / th);
        r = {r.x + (r.w - tw * k) / 2, r.y + (r.h - th * k) / 2, tw * k, th * k};
    }
    switch (fillMethod) {
        case FillMethod::Radial360:
            ctx.renderer.DrawTextureRadial(*s.texture, r, amount, fillOrigin, fillClockwise, c);
            return;
        // Source and target are cut by the same share, so the picture is uncovered and not
        // squeezed.
        case FillMethod::Horizontal: {
            gfx::Rect src{0, 0, static_cast<float>(s.texture->width()) * amount,
                          static_cast<float>(s.texture->height())};
            ctx.renderer.DrawTexture(*s.texture, &src, {r.x, r.y, r.w * amount, r.h}, c);
            return;
        }
        case FillMethod::Vertical: {
            float th = static_cast<float>(s.texture->height());
            // The lower part of the picture is kept: at height 64 and amount 0.25 the source
            // starts at row 48 and is 16 high.
            gfx::Rect src{0, th * (1.0f - amount), static_cast<float>(s.texture->width()), th * amount};
            ctx.renderer.DrawTexture(*s.texture, &src, {r.x, r.y + r.h * (1.0f - amount), r.w, r.h * amount},
                                     c);
            return;
        }
        case FillMethod::Simple:
            break;
    }
    // A window with no width or height falls through to the ordinary draw; DrawTiled divides by
    // both.
    if (!(uvRect == Rect{0.0f, 0.0f, 1.0f, 1.0f}) && uvRect.width > 0.0f && uvRect.height > 0.0f) {
        DrawTiled(ctx, *s.texture, r, c);
        return;
    }
    ctx.art.Draw(list_, index_, r, c);
}

// Says yes only when the picture surely hides everything drawn before it, since UiSystem then
// skips those graphics. A doubtful case must answer false, which costs no more than some drawing.
// ctx.alpha must already hold the node's alpha, as FindCover sets it.
bool Image::CoversCanvas(DrawContext& ctx, const RectFrame& frame) {
    if (mode_ != Mode::Sprite || fillAmount <= 0.0f || fillMethod != FillMethod::Simple || preserveAspect ||
        !(uvRect == Rect{0.0f, 0.0f, 1.0f, 1.0f}))
        return false;
    const float w = static_cast<float>(ctx.renderer.width()), h = static_cast<float>(ctx.renderer.height());
    if (!(ctx.ToScreen(frame.rect) == gfx::Rect{0.0f, 0.0f, w, h})) return false;
    if (Color::ToByte(DrawColor(ctx, color).a) != 255) return false;
    // Copied at its own size without blending: every pixel is the picture's.
    const gfx::Sprite& s = ctx.art.Get(list_, index_);
    return !s.empty() && s.texture->opaque() && s.texture->width() == ctx.renderer.width() &&
           s.texture->height() == ctx.renderer.height();
}

void Image::DrawTiled(DrawContext& ctx, const gfx::Texture& tex, const gfx::Rect& r, Color c) const {
    const float u = uvRect.x, v = uvRect.y, w = uvRect.width, h = uvRect.height;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // Each whole picture the window crosses gives one piece; v counts from the bottom.
    for (float tx = std::floor(u); tx < u + w; tx += 1.0f) {
        // Cuts the window to the whole picture that starts at tx. With u 0.5 and w 1, tx 0 gives
        // 0.5 to 1 and tx 1 gives 1 to 1.5.
        float x0 = std::max(u, tx), x1 = std::min(u + w, tx + 1.0f);
        if (x1 <= x0) continue;
        for (float ty = std::floor(v); ty < v + h; ty += 1.0f) {
            float y0 = std::max(v, ty), y1 = std::min(v + h, ty + 1.0f);
            if (y1 <= y0) continue;
            // Source rows count from the top and v from the bottom, hence the 1 minus. With v 0.25
            // and h 0.5, y1 is 0.75, so the source starts a quarter down and is half the height.
            gfx::Rect src{(x0 - tx) * tw, (1.0f - (y1 - ty)) * th, (x1 - x0) * tw, (y1 - y0) * th};
            gfx::Rect dst{r.x + (x0 - u) / w * r.w, r.y + r.h - (y1 - v) / h * r.h, (x1 - x0) / w * r.w,
                          (y1 - y0) / h * r.h};
            // A piece under one source pixel wide or high is left out.
            if (src.w >= 1.0f && src.h >= 1.0f) ctx.renderer.DrawTexture(tex, &src, dst, c);
        }
    }
}

// --- Text -----------------------------------------------------------------------------

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    counted_ = false;
}

// Counted on the first call after the text changes, then kept; SetText clears counted_.
int Text::characterCount() const {
    if (!counted_) {
        count_ = gfx::CountVisibleCharacters(text_);
        counted_ = true;
    }
    return count_;
}

// Lays the text out again only when the key differs from the last one. Anything that changes the
// layout must be in the key, or an old layout is returned. Alpha, visible characters and offsets
// are applied at drawing, so a fade or a typing effect does not rebuild it.
const gfx::TextLayout& Text::Layout(gfx::FontLibrary& fonts, Vec2 size, float scale) {
    Key k;
    k.text = text_;
    k.w = size.x;
    k.h = size.y;
    k.scale = scale;
    k.size = settings.fontSize;
    k.minSize = settings.minSize;
    k.maxSize = settings.maxSize;
    k.autoSize = settings.autoSize;
    k.wrap = settings.wrap;
    k.bold = settings.bold;
    k.rich = settings.richText;
    k.hAlign = static_cast<int>(settings.hAlign);
    k.vAlign = static_cast<int>(settings.vAlign);
    // The tint is part of the layout's colour, so a button that changes state makes its text lay
    // out anew.
    k.rgba = (color * stateTint).ToRgba8();
    k.fontGeneration = fonts.generation();
    if (k == key_) return layout_;
    gfx::TextSettings st = settings;
    st.color = color * stateTint;
    // Fonts and box are scaled together, so lines are laid out at the drawn size: size 24 in a 200
    // wide box at scale 1.5 becomes 36 in 300.
    st.fontSize *= scale;
    st.minSize *= scale;
    st.maxSize *= scale;
    st.width = size.x * scale;
    st.height = size.y * scale;
    layout_ = gfx::LayoutRichText(fonts, text_, st);
    key_ = std::move(k);
    return layout_;
}

// Measured at settings.fontSize, without the node's scale, its box or the auto-size range.
float Text::PreferredWidth(gfx::FontLibrary& fonts) {
    return gfx::MeasureRichText(fonts, text_, settings.fontSize, settings.bold).width;
}

void Text::Draw(DrawContext& ctx, const RectFrame& frame) {
    if (text_.empty() || maxVisibleCharacters == 0) return;
    const float scale = frame.scale.y;
    if (scale <= 0.0f) return;
    const gfx::TextLayout& L = Layout(ctx.glyphs.fonts(), frame.localSize, scale);
    gfx::Rect r = ctx.ToScreen(frame.rect);
    gfx::TextDrawOptions opt;
    opt.alpha = ctx.alpha;
    opt.maxVisible = maxVisibleCharacters;
    std::vector<std::pair<float, float>> offsets;
    if (!charOffsets.empty()) {
        offsets.reserve(charOffsets.size());
        // Offsets have y up like the scene, while the renderer's y runs down, so y changes sign.
        for (Vec2 o : charOffsets) offsets.emplace_back(o.x * scale, -o.y * scale);
        opt.offsets = &offsets;
    }
    if (const auto* fx = GetComponent<ColorEffect>(); fx && fx->enabled() && fx->outlineWidth > 0.0f) {
        opt.outline = fx->outlineColor;
        opt.outlineWidth = fx->outlineWidth * scale;
    }
    // Kept for LinkAt, which must turn a scene point into the layout as it was last drawn.
    drawnX_ = r.x;
    drawnY_ = r.y;
    drawnCanvasH_ = ctx.canvasHeight;
    gfx::DrawTextLayout(ctx.glyphs, L, r.x, r.y, opt, ctx.art.InlineDrawer());
}

const gfx::TextLink* Text::LinkAt(Vec2 p) const {
    if (drawnCanvasH_ < 0.0f) return nullptr;
    // Turns y over, then takes off the drawn corner. With a canvas 720 high and drawnY_ 10, a
    // point at y 700 is 10 below the layout's top.
    return gfx::LinkAt(layout_, p.x - drawnX_, (drawnCanvasH_ - p.y) - drawnY_);
}

// --- InputBlocker -----------------------------------------------------------------------

void InputBlocker::Awake() {
    node()->rect().StretchToParent();
}

void InputBlocker::Draw(DrawContext& ctx, const RectFrame& frame) {
    Color c = DrawColor(ctx, color);
    // A clear blocker draws nothing, but hit testing does not look at colour, so it can still
    // catch the pointer.
    if (c.a > 0.0f) ctx.renderer.FillRect(ctx.ToScreen(frame.rect), c);
}

// --- ParticleBurst -------------------------------------------------------------------

float ParticleBurst::Next01() {
    // xorshift32: the view's own numbers, never the game's generator.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits over 2 to the 24th fit a float exactly, so the result runs from 0 up to,
    // but not including, 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleBurst::Play() {
    // Xorshift cannot leave zero, so a zero state starts from the seed, or from 1 when that is
    // zero too. Otherwise it carries on, and a second Play gives other particles.
    if (state_ == 0) state_ = seed ? seed : 1;
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        float a = Next01() * 2.0f * std::numbers::pi_v<float>;
        float v = speedMin + (speedMax - speedMin) * Next01();
        particles_.push_back({Vec2{}, Vec2{std::cos(a) * v, std::sin(a) * v}, 0.0f});
    }
}

void ParticleBurst::Update() {
    if (particles_.empty()) return;
    float dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Moves by the old speed before gravity changes it: with speed 100, gravity -200 and dt
        // 0.1, the particle rises 10 and goes on at 80.
        p.pos += p.vel * dt;
        p.vel.y += gravity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(DrawContext& ctx, const RectFrame& frame) {
    if (particles_.empty()) return;
    gfx::Rect r = ctx.ToScreen(frame.rect);
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, k = frame.scale.x;
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully aged, which also avoids the division.
        float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = DrawColor(ctx, gfx::Lerp(color, endColor, t));
        // Shrinks to half by the end of its life: a size of 10 at scale 1 goes to 5.
        float s = size * k * (1.0f - 0.5f * t);
        float x = cx + p.pos.x * k, y = cy - p.pos.y * k;
        if (spriteIndex >= 0)
            ctx.art.Draw(gfx::SpriteLists::InlineList(), spriteIndex, {x - s, y - s, 2 * s, 2 * s}, c);
        else
            ctx.renderer.FillCircle(x, y, s / 2, c);
    }
}

// --- Button -----------------------------------------------------------------------------

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk of GroupInteractable over the groups found last, while the parents and the
    // scene's groups are the same.
    bool same = groupsGeneration_ == CanvasGroup::generation();
    std::size_t depth = 0;
    // Compares addresses without reading the stored nodes. A changed generation makes same false
    // at once, so stored groups are not used after one has been destroyed.
    for (const Node* n = node(); same && n; n = n->parent(), ++depth)
        same = depth < chain_.size() && chain_[depth] == n;
    // The depth test finds a chain that became shorter: with A, B, C stored and A, B now, each
    // step matches but 2 is not 3.
    if (!same || depth != chain_.size()) {
        chain_.clear();
        groups_.clear();
        for (const Node* n = node(); n; n = n->parent()) {
            chain_.push_back(n);
            for (const auto& c : n->components()) {
                const Component& comp = *c;
                // Disabled groups are stored too, since enabling one does not raise the
                // generation; enabled() is asked on each call instead.
                if (typeid(comp) == typeid(CanvasGroup))
                    groups_.push_back(static_cast<const CanvasGroup*>(c.get()));
            }
        }
        groupsGeneration_ = CanvasGroup::generation();
    }
    for (const CanvasGroup* g : groups_) {
        if (!g->enabled()) continue;
        if (!g->interactable) return false;
        // Groups are stored from the nearest up, so this one cuts off all that are above it.
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

bool Button::Click() {
    if (!IsInteractable() || !isActiveAndEnabled()) return false;
    onClick.OnNext();
    return true;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    // The rest scale is taken on the first press alone. A second press without a release would
    // otherwise store the shrunk scale as the normal one.
    if (!pressed_) restScale_ = node()->rect().localScale;
    pressed_ = true;
    node()->rect().localScale = restScale_ * pressedScale;
}

void Button::Release() {
    // Release, exit and disable can all come for one press; the first restores the scale and the
    // others do nothing.
    if (!pressed_) return;
    pressed_ = false;
    node()->rect().localScale = restScale_;
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}
void Button::OnPointerExit(const PointerEvent&) {
    Release();
}
void Button::OnDisable() {
    Release();
}

void Button::OnPointerClick(const PointerEvent&) {
    // Asked again because the button or a group may have been switched off since the press.
    // UiSystem sends the release first, so the scale is back before subscribers run.
    if (IsInteractable()) onClick.OnNext();
}

void Button::Update() {
    // Components only join a node at its end: the first graphic stays first while it lives.
    if (!graphic_) graphic_ = GetComponent<Graphic>();
    if (Graphic* g = graphic_.get()) {
        // Disabled goes before pressed, and pressed before normal.
        g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
}

// --- Slider -----------------------------------------------------------------------------

void Slider::Awake() {
    ApplyFill();
}

// A fill that is already set is kept; the search by name runs while there is none, and may still
// give null.
Node* Slider::Fill() {
    if (!fill) fill = node()->Find("Fill Area/Fill");
    if (!fill) fill = node()->Find("Fill");
    return fill;
}

// Needed when the range changes but the value does not: Set then returns before ApplyFill, and the
// fill moves here on the next update.
void Slider::Update() {
    ApplyFill();
}

float Slider::normalizedValue() const {
    // With a range of 10 to 30, the value 15 gives 0.25. An empty or reversed range gives 0 and no
    // division.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::Set(float v, bool notify) {
    // Sorted because std::clamp needs its low bound first, and SetMinValue can put min_ above max_
    // for a while.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    if (wholeNumbers) v = std::nearbyint(v);
    // An unchanged value sends no event, so a subscriber that sets the same value again does not
    // loop.
    if (v == value_) return;
    value_ = v;
    ApplyFill();
    if (notify) onValueChanged.OnNext(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetMinValue(float v) {
    min_ = v;
    // Brings the value into the new range and tells subscribers if that moved it: a value of 2
    // with a new minimum of 5 becomes 5, given a maximum of at least 5.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

Node* Slider::Handle() {
    if (!handle) handle = node()->Find("Handle Slide Area/Handle");
    if (!handle) handle = node()->Find("Handle");
    return handle;
}

// The fill stretches between the anchors 0 and t, while the handle has both anchors at t and so
// keeps its width.
void Slider::ApplyFill() {
    const float t = normalizedValue();
    if (Node* f = Fill()) {
        f->rect().anchorMin.x = 0.0f;
        f->rect().anchorMax.x = t;
    }
    if (Node* h = Handle()) h->rect().anchorMin.x = h->rect().anchorMax.x = t;
}

void Slider::FromPointer(Vec2 p) {
    if (!interactable || !GroupInteractable(node())) return;
    Rect r = node()->worldRect();
    if (r.width <= 0.0f) return;
    // A point 50 into a slider 200 wide gives 0.25, which is 2.5 in a range of 0 to 10. Points
    // past the ends stop at the ends.
    float t = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    FromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e.position);
}

// --- ScrollList ---------------------------------------------------------------------------

void ScrollList::Awake() {
    Content();
}

Node* ScrollList::Content() const {
    // Looked up on first use and kept, also from const methods, hence the cast.
    if (!content) const_cast<ScrollList*>(this)->content = node()->Find("Content");
    return content;
}

Vec2 ScrollList::Overflow() const {
    if (!Content()) return {};
    Vec2 view = node()->frame().localSize;
    Vec2 size = content->frame().localSize;
    // Content 900 high in a view of 300 can move by 600. Content smaller than the view gives 0,
    // which holds it in place.
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

// Drags, the wheel and both position setters come through here, so the limits and the event are
// handled in one place. An axis that is switched off does not move, whoever asks.
void ScrollList::MoveBy(Vec2 d) {
    if (!Content()) return;
    Vec2 over = Overflow();
    Vec2& pos = content->rect().anchoredPosition;
    Vec2 before = pos;
    // Content hangs from the top left: up shows more below, left shows more to the right.
    if (vertical) pos.y = std::clamp(pos.y + d.y, 0.0f, over.y);
    if (horizontal) pos.x = std::clamp(pos.x + d.x, -over.x, 0.0f);
    // At a limit the position stays the same and no event is sent.
    if (!(pos == before))
        onValueChanged.OnNext(Vec2{horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

// 1 is the top and 0 the bottom: an offset of 150 out of 600 gives 0.75. Content that fits counts
// as being at the top.
float ScrollList::verticalNormalizedPosition() const {
    Vec2 over = Overflow();
    if (!content || over.y <= 0.0f) return 1.0f;
    return 1.0f - content->rect().anchoredPosition.y / over.y;
}

void ScrollList::SetVerticalNormalizedPosition(float v) {
    if (!Content()) return;
    // Works out the offset wanted and passes MoveBy the difference: 0.75 with an overflow of 600
    // gives 150.
    float target = (1.0f - std::clamp(v, 0.0f, 1.0f)) * Overflow().y;
    MoveBy({0.0f, target - content->rect().anchoredPosition.y});
}

float ScrollList::horizontalNormalizedPosition() const {
    Vec2 over = Overflow();
    if (!content || over.x <= 0.0f) return 0.0f;
    // The offset runs from 0 to minus the overflow, so the sign is turned: 0 is the left end and 1
    // the right.
    return -content->rect().anchoredPosition.x / over.x;
}

void ScrollList::SetHorizontalNormalizedPosition(float v) {
    if (!Content()) return;
    float target = -std::clamp(v, 0.0f, 1.0f) * Overflow().x;
    MoveBy({target - content->rect().anchoredPosition.x, 0.0f});
}

void ScrollList::OnDrag(const PointerEvent& e) {
    MoveBy(e.delta);
}
void ScrollList::OnScroll(float delta) {
    // The signs follow MoveBy's directions: a delta of 1 at sensitivity 20 moves the content down
    // by 20, towards its top, or right by 20, towards its left end.
    MoveBy({delta * scrollSensitivity, -delta * scrollSensitivity});
}

// --- layout groups ---------------------------------------------------------------------

namespace {
std::vector<Node*> ActiveChildren(Node* n) {
    std::vector<Node*> out;
    for (const auto& c : n->children())
        if (c->activeSelf()) out.push_back(c.get());
    return out;
}

// With both anchors in the parent's top left corner, sizeDelta is the child's whole size. The
// middle pivot makes anchoredPosition the child's centre, which is what the groups work out.
void TopLeft(RectTransform& r) {
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.5f, 0.5f};
}

// Gives the child's centre, not its edge. With start 10, inner 100 and size 20, the answers are 20
// for the start, 60 for Center and 100 for End.
float Cross(ChildAlign a, float start, float inner, float size) {
    if (a == ChildAlign::Center) return start + (inner - size) / 2 + size / 2;
    if (a == ChildAlign::End) return start + inner - size / 2;
    return start + size / 2;
}
}  // namespace

void VerticalLayoutGroup::Apply() {
    Vec2 box = node()->frame().localSize;
    float inner = box.x - paddingLeft - paddingRight;
    float y = paddingTop;
    auto kids = ActiveChildren(node());
    for (Node* c : kids) {
        RectTransform& r = c->rect();
        TopLeft(r);
        // Must come before the size is read below, as Cross works with the new width.
        if (controlChildSize) r.sizeDelta.x = inner;
        Vec2 s = r.sizeDelta;
        // y is the child's top edge, counted downwards. With padding 10, spacing 5 and heights 20
        // and 30, the centres are at -20 and -50.
        r.anchoredPosition = {Cross(childAlign, paddingLeft, inner, s.x), -(y + s.y / 2)};
        y += s.y + spacing;
    }
    // The loop leaves one spacing after the last child, taken off here. Those two children leave y
    // at 70, so with 10 below the height is 75. Without children there is none to take off.
    if (fitContent) node()->rect().sizeDelta.y = (kids.empty() ? y : y - spacing) + paddingBottom;
}

// The same steps as the vertical group with the axes changed over: x runs along the row, and Cross
// places children by height.
void HorizontalLayoutGroup::Apply() {
    Vec2 box = node()->frame().localSize;
    float inner = box.y - paddingTop - paddingBottom;
    float x = paddingLeft;
    auto kids = ActiveChildren(node());
    for (Node* c : kids) {
        RectTransform& r = c->rect();
        TopLeft(r);
        if (controlChildSize) r.sizeDelta.y = inner;
        Vec2 s = r.sizeDelta;
        r.anchoredPosition = {x + s.x / 2, -Cross(childAlign, paddingTop, inner, s.y)};
        x += s.x + spacing;
    }
    if (fitContent) node()->rect().sizeDelta.x = (kids.empty() ? x : x - spacing) + paddingRight;
}

void GridLayoutGroup::Apply() {
    Vec2 box = node()->frame().localSize;
    int cols = columns;
    if (cols <= 0) {
        float inner = box.x - paddingLeft - paddingRight;
        // One spacing is added because n cells have n - 1 gaps: 320 wide with cells of 100 and
        // gaps of 10 gives 330 / 110, so 3. At least one column is kept, as cols is divided by
        // below.
        cols =
            std::max(1, static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    }
    auto kids = ActiveChildren(node());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform& r = kids[i]->rect();
        TopLeft(r);
        r.sizeDelta = cellSize;
        // Fills row by row: with 3 columns, child 4 goes to column 1 of row 1, both counted from
        // 0.
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        r.anchoredPosition = {
            paddingLeft + static_cast<float>(col) * (cellSize.x + cellSpacing.x) + cellSize.x / 2,
            -(paddingTop + static_cast<float>(row) * (cellSize.y + cellSpacing.y) + cellSize.y / 2)};
    }
    if (fitContent) {
        // Rounds up, so a part-filled row counts: 7 children in 3 columns make 3 rows. At a cell
        // height of 50 and gaps of 10 they take 170, plus the padding.
        int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
        node()->rect().sizeDelta.y =
            paddingTop + paddingBottom +
            (rows > 0 ? static_cast<float>(rows) * (cellSize.y + cellSpacing.y) - cellSpacing.y : 0.0f);
    }
}

}  // namespace ad::ui
