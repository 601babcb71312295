// The tutorials in the main scene: which game moments queue which pages, the battle that
// waits for its chain and goes on once after the last page, the help operations and the
// tutorial list behind the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../managers/RunTestSupport.h"
#include "ShellTestSupport.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/GameMgr.h"
#include "managers/InvMgr.h"
#include "managers/MainScene.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/RunPorts.h"
#include "ui/map/AreaPnl.h"
#include "ui/shell/DialogPnl.h"
#include "ui/map/MapBtn.h"
#include "ui/map/MapPnl.h"
#include "ui/battle/ResultPnl.h"
#include "ui/talk/TalkPnl.h"
#include "ui/shell/TutorialMgr.h"
#include "ui/shell/TutorialPnl.h"

namespace {

using namespace ad;

using Keys = std::vector<std::pair<std::string, std::string>>;

const Keys kNone = {};
const Keys kBattle = {{"UI_AboutBattleTitle", "UI_AboutBattle1"}};
const Keys kSkill = {{"UI_AboutSkillTitle", "UI_AboutSkill1"}};
const Keys kWeakness = {{"UI_AboutWeaknessTitle", "UI_AboutWeakness1"}};
const Keys kThisGame1 = {{"UI_AboutThisGameTitle", "UI_AboutThisGame1"}};
const Keys kThisGame2 = {{"UI_AboutThisGameTitle", "UI_AboutThisGame2"}};
const Keys kThisGame3 = {{"UI_AboutThisGameTitle", "UI_AboutThisGame3"}};
const Keys kArmSlot = {{"UI_AboutArmSlotTitle", "UI_AboutArmSlot1"}};
const Keys kShardSlot = {{"UI_AboutShardSlotTitle", "UI_AboutShardSlot1"}};
const Keys kBuff = {{"UI_AboutConditionTitle", "UI_AboutCondition1"},
                    {"UI_AboutConditionTitle", "UI_AboutCondition2"},
                    {"UI_AboutConditionTitle", "UI_AboutCondition3"},
                    {"UI_AboutDebuffTitle", "UI_AboutDebuff1"},
                    {"UI_AboutBuffTitle", "UI_AboutBuff1"}};
const Keys kShard = {{"UI_AboutShardTitle", "UI_AboutShardTitle1"},
                     {"UI_AboutShardTitle", "UI_AboutShardTitle2"},
                     {"UI_AboutShardTitle", "UI_AboutShardTitle3"}};
const Keys kMutation = {{"UI_AboutMutationTitle", "UI_AboutMutation1"},
                        {"UI_AboutMutationTitle", "UI_AboutMutation2"},
                        {"UI_AboutMutationTitle", "UI_AboutMutation3"},
                        {"UI_AboutMutationTitle", "UI_AboutMutation4"}};

// The whole main scene (managers, services, shell) on a new game, with a forced party.
class TutorialTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        mapStandIn = false;
        GameMgr::StartOptions seeded;
        seeded.seed = 7;
        GameMgr::SetStartOptions(seeded);
        Boot([this](Scene& s) {
            Node* mgrs = CreateGameManagers(s);
            mgrs->CreateChild("TimeMgr")->AddComponent<test::FakeTimeMgr>();
            loadout = mgrs->CreateChild("Loadout")->AddComponent<test::TestLoadout>();
        });
        RunPortOverrides().loadout = loadout;
        tut = TutorialMgr::Inst();
        dm = DngnMgr::Inst();
        bm = BattleMgr::Inst();
        map = MapMgr::Inst();
        dialog = vm->dialogPnl;
        ASSERT_NE(tut, nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(map, nullptr);
        // The opening story is not what these tests read.
        vm->talkPnl->HideImmediate();
        Random::Global().Seed(11);
    }
    void TearDown() override {
        RunPortOverrides() = RunPortSet{};
        GameMgr::SetStartOptions({});
        ShellTest::TearDown();
    }

