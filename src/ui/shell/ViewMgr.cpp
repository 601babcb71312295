/*
 * Joins the town's widgets to the rest of the game: messages, dialogs, fades and badges on one
 * side, footer tabs and screen changes on the other. Screens are opened through optional hooks,
 * and map progress comes from mapView or, failing that, from the scene's map manager. Start
 * connects the header and supply buttons, while OnLoad connects the footer and works out which
 * tabs are open. AllFooterIsUnlocked, once set, ends the later unlock checks made on each return
 * to base.
 */
#include "ui/shell/ViewMgr.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerActions.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "ui/talk/TalkPnl.h"

namespace ad {

namespace {

// Calling an empty std::function throws, so optional hooks go through this test and an unset one
// does nothing.
void Run(const std::function<void()>& fn) {
    if (fn) fn();
}

// The map manager when the scene has one (screens also run without the game's managers).
MapMgr* FindMap() {
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<MapMgr>(true) : nullptr;
}

}  // namespace

std::string ViewMgr::Lang(std::string_view id) {
    // With no language service the id doubles as the text, so messages still appear on screens run
    // without it.
    if (LangMgr* l = LangMgr::Inst()) return l->GetLang(id, true);
    return std::string(id);
}

void ViewMgr::PlayMenuOpen() {
    if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(SfxType::MenuOpen, true);
}

// --- feedback ------------------------------------------------------------------------

void ViewMgr::ShowMsg(const std::string& msg) {
    if (msgPnl) msgPnl->SetPnl(msg, 1.0f, 0.0f);
}

void ViewMgr::ShowMsgByLangID(std::string_view langID) {
    ShowMsg(Lang(langID));
}

void ViewMgr::ShowDngnName(const std::string& msg) {
    if (dngnNameMsgPnl) dngnNameMsgPnl->SetPnl(msg, dngnNamelifeTime, 0.0f);
}

void ViewMgr::ShowDialog(const std::string& title, const std::string& msg) {
    PlayMenuOpen();
    if (dialogPnl) dialogPnl->SetDialog(Dialog(title, msg));
}

void ViewMgr::ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) {
    PlayMenuOpen();
    // Both keys are turned into text when the page is queued, not when it is read, so a page
    // already waiting keeps the language it was queued in.
    if (dialogPnl) dialogPnl->SetDialog(Dialog(Lang(titleLangID), Lang(msgLangID)));
}

void ViewMgr::DoFade(std::function<void()> callback, std::function<void()> lateCallback) {
    if (!fade) {
        // No cover to draw: the change happens at once, in order.
        log::Error("[ViewMgr] no fade");
        Run(callback);
        Run(lateCallback);
        return;
    }
    fade->FadeInOut(fadeDuration, waitTime, std::move(callback), std::move(lateCallback));
}

void ViewMgr::ShowBadge(BadgeType type) {
    // Several entries may share a type and all of them are switched; null entries are allowed.
    for (AnimatorSync* b : badges)
        if (b && b->badgeType == type) b->Show();
}

void ViewMgr::ShowNewGear(const std::shared_ptr<EqpAttr>& eqp) {
    if (hooks.showNewGear)
        hooks.showNewGear(eqp);
    else
        log::Warn("[ViewMgr] no new-gear panel");
}

void ViewMgr::SetSlotSelPnl(std::function<void(int)> onSelect) {
    if (hooks.setSlotSelPnl)
        hooks.setSlotSelPnl(std::move(onSelect));
    else
        log::Warn("[ViewMgr] no slot choice: nothing granted");
}

void ViewMgr::HideBadge(BadgeType type) {
    for (AnimatorSync* b : badges)
        if (b && b->badgeType == type) b->Hide();
}

void ViewMgr::SyncBadges(float t) {
    for (AnimatorSync* b : badges)
        if (b) b->Sync(t);
}

void ViewMgr::ShowSupplyBtn() {
    if (supplyBtn) supplyBtn->node()->SetActive(true);
}

void ViewMgr::HideSupplyBtn() {
    if (supplyBtn) supplyBtn->node()->SetActive(false);
}

void ViewMgr::ShowLoading(bool show) {
    if (loadingPnl) loadingPnl->SetActive(show);
}

// --- shell ---------------------------------------------------------------------------

void ViewMgr::Start() {
    // The lambda reads the hook at press time, so hooks may be filled in after this subscription
    // is made.
    if (supplyBtn) supplyBtn->onClick.Subscribe([this] { Run(hooks.openSupply); }).AddTo(lifetime());
    for (ui::Button* b : currencyView) {
        if (!b) continue;
        b->onClick
            .Subscribe([this] {
                Run(hooks.openStoneShop);
                PlayMenuOpen();
            })
            .AddTo(lifetime());
    }
    if (cogBtn) {
        cogBtn->onClick
            .Subscribe([this] {
                if (settingsPnl) settingsPnl->Show();
                PlayMenuOpen();
            })
            .AddTo(lifetime());
    }
    ShowBadge(BadgeType::RewardAd);
}

void ViewMgr::Update() {
    // Every badge gets the same value, which keeps their animations in step. It runs at half the
    // clock's speed: 3 seconds gives 1.5.
    SyncBadges(time().time() * 0.5f);
}

