/*
 * Redraws the equipment screen and the position editor from PlayerMgr, and turns their presses
 * into actions or into calls on other gear screens. UpdateEqpBtns passes each position and shard
 * slot to its view, which picks a filled, empty or locked look. A press on a position goes through
 * GearScreens to ArmEditPnl, which opens the inventory in select mode and equips what its callback
 * hands back. After a change made in the editor both screens are redrawn, as the views keep only
 * what they were last given.
 */
#include "ui/gear/EqpPnl.h"

#include "managers/PlayerMgr.h"
#include "managers/PlayerActions.h"
#include "managers/SprMgr.h"
#include "model/Texts.h"
#include "ui/kit/GearArt.h"
#include "ui/gear/GearHelp.h"
#include "ui/gear/GearScreens.h"
#include "ui/gear/InvPnl.h"
#include "ui/gear/ShardPnl.h"
#include "ui/gear/TotalStatsPnl.h"

namespace ad {

using gear::Lang;
using gear::SetShown;
using gear::SetText;
using gear::Sfx;

namespace {

// The views' enabled and disabled colours as text tags.
std::string Tinted(bool enabled, const std::string& s) {
    return (enabled ? "<#A0938E>" : "<#5A5353>") + s + "</color>";
}

}  // namespace

// --- position buttons ------------------------------------------------------------------

void ArmBtn::SetBtn(const std::shared_ptr<ArmAttr>& a, const std::shared_ptr<WpnAttr>& w) {
    // Unlocking clears arm and wpn, so it must come before the new items are stored.
    if (isLocked) UnlockBtn();
    arm = a;
    wpn = w;
    SetShown(iconImg, true);
    // A null arm and one that is not set both count as empty. The weapon is drawn only beside a
    // set arm; without one its picture and texts are cleared, though wpn still holds it.
    if (a && a->isSet) {
        gear::SetSpr(iconImg, gear::ArmSpr(a->sprID));
        if (iconImg) iconImg->color = a->isHighGrade ? highGradeIconCol : enabledColor;
        SetText(armNameTMP, a->GetName());
        SetText(armLvTMP, std::to_string(a->lv));
        if (w && w->isSet) {
            SetShown(wpnIconImg, true);
            gear::SetSpr(wpnIconImg, gear::AssetSpr(w->sprIconID));
            if (wpnIconImg) wpnIconImg->color = gear::RarityColor(w->rarity);
            SetText(wpnLvTMP, std::to_string(w->lv));
            SetText(wpnNameTMP, w->GetName());
        } else {
            SetShown(wpnIconImg, false);
            SetText(wpnLvTMP, "");
            SetText(wpnNameTMP, "<#alpha=88>" + gear::Label(UiLabel::GearNoWeapon));
        }
        return;
    }
    // In this class disabledColor is the same green as the tag on the text below, so an empty
    // position reads as an offer, not as greyed out.
    gear::SetSpr(iconImg, gear::AssetSpr(gfx::icon::kEmptyArm));
    if (iconImg) iconImg->color = disabledColor;
    SetText(armNameTMP, "<#70A933>" + Lang("UI_CanEquip"));
    SetShown(wpnIconImg, false);
    SetText(wpnLvTMP, "");
    SetText(wpnNameTMP, "");
    SetText(armLvTMP, "");
}

// Drops the items as well as the pictures, so a locked position keeps no gear alive through this
// button.
void ArmBtn::LockBtn() {
    isLocked = true;
    arm.reset();
    wpn.reset();
    SetShown(_lock, true);
    SetShown(iconImg, false);
    SetShown(wpnIconImg, false);
    SetText(armNameTMP, "");
    SetText(wpnNameTMP, "");
    SetText(armLvTMP, "");
    SetText(wpnLvTMP, "");
}

// Leaves the icon hidden; SetBtn shows it again straight afterwards. The level texts were already
// emptied by LockBtn.
void ArmBtn::UnlockBtn() {
    isLocked = false;
    arm.reset();
    wpn.reset();
    SetShown(_lock, false);
    SetText(armNameTMP, "");
    SetText(wpnNameTMP, "");
}

void ArmBtn::HighlightBtn(bool isOn) {
    SetShown(onImg, isOn);
}

void ArmBtn::InitBtn() {
    arm.reset();
    wpn.reset();
    SetShown(iconImg, false);
}

// Restarts cleanly when called during a flash: the old tween is finished before the node is
// switched on, because its end handler switches that same node off. The closures hold a bare
// pointer, so the link to the node's lifetime token has to stay.
void ArmBtn::DoFlash() {
    if (!_flashCG) return;
    flashTwn.Complete();
    ui::CanvasGroup* cg = _flashCG;
    cg->alpha = 1.0f;
    cg->node()->SetActive(true);
    flashTwn = TweenService::Main()
                   .To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, 1.0f)
                   .SetLink(cg->node()->lifetimeToken())
                   .OnComplete([cg] { cg->node()->SetActive(false); });
}