    // The pages on screen and waiting, as their texts.
    std::vector<std::string> Pages() const {
        std::vector<std::string> out;
        if (dialog->crntDialog) out.push_back(dialog->crntDialog->title + "|" + dialog->crntDialog->msg);
        for (const Dialog& d : dialog->dialogQueue) out.push_back(d.title + "|" + d.msg);
        return out;
    }
    static std::vector<std::string> Texts(const Keys& keys) {
        std::vector<std::string> out;
        for (const auto& [t, m] : keys) {
            const std::string title = LangMgr::Inst()->GetLang(t, false);
            const std::string msg = LangMgr::Inst()->GetLang(m, false);
            EXPECT_NE(title, t) << "no text for " << t;
            EXPECT_NE(msg, m) << "no text for " << m;
            out.push_back(title + "|" + msg);
        }
        return out;
    }
    // Reads every page as a player would (each takes taps 0.4 s after it shows); the panel
    // has faded out and run its end action when this returns.
    int ReadAll() {
        int pages = 0;
        while (dialog->IsActive() && pages < 20) {
            RunFor(0.45);
            if (dialog->closeBtn.at(0)->Click()) ++pages;
        }
        RunFor(0.25);
        return pages;
    }
    void Select(const char* mapID) { map->crntInfo = map->GetMapInfo(mapID); }
    // A run of dngnID entered from node mapID, up to its first fight.
    void Enter(const char* mapID, const char* dngnID) {
        Select(mapID);
        dm->StartDngnByID(dngnID);
        for (int i = 0; i < 200 && !bm->FightIsOn(); ++i) scene->RunFrame(10'000);
        ASSERT_TRUE(bm->FightIsOn());
    }
    bool TutorialHolds() const { return bm->IsPaused(BattlePause::Tutorial) && !bm->inBattle; }
    void StrongParty() {
        loadout->player.SetPlayer(80);
        loadout->SetPair(0, "Arm0", 80, "Sword0", 80);
        loadout->SetPair(1, "Arm1", 80, "Knife0", 80);
    }
    // Kills every enemy of the run as landed hits would, up to its result screen.
    void WinRun() {
        ResultPnl* result = Find("Main/Canvas/ResultPnl")->GetComponent<ResultPnl>();
        for (int i = 0; i < 4000 && !result->IsActive(); ++i) {
            if (bm->FightIsOn() && bm->_enemy && bm->_enemy->IsAlive()) {
                bm->_enemy->TakeDmg(bm->_enemy->MHP());
                bm->DoJudge();
            }
            scene->RunFrame(10'000);
        }
        ASSERT_TRUE(result->IsActive());
    }
    void LoseRun() {
        loadout->player.TakeDmg(loadout->player.MHP());
        bm->DoJudge();
        RunFor(3.0);
        ASSERT_TRUE(Find("Main/Canvas/ResultPnl")->GetComponent<ResultPnl>()->IsActive());
    }
    // The result screen's two taps (the count-up, then back to town) and the fade.
    void CloseResult() {
        ResultPnl* result = Find("Main/Canvas/ResultPnl")->GetComponent<ResultPnl>();
        result->_pnlBtn->Click();
        RunFor(0.1);
        result->_pnlBtn->Click();
        RunFor(2.2);
    }

    TutorialMgr* tut = nullptr;
    DngnMgr* dm = nullptr;
    BattleMgr* bm = nullptr;
    MapMgr* map = nullptr;
    DialogPnl* dialog = nullptr;
    test::TestLoadout* loadout = nullptr;
};

TEST_F(TutorialTest, FirstStepsOfTheFirstThreeStagesStopTheBattleForTheirChain) {
    struct Case {
        const char* mapID;
        const char* dngnID;
        bool nodeCleared;
        const Keys& pages;
    };
    const Case cases[] = {
        {"m1_0", "d1_0", false, kBattle}, {"m1_1", "d1_1", false, kSkill}, {"m1_2", "d1_2", false, kWeakness},
        {"m1_3", "d1_3", false, kNone},   {"m1_0", "d1_0", true, kNone},   {"m1_2", "d1_2", true, kNone},
        {nullptr, "d1_0", false, kNone},  // not entered from a map node
    };
    StrongParty();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dngnID) + (c.nodeCleared ? " cleared" : "") + (c.mapID ? "" : " no node"));
        if (c.mapID) {
            MapInfo* info = map->GetMapInfo(c.mapID);
            ASSERT_NE(info, nullptr);
            if (c.nodeCleared) info->DoClear();
        }
        Enter(c.mapID ? c.mapID : "no such node", c.dngnID);
        EXPECT_EQ(Pages(), Texts(c.pages));
        const bool chain = !c.pages.empty();
        EXPECT_EQ(TutorialHolds(), chain);
        if (chain) {
            EXPECT_EQ(ReadAll(), 1);
            EXPECT_FALSE(bm->IsPaused(BattlePause::Tutorial));
            EXPECT_TRUE(bm->inBattle);
        }
        // The return value says the same, without running anything twice.
        if (chain) bm->StartBattle();
        EXPECT_EQ(tut->TutorialOnBattleStart(c.dngnID), chain);
        ReadAll();
        dm->FleeDngn();
        RunFor(3.0);
        CloseResult();
        if (c.mapID && c.nodeCleared) map->GetMapInfo(c.mapID)->status = MapStatus::Open;
    }
}

