#pragma once
// The frame of a footer tab's screen (shop, level-up): a dimmed backdrop that swallows taps,
// a framed sheet with a title and a close cross, the panel component on the root.
//
//   Node* sheet = nullptr;
//   auto* pnl = BuildMenuFrame<LvUpPnl>(canvas, "LvUpPnl", UiLabel::LvUp, {480, 660}, sheet);
//   TopLeft(sheet, "lvTMP", 20, 90, 200, 40);   // the sheet's parts, from its top left
#include "engine/core/Node.h"
#include "engine/ui/Widgets.h"
#include "services/UiLabels.h"
#include "ui/kit/PnlBase.h"

namespace ad {

// Lays out the frame on the panel's own node, stretched over its parent and hidden; returns
// the sheet. The node's canvas group is the panel's, the close cross its first close button.
Node* LayOutMenuFrame(PnlBase& pnl, UiLabel title, Vec2 size);

template <class P>
P* BuildMenuFrame(Node& canvas, const char* name, UiLabel title, Vec2 size, Node*& sheet) {
    Node* root = canvas.CreateChild(name);
    P* p = root->AddComponent<P>();
    sheet = LayOutMenuFrame(*p, title, size);
    return p;
}

// A wide gold button with dark lettering, at (x, y, w, h) from the parent's top left.
ui::Button* MenuGoldButton(Node* parent, const char* name, float x, float y, float w, float h, UiLabel label);

}  // namespace ad
