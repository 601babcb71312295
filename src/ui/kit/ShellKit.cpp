/*
 * Composes panels from the layout builders and the palette. Each helper puts its components on a
 * node and returns the part the caller works on next: a text, a frame, a title bar or a button.
 * Sizes and fonts have to be set before the helpers that read them back.
 */
#include "ui/kit/ShellKit.h"

#include "services/LocalizationTMP.h"

namespace ad {

using gfx::Color;
using gfx::HAlign;
using gfx::VAlign;

ui::Text* ShellText(Node* n, const std::string& text, float size, HAlign h, VAlign v, Color c) {
    ui::Text* t = TextOn(n, size, h, v, c);
    t->SetText(text);
    return t;
}

ui::Text* Shrinking(ui::Text* t, float minSize) {
    t->settings.autoSize = true;
    t->settings.minSize = minSize;
    // The present font size becomes the upper limit, so set it first: a text of 28 with minSize 16
    // ranges from 16 to 28.
    t->settings.maxSize = t->settings.fontSize;
    return t;
}

ui::Text* LangLabel(Node* n, const char* key, float size, HAlign h, Color c) {
    // Starts blank; the localiser on the same node looks up the words by key.
    ui::Text* t = ShellText(n, "", size, h, VAlign::Middle, c);
    n->AddComponent<LocalizationTMP>(key);
    return t;
}

Node* ShellPanelFrame(Node* root, Vec2 frameSize) {
    Node* dim = Stretch(root, "Dim");
    dim->AddComponent<ui::Image>()->color = palette::kDim;
    Node* frame = Box(root, "Bg", {0.5f, 0.5f}, {0.0f, 0.0f}, frameSize);
    Plate(frame, palette::kFrame, 22.0f);
    Node* rim = Stretch(frame, "Rim");
    // On a stretched node this is relative to the parent: 4 less on each side, so a 480 x 660
    // frame gets a 472 x 652 rim. The radius drops by the same 4, from 22 to 18.
    rim->rect().sizeDelta = {-8.0f, -8.0f};
    TapThroughPlate(rim, palette::kPlateLight, 18.0f);
    root->SetActive(false);
    return frame;
}

Node* ShellTitle(Node* frame, const char* name, const std::string& text) {
    Node* bar = TopStrip(frame, name, 18.0f, 40.0f, 52.0f);
    // Bold whoever writes the title later (a label, a localiser, a dialog), so every popup's
    // title has the one weight.
    ShellText(bar, text, 30.0f, HAlign::Center, VAlign::Middle, palette::kGold)->settings.bold = true;
    return bar;
}

Node* ShellTitle(Node* frame, const char* name, UiLabel label) {
    Node* bar = ShellTitle(frame, name, "");
    // The overload called above has already put the text on the bar.
    ShowUiLabel(bar->GetComponent<ui::Text>(), label, "<style=h0>", "</style>");
    return bar;
}

ui::Button* CloseCross(Node* frame) {
    Node* n = Box(frame, "CloseBtn", {1.0f, 1.0f}, {-34.0f, -34.0f}, {52.0f, 52.0f});
    // A radius of half the 52 side makes the plate a circle.
    Plate(n, palette::kPlate, 26.0f);
    Node* ic = Box(n, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f});
    Icon(ic, palette::kCloseIcon);
    return n->AddComponent<ui::Button>();
}

ui::Button* GoldButton(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, ui::Text*& label) {
    return MakeGoldButton(Box(parent, name, anchor, pos, size), label);
}

ui::Button* MakeGoldButton(Node* n, ui::Text*& label) {
    // Half the height gives round ends, 30 for a height of 60. The node needs its fixed size by
    // now, since sizeDelta is the height only when the node is not stretched.
    Plate(n, palette::kGold, n->rect().sizeDelta.y * 0.5f);
    Node* l = Stretch(n, "Label");
    label = ShellText(l, "", 28.0f, HAlign::Center, VAlign::Middle, kShellInk);
    label->settings.bold = true;
    return n->AddComponent<ui::Button>();
}

}  // namespace ad
