/*
 * Turns game events into short queues of help pages and holds the battle while some of them are
 * read. Start subscribes the triggers to the managers' events; a trigger compares a stage id or a
 * running count with fixed values and passes its pages to Queue, which sends them to the scene's
 * view. Chains that need a follow-up, such as restarting the battle or revealing a map button,
 * give it to AtChainEnd. That function looks at whether the dialog is on screen at that moment, so
 * the pages have to be queued first.
 */
#include "ui/shell/TutorialMgr.h"

#include <functional>

#include "engine/core/Log.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/RunPorts.h"
#include "managers/ViewPorts.h"
#include "ui/shell/DialogPnl.h"
#include "ui/map/MapPnl.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

// A manager of the current scene, or null without a line in the log: screens built on
// their own (tests, demos) lack most of them.
template <class T>
T* Present() {
    // The scene is searched first, so Inst() is reached only when a T has been found in it.
    Scene* s = Scene::Current();
    return s && s->FindObjectOfType<T>() ? T::Inst() : nullptr;
}

DialogPnl* Dialogs() {
    ViewMgr* vm = Present<ViewMgr>();
    return vm ? vm->dialogPnl : nullptr;
}

// Runs end once the last page now queued (and any queued before it closes) is read; with no
// dialog to wait for, at once, so nothing waits for a page that never shows.
void AtChainEnd(std::function<void()> end) {
    // IsActive is read at the moment of the call. Called before Queue, this would find the dialog
    // still hidden and run end at once, with the pages opening over a battle that is already
    // running again.
    if (DialogPnl* d = Dialogs(); d && d->IsActive()) {
        d->OnDialogEnd = std::move(end);
        return;
    }
    log::Warn("[TutorialMgr] no dialog on screen: the chain's end runs at once");
    end();
}

}  // namespace

void TutorialMgr::Start() {
    // Each manager is optional, and one that is absent now leaves its triggers unconnected, since
    // the lookup happens only in this step. Tying the subscriptions to lifetime() keeps the
    // lambdas from outliving the object they capture.
    if (DngnMgr* dm = Present<DngnMgr>()) {
        dm->OnBattleStart.Subscribe([this](const std::string& id) { TutorialOnBattleStart(id); })
            .AddTo(lifetime());
        dm->OnResultHideFirstClear.Subscribe([this](const std::string& id) { TutorialOnResultHide(id); })
            .AddTo(lifetime());
    }
    if (PlayerMgr* pm = Present<PlayerMgr>()) {
        pm->OnGetArmSlot.Subscribe([this](int count) { TutorialOnGetArmSlot(count); }).AddTo(lifetime());
        pm->OnGetShardSlot.Subscribe([this](int count) { TutorialOnGetShardSlot(count); }).AddTo(lifetime());
    }
    if (InvMgr* inv = Present<InvMgr>())
        inv->OnBreak.Subscribe([this](int count) { TutorialOnBreak(count); }).AddTo(lifetime());
    if (BattleMgr* bm = Present<BattleMgr>())
        bm->OnMutation.Subscribe([this](int count) { TutorialOnMutation(count); }).AddTo(lifetime());
}

void TutorialMgr::Queue(const std::vector<Page>& pages) {
    // The scene's view: the shell's view manager, or a stand-in of a test.
    IViewMgr& view = View();
    for (const Page& p : pages) view.ShowDialogByLangID(p.first, p.second);
}

bool TutorialMgr::TutorialOnBattleStart(const std::string& dngnID) {
    MapMgr* map = Present<MapMgr>();
    // A cleared stage, or no current stage at all, returns before the clock is touched, so the
    // caller can go on with the battle.
    if (!map || !map->crntInfo || map->crntInfo->isCleared()) return false;
    BattleMgr* bm = Present<BattleMgr>();
    if (dngnID == "d1_0") {
        Queue({{"UI_AboutBattleTitle", "UI_AboutBattle1"}});
    } else if (dngnID == "d1_1") {
        Queue({{"UI_AboutSkillTitle", "UI_AboutSkill1"}});
        if (bm) {
            Btler* b = bm->btlers[1].get();
            // The gauge is raised only for a battler that exists and is set in slot 1; the page is
            // queued either way.
            if (b && b->isSet) {
                b->sklGauge = 90.0f;
                // The clock is about to stop, so show the gauge now rather than at the restart.
                RunBattlePnl().UpdateBtlerViews();
            }
        }
    } else if (dngnID == "d1_2") {
        Queue({{"UI_AboutWeaknessTitle", "UI_AboutWeakness1"}});
    } else {
        // Other stages leave here, ahead of the stop below, so their battles are not held up.
        return false;
    }
    if (bm) {
        // The stop has to come before AtChainEnd: with no dialog on screen the end action runs
        // inside that call, and a stop placed after it would leave the battle halted with nothing
        // left to restart it.
        bm->StopBattle();
        AtChainEnd([] {
            // The manager is looked up again when the page closes instead of capturing bm, because
            // the scene may have changed while the player was reading.
            if (BattleMgr* b = Present<BattleMgr>()) b->StartBattle();
        });
    }
    return true;
}

