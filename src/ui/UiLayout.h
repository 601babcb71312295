#pragma once
// Small builders the screens lay their nodes out with.
#include "engine/core/Node.h"

namespace ad {

// A box by its top-left corner against the parent's top left (y grows downwards).
inline Node* TopLeft(Node* parent, const char* name, float x, float y, float w, float h) {
    Node* n = parent->CreateChild(name);
    RectTransform& r = n->rect();
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.0f, 1.0f};
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {w, h};
    return n;
}

}  // namespace ad
