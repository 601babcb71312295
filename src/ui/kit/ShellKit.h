#pragma once
// The shell's building blocks that its panels share: texts in the shell's colours, a
// full-screen panel with a dimmed backdrop and a framed plate, its title strip, the close
// cross and the wide gold button.
//
//   Node* frame = nullptr;
//   auto* p = ShellPanel<SupplyPnl>(canvas, "SupplyPnl", frame, {460.0f, 560.0f});
//   ShellTitle(frame, "TitleTMP", UiLabel::Settings);
//   p->closeBtn.push_back(CloseCross(frame));
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "services/UiLabels.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

inline constexpr gfx::Color kShellInk = gfx::Color::Rgb(0x3A2418);  // dark lettering on gold

// A text with its words given, in the shell's text colour and centred unless told otherwise.
ui::Text* ShellText(Node* n, const std::string& text, float size, gfx::HAlign h = gfx::HAlign::Center,
                    gfx::VAlign v = gfx::VAlign::Middle, gfx::Color c = palette::kText);
// Lets the text shrink down to minSize to fit its box (from its own size); returns it.
ui::Text* Shrinking(ui::Text* t, float minSize);
// A fixed text whose words come from the language table.
ui::Text* LangLabel(Node* n, const char* key, float size, gfx::HAlign h = gfx::HAlign::Center,
                    gfx::Color c = palette::kText);

// The backdrop and the frame of a panel over the whole screen (the root is hidden after).
Node* ShellPanelFrame(Node* root, Vec2 frameSize);
// A panel over the whole screen: a dimmed backdrop that swallows taps, then its frame; hidden.
template <class P>
P* ShellPanel(Node* canvas, const char* name, Node*& frame, Vec2 frameSize) {
    Node* root = Stretch(canvas, name);
    root->AddComponent<ui::CanvasGroup>();
    P* p = root->AddComponent<P>();
    frame = ShellPanelFrame(root, frameSize);
    return p;
}

Node* ShellTitle(Node* frame, const char* name, const std::string& text);
Node* ShellTitle(Node* frame, const char* name, UiLabel label);
ui::Button* CloseCross(Node* frame);
// A wide button with a gold plate and dark lettering.
ui::Button* GoldButton(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, ui::Text*& label);
// The same on a node already placed.
ui::Button* MakeGoldButton(Node* n, ui::Text*& label);

}  // namespace ad
