#pragma once
// How the gear screens draw an item's picture: an arm by its own picture, a weapon or a
// shard by its shared icon; a weapon takes its rarity's colour.
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "toolkit/NotifView.h"

namespace ad::gear {

gfx::Color RarityColor(int rarity);
SpriteId AssetSpr(int id);
SpriteId ArmSpr(int id);
// Draws s on image (the empty sprite draws nothing).
void SetSpr(ui::Image* image, SpriteId s);
// The item's picture, tinted: a high-grade arm in highGradeCol, another arm in armCol, a
// weapon in its rarity's colour, a shard white.
void SetEqpPicture(ui::Image* image, const EqpAttr& eqp, gfx::Color armCol, gfx::Color highGradeCol);

inline void Show(Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}
inline void Show(Node* n, bool shown) {
    if (n) n->SetActive(shown);
}
inline void SetText(ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace ad::gear
