/*
 * Fills the item card and the smaller item view, and builds the card's widgets in code.
 * BuildArmEditBtn creates the nodes and stores them in the card's fields; SetBtn, OverrideDes and
 * InitBtn then only change those widgets. Setters accept missing widgets, so a card may lack some
 * parts.
 */
#include "ui/kit/ArmEditBtn.h"

#include "managers/SprMgr.h"
#include "ui/kit/GearArt.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

using gear::SetShown;
using gear::SetText;

using gear::Lang;

void ArmEditBtn::SetBtn(const std::shared_ptr<EqpAttr>& eqp) {
    // Stored before the check, so after a null or unset item crntEqp holds just that and not the
    // item shown earlier.
    crntEqp = eqp;
    if (!eqp || !eqp->isSet) {
        gear::SetSpr(iconImg, SprMgr::emptySpr);
        SetText(nameTMP, "");
        SetText(desTMP, "<#888>" + Lang("UI_NotEquipped"));
        SetShown(_lv, false);
        return;
    }
    gear::SetEqpPicture(iconImg, *eqp, normalIconColor, highGradeIconCol);
    // Shards show no level, so the badge is hidden and its text left alone.
    const bool withLv = eqp->eqpType != EqpType::Shard;
    SetShown(_lv, withLv);
    if (withLv) SetText(lvTMP, std::to_string(eqp->lv));
    SetText(nameTMP, eqp->GetName());
    SetText(desTMP, eqp->GetDesStr());
}

// Lasts until the next SetBtn or InitBtn, which write the description again.
void ArmEditBtn::OverrideDes(const std::string& des) {
    SetText(desTMP, des);
}

void ArmEditBtn::InitBtn() {
    gear::SetSpr(iconImg, SprMgr::emptySpr);
    SetText(nameTMP, "");
    SetText(desTMP, "");
    SetShown(_lv, false);
}

void EqpBtn::SetBtn(const std::shared_ptr<EqpAttr>& ea) {
    if (!ea || !ea->isSet) {
        if (iconImg) iconImg->color = defaultColor;
        SetText(ulTMP, "");
        SetText(brTMP, "");
        return;
    }
    crntEqp = ea;
    if (iconImg) iconImg->color = gfx::Color::White();
    SetText(ulTMP, ea->eqpName);
    SetText(brTMP, ea->eqpDes);
    sprID = ea->sprID;
    // Undoes the hiding done by InitBtn. The branch for an empty item does not, so after InitBtn
    // the picture stays hidden until a set item comes.
    SetShown(iconImg, true);
}

void EqpBtn::InitBtn() {
    crntEqp.reset();
    SetShown(iconImg, false);
}

void EqpBtn::HighlightBtn(bool isOn) {
    SetShown(onImg, isOn);
}

void EqpBtn::PunchIcon() {
    gear::PunchIcon(punch_, iconImg, 1.0f);
}

ArmEditBtn* BuildArmEditBtn(Node* parent, const char* name, float x, float y, float w, float h,
                            bool withRemove) {
    using gfx::HAlign;
    using gfx::VAlign;
    using namespace palette;
    Node* n = TopLeft(parent, name, x, y, w, h);
    Plate(n, kPlate, 16.0f);
    n->AddComponent<ui::Button>()->pressedScale = 1.0f;
    auto* card = n->AddComponent<ArmEditBtn>();
    TapThroughPlate(TopLeft(n, "IconBg", 12.0f, 12.0f, 92.0f, 92.0f), kPlateLight, 14.0f);
    card->iconImg = Icon(TopLeft(n, "iconImg", 16.0f, 16.0f, 84.0f, 84.0f), 0);
    gear::SetSpr(card->iconImg, SprMgr::emptySpr);
    Node* lv = TopLeft(n, "_lv", 12.0f, 86.0f, 92.0f, 26.0f);
    TapThroughPlate(lv, kFrame.WithAlpha(0.9f), 8.0f);
    card->_lv = lv;
    card->lvTMP = LineText(Stretch(lv, "lvTMP"), 18.0f, HAlign::Center, kGold, true);
    // Hidden until SetBtn gets a set item other than a shard.
    lv->SetActive(false);
    // The text starts 116 from the left. At w = 500 it is 320 wide beside a remove button and 364
    // without one.
    const float textW = w - 124.0f - (withRemove ? 56.0f : 12.0f);
    // An arm's name ends in a line break: room for it.
    card->nameTMP = TextOn(TopLeft(n, "nameTMP", 116.0f, 8.0f, textW, 56.0f), 22.0f, HAlign::Left,
                           VAlign::Top, kText, true, false);
    card->nameTMP->settings.autoSize = true;
    card->nameTMP->settings.minSize = 12.0f;
    card->nameTMP->settings.maxSize = 22.0f;
    // The remove button ends at 8 + 44 = 52, so a description from 56 can use nearly the full
    // width below it.
    const float desY = withRemove ? 56.0f : 40.0f;  // clear of the remove button
    ui::Text* des = TextOn(TopLeft(n, "desTMP", 116.0f, desY, w - 128.0f, h - desY - 8.0f), 17.0f,
                           HAlign::Left, VAlign::Top, kMuted);
    des->settings.autoSize = true;
    des->settings.minSize = 10.0f;
    des->settings.maxSize = 17.0f;
    card->desTMP = des;
    if (withRemove) {
        Node* r = TopLeft(n, "removeBtn", w - 52.0f, 8.0f, 44.0f, 44.0f);
        Plate(r, kFrame, 22.0f);
        Icon(Box(r, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f}), kCloseIcon);
        card->removeBtn = r->AddComponent<ui::Button>();
    }
    return card;
}

}  // namespace ad