TEST_F(TutorialTest, SecondStageSetsTheSecondBattlersSkillGaugeOnlyWhenThereIsOne) {
    struct Case {
        std::vector<int> positions;
    };
    for (const Case& c : {Case{{0, 1}}, Case{{0, 2}}, Case{{1}}}) {
        loadout->pairs.clear();
        loadout->player.SetPlayer(80);
        std::string label;
        for (int p : c.positions) {
            loadout->SetPair(p, "Arm" + std::to_string(p), 80, "Sword0", 80);
            label += std::to_string(p);
        }
        SCOPED_TRACE("positions " + label);
        Enter("m1_1", "d1_1");
        EXPECT_EQ(Pages(), Texts(kSkill));
        EXPECT_TRUE(TutorialHolds());
        for (int i = 0; i < BattleMgr::BTLER_COUNT; ++i) {
            Btler* b = bm->btlers[static_cast<std::size_t>(i)].get();
            const bool set = b && b->isSet;
            EXPECT_EQ(set, std::count(c.positions.begin(), c.positions.end(), i) == 1) << i;
            if (set) {
                EXPECT_FLOAT_EQ(b->sklGauge, i == 1 ? 90.0f : 0.0f) << i;
            }
        }
        // The stopped clock keeps the gauge where the tutorial put it.
        RunFor(1.0);
        if (Btler* b = bm->btlers[1].get()) {
            EXPECT_FLOAT_EQ(b->sklGauge, 90.0f);
        }
        ReadAll();
        dm->FleeDngn();
        RunFor(3.0);
        CloseResult();
    }
}

TEST_F(TutorialTest, LosingTheFirstStageShowsItsChainEachTimeUntilItsFirstClear) {
    loadout->player.SetPlayer(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE("loss " + std::to_string(attempt + 1));
        Enter("m1_0", "d1_0");
        EXPECT_EQ(Pages(), Texts(kBattle));
        EXPECT_TRUE(TutorialHolds());
        ReadAll();
        LoseRun();
        CloseResult();
        EXPECT_FALSE(dialog->IsActive());  // a loss is no first clear
    }
    StrongParty();
    Enter("m1_0", "d1_0");
    EXPECT_EQ(Pages(), Texts(kBattle));
    ReadAll();
    WinRun();
    EXPECT_TRUE(map->CheckMapIsCleared("m1_0"));
    EXPECT_FALSE(dialog->IsActive());  // the first-clear chain waits for the town
    CloseResult();
    EXPECT_EQ(Pages(), Texts(kThisGame1));
    ReadAll();
    // Cleared: the battle chain never comes again, nor the first-clear one.
    Enter("m1_0", "d1_0");
    EXPECT_TRUE(Pages().empty());
    EXPECT_TRUE(bm->inBattle);
    WinRun();
    CloseResult();
    EXPECT_TRUE(Pages().empty());
}

TEST_F(TutorialTest, FirstClearsOfThreeStagesHaveAChain) {
    struct Case {
        const char* dngnID;
        const Keys& pages;
    };
    const Case cases[] = {{"d1_0", kThisGame1}, {"d1_1", kThisGame2}, {"d1_5", kThisGame3},
                          {"d1_2", kNone},      {"d1_3", kNone},      {"d2_0", kNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dngnID);
        dm->OnResultHideFirstClear.OnNext(c.dngnID);
        EXPECT_EQ(Pages(), Texts(c.pages));
        ReadAll();
        EXPECT_EQ(tut->TutorialOnResultHide(c.dngnID), !c.pages.empty());
        ReadAll();
    }
    // A repeat clear publishes only OnResultHide: nothing.
    dm->OnResultHide.OnNext("d1_0");
    EXPECT_TRUE(Pages().empty());
}

TEST_F(TutorialTest, TheAreaRevealHidesItsButtonDuringThePageAndFlashesItAfter) {
    MapPnl* mapPnl = Find("Main/Canvas/MapPnl")->GetComponent<MapPnl>();
    AreaPnl* page0 = mapPnl->Page(0);
    ASSERT_NE(page0, nullptr);
    ASSERT_GT(page0->mapBtns.size(), 2u);
    MapBtn* b = page0->mapBtns[2];
    ASSERT_EQ(b->node()->name(), "m0_2");  // the area the last stage of area 1 opens
    dm->OnResultHideFirstClear.OnNext("d1_5");
    EXPECT_EQ(b->_cg->alpha, 0.0f);
    EXPECT_FALSE(b->_flash->node()->activeSelf());
    RunFor(0.45);
    ASSERT_TRUE(dialog->closeBtn.at(0)->Click());
    RunFor(0.1);
    EXPECT_EQ(b->_cg->alpha, 0.0f);  // until the page has faded out
    RunFor(0.15);
    EXPECT_EQ(b->_cg->alpha, 1.0f);
    EXPECT_TRUE(b->_flash->node()->activeSelf());
}

