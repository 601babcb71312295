/*
 * Small builders from which shell panels are put together. PanelFrame dresses a frame that already
 * hangs under root, and the title, cross and gold button are then added to it or to its children.
 * They only create nodes and components; the callers bind the clicks on the returned buttons.
 */
#include "ui/ShellParts.h"

#include "services/LocalizationTMP.h"

namespace ad {

using gfx::Color;
using gfx::HAlign;
using gfx::VAlign;
using namespace palette;

namespace {
constexpr Color kInk = Color::Rgb(0x3A2418);
}  // namespace

ui::Text* ShellText(Node* n, const std::string& text, float size, HAlign h, VAlign v, Color c) {
    ui::Text* t = TextOn(n, size, h, v, c);
    t->SetText(text);
    return t;
}

ui::Text* LangLabel(Node* n, const char* key, float size, HAlign h, Color c) {
    // The words stay blank here; the LocalizationTMP added next to the text on the same node gets
    // the key.
    ui::Text* t = ShellText(n, "", size, h, VAlign::Middle, c);
    n->AddComponent<LocalizationTMP>(key);
    return t;
}

Node* PanelFrame(Node* root, Node* frame) {
    Node* dim = Stretch(root, "Dim");
    dim->AddComponent<ui::Image>()->color = kDim;
    // The frame is already a child of root, so the new backdrop is moved to the front of the child
    // list to lie behind it.
    dim->SetSiblingIndex(0);
    Plate(frame, kFrame, 22.0f);
    Node* rim = Stretch(frame, "Rim");
    rim->rect().sizeDelta = {-8.0f, -8.0f};
    TapThroughPlate(rim, kPlateLight, 18.0f);
    return frame;
}

Node* Title(Node* frame, const char* name, const std::string& text) {
    Node* bar = TopStrip(frame, name, 18.0f, 40.0f, 52.0f);
    ShellText(bar, "<style=h0>" + text + "</style>", 30.0f, HAlign::Center, VAlign::Middle, kGold);
    return bar;
}

Node* Title(Node* frame, const char* name, UiLabel label) {
    // The empty literal selects the std::string overload, so this does not call itself. That call
    // creates the text, and ShowUiLabel then puts the label's words in it within the same h0 style
    // tags.
    Node* bar = Title(frame, name, "");
    ShowUiLabel(bar->GetComponent<ui::Text>(), label, "<style=h0>", "</style>");
    return bar;
}

ui::Button* CloseCross(Node* frame) {
    Node* n = Box(frame, "CloseBtn", {1.0f, 1.0f}, {-34.0f, -34.0f}, {52.0f, 52.0f});
    Plate(n, kPlate, 26.0f);
    Node* ic = Box(n, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f});
    Icon(ic, kCloseIcon);
    return n->AddComponent<ui::Button>();
}

// A wide button with a gold plate and dark lettering.
ui::Button* GoldButton(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, ui::Text*& label) {
    Node* n = Box(parent, name, anchor, pos, size);
    Plate(n, kGold, size.y * 0.5f);
    Node* l = Stretch(n, "Label");
    // The label goes back to the caller through the reference, still blank, so the caller has to
    // give it its words.
    label = ShellText(l, "", 28.0f, HAlign::Center, VAlign::Middle, kInk);
    label->settings.bold = true;
    return n->AddComponent<ui::Button>();
}

}  // namespace ad
