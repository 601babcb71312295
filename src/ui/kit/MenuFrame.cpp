/*
 * Puts a screen's frame together from the shared shell pieces. The canvas group sits on the root,
 * so the panel's fade covers backdrop and sheet alike.
 */
#include "ui/kit/MenuFrame.h"

#include "ui/kit/ShellKit.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

Node* LayOutMenuFrame(PnlBase& pnl, UiLabel title, Vec2 size) {
    Node* root = pnl.node();
    root->rect().StretchToParent();
    pnl._cg = root->AddComponent<ui::CanvasGroup>();
    Node* sheet = ShellPanelFrame(root, size);
    // The inset of 120 leaves 60 free on each side of the title, room for the cross.
    Node* bar = TopStrip(sheet, "TitleTMP", 18.0f, 120.0f, 52.0f);
    ShowUiLabel(LineText(bar, 30.0f, gfx::HAlign::Center, palette::kGold, true), title, "<style=h0>",
                "</style>");
    pnl.closeBtn.push_back(CloseCross(sheet));
    return sheet;
}

ui::Button* MenuGoldButton(Node* parent, const char* name, float x, float y, float w, float h,
                           UiLabel label) {
    ui::Text* t = nullptr;
    ui::Button* b = MakeGoldButton(TopLeft(parent, name, x, y, w, h), t);
    // Without wrapping, a long label shrinks from 28 towards 16 instead of breaking.
    t->settings.wrap = false;
    ShowUiLabel(Shrinking(t, 16.0f), label);
    return b;
}

}  // namespace ad
