/*
 * Runs the shop panel: it lists the current lineup, shows the selected item on one of two cards
 * and buys it. SetPnl opens the panel only once OpenShop has set isReady. OnShow then loads the
 * lineup, and the selection lives in creator->crntModel, which row taps, UpdateDesTMP and DoBuy
 * share. Whenever that selection changes, UpdateDesTMP and UpdateBtns have to follow so that the
 * cards and rows agree with it.
 */
#include "ui/shop/ShopPnl.h"

#include "managers/DataMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerActions.h"
#include "managers/PlayerMgr.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "services/UiLabels.h"
#include "ui/kit/ActionRefusal.h"
#include "ui/kit/MenuFrame.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

std::string Lang(std::string_view id) {
    LangMgr* lang = LangMgr::Inst();
    // Without a language manager the raw id is shown instead of a text.
    return lang ? lang->GetLang(id, true) : std::string(id);
}

void SetShown(Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}

void Sfx(SfxType type) {
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(type, true);
}

}  // namespace

std::string ShopPnl::ArmDes() {
    return "<#7D7071><indent=3>" + Lang("UI_ShopArm") + "</indent></color>";
}

std::string ShopPnl::NoSelectionDes(bool purchased) {
    return "<#888>" + Lang(purchased ? "UI_ShopThanks" : "UI_ShopGreeting");
}

void ShopPnl::SetPnl() {
    if (isReady) {
        Show();
        return;
    }
    ViewMgr* vm = ViewMgr::Inst();
    if (!vm) return;
    // A missing TimeMgr counts as a check still to come, so the player gets the getting-ready
    // message.
    if (const TimeMgr* clock = TimeMgr::Inst(); clock && clock->TimeCheckFailed())
        vm->ShowMsg(UiText(UiLabel::ShopNeedsNetworkTime, UiLang()));
    else
        vm->ShowMsgByLangID("UI_ShopIsGettingReady");
}

void ShopPnl::OnStart() {
    if (creator) {
        // UpdateDesTMP reads creator->crntModel, so this handler relies on the list having stored
        // the tapped row's item there first.
        creator->OnButtonClick = [this] {
            UpdateDesTMP();
            creator->UpdateBtns();
            Sfx(SfxType::BtnClick);
        };
        // Buying takes the buy button: a second tap on the row does nothing.
        creator->OnButtonClickTwice = nullptr;
        creator->heading = _armLabel;
    }
    if (doBuyBtn) {
        doBuyBtn->onClick
            .Subscribe([this] {
                // The purchase sound plays only on success; on a refusal DoBuy has already shown
                // the reason.
                if (DoBuy()) Sfx(SfxType::Buy);
            })
            .AddTo(lifetime());
    }
}

void ShopPnl::OnShow() {
    isPurchased = false;
    InvMgr* inv = InvMgr::Inst();
    ViewMgr* vm = ViewMgr::Inst();
    // The view manager is tested last, so CheckGTS runs even when there is nobody to show the
    // message. It also runs before the lineup is read below.
    if (inv && inv->shop.CheckGTS() && vm) vm->ShowMsgByLangID("UI_ShopNewLineup");
    std::vector<std::shared_ptr<EqpAttr>> lineup;
    if (inv) lineup = inv->shop.ReferShopItemList();
    // Both counters restart at every opening, or the heading would move further down each time. A
    // null entry counts as a weapon.
    armCount = wpnCount = 0;
    for (const auto& item : lineup) {
        if (item && item->eqpType == EqpType::Arm)
            ++armCount;
        else
            ++wpnCount;
    }
    if (creator) {
        // The lineup is moved into the list and must not be read after this, which is why the
        // counting comes first.
        creator->SetModelList(std::move(lineup));
        // Drops the selection of an earlier opening, so the panel starts with the greeting and no
        // buy button.
        creator->crntModel.reset();
        // The arms' heading after the weapon rows, only when there are arms.
        creator->headingBefore = armCount > 0 ? wpnCount : -1;
        creator->ScrollToTop();
    }
    if (vm) vm->HideBadge(BadgeType::Shop);
    UpdateDesTMP();
    if (creator) creator->UpdateBtns();
}

void ShopPnl::OnHide() {
    if (_armLabel) _armLabel->SetActive(false);
    if (creator) creator->headingBefore = -1;
}

