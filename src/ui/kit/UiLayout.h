#pragma once
// Small builders the screens lay their nodes out with.
#include "engine/core/Node.h"
#include "masterdata/GameArt.h"
#include "engine/ui/Widgets.h"

namespace ad {

// A box of a fixed size at an offset from one anchor point of the parent.
inline Node* Box(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->rect().anchorMin = n->rect().anchorMax = anchor;
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = size;
    return n;
}

// The same with its own pivot: the point of the box that sits at the offset.
inline Node* PivotBox(Node* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    RectTransform& r = n->rect();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return n;
}

// Puts a node by its top-left corner against its parent's top left (y grows downwards).
inline void PlaceTopLeft(Node* n, float x, float y, float w, float h) {
    RectTransform& r = n->rect();
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.0f, 1.0f};
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {w, h};
}

// A new box placed so.
inline Node* TopLeft(Node* parent, const char* name, float x, float y, float w, float h) {
    Node* n = parent->CreateChild(name);
    PlaceTopLeft(n, x, y, w, h);
    return n;
}

// A strip across the parent's top, y below its top edge, narrower than the parent by inset.
inline Node* TopStrip(Node* parent, const char* name, float y, float inset, float h) {
    Node* n = parent->CreateChild(name);
    RectTransform& r = n->rect();
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -y};
    r.sizeDelta = {-inset, h};
    return n;
}

// A child over the whole of its parent.
inline Node* Stretch(Node* parent, const char* name) {
    Node* n = parent->CreateChild(name);
    n->rect().StretchToParent();
    return n;
}

// A rounded plate that takes taps like any image (backdrops that swallow them, buttons).
inline ui::Image* Plate(Node* n, gfx::Color c, float radius) {
    auto* img = n->AddComponent<ui::Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

// A rounded plate that only shows: taps go through to what lies under it.
inline ui::Image* TapThroughPlate(Node* n, gfx::Color c, float radius) {
    ui::Image* img = Plate(n, c, radius);
    img->raycastTarget = false;
    return img;
}

// A picture of a sprite list kept to its own proportions; it never takes taps.
inline ui::Image* Icon(Node* n, gfx::SpriteListId list, int index) {
    auto* img = n->AddComponent<ui::Image>();
    img->SetSprite(list, index);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// An icon of the shared asset set.
inline ui::Image* Icon(Node* n, int index) {
    return Icon(n, gfx::SpriteListId::Asset, index);
}

// A text of the given size, alignment and colour; it wraps unless told not to.
inline ui::Text* TextOn(Node* n, float size, gfx::HAlign h, gfx::VAlign v, gfx::Color c, bool bold = false,
                        bool wrap = true) {
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = size;
    t->settings.hAlign = h;
    t->settings.vAlign = v;
    t->settings.bold = bold;
    t->settings.wrap = wrap;
    t->color = c;
    return t;
}

// One line that never wraps, centred in height: captions, figures and button labels.
inline ui::Text* LineText(Node* n, float size, gfx::HAlign h, gfx::Color c = gfx::Color::White(),
                          bool bold = false) {
    return TextOn(n, size, h, gfx::VAlign::Middle, c, bold, false);
}

}  // namespace ad
