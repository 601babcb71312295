/*
 * Turns a scene's node tree into drawing calls and pointer positions into calls on handlers.
 * Drawing, presses, taps and wheel turns apply the layout groups before they read rects. Drawing
 * then makes two walks, one to find the last graphic that hides those before it and one to draw,
 * and both must count graphics alike. A pointer gesture lives in the member state from PressOn
 * through PointerMove to PointerUp, and ends as a click, a drag or neither. Scene points have y up
 * and renderer points y down, with ToScene between them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>

namespace ad::ui {

namespace {

UiSystem* g_current = nullptr;

bool Clips(const Node* n) {
    for (const auto& c : n->components()) {
        if (!c->enabled()) continue;
        if (detail::ComponentAs<RectMask>(c.get()) || detail::ComponentAs<ScrollList>(c.get())) return true;
    }
    return false;
}

const CanvasGroup* GroupOf(const Node* n) {
    for (const auto& c : n->components())
        if (auto* g = detail::ComponentAs<CanvasGroup>(c.get()); g && g->enabled()) return g;
    return nullptr;
}

// An empty optional means "not clipped", so rects that do not meet give a rect of zero size
// instead. With a from x 0 to 10 and b from x 20 to 25, the result starts at 20 with width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth counts from the roots at 0. An inactive node ends the walk there, so groups below it are
// neither collected nor applied.
void CollectGroups(Node* n, int depth, std::vector<std::pair<int, LayoutGroup*>>& out) {
    if (!n->activeInHierarchy()) return;
    for (const auto& c : n->components())
        if (auto* g = detail::ComponentAs<LayoutGroup>(c.get()); g && g->isActiveAndEnabled())
            out.emplace_back(depth, g);
    for (const auto& ch : n->children()) CollectGroups(ch.get(), depth + 1, out);
}

// The graphics of a frame in drawing order, and the last of them that covers the whole
// canvas: those before it are drawn only where they reach below the canvas (the room there).
struct Cover {
    int next = 0;   // the next graphic's place in the order
    int first = 0;  // the place of the last graphic that covers the canvas
};

// The walk of DrawNode, drawing nothing: finds the cover.
void FindCover(Node* n, DrawContext& ctx, float parentAlpha, bool clipped, Cover& cover) {
    if (!n->activeInHierarchy()) return;
    float alpha = parentAlpha;
    // A group multiplies what comes from above: 0.5 under 0.5 gives 0.25. With ignoreParentGroups
    // its own 0.5 stands alone.
    if (const CanvasGroup* g = GroupOf(n)) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;
    RectFrame frame = n->frame();
    ctx.alpha = alpha;
    for (const auto& c : n->components()) {
        auto* g = detail::ComponentAs<Graphic>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // The place is taken before next moves on, so first names the covering graphic itself.
        // Under a clip a graphic may show only in part, so it cannot count as a cover.
        if (!clipped && g->CoversCanvas(ctx, frame)) cover.first = cover.next;
        ++cover.next;
    }
    clipped = clipped || (Clips(n) && !n->children().empty());
    for (const auto& ch : n->children()) FindCover(ch.get(), ctx, alpha, clipped, cover);
}

void DrawNode(Node* n, DrawContext& ctx, float parentAlpha, Cover& cover) {
    if (!n->activeInHierarchy()) return;
    float alpha = parentAlpha;
    if (const CanvasGroup* g = GroupOf(n)) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;  // nothing below can show
    RectFrame frame = n->frame();
    ctx.alpha = alpha;
    for (const auto& c : n->components()) {
        auto* g = detail::ComponentAs<Graphic>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // next must go up for the same graphics as in FindCover, or the wrong ones are skipped.
        // With first at 3, places 0 to 2 are skipped unless they reach below the canvas, and 3 is
        // drawn.
        if (cover.next++ < cover.first && ctx.ToScreen(frame.rect).bottom() <= ctx.canvasHeight) continue;
        g->Draw(ctx, frame);
    }
    // The clip goes on after the node's own graphics, so it cuts the children alone. PushClip and
    // PopClip must stay paired.
    bool clip = Clips(n) && !n->children().empty();
    if (clip) ctx.renderer.PushClip(ctx.ToScreen(frame.rect));
    for (const auto& ch : n->children()) DrawNode(ch.get(), ctx, alpha, cover);
    if (clip) ctx.renderer.PopClip();
}

// Frames resolve from the parent's as the walk goes down (the node's own frame() would
// resolve every parent again, for each node).
void HitNode(Node* n, const RectFrame& parentFrame, Vec2 p, bool blocks, const std::optional<Rect>& clip,
             Node*& hit) {
    if (!n->activeInHierarchy()) return;
    if (const CanvasGroup* g = GroupOf(n))
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    const RectFrame frame = ResolveRect(n->rect(), parentFrame);
    const Rect r = frame.rect;
    // The node is tested against the clips of its ancestors, not its own. A later match overwrites
    // hit, which is how the graphic drawn last wins.
    if (blocks && (!clip || clip->Contains(p)) && r.Contains(p)) {
        for (const auto& c : n->components()) {
            auto* g = detail::ComponentAs<Graphic>(c.get());
            if (g && g->raycastTarget && g->isActiveAndEnabled()) {
                hit = n;
                break;
            }
        }
    }
    if (n->children().empty()) return;
    std::optional<Rect> inner = Clips(n) ? Intersect(clip, r) : clip;
    // Children are tried even when p is outside this node, since a child may reach past its
    // parent's rect; a clip is what rules them out.
    for (const auto& ch : n->children()) HitNode(ch.get(), frame, p, blocks, inner, hit);
}

// What a root node's frame() resolves against.
RectFrame RootFrame(const Scene& scene) {
    RectFrame f;
    const Rect root = scene.rootRect();
    f.rect = root;
    f.pivot = root.center();
    f.localSize = root.size();
    return f;
}

}  // namespace

UiSystem::UiSystem(gfx::Renderer& renderer, gfx::FontLibrary& fonts, gfx::SpriteLists& art)
    : ren_(renderer), fonts_(fonts), art_(art), glyphs_(renderer, fonts), previous_(g_current) {
    // Systems nest: after A and then B are made, B is current, and destroying B makes A current
    // again through previous_.
    g_current = this;
}

UiSystem::~UiSystem() {
    if (g_current == this) g_current = previous_;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::Layout(Scene& scene) {
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (const auto& root : scene.roots()) CollectGroups(root.get(), 0, groups);
    // An inner group with fitContent changes its own size, which the outer group then reads to
    // place it, so the deeper one must run first. The stable sort keeps tree order within a depth.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, g] : groups) g->Apply();
}

void UiSystem::Draw(Scene& scene) {
    // What the frames before drew may go now, past the caches' budgets.
    art_.NextFrame();
    glyphs_.NextFrame();
    Layout(scene);
    DrawContext ctx{ren_, glyphs_, art_, static_cast<float>(ren_.height())};
    // What an opaque picture over the whole canvas hides is not drawn (a screen under another).
    Cover cover;
    for (const auto& root : scene.roots()) FindCover(root.get(), ctx, 1.0f, false, cover);
    // The second walk counts from 0 again, while first keeps what the first walk found.
    cover.next = 0;
    for (const auto& root : scene.roots()) DrawNode(root.get(), ctx, 1.0f, cover);
}

// Reads the rects as they stand and does no layout, so a caller that needs fresh places calls
// Layout before it.
Node* UiSystem::HitTest(Scene& scene, Vec2 p) const {
    Node* hit = nullptr;
    const RectFrame rootFrame = RootFrame(scene);
    for (const auto& root : scene.roots()) HitNode(root.get(), rootFrame, p, true, std::nullopt, hit);
    return hit;
}

// Goes up from the hit node to the nearest active handler. For a drag it passes over handlers that
// do not want one, so a child can hold the press while a list above it takes the drag.
Component* UiSystem::HandlerFrom(Node* hit, bool forDrag) const {
    for (Node* n = hit; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* h = detail::ComponentAs<PointerHandler>(c.get());
            if (!h || !c->isActiveAndEnabled()) continue;
            if (forDrag && !h->WantsDrag()) continue;
            return c.get();
        }
    }
    return nullptr;
}

namespace {
PointerHandler* AsHandler(const Ref<Component>& r) {
    // A dynamic_cast of null gives null, so an empty reference needs no test of its own here.
    return dynamic_cast<PointerHandler*>(r.get());
}
}  // namespace

void UiSystem::PointerDown(Scene& scene, float x, float y) {
    Vec2 p = ToScene(x, y);
    Layout(scene);
    PressOn(p, HitTest(scene, p));
}

void UiSystem::PressOn(Vec2 p, Node* hit) {
    down_ = true;
    dragging_ = false;
    exited_ = false;
    pressPos_ = lastPos_ = p;
    // Kept so that a drag looks for its handler from where the press began, not from what lies
    // under the pointer once it has moved.
    pressedNode_ = hit;
    pressed_ = HandlerFrom(hit, false);
    drag_ = nullptr;
    if (PointerHandler* h = AsHandler(pressed_)) h->OnPointerDown({p, p, {}});
}

void UiSystem::PointerMove(Scene& scene, float x, float y) {
    if (!down_) return;
    Vec2 p = ToScene(x, y);
    Vec2 delta = p - lastPos_;
    lastPos_ = p;
    PointerEvent e{p, pressPos_, delta};
    if (!dragging_) {
        Vec2 moved = p - pressPos_;
        // Until the pointer is dragThreshold away from the press point, the gesture can still be a
        // click.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) >= dragThreshold) {
            if (Component* d = HandlerFrom(pressedNode_.get(), true)) {
                dragging_ = true;
                drag_ = d;
                // A drag taken by a list cancels the press below it.
                if (pressed_.get() != d) {
                    if (PointerHandler* h = AsHandler(pressed_)) h->OnPointerUp(e);
                    pressed_ = nullptr;
                }
                PointerHandler* dh = AsHandler(drag_);
                dh->OnBeginDrag({p, pressPos_, moved});
                // The first drag step carries the whole way from the press, so nothing is lost to
                // the threshold. With a threshold of 10 and two moves of 6 along one line, the
                // second move sends 12.
                dh->OnDrag({p, pressPos_, moved});
                return;
            }
        }
        // exited_ limits the exit call to one for each press, however often the pointer leaves and
        // comes back.
        if (!exited_ && pressed_.get()) {
            Node* hit = HitTest(scene, p);
            if (HandlerFrom(hit, false) != pressed_.get()) {
                exited_ = true;
                AsHandler(pressed_)->OnPointerExit(e);
            }
        }
        return;
    }
    if (PointerHandler* dh = AsHandler(drag_)) dh->OnDrag(e);
}

void UiSystem::PointerUp(Scene& scene, float x, float y) {
    if (!down_) return;
    down_ = false;
    Vec2 p = ToScene(x, y);
    PointerEvent e{p, pressPos_, p - lastPos_};
    if (dragging_) {
        if (PointerHandler* dh = AsHandler(drag_)) dh->OnEndDrag(e);
        // When another handler took the drag, pressed_ was cleared in PointerMove, so this reaches
        // a handler that had both press and drag. A drag ends without a click.
        if (PointerHandler* h = AsHandler(pressed_)) h->OnPointerUp(e);  // a slider pressed and dragged
        dragging_ = false;
        pressed_ = drag_ = nullptr;
        return;
    }
    Component* pressed = pressed_.get();
    pressed_ = nullptr;
    if (!pressed) return;
    AsHandler(Ref<Component>(pressed))->OnPointerUp(e);
    // A click: released over the same handler it was pressed on.
    Layout(scene);
    // Hit testing runs again after OnPointerUp and a new layout. Pressing A and releasing over B
    // gives A its release, and neither a click.
    if (HandlerFrom(HitTest(scene, p), false) == pressed) {
        if (PointerHandler* h = dynamic_cast<PointerHandler*>(pressed)) h->OnPointerClick(e);
    }
}

void UiSystem::Scroll(Scene& scene, float x, float y, float delta) {
    Layout(scene);
    Node* hit = HitTest(scene, ToScene(x, y));
    for (Node* n = hit; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (auto* s = detail::ComponentAs<ScrollList>(c.get()); s && s->isActiveAndEnabled()) {
                // The nearest active list takes the wheel even when it is at its end; a list
                // around it gets nothing.
                s->OnScroll(delta);
                return;
            }
        }
    }
}

bool UiSystem::Tap(Scene& scene, Node* node) {
    if (!node || !node->activeInHierarchy()) return false;
    Layout(scene);
    Rect r = node->worldRect();
    Vec2 c = r.center();
    Node* hit = HitTest(scene, c);
    if (!hit || !hit->IsChildOf(node)) return false;
    float x = c.x, y = static_cast<float>(ren_.height()) - c.y;
    // The press as PointerDown(x, y) makes it, over the layout just applied.
    const Vec2 p = ToScene(x, y);
    // Turning y over and back can round to a slightly different float. The earlier hit is reused
    // when the point came back the same, else the press tests its own point.
    PressOn(p, p == c ? hit : HitTest(scene, p));
    PointerUp(scene, x, y);
    return true;
}

bool UiSystem::HandleEvent(Scene& scene, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            PointerDown(scene, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            PointerMove(scene, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Motion counts as used while the left button is held; without a press PointerMove
            // does nothing.
            return down_;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            PointerUp(scene, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            float lx = static_cast<float>(mx), ly = static_cast<float>(my);
            // The mouse state is in window pixels; events carry canvas units.
            if (SDL_Renderer* r = ren_.screen()) SDL_RenderWindowToLogical(r, mx, my, &lx, &ly);
            Scroll(scene, lx, ly, e.wheel.preciseY);
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                Back();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace ad::ui