// Picks one of three states: a weapon on its own card, an arm on the arm card, or no selection,
// where the arm card carries the shopkeeper's line. Each branch sets both cards and the buy
// button, so nothing lingers from the previous state.
void ShopPnl::UpdateDesTMP() {
    const std::shared_ptr<EqpAttr> sel = creator ? creator->crntModel : nullptr;
    if (sel && sel->eqpType != EqpType::Arm) {
        if (sel->isSet && wpnEditBtn) wpnEditBtn->SetBtn(sel);
        SetShown(wpnEditBtn, true);
        SetShown(armEditBtn, false);
        SetShown(doBuyBtn, true);
        return;
    }
    if (sel) {
        // A shop arm shows only the shopkeeper's word on it, on the card left empty.
        if (armEditBtn) armEditBtn->OverrideDes(ArmDes());
        SetShown(armEditBtn, true);
        SetShown(wpnEditBtn, false);
        SetShown(doBuyBtn, true);
        return;
    }
    if (armEditBtn) {
        // The card is emptied before the line is written, so details of an earlier item do not
        // stay beside it.
        armEditBtn->InitBtn();
        armEditBtn->OverrideDes(NoSelectionDes(isPurchased));
    }
    SetShown(armEditBtn, true);
    SetShown(wpnEditBtn, false);
    SetShown(doBuyBtn, false);
}

bool ShopPnl::DoBuy() {
    const std::shared_ptr<EqpAttr> item = creator ? creator->crntModel : nullptr;
    // Nothing to sell: no selection, or an offer already bought.
    if (!item || !item->hasStock) return false;
    const ActionOutcome o = actions::Buy(item);
    if (!o.done()) {
        ShowRefusal(o);
        return false;
    }
    // Set before UpdateDesTMP, which then picks the thanks instead of the greeting.
    isPurchased = true;
    if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowMsg(texts::Fill(Lang("UI_Purchased_a"), {item->eqpName}));
    // Clearing the selection makes UpdateDesTMP hide the buy button, so another purchase needs a
    // new tap on a row. A refusal returns earlier and keeps the selection.
    creator->crntModel.reset();
    UpdateDesTMP();
    creator->UpdateBtns();
    return true;
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::HAlign;
using palette::kGold;

constexpr float kSheetW = 500.0f;
// The sheet width less a margin of 20 on both sides: 500 - 40 = 460.
constexpr float kListW = 460.0f;

Node* ArmHeading(Node* content) {
    Node* n = TopLeft(content, "_armLabel", 0.0f, 0.0f, kListW, 44.0f);
    TapThroughPlate(TopLeft(n, "Rule", 0.0f, 21.0f, kListW, 2.0f), kGold.WithAlpha(0.5f), 0.0f);
    Node* plate = TopLeft(n, "Plate", 150.0f, 4.0f, 160.0f, 36.0f);
    TapThroughPlate(plate, palette::kPlateLight, 18.0f);
    ui::Text* t = LineText(Stretch(plate, "Label"), 20.0f, HAlign::Center, kGold, true);
    t->settings.autoSize = true;
    t->settings.minSize = 12.0f;
    t->settings.maxSize = 20.0f;
    ShowUiLabel(t, UiLabel::ShopArms);
    // Hidden until the list places it; a lineup without arms needs no heading.
    n->SetActive(false);
    return n;
}

}  // namespace

ShopPnl* BuildShopPnl(Node& canvas) {
    Node* sheet = nullptr;
    auto* p = BuildMenuFrame<ShopPnl>(canvas, "ShopPnl", UiLabel::Shop, {kSheetW, 830.0f}, sheet);
    // Both cards in one place: one of them shows at a time.
    p->armEditBtn = BuildArmEditBtn(sheet, "armEditBtn", 20.0f, 86.0f, kListW, 170.0f, false);
    p->wpnEditBtn = BuildArmEditBtn(sheet, "wpnEditBtn", 20.0f, 86.0f, kListW, 170.0f, false);
    p->wpnEditBtn->node()->SetActive(false);
    // Five weapons, the heading and the first arm in view; further arms scroll.
    p->creator = BuildInvBtnList(sheet, "List", 20.0f, 270.0f, kListW, 464.0f);
    // The heading is a child of the list's content, so it scrolls with the rows. OnStart passes
    // this pointer to the list and needs it set by then.
    p->_armLabel = ArmHeading(p->creator->content);
    p->doBuyBtn = MenuGoldButton(sheet, "doBuyBtn", 110.0f, 748.0f, 280.0f, 64.0f, UiLabel::Buy);
    // Matches the state without a selection, in which there is nothing to buy.
    p->doBuyBtn->node()->SetActive(false);
    return p;
}

}  // namespace ad
