/*
 * Gives the gear screens their pictures, texts, sounds and toasts through the managers. Each
 * manager is looked up at the call, and a missing one leads to a fallback or to nothing, so
 * callers need no checks of their own.
 */
#include "ui/kit/GearArt.h"

#include "engine/core/Log.h"
#include "managers/SprMgr.h"
#include "masterdata/MasterEqpDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace gear {

gfx::Color RarityColor(int rarity) {
    // White leaves the picture untinted when there is no colour manager.
    if (ColorMgr* cm = ColorMgr::Inst()) return cm->GetRarityColor(rarity);
    return gfx::Color::White();
}

SpriteId AssetSpr(int id) {
    if (SprMgr* s = SprMgr::Inst()) return s->GetAssetSpr(id);
    return {gfx::SpriteListId::Asset, id};
}

SpriteId ArmSpr(int id) {
    if (SprMgr* s = SprMgr::Inst()) return s->GetArmSpr(id);
    return {gfx::SpriteListId::Arm, id};
}

void SetSpr(ui::Image* image, SpriteId s) {
    if (image) SprMgr::SetImage(*image, s);
}

void SetEqpPicture(ui::Image* image, const EqpAttr& eqp, gfx::Color armCol, gfx::Color highGradeCol) {
    if (!image) return;
    // Every case sets the colour as well as the sprite, since the same image may have shown a
    // tinted item before.
    switch (eqp.eqpType) {
        case EqpType::Shard:
            SetSpr(image, AssetSpr(eqp.sprIconID));
            image->color = gfx::Color::White();
            break;
        case EqpType::Weapon: {
            SetSpr(image, AssetSpr(eqp.sprIconID));
            const auto* wpn = dynamic_cast<const WpnAttr*>(&eqp);
            // An item marked as a weapon that is not a WpnAttr is drawn as rarity 0.
            image->color = RarityColor(wpn ? wpn->rarity : 0);
            break;
        }
        case EqpType::Arm: {
            SetSpr(image, ArmSpr(eqp.sprID));
            const auto* arm = dynamic_cast<const ArmAttr*>(&eqp);
            image->color = arm && arm->isHighGrade ? highGradeCol : armCol;
            break;
        }
    }
}

}  // namespace gear

namespace gear {

std::string Lang(std::string_view id) {
    LangMgr* lang = LangMgr::Inst();
    return lang ? lang->GetLang(id, true) : std::string(id);
}

std::string Label(UiLabel label) {
    return UiText(label, UiLang());
}

std::string Format(std::string_view langID, const std::string& arg) {
    return FillText(Lang(langID), {arg}, UiLang());
}

void Sfx(SfxType type) {
    if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(type, true);
}

void Toast(const std::string& msg) {
    if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowMsg(msg);
}

void ToastByLangID(std::string_view langID) {
    if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowMsgByLangID(langID);
}

void PunchIcon(Tween& punch, ui::Image* iconImg, float strength) {
    if (!iconImg) return;
    Node* icon = iconImg->node();
    // Must come before the new punch, which reads the current scale as its start; begun in
    // mid-swing, it would take a swollen size for the icon's own.
    punch.Complete();
    // The two lambdas hold a plain node pointer, so the tween is linked to the icon's lifetime.
    punch =
        TweenService::Main()
            .Punch([icon] { return icon->rect().localScale; },
                   [icon](Vec2 s) { icon->rect().localScale = s; }, Vec2{strength, strength}, 0.4f, 1, 1.0f)
            .SetLink(icon->lifetimeToken());
}

std::optional<std::string> GetEqpNameWithIcon(const std::string& eqpID) {
    const MasterEqpDBRow* row = MasterEqpDBData::Get(eqpID);
    if (!row) {
        log::Error("eqpID:" + eqpID + " not found.");
        return std::nullopt;
    }
    std::optional<EqpType> type = EnumFromName<EqpType>(row->_tag);
    // For the "Armor" tag the type is read from _sub instead.
    if (row->_tag == "Armor") type = EnumFromName<EqpType>(row->_sub);
    // Stays 0 for a row that is neither weapon nor arm, and for a _sub that names no known kind. A
    // weapon type of value 2 gives 90.
    int icon = 0;
    if (type == EqpType::Weapon) {
        if (auto w = EnumFromName<WeaponType>(row->_sub)) icon = static_cast<int>(*w) + 88;
    } else if (type == EqpType::Arm) {
        if (auto f = EnumFromName<FamilyType>(row->_sub)) icon = static_cast<int>(*f) + 80;
    }
    return "<sprite=" + std::to_string(icon) + ">" + row->_name.At(texts::CrntLang());
}

}  // namespace gear

}  // namespace ad