// --- shard preview ---------------------------------------------------------------------

void ShardView::SetView(const std::shared_ptr<ShardAttr>& shard) {
    // The shard must not be null, as it is read without a test; CharBtn::SetBtn checks it first.
    if (isLocked) UnlockView();
    gear::SetSpr(iconImg, gear::AssetSpr(shard->sprIconID));
    if (iconImg) iconImg->color = gfx::Color::White();
    SetText(desTMP, Tinted(true, shard->GetName()));
}

void ShardView::SetView(const std::string& des) {
    // This overload is for an open slot with no shard: a generic picture and the text in the
    // disabled tint.
    if (isLocked) UnlockView();
    gear::SetSpr(iconImg, gear::AssetSpr(gfx::icon::kShardText));
    if (iconImg) iconImg->color = gfx::Color::White();
    SetText(desTMP, Tinted(false, des));
}

// Swaps in the empty sprite and leaves the image shown, so SetView only has to set a sprite and a
// colour to bring it back.
void ShardView::LockView() {
    isLocked = true;
    SetShown(_lock, true);
    gear::SetSpr(iconImg, SprMgr::emptySpr);
    if (iconImg) iconImg->color = disabledColor;
    SetText(desTMP, "");
}

void ShardView::UnlockView() {
    isLocked = false;
    SetShown(_lock, false);
    gear::SetSpr(iconImg, gear::AssetSpr(gfx::icon::kShardSlot));
    if (iconImg) iconImg->color = disabledColor;
    SetText(desTMP, "");
}

void CharBtn::SetBtn() {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return;
    for (std::size_t j = 0; j < shardViews.size(); ++j) {
        ShardView* v = shardViews[j];
        if (!v) continue;
        // With shardCap 3, views 0 to 2 are open and view 3 onwards is locked, whatever the slots
        // hold.
        if (static_cast<int>(j) >= pm->shardCap) {
            v->LockView();
            continue;
        }
        // A slot list shorter than the cap reads as empty slots. The conditional yields a
        // temporary pointer, which the const reference keeps alive to the end of this pass.
        const auto& shard = j < pm->shardSlot.size() ? pm->shardSlot[j] : nullptr;
        if (shard && shard->isSet)
            v->SetView(shard);
        else
            v->SetView(Lang("UI_NotEquipped"));
    }
}

void CharBtn::HighlightBtn(bool isOn) {
    SetShown(onImg, isOn);
}

void CharBtn::InitBtn() {
    SetShown(iconImg, false);
}

// --- the equipment screen --------------------------------------------------------------

