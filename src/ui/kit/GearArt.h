#pragma once
// How the gear screens draw an item's picture: an arm by its own picture, a weapon or a
// shard by its shared icon; a weapon takes its rarity's colour.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"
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

// "<sprite=n>name" of an equipment row: n is 88 + the weapon type or 80 + the arm's family;
// none (logged) without a row.
std::optional<std::string> GetEqpNameWithIcon(const std::string& eqpID);

// Punches the icon's scale by strength over 0.4 s; a punch still swinging ends first, so the
// icon always comes back to its own size.
void PunchIcon(Tween& punch, ui::Image* icon, float strength);

// A text of the language table (missing keys logged, shown as the key).
std::string Lang(std::string_view id);
// One of the screens' own labels in the shown language.
std::string Label(UiLabel label);
// The table's text with arg in place of {0}.
std::string Format(std::string_view langID, const std::string& arg);
void Sfx(SfxType type);  // throttled
void Toast(const std::string& msg);
void ToastByLangID(std::string_view langID);

// fn, or only the locked toast while *isLocked holds (a slot beyond the capacity). The flag
// belongs to the view whose click this is, so it lives as long as the binding.
inline std::function<void()> UnlessLocked(const bool* isLocked, std::function<void()> fn) {
    return [isLocked, fn = std::move(fn)] {
        if (*isLocked) {
            ToastByLangID("UI_IsLocked");
            return;
        }
        fn();
    };
}

inline void SetShown(Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}
inline void SetShown(Node* n, bool shown) {
    if (n) n->SetActive(shown);
}
inline void SetText(ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace ad::gear
