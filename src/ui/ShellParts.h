#pragma once
// The shell's building blocks that its panels and the gear screens share: texts, the
// dimmed panel with its framed plate, its title, the close cross and the gold button.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Widgets.h"
#include "services/UiLabels.h"
#include "ui/UiLayout.h"
#include "ui/UiPalette.h"

namespace ad {

// A text with its words given, in the shell's text colour and centred unless told otherwise.
ui::Text* ShellText(Node* n, const std::string& text, float size, gfx::HAlign h = gfx::HAlign::Center,
                    gfx::VAlign v = gfx::VAlign::Middle, gfx::Color c = palette::kText);

// A fixed label whose text comes from the language table.
ui::Text* LangLabel(Node* n, const char* key, float size, gfx::HAlign h = gfx::HAlign::Center,
                    gfx::Color c = palette::kText);

// The dimmed backdrop that swallows taps and the framed plate of a panel, on root.
Node* PanelFrame(Node* root, Node* frame);

// A panel over the whole screen: a dimmed backdrop that swallows taps, then its frame of
// frameSize in the middle.
template <class P>
P* Panel(Node* canvas, const char* name, Node*& frame, Vec2 frameSize) {
    Node* root = Stretch(canvas, name);
    root->AddComponent<ui::CanvasGroup>();
    P* p = root->AddComponent<P>();
    frame = PanelFrame(root, Box(root, "Bg", {0.5f, 0.5f}, {0.0f, 0.0f}, frameSize));
    root->SetActive(false);
    return p;
}

Node* Title(Node* frame, const char* name, const std::string& text);
Node* Title(Node* frame, const char* name, UiLabel label);
ui::Button* CloseCross(Node* frame);
// A wide button with a gold plate and dark lettering.
ui::Button* GoldButton(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, ui::Text*& label);

}  // namespace ad
