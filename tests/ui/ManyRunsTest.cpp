// Two hundred seeded runs at speed 3 over the stages of areas 1 to 3 in the whole main scene
// (managers, map, battle and result screens, fade), entered from the map as a player
// would, some fled from the battle screen. Each run must show exactly one result whose
// title says its outcome, take no step after its end, credit its money once and, closed,
// go back to the map with the result events sent once; only a first win clears the stage.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../managers/ManagersTestSupport.h"
#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DebugMgr.h"
#include "managers/DngnMgr.h"
#include "managers/MainScene.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/RunPorts.h"
#include "services/ColorMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/battle/ResultPnl.h"

namespace ad::test {
namespace {

constexpr std::int64_t kFrame = 33'333;  // the game's 30 frames a second

// The scene's result screen port, with every result it is handed noted on the way.
class CountingScreens : public IRunScreens {
  public:
    struct Call {
        BattleResultType result = BattleResultType::Win;
        int money = 0;
        bool firstClear = false;
        int step = 0;
    };
    IRunScreens* real = nullptr;
    std::vector<Call> calls;

    void ShowDngnName(const std::string& name) override { real->ShowDngnName(name); }
    void SetResult(BattleResultType result, int money, int stone,
                   const std::vector<std::shared_ptr<EqpAttr>>& loots, bool isFirstClear,
                   int bonusMoney) override {
        calls.push_back({result, money, isFirstClear, DngnMgr::Inst()->crntStep});
        real->SetResult(result, money, stone, loots, isFirstClear, bonusMoney);
    }
    bool ResultPnlIsActive() const override { return real->ResultPnlIsActive(); }
};

class ManyRunsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Item ids and the run's plans follow the seed, so every pass plays the same runs.
        GameMgr::StartOptions seeded;
        seeded.seed = 1;
        GameMgr::SetStartOptions(seeded);
        mapStandIn = false;
        Boot(AddGameManagers);
        ResultScreensPort* port = scene->FindObjectOfType<ResultScreensPort>(true);
        ASSERT_NE(port, nullptr);
        result = port->pnl;
        ASSERT_NE(result, nullptr);
        screens.real = port;
        RunPortOverrides().screens = &screens;
        dm = DngnMgr::Inst();
        bm = BattleMgr::Inst();
        map = MapMgr::Inst();
        ASSERT_TRUE(dm && bm && map);
    }
    void TearDown() override {
        RunPortOverrides().screens = nullptr;
        GameMgr::SetStartOptions({});
        ShellTest::TearDown();
    }

    void Frames(double seconds) {
        const std::int64_t end = scene->time().unscaledTimeMicros() + SecondsToMicros(seconds);
        while (scene->time().unscaledTimeMicros() < end) scene->RunFrame(kFrame);
    }
    // A tap on a button the player can see.
    bool Tap(const std::string& path) {
        Node* n = Find(path);
        if (!n || !n->activeInHierarchy()) {
            ADD_FAILURE() << "not there to tap: " << path;
            return false;
        }
        auto* b = n->GetComponent<ui::Button>();
        const bool clicked = b && b->Click();
        EXPECT_TRUE(clicked) << path;
        return clicked;
    }
    // Dialogs (the welcome, tutorials) and the story cover the screen: true while one does.
    // They are read and closed once their button takes taps (a new page locks it a moment).
    bool CloseWhatCovers() {
        for (const char* path : {"Main/Canvas/TalkPnl/nextBtn", "Main/Canvas/DialogPnl/Bg/CloseBtn"}) {
            Node* n = Find(path);
            if (!n || !n->activeInHierarchy()) continue;
            if (auto* b = n->GetComponent<ui::Button>(); b && b->IsInteractable()) b->Click();
            return true;
        }
        return false;
    }

    CountingScreens screens;
    ResultPnl* result = nullptr;
    DngnMgr* dm = nullptr;
    BattleMgr* bm = nullptr;
    MapMgr* map = nullptr;
};

const char* TitleOf(BattleResultType r) {
    switch (r) {
        case BattleResultType::Win:
            return "Stage Complete";
        case BattleResultType::Lose:
            return "Defeated";
        case BattleResultType::Flee:
            return "Retreat";
    }
    return "";
}