bool TutorialMgr::TutorialOnResultHide(const std::string& dngnID) {
    if (dngnID == "d1_0") {
        Queue({{"UI_AboutThisGameTitle", "UI_AboutThisGame1"}});
    } else if (dngnID == "d1_1") {
        Queue({{"UI_AboutThisGameTitle", "UI_AboutThisGame2"}});
    } else if (dngnID == "d1_5") {
        // The button is hidden before the page is queued, so the end action has something to
        // reveal. Without a dialog both steps run back to back and the button still ends up
        // visible.
        if (MapPnl* m = RevealMap()) m->DoInvisible(kRevealArea, kRevealBtn);
        Queue({{"UI_AboutThisGameTitle", "UI_AboutThisGame3"}});
        AtChainEnd([this] {
            if (MapPnl* m = RevealMap()) {
                m->DoVisible(kRevealArea, kRevealBtn);
                m->DoFlash(kRevealArea, kRevealBtn);
            }
        });
    } else {
        return false;
    }
    return true;
}

void TutorialMgr::TutorialOnGetArmSlot(int count) {
    // The test is for equality: going from 2 to 3 shows the page, while 4 or a jump from 2 to 4
    // shows nothing.
    if (count == 3) Queue({{"UI_AboutArmSlotTitle", "UI_AboutArmSlot1"}});
}

void TutorialMgr::TutorialOnGetShardSlot(int count) {
    if (count == 2) Queue({{"UI_AboutShardSlotTitle", "UI_AboutShardSlot1"}});
}

void TutorialMgr::TutorialOnBreak(int count) {
    if (count == 1) ShowTutorialByID(TutorialType::Shard);
}

void TutorialMgr::TutorialOnMutation(int count) {
    // The count is a running total, so only the very first mutation gets past this line.
    if (count != 1) return;
    BattleMgr* bm = Present<BattleMgr>();
    if (bm) bm->StopBattle();
    ShowTutorialByID(TutorialType::Mutation);
    if (bm) {
        AtChainEnd([] {
            // This chain interrupts a battle that is already under way, so it resumes it, where
            // the chain at a battle's start calls StartBattle.
            if (BattleMgr* b = Present<BattleMgr>()) b->ResumeBattle();
        });
    }
}

std::vector<TutorialMgr::Page> TutorialMgr::ChainOf(int type) {
    switch (type) {
        case static_cast<int>(TutorialType::Buff):
            return {{"UI_AboutConditionTitle", "UI_AboutCondition1"},
                    {"UI_AboutConditionTitle", "UI_AboutCondition2"},
                    {"UI_AboutConditionTitle", "UI_AboutCondition3"},
                    {"UI_AboutDebuffTitle", "UI_AboutDebuff1"},
                    {"UI_AboutBuffTitle", "UI_AboutBuff1"}};
        case static_cast<int>(TutorialType::Shard):
            return {{"UI_AboutShardTitle", "UI_AboutShardTitle1"},
                    {"UI_AboutShardTitle", "UI_AboutShardTitle2"},
                    {"UI_AboutShardTitle", "UI_AboutShardTitle3"}};
        case static_cast<int>(TutorialType::Mutation):
            return {{"UI_AboutMutationTitle", "UI_AboutMutation1"},
                    {"UI_AboutMutationTitle", "UI_AboutMutation2"},
                    {"UI_AboutMutationTitle", "UI_AboutMutation3"},
                    {"UI_AboutMutationTitle", "UI_AboutMutation4"}};
        default:
            // An empty chain makes Queue loop zero times, so an unknown type opens no dialog.
            return {};
    }
}

void TutorialMgr::ShowTutorialByID(int type) {
    Queue(ChainOf(type));
}

void TutorialMgr::HelpBestEquipment() {
    Queue({{"UI_AboutBestEquipTitle", "UI_AboutBestEquip1"}});
}

void TutorialMgr::HelpGlobalMod() {
    Queue(
        {{"UI_AboutGlobalModTitle", "UI_AboutGlobalMod1"}, {"UI_AboutGlobalModTitle", "UI_AboutGlobalMod2"}});
}

void TutorialMgr::HelpDPS() {
    Queue({{"UI_AboutDPSTitle", "UI_AboutDPS1"}, {"UI_AboutDPSTitle", "UI_AboutDPS2"}});
}

MapPnl* TutorialMgr::RevealMap() const {
    // A panel set in the scene takes precedence. Otherwise the cast gives null when the map
    // manager's view is some other class, and callers skip the reveal.
    if (mapPnl) return mapPnl;
    MapMgr* map = Present<MapMgr>();
    return map ? dynamic_cast<MapPnl*>(map->mapPnl) : nullptr;
}

}  // namespace ad