TEST_F(TutorialTest, PublishedTotalsShowTheirChainOnlyAtTheListedValue) {
    struct Case {
        const char* event;
        int count;
        const Keys& pages;
    };
    const Case cases[] = {
        {"arm", 2, kNone},        {"arm", 3, kArmSlot},   {"arm", 4, kNone},      {"shard", 1, kNone},
        {"shard", 2, kShardSlot}, {"shard", 3, kNone},    {"break", 1, kShard},   {"break", 2, kNone},
        {"break", 0, kNone},      {"mutation", 2, kNone}, {"mutation", 0, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.count));
        const std::string e = c.event;
        if (e == "arm") PlayerMgr::Inst()->OnGetArmSlot.OnNext(c.count);
        if (e == "shard") PlayerMgr::Inst()->OnGetShardSlot.OnNext(c.count);
        if (e == "break") InvMgr::Inst()->OnBreak.OnNext(c.count);
        if (e == "mutation") bm->OnMutation.OnNext(c.count);
        EXPECT_EQ(Pages(), Texts(c.pages));
        EXPECT_FALSE(bm->IsPaused(BattlePause::Tutorial));
        ReadAll();
    }
}

TEST_F(TutorialTest, FirstMutationStopsTheFightForFourPagesAndResumesIt) {
    StrongParty();
    Enter("m1_3", "d1_3");  // a stage without a battle chain
    ASSERT_TRUE(bm->inBattle);
    ASSERT_EQ(bm->phantomCount + bm->shadowCount, 0);
    const auto serial = bm->battleSerial();
    const EnemyAttr* enemy = bm->_enemy.get();
    bm->ChangeCrntEnemyPresenceTo(PresenceType::Phantom);
    RunFor(4.1);  // the mutation's two waits at speed 1
    ASSERT_EQ(bm->phantomCount, 1);
    EXPECT_EQ(Pages(), Texts(kMutation));
    EXPECT_TRUE(TutorialHolds());
    const int hp = bm->_enemy->CHP();
    const float timer = bm->_enemy->presenceTimer;
    RunFor(1.0);
    EXPECT_EQ(bm->_enemy->CHP(), hp);  // nothing moves while the pages are read
    EXPECT_EQ(bm->_enemy->presenceTimer, timer);
    EXPECT_EQ(ReadAll(), 4);
    // The same fight goes on: same enemy, same mutation, no new fight.
    EXPECT_TRUE(bm->inBattle);
    EXPECT_EQ(bm->battleSerial(), serial);
    EXPECT_EQ(bm->_enemy.get(), enemy);
    EXPECT_EQ(bm->_enemy->presenceType, PresenceType::Phantom);

    // The second mutation (total 2) shows nothing and does not stop the fight.
    dm->FleeDngn();
    RunFor(3.0);
    CloseResult();
    Enter("m1_3", "d1_3");
    bm->ChangeCrntEnemyPresenceTo(PresenceType::Shadow);
    RunFor(4.1);
    ASSERT_EQ(bm->phantomCount + bm->shadowCount, 2);
    EXPECT_TRUE(Pages().empty());
    EXPECT_TRUE(bm->inBattle);
}

TEST_F(TutorialTest, TheRestartRunsOnceAfterTheLastPageOfEveryChainQueuedMeanwhile) {
    StrongParty();
    Enter("m1_0", "d1_0");
    ASSERT_TRUE(TutorialHolds());
    // While the battle page is open: the third arm position and the first break.
    PlayerMgr::Inst()->OnGetArmSlot.OnNext(3);
    InvMgr::Inst()->OnBreak.OnNext(1);
    std::vector<std::string> all = Texts(kBattle);
    for (const Keys* k : {&kArmSlot, &kShard})
        for (const std::string& p : Texts(*k)) all.push_back(p);
    EXPECT_EQ(Pages(), all);
    for (int page = 0; page < 5; ++page) {
        RunFor(0.45);
        ASSERT_TRUE(dialog->closeBtn.at(0)->Click());
        EXPECT_TRUE(TutorialHolds()) << "after page " << page + 1;
    }
    RunFor(0.15);
    EXPECT_TRUE(TutorialHolds());  // the last page is still fading out
    RunFor(0.1);
    EXPECT_TRUE(bm->inBattle);
    // Once: a later chain closes without touching the battle.
    bm->StopBattle();
    tut->HelpDPS();
    EXPECT_EQ(ReadAll(), 2);
    EXPECT_TRUE(TutorialHolds());
}