TEST_F(ManyRunsTest, EveryRunAtSpeedThreeShowsOneResultAndTakesNoStepAfterIt) {
    const auto wallStart = std::chrono::steady_clock::now();
    // The new game's opening story and welcome dialog.
    for (int i = 0; i < 40 && CloseWhatCovers(); ++i) Frames(2.0);
    ASSERT_FALSE(Active("Main/Canvas/TalkPnl"));
    ASSERT_FALSE(Active("Main/Canvas/DialogPnl"));
    // Every node open, from the debug menu. The first three stages' first battles wait for
    // their tutorials, which are read and closed like any dialog.
    ASSERT_TRUE(DebugMgr::Inst()->RunAction("マップ全開放"));
    // A cleared game's speed limit.
    dm->UnlockEndContents();
    ASSERT_TRUE(Tap("Main/Canvas/FooterPnl/MapBtn"));
    Frames(1.0);

    std::vector<const MapInfo*> stages;
    for (const MapInfo& m : map->mapInfos)
        if (m.mapType == MapType::Stage && m.area >= 1 && m.area <= 3) stages.push_back(&m);
    ASSERT_EQ(stages.size(), 18u);

    int battleStarts = 0, hides = 0, firstClearHides = 0;
    dm->OnBattleStart.Subscribe([&](const std::string&) { ++battleStarts; }).AddTo(dm->lifetime());
    dm->OnResultHide.Subscribe([&](const std::string&) { ++hides; }).AddTo(dm->lifetime());
    dm->OnResultHideFirstClear.Subscribe([&](const std::string&) { ++firstClearHides; })
        .AddTo(dm->lifetime());

    constexpr int kRuns = 200;
    std::map<BattleResultType, int> outcomes;
    int firstClears = 0, coveredFrames = 0, skills = 0;
    for (int run = 0; run < kRuns; ++run) {
        const MapInfo& stage = *stages[static_cast<std::size_t>(run) % stages.size()];
        SCOPED_TRACE("run " + std::to_string(run) + " " + stage.id);
        Random::Global().Seed(run + 1);
        Random rng(run + 1000);
        const int fleeStep = rng.Range(0, 4) == 0 ? rng.Range(1, 11) : 99;
        const bool wasCleared = map->CheckMapIsCleared(stage.id);
        const int moneyBefore = DataMgr::Inst()->moneyNum;
        const int startsBefore = battleStarts, hidesBefore = hides, firstHidesBefore = firstClearHides;
        screens.calls.clear();

        // From the map: the stage's page, then two taps on its node.
        ASSERT_TRUE(Active("Main/Canvas/MapPnl"));
        map->SetArea(stage.area, false);
        const std::string node =
            "Main/Canvas/MapPnl/areaContainer/Area" + std::to_string(stage.area) + "/" + stage.id;
        ASSERT_TRUE(Tap(node));
        Frames(0.3);
        ASSERT_TRUE(Tap(node));
        Frames(1.0);
        ASSERT_TRUE(Active("Main/Canvas/BattlePnl"));
        ASSERT_EQ(dm->crntDngn.dngnID, stage.val);
        if (run == 0) {
            ASSERT_TRUE(Tap("Main/Canvas/BattlePnl/Footer/speedBtn"));
            ASSERT_TRUE(Tap("Main/Canvas/BattlePnl/Footer/speedBtn"));
            EXPECT_EQ(TextAt("Main/Canvas/BattlePnl/Footer/speedBtn/speedTMP"), "×3");
        }
        ASSERT_EQ(dm->crntSpeed, 3);

        // The run, to the result's prompt; 10 minutes of game time is far past any run.
        bool fled = false;
        int stepAtEnd = -1;
        int resultShows = 0;
        bool resultUp = result->IsActive();
        auto frame = [&] {
            scene->RunFrame(kFrame);
            if (result->IsActive() && !resultUp) ++resultShows;
            resultUp = result->IsActive();
        };
        for (int f = 0; f < 18000 && result->state() != ResultState::Ready; ++f) {
            frame();
            ASSERT_LE(dm->crntStep, dm->crntDngn.size);
            if (!screens.calls.empty()) {
                if (stepAtEnd < 0) stepAtEnd = dm->crntStep;
                ASSERT_EQ(dm->crntStep, stepAtEnd) << "a step after the end";
                ASSERT_FALSE(bm->inBattle) << "a battle after the end";
            }
            if (CloseWhatCovers()) {
                ++coveredFrames;
                continue;
            }
            // The flee button is there between fights, in cut-ins and pauses too.
            if (!fled && dm->RunIsOn() && dm->crntStep >= fleeStep &&
                Active("Main/Canvas/BattlePnl/Footer/fleeBtn")) {
                ASSERT_TRUE(Tap("Main/Canvas/BattlePnl/Footer/fleeBtn"));
                fled = true;
            }
            // Now and then a battler's skill by hand, ready or not.
            if (rng.Range(0, 20) == 0) {
                const std::string view =
                    "Main/Canvas/BattlePnl/Btlers/BtlerView" + std::to_string(rng.Range(0, 8));
                if (Active(view) && Tap(view) && bm->IsPaused(BattlePause::Skill)) ++skills;
            }
        }
        ASSERT_EQ(result->state(), ResultState::Ready);
        ASSERT_EQ(screens.calls.size(), 1u);
        EXPECT_EQ(resultShows, 1);
        const CountingScreens::Call end = screens.calls[0];
        ++outcomes[end.result];
        EXPECT_EQ(end.result == BattleResultType::Flee, fled);
        EXPECT_EQ(TextAt("Main/Canvas/ResultPnl/Bg/battleResultTMP"), TitleOf(end.result));
        EXPECT_EQ(Active("Main/Canvas/ResultPnl/_defeatedUI"), end.result == BattleResultType::Lose);
        EXPECT_EQ(end.firstClear, end.result == BattleResultType::Win && !wasCleared);
        EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + end.money);
        EXPECT_EQ(battleStarts, startsBefore + 1);
        if (end.result == BattleResultType::Win) {
            EXPECT_EQ(end.step, dm->crntDngn.size);
        }

        // Back to the map; the events once each, after the fade.
        ASSERT_TRUE(Tap("Main/Canvas/ResultPnl/_pnlBtn"));
        for (int f = 0; f < 75; ++f) frame();  // 2.5 s: the fade's cover, its hold and the uncover
        EXPECT_EQ(resultShows, 1);
        EXPECT_FALSE(Active("Main/Canvas/ResultPnl"));
        EXPECT_FALSE(Active("Main/Canvas/BattlePnl"));
        EXPECT_EQ(hides, hidesBefore + 1);
        EXPECT_EQ(firstClearHides, firstHidesBefore + (end.firstClear ? 1 : 0));
        EXPECT_EQ(map->CheckMapIsCleared(stage.id), wasCleared || end.result == BattleResultType::Win);
        firstClears += end.firstClear ? 1 : 0;
        // Nothing of the run moves afterwards.
        EXPECT_EQ(dm->crntStep, end.step);
        EXPECT_EQ(screens.calls.size(), 1u);
        EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + end.money);
        EXPECT_EQ(dm->runState(), RunState::Idle);
        EXPECT_FALSE(bm->inBattle);
        if (HasFailure()) return;
        // Between runs the money goes into levels and the best weapons are worn.
        PlayerMgr::Inst()->TestAutoLvUp();
        PlayerMgr::Inst()->AutoEquipBestWeapons();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "%d runs in %.1f s: %d won (%d first clears), %d lost, %d fled; %d skills by hand, dialogs over %d "
        "frames\n",
        kRuns, wall, outcomes[BattleResultType::Win], firstClears, outcomes[BattleResultType::Lose],
        outcomes[BattleResultType::Flee], skills, coveredFrames);
    EXPECT_GT(outcomes[BattleResultType::Win], 0);
    EXPECT_GT(outcomes[BattleResultType::Lose], 0);
    EXPECT_GT(outcomes[BattleResultType::Flee], 0);
}

}  // namespace
}  // namespace ad::test