int ViewMgr::UnlockedArea() const {
    // The mapView function wins over the manager. With neither, the answer is area 1, which sends
    // OnLoad down the tab-by-tab path.
    if (mapView.unlockedArea) return mapView.unlockedArea();
    MapMgr* map = FindMap();
    return map ? map->unlockedArea : 1;
}

bool ViewMgr::MapIsCleared(const std::string& mapID) const {
    if (mapView.isCleared) return mapView.isCleared(mapID);
    MapMgr* map = FindMap();
    // With no source of map progress every stage counts as not cleared.
    return map && map->CheckMapIsCleared(mapID);
}

void ViewMgr::OnLoad() {
    for (FooterBtn* f : footerBtnList) {
        if (!f || !f->btn()) continue;
        // Subscriptions are added on each call, so OnLoad is meant to run once per shell; a second
        // run would make one press act twice.
        f->btn()->onClick.Subscribe([this, f] { OnFooterBtn(f); }).AddTo(lifetime());
    }
    // From area 2 on every tab is opened without looking at single stages, and the early return
    // also skips the opening talk.
    if (UnlockedArea() >= 2) {
        for (FooterBtn* f : footerBtnList)
            if (f) f->UnlockBtn(true);
        AllFooterIsUnlocked = true;
        return;
    }
    CheckAndUnlockFooter();
    // Until "m1_0" is cleared, each load starts talk 0, through the hook if there is one and
    // otherwise through the map manager.
    if (!MapIsCleared("m1_0")) {
        if (hooks.startTalk)
            hooks.startTalk(0);
        else if (MapMgr* map = FindMap())
            map->StartTalk(0);
    }
}

std::string_view ViewMgr::FooterUnlockNode(FooterType type) {
    switch (type) {
        case FooterType::Shop:
            return "m1_5";
        case FooterType::LvUp:
            return "m1_1";
        case FooterType::Eqp:
        case FooterType::Inv:
            return "m1_3";
        // No stage opens the remaining types, and the empty name tells CheckAndUnlockFooter to
        // leave them as they are.
        default:
            return {};
    }
}

void ViewMgr::CheckAndUnlockFooter() {
    if (AllFooterIsUnlocked) return;
    // Records how the tabs stood before this pass. If Shop is the last locked tab and "m1_5" has
    // just been cleared, this call unlocks it yet still stores false; the next call finds nothing
    // locked and stores true.
    bool allWereUnlocked = true;
    for (std::size_t i = 0; i < footerBtnList.size(); ++i) {
        FooterBtn* f = footerBtnList[i];
        if (!f) continue;
        log::Info(fmt::format("Footer:{} isUnlocked:{}", i, f->isUnlocked ? "True" : "False"));
        if (f->isUnlocked) continue;
        allWereUnlocked = false;
        const std::string_view node = FooterUnlockNode(f->footerType);
        if (!node.empty()) f->UnlockBtn(MapIsCleared(std::string(node)));
    }
    AllFooterIsUnlocked = allWereUnlocked;
}

void ViewMgr::OnFooterBtn(FooterBtn* f) {
    // A locked tab answers with a message only: no menu sound, no hook, and its badge stays.
    if (!f->isUnlocked) {
        ShowMsgByLangID("UI_FooterIsLocked");
        return;
    }
    PlayMenuOpen();
    switch (f->footerType) {
        case FooterType::Shop:
            Run(hooks.openShop);
            break;
        case FooterType::LvUp:
            Run(hooks.openLvUp);
            break;
        case FooterType::Eqp:
            Run(hooks.openEqp);
            // Opening the screen counts as having seen what the badge announced, so it goes out
            // here.
            HideBadge(BadgeType::Eqp);
            break;
        case FooterType::Inv:
            Run(hooks.openInv);
            HideBadge(BadgeType::Inv);
            break;
        case FooterType::Record:
        case FooterType::Settings:
            log::Info("未実装 : " + EnumName(f->footerType));
            break;
    }
}

void ViewMgr::ShowCredit() {
    if (creditPnl) creditPnl->Show();
}

void ViewMgr::OnReturnToBase() {
    ShowDngnName(Lang("UI_Base"));
    // Tabs earned by a clear during play open here, since OnLoad's check has already run by then.
    CheckAndUnlockFooter();
}

void ViewMgr::OnBackFromCredit() {
    if (talkPnl) talkPnl->HideImmediate();
    Run(hooks.hideMapPnl);
    actions::ClearGame();  // once: later credits find the game cleared
    // Kept as a closure because it has two routes: handed to the credit panel's hide, or run
    // directly when there is no such panel. The four pages are queued in reading order either way.
    auto endDialogs = [this] {
        ShowDialogByLangID("UI_GameCleared", "UI_ThankYouForPlaying");
        ShowDialogByLangID("UI_ClearReward", "UI_ClearReward1");
        ShowDialogByLangID("UI_ClearReward", "UI_ClearReward2");
        ShowDialogByLangID("UI_ClearReward", "UI_ClearReward3");
    };
    if (creditPnl)
        creditPnl->HideWithCallback(endDialogs);
    else
        endDialogs();
}

}  // namespace ad