void EqpPnl::OnStart() {
    // Skips buttons the layout left out and ties each subscription to the panel's lifetime, since
    // the handlers capture the panel.
    auto bind = [this](ui::Button* b, std::function<void()> fn) {
        if (b) b->onClick.Subscribe(std::move(fn)).AddTo(lifetime());
    };
    if (charBtn)
        charBtn->BindClick([] {
            if (GearScreens* g = GearScreens::Inst(); g && g->shardEditPnl) g->shardEditPnl->Show();
            Sfx(SfxType::MenuOpen);
        });
    for (std::size_t i = 0; i < armBtnList.size(); ++i) {
        ArmBtn* b = armBtnList[i];
        if (!b) continue;
        // The lock is passed by address, not by value, because UpdateEqpBtns goes on changing it
        // after this one-time binding.
        b->BindClick(gear::UnlessLocked(&b->isLocked, [this, i] {
            ArmBtnPressed(static_cast<int>(i));
            Sfx(SfxType::MenuOpen);
        }));
    }
    // The overlay closes itself on a press and takes the highlight off every position.
    bind(highlightBtn, [this] {
        if (highlightBtn) highlightBtn->node()->SetActive(false);
        InitHighlight();
    });
    // Both arrows copy this lambda, as the local is gone by the time they are pressed. A new set
    // changes the shard previews and the set number, hence the redraw.
    auto step = [this](int num) {
        actions::ChangeShardSet(num);
        UpdateEqpBtns();
        Sfx(SfxType::CatTab);
    };
    bind(LBtn, [step] { step(-1); });
    bind(RBtn, [step] { step(1); });
    bind(bestWpnBtn, [] {
        actions::AutoEquipWeapons();
        Sfx(SfxType::Equip);
    });
    bind(statsBtn, [] {
        if (GearScreens* g = GearScreens::Inst(); g && g->totalStatsPnl) g->totalStatsPnl->SetTotalStats();
        Sfx(SfxType::MenuOpen);
    });
    bind(helpBtn, [] { gear::ShowHelp(gear::kHelpBestEquipment); });
}

// Positions below armCap are filled and the rest locked: with armCap 3, buttons 0 to 2 open and 3
// onwards lock. Only armSlot's size is tested, so wpnSlot must be at least as long.
void EqpPnl::UpdateEqpBtns() {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return;
    for (std::size_t i = 0; i < armBtnList.size(); ++i) {
        ArmBtn* b = armBtnList[i];
        if (!b) continue;
        if (static_cast<int>(i) < pm->armCap && i < pm->armSlot.size())
            b->SetBtn(pm->armSlot[i], pm->wpnSlot[i]);
        else
            b->LockBtn();
    }
    if (charBtn) charBtn->SetBtn();
    // setIndex counts from zero and the caption from one, so index 0 is shown as 1.
    SetText(shardSetTMP, UiText(UiLabel::GearShardSet, UiLang()) + " " + std::to_string(pm->setIndex + 1));
}

void EqpPnl::ArmBtnPressed(int index) {
    if (GearScreens* g = GearScreens::Inst()) g->ShowArmEditPnl(index);
}

void EqpPnl::InitHighlight() {
    for (ArmBtn* b : armBtnList)
        if (b) b->HighlightBtn(false);
}

// A position outside the list is ignored, so callers need not check it.
void EqpPnl::DoFlashArmBtn(int pos) {
    if (pos >= 0 && pos < static_cast<int>(armBtnList.size()) && armBtnList[pos]) armBtnList[pos]->DoFlash();
}

// --- the position editor ---------------------------------------------------------------

void ArmEditPnl::OnStart() {
    for (std::size_t i = 0; i < eqpEditBtns.size(); ++i) {
        ArmEditBtn* card = eqpEditBtns[i];
        if (!card) continue;
        card->BindClick([this, i] {
            // The card's index is cast to EqpType, so the cards must stay in that enum's order.
            // crntPos is read at the press, not at the binding, because one editor serves all
            // positions.
            OnEditBtnPressed(static_cast<EqpType>(i), crntPos);
            Sfx(SfxType::MenuOpen);
        });
        if (card->removeBtn)
            card->removeBtn->onClick
                .Subscribe([this, card] {
                    // Takes whatever item the card holds at the moment of the press.
                    RemoveEqp(card->crntEqp);
                    Sfx(SfxType::Equip);
                })
                .AddTo(lifetime());
    }
    if (helpBtn) helpBtn->onClick.Subscribe([] { gear::ShowHelp(gear::kHelpDPS); }).AddTo(lifetime());
}

