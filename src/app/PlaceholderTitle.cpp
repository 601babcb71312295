/*
 * Builds a title screen as a tree of nodes under one canvas that fills its parent: backdrop,
 * shade, two lines of text, a start button and the version. The texts all come from Label, which
 * gives them a common layout and outline; callers then change the returned node where they need
 * something else. Pressing start only writes a log line and loads no scene.
 */
#include "app/PlaceholderTitle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"

namespace ad::app {

namespace {
// The anchors span the parent's full width at mid-height, so a width of 0 in sizeDelta means as
// wide as the parent, and y is an offset from its middle. The row is 1.6 times the font size high:
// 64 gives 102.4.
Node* Label(Node* parent, const char* name, const std::string& text, float y, float size) {
    Node* n = parent->CreateChild(name);
    n->rect().anchorMin = {0.0f, 0.5f};
    n->rect().anchorMax = {1.0f, 0.5f};
    n->rect().anchoredPosition = {0.0f, y};
    n->rect().sizeDelta = {0.0f, size * 1.6f};
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = size;
    t->settings.hAlign = gfx::HAlign::Center;
    t->settings.vAlign = gfx::VAlign::Middle;
    t->SetText(text);
    n->AddComponent<ui::ColorEffect>()->outlineWidth = 2.0f;
    return n;
}
}  // namespace

void BuildPlaceholderTitle(Scene& scene) {
    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect().StretchToParent();
    Node* bg = canvas->CreateChild("Bg");
    bg->rect().StretchToParent();
    bg->AddComponent<ui::Image>()->SetSprite(gfx::SpriteListId::DngnBg, 1);
    Node* shade = canvas->CreateChild("Shade");
    shade->rect().StretchToParent();
    shade->AddComponent<ui::Image>()->color = gfx::Color(0.0f, 0.0f, 0.0f, 0.25f);

    Label(canvas, "TitleTMP", "<style=h0>autodelve</style>", 180.0f, 64.0f);
    Label(canvas, "IconsTMP", "<sprite=30> <sprite=80> <sprite=81> <sprite=82> <sprite=83>", 90.0f, 36.0f);

    Node* btn = canvas->CreateChild("StartBtn");
    btn->rect().anchoredPosition = {0.0f, -200.0f};
    btn->rect().sizeDelta = {240.0f, 72.0f};
    auto* img = btn->AddComponent<ui::Image>();
    img->color = gfx::Color::Rgb(0xF4B42A);
    img->cornerRadius = 20.0f;
    btn->AddComponent<ui::Button>()->onClick.Subscribe([] { log::Info("start pressed"); });
    Node* label = Label(btn, "Label", "START", 0.0f, 36.0f);
    // Replaces the middle row that Label set up, so the text is centred in the whole 240 by 72
    // button.
    label->rect().StretchToParent();
    label->GetComponent<ui::Text>()->color = gfx::Color::Rgb(0x3A2418);
    // Relies on Label having added a ColorEffect; the result is used without a null check.
    label->GetComponent<ui::ColorEffect>()->outlineWidth = 0.0f;

    Node* ver = Label(canvas, "verTMP", std::string("ver ") + AD_VERSION, 0.0f, 22.0f);
    // Moves the row's anchors from the parent's middle to its bottom edge; the offset of 40 is
    // then measured from there.
    ver->rect().anchorMin = {0.0f, 0.0f};
    ver->rect().anchorMax = {1.0f, 0.0f};
    ver->rect().anchoredPosition = {0.0f, 40.0f};
}

}  // namespace ad::app
