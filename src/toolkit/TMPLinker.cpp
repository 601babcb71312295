#include "toolkit/TMPLinker.h"

#include "engine/ui/UiSystem.h"

namespace ad {

void TMPLinker::Awake() {
    if (ui::Text* t = Text()) t->raycastTarget = true;
}

ui::Text* TMPLinker::Text() {
    if (!TMP) TMP = GetComponent<ui::Text>();
    return TMP;
}

const gfx::TextLink* TMPLinker::FindLink(Vec2 p) {
    ui::Text* t = Text();
    if (!t || t->text().empty()) return nullptr;
    ui::UiSystem* ui = ui::UiSystem::Current();
    // Without a drawing stack the text can only answer from its last drawing.
    if (!ui) return t->LinkAt(p);
    const RectFrame frame = t->node()->frame();
    if (frame.scale.y <= 0.0f) return nullptr;
    const gfx::TextLayout& layout = t->Layout(ui->fonts(), frame.localSize, frame.scale.y);
    // The layout's origin is the rect's top left, with y going down.
    const Rect& r = frame.rect;
    return gfx::LinkAt(layout, p.x - r.x, (r.y + r.height) - p.y);
}

bool TMPLinker::Tap(Vec2 p) {
    const gfx::TextLink* link = FindLink(p);
    if (!link) return false;
    // Copied first: a listener may change the text and with it the layout.
    TMPLink clicked{link->id, link->text};
    OnLinkClicked.OnNext(clicked);
    return true;
}

}  // namespace ad