void ArmEditPnl::Show(int index) {
    // Set before the redraw, which reads the position from here.
    crntPos = index;
    UpdateBtns();
    PnlBase::Show();
}

void ArmEditPnl::OnEditBtnPressed(EqpType eqpType, int pos) {
    PlayerMgr* pm = PlayerMgr::Inst();
    GearScreens* g = GearScreens::Inst();
    if (!pm || !g || !g->invPnl) return;
    // The choice arrives later, when this panel may be gone, so the callback keeps a Ref and tests
    // it. It also keeps its own pos, so the item goes to the position the inventory was opened
    // for.
    Ref<ArmEditPnl> self(this);
    g->invPnl->SetPnl(InvMode::Select, eqpType, pos, pm->GetEqp(eqpType, pos),
                      [self, pos](const std::shared_ptr<EqpAttr>& selected) {
                          // A refused action changes nothing on screen and shows no toast.
                          if (!actions::Equip(selected, pos).done()) return;
                          if (GearScreens* gs = GearScreens::Inst()) gs->UpdateEqpBtns();
                          gear::Toast(gear::Format("UI_Equipped_a", selected->eqpName));
                          if (ArmEditPnl* e = self.get()) e->UpdateBtns();
                      });
}

void ArmEditPnl::RemoveEqp(const std::shared_ptr<EqpAttr>& ea) {
    if (!ea || !ea->isSet) return;
    if (!actions::Unequip(ea).done()) return;
    if (GearScreens* g = GearScreens::Inst()) g->UpdateEqpBtns();
    // ea can refer to the card's own crntEqp, so the name is used before UpdateBtns redraws the
    // cards.
    gear::Toast(gear::Format("UI_EquipRemoved_a", ea->eqpName));
    UpdateBtns();
}

void ArmEditPnl::UpdateBtns() {
    PlayerMgr* pm = PlayerMgr::Inst();
    // The bound is the fixed maximum, not the player's current cap.
    if (!pm || crntPos < 0 || crntPos >= PlayerMgr::MAX_ARM_COUNT) return;
    const auto& arm = pm->armSlot[static_cast<std::size_t>(crntPos)];
    const auto& wpn = pm->wpnSlot[static_cast<std::size_t>(crntPos)];
    if (eqpEditBtns.size() > 0 && eqpEditBtns[0]) eqpEditBtns[0]->SetBtn(arm);
    if (eqpEditBtns.size() > 1 && eqpEditBtns[1]) eqpEditBtns[1]->SetBtn(wpn);
    if (arm && wpn) {
        const int dps = pm->GetDPS(crntPos, false);
        // One mastery mod for this weapon type, on either the arm or the weapon, is enough for a
        // single figure. Otherwise two are shown: 800 and 950 read as a small grey "800 >"
        // followed by an orange 950.
        if (arm->ArmHasMasteryMod(wpn->weaponType) || wpn->HasMasteryMod(wpn->weaponType)) {
            SetInfo("");
            SetDPS(texts::FormatN0(static_cast<std::int64_t>(dps)));
        } else {
            SetInfo(Lang("UI_NotBestWeaponType"));
            SetDPS("<size=75%><#5A5353>" + texts::FormatN0(static_cast<std::int64_t>(dps)) +
                   " > </color></size><#f80>" +
                   texts::FormatN0(static_cast<std::int64_t>(pm->GetDPS(crntPos, true))));
        }
        return;
    }
    SetDPS("<#5A5353>" + Lang("UI_Immeasurable"));
    // At least one item is missing here, so once the first two cases fail it must be the weapon.
    SetInfo(Lang(!arm && !wpn ? "UI_NeedArmAndWeapon" : !arm ? "UI_NeedArm" : "UI_NeedWeapon"));
}

void ArmEditPnl::SetDPS(const std::string& text) {
    SetText(dpsTMP, text);
}

void ArmEditPnl::SetInfo(const std::string& text) {
    SetText(infoTMP, text);
}

}  // namespace ad
