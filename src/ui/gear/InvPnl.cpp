/*
 * Runs the inventory, the bulk-break panel and the new-gear panel. In the inventory the selected
 * item is not kept by the panel itself but in the row list, as creator->crntModel, and the
 * handlers read it through Selected(). A handler changes the selection or the player's gear, then
 * redraws what depends on it: ChangeCategory reloads the rows, UpdateDesTMP the card and its
 * action buttons. SetPnl must store the mode, position and compared item before it calls
 * ChangeCategory, which reads the mode and that item to build the list.
 */
#include "ui/gear/InvPnl.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/PlayerActions.h"
#include "model/Texts.h"
#include "ui/kit/ActionRefusal.h"
#include "ui/gear/EqpPnl.h"
#include "ui/kit/GearArt.h"
#include "ui/gear/GearScreens.h"

namespace ad {

using gear::SetShown;
using gear::SetText;
using gear::Sfx;

// --- tabs and toggle -------------------------------------------------------------------

void CategoryBtn::SetBtn(bool isSelected) {
    SetShown(_on, isSelected);
    SetShown(_off, !isSelected);
    if (iconImg) iconImg->color = isSelected ? enabledColor : disabledColor;
}

void FavBtn::SetFav(bool isOn) {
    SetShown(onImg, isOn);
    SetShown(offImg, !isOn);
}

// --- the inventory ---------------------------------------------------------------------

std::shared_ptr<EqpAttr> InvPnl::Selected() const {
    return creator ? creator->crntModel : nullptr;
}

void InvPnl::ClearSelection() {
    if (creator) creator->crntModel.reset();
}

// Compares the position's present DPS with its DPS if this item were put there. The test is
// strict, so an equal item is not better: 120 against 120 gives false, 121 gives true.
bool InvPnl::IsBetterChoice(const EqpAttr& item) const {
    // Only a filled position in Select mode has a figure to beat.
    if (crntMode != InvMode::Select || !compareEqp || !compareEqp->isSet) return false;
    const PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return false;
    const int crnt = pm->GetDPS(crntPos, true);
    const int tryOn = pm->GetDPSIf(crntPos, item);
    log::Info("crnt:" + std::to_string(crnt) + " tryOn:" + std::to_string(tryOn));
    return crnt < tryOn;
}

void InvPnl::OnStart() {
    if (creator) {
        creator->isBetterChoice = [this](const EqpAttr& e) { return IsBetterChoice(e); };
        creator->OnButtonClick = [this] {
            UpdateDesTMP();
            creator->UpdateBtns();
            if (AudioMgr* a = AudioMgr::Inst()) a->RequestBtnClick();
        };
        // A second tap confirms in Select mode and does nothing in View mode. The item and the
        // callback are copied first, so the call stays valid even if the callback reopens this
        // panel and replaces OnEqpSelect.
        creator->OnButtonClickTwice = [this] {
            if (crntMode != InvMode::Select) return;
            std::shared_ptr<EqpAttr> picked = Selected();
            auto onSelect = OnEqpSelect;
            if (onSelect) onSelect(picked);
            HideImmediate();
            Sfx(SfxType::Equip);
        };
    }
    auto bind = [this](ui::Button* b, std::function<void()> fn) {
        if (b) b->onClick.Subscribe(std::move(fn)).AddTo(lifetime());
    };
    if (favBtn) favBtn->BindClick([this] { ToggleFav(); });
    bind(sortBtn, [this] { StepSort(); });
    bind(bulkBreakBtn, [] {
        if (GearScreens* g = GearScreens::Inst(); g && g->bulkBreakPnl) g->bulkBreakPnl->SetPnl();
    });
    bind(doUpgradeBtn, [this] { DoUpgrade(); });
    bind(doBreakBtn, [this] { DoBreak(); });
    // The button's index is cast to EqpType, so catBtns must be in the enum's order. UpdateDesTMP
    // has to run after ChangeCategory: that one shows the action buttons by category alone, and
    // with the selection cleared this hides them again.
    for (std::size_t i = 0; i < catBtns.size(); ++i)
        if (catBtns[i])
            catBtns[i]->BindClick([this, i] {
                ChangeCategory(static_cast<EqpType>(i));
                ClearSelection();
                UpdateDesTMP();
                Sfx(SfxType::CatTab);
            });
}

// Select mode starts with the compared item selected and takes the category from type. View mode
// starts with nothing selected, ignores type and stays on the category last shown.
void InvPnl::SetPnl(InvMode mode, EqpType type, int pos, const std::shared_ptr<EqpAttr>& compare,
                    std::function<void(const std::shared_ptr<EqpAttr>&)> onEqpSelect) {
    log::Info("mode:" + std::string(EnumName(mode)) + " type:" + std::string(EnumName(type)));
    crntMode = mode;
    crntPos = pos;
    EqpType category = crntType;
    if (mode == InvMode::Select) {
        if (creator) creator->crntModel = compare;
        SetShown(catBtnContainer, false);
        LiftBody(true);
        compareEqp = compare;
        OnEqpSelect = std::move(onEqpSelect);
        category = type;
    } else {
        ClearSelection();
        SetShown(catBtnContainer, true);
        LiftBody(false);
        compareEqp.reset();
        OnEqpSelect = nullptr;
    }
    ChangeCategory(category);
    UpdateDesTMP();
    Show();
    // ChangeCategory skips the row refresh while the panel is inactive, so the rows are refreshed
    // here once it is shown.
    if (creator) creator->UpdateBtns();
}

// The shift is relative, so lifted_ lets each change of state apply it once; two Select openings
// in a row would otherwise raise the body twice. With tabsHeight 40, lifting adds 40 to each y and
// to the list's height, and dropping takes 40 off again. tabsHeight must therefore not change
// while the body is lifted.
void InvPnl::LiftBody(bool lifted) {
    if (lifted == lifted_) return;
    lifted_ = lifted;
    const float dy = lifted ? tabsHeight : -tabsHeight;
    auto lift = [dy](Node* n) {
        if (n) n->rect().anchoredPosition.y += dy;
    };
    for (Component* c : std::initializer_list<Component*>{armEditBtn, wpnEditBtn, favBtn, doUpgradeBtn,
                                                          doBreakBtn, bulkBreakBtn, creator})
        if (c) lift(c->node());
    lift(_sort);
    if (creator) creator->node()->rect().sizeDelta.y += dy;
}

// Reloads the rows for one category without touching the selection, so callers clear it themselves
// where it should not carry over. A missing InvMgr gives an empty list, apart from the compared
// item.
void InvPnl::ChangeCategory(EqpType type) {
    crntType = type;
    SetShown(_sort, false);
    SetShown(bulkBreakBtn, false);
    if (creator) {
        InvMgr* inv = InvMgr::Inst();
        std::vector<std::shared_ptr<EqpAttr>> list;
        if (inv) list = crntMode == InvMode::Select ? inv->ReferEqpList(type) : inv->ReferAllEqpList(type);
        // Puts the position's own item in the first row. View mode has reset compareEqp, so
        // nothing is added there.
        if (compareEqp) list.insert(list.begin(), compareEqp);
        creator->SetModelList(std::move(list));
        creator->ScrollToTop();
        if (node()->activeInHierarchy()) creator->UpdateBtns();
    }
    switch (type) {
        case EqpType::Shard:
            SetShown(doUpgradeBtn, false);
            SetShown(doBreakBtn, false);
            break;
        case EqpType::Weapon:
            SetShown(doUpgradeBtn, false);
            SetShown(doBreakBtn, true);
            SetShown(_sort, true);
            SetShown(bulkBreakBtn, crntMode != InvMode::Select);
            break;
        case EqpType::Arm:
            SetShown(doUpgradeBtn, true);
            SetShown(doBreakBtn, false);
            break;
    }
    for (std::size_t i = 0; i < catBtns.size(); ++i)
        if (catBtns[i]) catBtns[i]->SetBtn(static_cast<int>(i) == static_cast<int>(crntType));
}

// Redraws the card from the selection. Arms use one card, weapons and shards the other, and with
// no set item both are hidden along with the favourite button.
void InvPnl::UpdateDesTMP() {
    std::shared_ptr<EqpAttr> item = Selected();
    if (item && item->isSet) {
        const bool isArm = item->eqpType == EqpType::Arm;
        ArmEditBtn* card = isArm ? armEditBtn : wpnEditBtn;
        SetShown(armEditBtn, isArm);
        SetShown(wpnEditBtn, !isArm);
        if (card) card->SetBtn(item);
        // Being shown on the card is what marks an item as seen.
        item->isNew = false;
        // In Select mode the text gives the DPS the position would have with this item. It goes on
        // after SetBtn has filled the card.
        if (crntMode == InvMode::Select && card)
            if (const PlayerMgr* pm = PlayerMgr::Inst())
                card->OverrideDes(item->GetDesStrWithDPS(static_cast<float>(pm->GetDPSIf(crntPos, *item))));
        SetShown(favBtn, item->eqpType == EqpType::Weapon);
        if (favBtn) favBtn->SetFav(item->IsFav());
    } else {
        SetShown(armEditBtn, false);
        SetShown(wpnEditBtn, false);
        SetShown(favBtn, false);
    }
    UpdateActionBtns();
}

// Starts from both buttons hidden, so an empty selection or a shard leaves no action. A weapon can
// be broken from here in View mode if it is neither equipped nor a favourite.
void InvPnl::UpdateActionBtns() {
    SetShown(doUpgradeBtn, false);
    SetShown(doBreakBtn, false);
    std::shared_ptr<EqpAttr> item = Selected();
    if (!item || !item->isSet) return;
    switch (item->eqpType) {
        case EqpType::Weapon:
            SetShown(doBreakBtn, crntMode == InvMode::View && !item->isEqped() && !item->IsFav());
            break;
        case EqpType::Arm:
            SetShown(doUpgradeBtn, true);
            SetText(upgradeCostTMP,
                    "<sprite=25>" + texts::FormatN0(static_cast<std::int64_t>(item->GetUpgradeCost())));
            break;
        case EqpType::Shard:
            break;
    }
}

// Steps through four orders, 0 to 3, and from 3 back to 0. The weapons are sorted before
// ChangeCategory fetches them again, so the rows come out in the new order.
void InvPnl::StepSort() {
    sortIndex = sortIndex + 1 >= 4 ? 0 : sortIndex + 1;
    InvMgr* inv = InvMgr::Inst();
    if (inv) {
        inv->sortIndex = sortIndex;
        inv->SortWpnList(static_cast<SortType>(sortIndex));
    }
    ChangeCategory(EqpType::Weapon);
    UpdateDesTMP();
    Sfx(SfxType::CatTab);
    SetText(sortTMP, std::string(EnumName(static_cast<SortType>(sortIndex))));
}

void InvPnl::ToggleFav() {
    std::shared_ptr<EqpAttr> item = Selected();
    if (!item) return;
    actions::ToggleFav(item);
    // Also re-evaluates the break button, which a favourite weapon does not get.
    UpdateDesTMP();
    if (creator) creator->UpdateBtns();
    Sfx(SfxType::CatTab);
}

void InvPnl::DoUpgrade() {
    std::shared_ptr<EqpAttr> item = Selected();
    if (!item || item->eqpType != EqpType::Arm) return;
    const ActionOutcome o = actions::UpgradeArm(item);
    // Being at the top level has its own notice; other failures go through ShowRefusal. Neither
    // path redraws anything.
    if (o.result == ActionResult::AtMax) {
        if (GearScreens* g = GearScreens::Inst()) g->CreateInfoNotif(gear::Label(UiLabel::GearMaxLv));
        return;
    }
    if (!o.done()) {
        ShowRefusal(o);
        return;
    }
    UpdateDesTMP();
    if (creator) creator->UpdateBtns();
    // The upgraded arm may also be on display in the loadout and the arm editor, so both are
    // refreshed.
    if (GearScreens* g = GearScreens::Inst()) {
        g->UpdateEqpBtns();
        if (g->armEditPnl) g->armEditPnl->UpdateBtns();
    }
    Sfx(SfxType::LvUp);
}

// The cast gives null for an empty selection or an item that is no weapon, and nothing happens
// then. The selection is cleared before the redraw so that the card does not go on showing the
// broken weapon.
void InvPnl::DoBreak() {
    auto wpn = std::dynamic_pointer_cast<WpnAttr>(Selected());
    if (!wpn) return;
    actions::BreakWpn(wpn);
    ClearSelection();
    ChangeCategory(crntType);
    UpdateDesTMP();
    Sfx(SfxType::Equip);
}

// --- bulk break ------------------------------------------------------------------------

void BulkBreakPnl::OnStart() {
    if (doBulkBreakBtn)
        doBulkBreakBtn->onClick
            .Subscribe([] {
                const BreakOutcome o = actions::BulkBreak();
                if (GearScreens* g = GearScreens::Inst()) g->ShowBulkBreakDone(o);
                Sfx(SfxType::Equip);
            })
            .AddTo(lifetime());
}

// Zero lines count as one, so the plate keeps room for a row: 180 + 24 + 110 = 314. Five lines
// give 410, and from twelve on the sum of 578 or more is cut to 560.
float BulkBreakPnl::ResultHeight(int lines) {
    const float h = kResultTop + static_cast<float>(std::max(lines, 1)) * kLineHeight + kResultFoot;
    return std::min(h, kConfirmHeight);
}

// Restores the full height and the confirm part, since ShowResult leaves the plate cut down with
// the result showing.
void BulkBreakPnl::SetPnl() {
    if (frame) frame->rect().sizeDelta.y = kConfirmHeight;
    SetShown(_confirm, true);
    SetShown(_result, false);
    PnlBase::Show();
}

void BulkBreakPnl::ShowResult(int breakCount, const std::string& result) {
    SetText(breakCountTMP, std::to_string(breakCount));
    SetText(resultTMP, result);
    // Counts a last line that lacks its newline: "a\nb" and "a\nb\n" both give 2, an empty text 0.
    const int lines = static_cast<int>(std::count(result.begin(), result.end(), '\n')) +
                      (!result.empty() && result.back() != '\n' ? 1 : 0);
    const float h = ResultHeight(lines);
    if (frame) frame->rect().sizeDelta.y = h;
    // The text box gets one line more than the result needs: two lines make h 338 and the box 72.
    if (resultTMP) resultTMP->node()->rect().sizeDelta.y = h - kResultTop - kResultFoot + kLineHeight;
    SetShown(_confirm, false);
    SetShown(_result, true);
}

// --- new gear --------------------------------------------------------------------------

void NewGearPnl::SetPnl(const std::shared_ptr<EqpAttr>& eqp) {
    if (!eqp) return;
    SetText(nameTMP, eqp->eqpName);
    SetText(desTMP, eqp->eqpDes);
    if (eqp->eqpType == EqpType::Arm)
        gear::SetSpr(gearImg, gear::ArmSpr(eqp->sprID));
    else
        gear::SetSpr(gearImg, gear::AssetSpr(eqp->sprIconID));
    Show();
    IgnoreMashing();
}

// Blocks input for kMashGuard so that taps meant for the screen before do not close the panel
// unread. The earlier timer is killed first, or it would end a new block too soon. The callback
// holds a bare pointer to the group, hence the link to the panel's lifetime.
void NewGearPnl::IgnoreMashing() {
    ui::CanvasGroup* cg = Group();
    if (!cg) return;
    cg->interactable = false;
    mashTwn_.Kill();
    mashTwn_ = TweenService::Main()
                   .DelayedCall(
                       kMashGuard, [cg] { cg->interactable = true; }, true)
                   .SetLink(lifetimeToken());
}

bool InvPnl::CheckBadge() const {
    const InvMgr* inv = InvMgr::Inst();
    return inv && inv->HasNewEqp();
}

}  // namespace ad
