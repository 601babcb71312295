/*
 * Builds the common frame of a menu panel and its gold buttons. LayOutMenuFrame dresses the
 * panel's node with a backdrop, sheet, title and close button, then returns the sheet for the
 * caller to fill.
 */
#include "ui/MenuFrame.h"

#include "ui/UiLayout.h"
#include "ui/UiPalette.h"

namespace ad {

namespace {
constexpr gfx::Color kInk = gfx::Color::Rgb(0x3A2418);
}

Node* LayOutMenuFrame(PnlBase& pnl, UiLabel title, Vec2 size) {
    Node* root = pnl.node();
    root->rect().StretchToParent();
    pnl._cg = root->AddComponent<ui::CanvasGroup>();
    Stretch(root, "Dim")->AddComponent<ui::Image>()->color = palette::kDim;
    Node* sheet = Box(root, "Bg", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Plate(sheet, palette::kFrame, 22.0f);
    Node* rim = Stretch(sheet, "Rim");
    // On a stretched rect this is relative to the parent: a sheet 440 wide gets a rim of 432.
    rim->rect().sizeDelta = {-8.0f, -8.0f};
    TapThroughPlate(rim, palette::kPlateLight, 18.0f);
    Node* bar = TopStrip(sheet, "TitleTMP", 18.0f, 120.0f, 52.0f);
    ShowUiLabel(LineText(bar, 30.0f, gfx::HAlign::Center, palette::kGold, true), title, "<style=h0>", "</style>");
    Node* close = Box(sheet, "CloseBtn", {1.0f, 1.0f}, {-34.0f, -34.0f}, {52.0f, 52.0f});
    Plate(close, palette::kPlate, 26.0f);
    Icon(Box(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), palette::kCloseIcon);
    // Nothing is bound to the button here; it is handed over through the panel's closeBtn list.
    pnl.closeBtn.push_back(close->AddComponent<ui::Button>());
    // The panel is left hidden, so whoever opens it must activate it.
    root->SetActive(false);
    return sheet;
}

ui::Button* MenuGoldButton(Node* parent, const char* name, float x, float y, float w, float h, UiLabel label) {
    Node* n = TopLeft(parent, name, x, y, w, h);
    // Half the height as corner radius rounds the ends fully: 30 for a button 60 high.
    Plate(n, palette::kGold, h * 0.5f);
    ui::Text* t = LineText(Stretch(n, "Label"), 28.0f, gfx::HAlign::Center, kInk, true);
    // Lets a long label shrink from 28 down to 16 to fit the button.
    t->settings.autoSize = true;
    t->settings.minSize = 16.0f;
    t->settings.maxSize = 28.0f;
    ShowUiLabel(t, label);
    return n->AddComponent<ui::Button>();
}

}  // namespace ad