TEST_F(TutorialTest, HelpButtonsQueueTheirPagesAndLeaveTheBattleAlone) {
    struct Case {
        std::function<void(TutorialMgr&)> help;
        Keys pages;
    };
    const Case cases[] = {
        {[](TutorialMgr& t) { t.HelpBestEquipment(); }, {{"UI_AboutBestEquipTitle", "UI_AboutBestEquip1"}}},
        {[](TutorialMgr& t) { t.HelpGlobalMod(); },
         {{"UI_AboutGlobalModTitle", "UI_AboutGlobalMod1"},
          {"UI_AboutGlobalModTitle", "UI_AboutGlobalMod2"}}},
        {[](TutorialMgr& t) { t.HelpDPS(); },
         {{"UI_AboutDPSTitle", "UI_AboutDPS1"}, {"UI_AboutDPSTitle", "UI_AboutDPS2"}}},
    };
    for (const Case& c : cases) {
        c.help(*tut);
        EXPECT_EQ(Pages(), Texts(c.pages));
        EXPECT_FALSE(bm->IsPaused(BattlePause::Tutorial));
        EXPECT_EQ(ReadAll(), static_cast<int>(c.pages.size()));
    }
}

TEST_F(TutorialTest, TheListOpensFromTheSettingsAndEachButtonQueuesItsTutorial) {
    vm->cogBtn->Click();
    RunFor(0.3);
    ASSERT_TRUE(vm->settingsPnl->showTutorialBtn->Click());
    RunFor(0.3);
    ASSERT_TRUE(tut->tutorialPnl->IsActive());
    ASSERT_EQ(tut->tutorialPnl->tutorialBtns.size(), 3u);
    struct Case {
        int index;
        const char* key;
        const Keys& pages;
    };
    const Case cases[] = {
        {0, "Tuto_Buff", kBuff}, {1, "Tuto_Shard", kShard}, {2, "Tuto_Mutation", kMutation}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TutorialBtn* b = tut->tutorialPnl->tutorialBtns[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(b->titleTMP->text(), LangMgr::Inst()->GetLang(c.key, false));
        EXPECT_EQ(TextAt("Main/Canvas/TutorialPnl/Bg/TutorialBtn" + std::to_string(c.index) + "/titleTMP"),
                  b->titleTMP->text());
        ASSERT_TRUE(b->btn()->Click());
        EXPECT_EQ(Pages(), Texts(c.pages));
        EXPECT_EQ(ReadAll(), static_cast<int>(c.pages.size()));
        EXPECT_TRUE(tut->tutorialPnl->IsActive());  // back on the list
    }
    // Values past the list show nothing; a fourth button would look up its index.
    tut->ShowTutorialByID(3);
    tut->ShowTutorialByID(-1);
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TutorialPnl::TitleKey(3), "Tuto_3");
    ASSERT_TRUE(tut->tutorialPnl->closeBtn.at(0)->Click());
    RunFor(0.3);
    EXPECT_FALSE(Active("Main/Canvas/TutorialPnl"));
}

}  // namespace

namespace {

using namespace ad;

// A scene of the managers with a recording view and no dialog: the pages are asked for, and
// with no page that can hold it the battle goes on at once instead of waiting for ever.
class TutorialWithoutDialogTest : public test::RunTest {};

TEST_F(TutorialWithoutDialogTest, TheBattleGoesOnWhenNoPageCanShow) {
    scene->CreateNode("TutorialMgr")->AddComponent<TutorialMgr>();
    scene->RunFrame();
    StrongParty();
    MapMgr* map = MapMgr::Inst();
    map->crntInfo = map->GetMapInfo("m1_0");
    log::LogCapture logs;
    dm->StartDngnByID("d1_0");
    ASSERT_TRUE(RunToFight());
    ASSERT_FALSE(view->calls.empty());
    EXPECT_EQ(view->calls.back(), "ShowDialogByLangID UI_AboutBattleTitle UI_AboutBattle1");
    EXPECT_TRUE(bm->inBattle);
    EXPECT_TRUE(logs.ContainsPart("no dialog on screen"));

    const std::size_t before = view->calls.size();
    bm->OnMutation.OnNext(1);
    EXPECT_EQ(view->calls.size(), before + 4);
    EXPECT_TRUE(bm->inBattle);
}

}  // namespace
