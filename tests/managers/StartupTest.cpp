/*
 * Boots the manager scene in various orders and with various save files, and checks what the first
 * frame does. GameMgr loads the saves, runs the managers' OnLoad hooks in a fixed order and hides
 * the loading panel, all before the time manager starts and reports. That order matters because a
 * report made earlier finds no subscriber. Recording subclasses and text bindings write to one
 * shared trace, which makes the order across managers visible.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DebugMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InputMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "services/LangMgr.h"
#include "masterdata/MasterMapDB.h"

namespace ad {
namespace {

using test::FakeTimeMgr;
using test::ManagersTest;

// One list for all recorders, so entries from different managers stand in the order they happened.
// It outlives each test, which is why SetUp empties it.
std::vector<std::string> g_trace;

// Like the three recorders after it, notes the call before passing it on to the real hook, so
// whatever that hook sets off would come later in the trace.
class RecDngnMgr : public DngnMgr {
  public:
    void OnLoad() override {
        g_trace.push_back("DngnMgr.OnLoad");
        DngnMgr::OnLoad();
    }
};
class RecInvMgr : public InvMgr {
  public:
    void OnLoad() override {
        g_trace.push_back("InvMgr.OnLoad");
        InvMgr::OnLoad();
    }
};
class RecMapMgr : public MapMgr {
  public:
    void OnLoad() override {
        g_trace.push_back("MapMgr.OnLoad");
        MapMgr::OnLoad();
    }
};
class RecPlayerMgr : public PlayerMgr {
  public:
    void OnLoad() override {
        g_trace.push_back("PlayerMgr.OnLoad");
        PlayerMgr::OnLoad();
    }
};
// Notes when the loading panel's node is shown and hidden.
class PanelRecorder : public Component {
  protected:
    void OnEnable() override { g_trace.push_back("loadingPnl shown"); }
    void OnDisable() override { g_trace.push_back("loadingPnl hidden"); }
};

class StartupTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        g_trace.clear();
    }
};

// The managers are made in the reverse of the start-up order, so only StartGame can order them.
TEST_F(StartupTest, StartGameRunsTheLoadHooksInTheFixedOrderAfterTheLoad) {
    // Both files must exist before the first frame, when the load happens. The traced texts come
    // from them: 1234 is shown as "1,234" and [5, 2] as "5[2]".
    WriteFile("Money", R"({"MONEY_NUM": 1234})");
    WriteFile("Stone", R"({"STONE_NUM": [5, 2]})");
    log::LogCapture logs;
    scene = std::make_unique<Scene>("Main");
    scene->MakeCurrent();
    scene->Build([](Scene& s) {
        Node* root = s.CreateNode("Managers");
        GameMgr* game = root->CreateChild("GameMgr")->AddComponent<GameMgr>();
        root->CreateChild("PlayerMgr")->AddComponent<RecPlayerMgr>();
        root->CreateChild("MapMgr")->AddComponent<RecMapMgr>();
        root->CreateChild("InvMgr")->AddComponent<RecInvMgr>();
        auto* view = root->CreateChild("ViewMgr")->AddComponent<RecordingViewMgr>();
        view->onCall = [](const std::string& call) { g_trace.push_back("ViewMgr." + call); };
        root->CreateChild("DngnMgr")->AddComponent<RecDngnMgr>();
        auto* data = root->CreateChild("DataMgr")->AddComponent<DataMgr>();
        // The texts join the trace as well. They appear ahead of the first OnLoad, which shows
        // that the hooks find the loaded values already in place.
        data->moneyTMP.bind = [](const std::string& t) { g_trace.push_back("money text " + t); };
        data->stoneTMP.bind = [](const std::string& t) { g_trace.push_back("stone text " + t); };
        root->CreateChild("SaveMgr")->AddComponent<SaveMgr>();
        root->CreateChild("TimeMgr")->AddComponent<FakeTimeMgr>();
        Node* loading = s.CreateNode("LoadingPnl");
        loading->AddComponent<PanelRecorder>();
        // Hidden from the start, so that showing the panel is a change OnEnable can record.
        loading->SetActive(false);
        game->loadingPnl = loading;
    });
    // Building the scene runs none of the traced steps; they all belong to the first frame.
    ASSERT_TRUE(g_trace.empty());
    scene->RunFrame();

    const std::vector<std::string> expected = {"loadingPnl shown", "money text 1,234", "stone text 5[2]",
                                               "DngnMgr.OnLoad",   "ViewMgr.OnLoad",   "InvMgr.OnLoad",
                                               "MapMgr.OnLoad",    "PlayerMgr.OnLoad", "loadingPnl hidden"};
    // Compares the whole trace, so a hook that runs twice or an additional text update fails as
    // well as a wrong order.
    EXPECT_EQ(g_trace, expected);
    // Every category was read, in SaveFileName order, before the first hook.
    EXPECT_TRUE(
        logs.Contains("<color=cyan>Load:GameStartFlag,PlayerLv,Area,Map,ArmList,WpnList,ShardDict,"
                      "ShardSet,ShardSetIndex,Money,Stone,Time,GroupTimeStamp,ShopStock,Statistics,"
                      "Audio,Debug,GameClear,TaskClearFlags</color>"));
    EXPECT_FALSE(scene->Find("LoadingPnl")->activeSelf());
}

// The scene the game builds: the time manager reports to subscribers that exist already.
TEST_F(StartupTest, TheTimeCheckSubscriptionExistsBeforeTheTimeManagerStarts) {
    Boot();
    ASSERT_NE(timeMgr, nullptr);
    // Counted by the fake at its own start: the inventory's shop is the one subscriber there at
    // that moment.
    EXPECT_EQ(timeMgr->subscribersAtStart, 1);
    // The report arrived: the inventory heard it once and let go.
    EXPECT_TRUE(InvMgr::Inst()->shop.timeCheckDone);
    EXPECT_EQ(timeMgr->OnTimeCheckDone.ObserverCount(), 0);
}

TEST_F(StartupTest, TheWholeStartUpRunsBeforeAnyServiceStarts) {
    // Values the start-up can't produce, so the test also fails if the time manager never starts.
    int playerLv = -1;
    bool viewLoaded = false;
    Boot([&](Scene&, Node*) {
        // Runs at the time manager's start and reads the state at that moment. Read after Boot,
        // the same values would not tell which came first.
        timeMgr->onStart = [&] {
            playerLv = PlayerMgr::Inst()->_player.status.crntLv;
            viewLoaded = !view->calls.empty() && view->calls.front() == "OnLoad";
        };
    });
    EXPECT_EQ(playerLv, 1);
    EXPECT_TRUE(viewLoaded);
}

// What the order protects: a time manager that starts first reports to nobody, and the
// shop never hears that the time is known.
TEST_F(StartupTest, ATimeManagerMadeBeforeTheGameManagerReportsToNobody) {
    FakeTimeMgr* early = nullptr;
    scene = std::make_unique<Scene>("Main");
    scene->MakeCurrent();
    scene->Build([&](Scene& s) {
        // Created ahead of GameMgr and so started ahead of it, before anything has subscribed.
        early = s.CreateNode("TimeMgr")->AddComponent<FakeTimeMgr>();
        CreateGameManagers(s);
    });
    log::LogCapture logs;
    scene->RunFrame();
    EXPECT_TRUE(logs.Contains("[GameMgr] TimeMgr started before GameMgr; its time check reached no one"));
    EXPECT_EQ(early->subscribersAtStart, 0);
    // The report is not repeated for a late subscriber, so the shop stays closed in this scene.
    EXPECT_FALSE(InvMgr::Inst()->shop.timeCheckDone);
}

TEST_F(StartupTest, CreateGameManagersMakesEveryManagerWithTheGameManagerFirst) {
    Boot({}, false);
    const Node* root = scene->Find("Managers");
    ASSERT_NE(root, nullptr);
    // The first child starts first, and GameMgr has to load the saves before another manager uses
    // them.
    EXPECT_EQ(root->child(0)->name(), "GameMgr");
    EXPECT_NE(GameMgr::Inst(), nullptr);
    EXPECT_NE(SaveMgr::Inst(), nullptr);
    EXPECT_NE(DataMgr::Inst(), nullptr);
    EXPECT_NE(DebugMgr::Inst(), nullptr);
    EXPECT_NE(InputMgr::Inst(), nullptr);
    EXPECT_NE(DngnMgr::Inst(), nullptr);
    EXPECT_NE(BattleMgr::Inst(), nullptr);
    EXPECT_NE(PlayerMgr::Inst(), nullptr);
    EXPECT_NE(InvMgr::Inst(), nullptr);
    EXPECT_NE(MapMgr::Inst(), nullptr);
}

TEST_F(StartupTest, AFirstStartTakesEveryDefault) {
    Boot();
    DataMgr* data = DataMgr::Inst();
    EXPECT_EQ(data->moneyNum, 0);
    EXPECT_EQ(data->stoneNum, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(data->moneyTMP.text, "0");
    // With no stones of either kind the text is a plain "0", without the bracket seen in "5[2]".
    EXPECT_EQ(data->stoneTMP.text, "0");
    EXPECT_EQ(PlayerMgr::Inst()->loadedPlayerLv, 1);
    EXPECT_EQ(PlayerMgr::Inst()->_player.status.crntLv, 1);
    EXPECT_EQ(PlayerMgr::Inst()->setIndex, 1);
    EXPECT_EQ(MapMgr::Inst()->unlockedArea, 1);
    EXPECT_EQ(MapMgr::Inst()->crntArea, 1);
    EXPECT_EQ(MapMgr::Inst()->areaStatusList, std::vector<AreaStatus>(26, MapStatus::Close));
    EXPECT_EQ(MapMgr::Inst()->mapInfos.size(), MasterMapDBData::allData().size());
    EXPECT_EQ(DngnMgr::Inst()->dngnList.size(), MasterDngnDBData::allData().size());
    // Ten entries: the first begins at 0 and the other nine at -1.
    EXPECT_EQ(DngnMgr::Inst()->taskClearFlags, (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(DngnMgr::Inst()->gameClearFlag);
    EXPECT_EQ(DngnMgr::Inst()->MAX_SPEED, 2);
    EXPECT_EQ(InvMgr::Inst()->shop.fixedItemStockFlag, std::vector<bool>(5, true));
    EXPECT_EQ(InvMgr::Inst()->shop.shopLv, 1);
    // No window has been drawn yet, so the first CheckGTS finds a new one.
    EXPECT_EQ(InvMgr::Inst()->shop.shopGTS, 0);
}

TEST_F(StartupTest, InitGameSetsUpTheDevice) {
    Boot();
    const GameMgr::DeviceSetup& d = GameMgr::deviceSetup();
    EXPECT_EQ(d.targetFrameRate, 30);
    EXPECT_FALSE(d.vSync);
    EXPECT_TRUE(d.screenNeverSleeps);
    EXPECT_TRUE(d.backButtonLeavesApp);
}

// With --seed two runs draw the same numbers and make the same ids; without it the seed is
// the clock's millisecond.
TEST_F(StartupTest, TheRunSeedSeedsTheGeneratorAndTheIdSource) {
    // Two new games from the same seed: the data folder is emptied between them, since a
    // new game draws its starter kit and a restart draws nothing.
    auto firstDraws = [&] {
        // The old managers go before their data folder is emptied, so they are no longer there
        // when the files disappear.
        scene.reset();
        std::filesystem::remove_all(dataDir());
        Boot();
        // One number from the generator and one id, so the comparison covers both sources the seed
        // feeds.
        return std::make_pair(Random::Global().NextU32(), NewGuid());
    };
    const auto a = firstDraws();
    const auto b = firstDraws();
    EXPECT_EQ(a, b);
    // The test sets no seed up to here; 7 comes from the fixture's start options.
    EXPECT_EQ(GameMgr::Inst()->usedSeed(), 7u);

    // Default options carry no seed, so this boot falls back to the clock's millisecond, which
    // lies between 0 and 999.
    GameMgr::SetStartOptions({});
    Boot();
    EXPECT_LT(GameMgr::Inst()->usedSeed(), 1000u);
}

TEST_F(StartupTest, TheLowMemoryNoticeLogsWhileAGameManagerLives) {
    Boot();
    {
        log::LogCapture logs;
        GameMgr::NotifyLowMemory();
        EXPECT_EQ(logs.Count("[GameMgr] Low Memory"), 1);
    }
    // Takes the game manager away with its scene. The static notice must then reach nobody, rather
    // than a handler of a destroyed object.
    scene.reset();
    log::LogCapture logs;
    GameMgr::NotifyLowMemory();
    EXPECT_EQ(logs.Count("[GameMgr] Low Memory"), 0);
}

// A second game manager is removed at once and takes nothing of the first one with it.
TEST_F(StartupTest, ARemovedDuplicateGameManagerLeavesTheLowMemoryHandler) {
    log::LogCapture logs;
    // The second manager is added while the first is alive and is reported as a duplicate during
    // the boot.
    Boot([](Scene&, Node* mgrs) { mgrs->CreateChild("GameMgr2")->AddComponent<GameMgr>(); });
    EXPECT_TRUE(logs.Contains("GameMgr is duplicated"));
    scene->RunFrame();
    EXPECT_EQ(scene->Find("Managers/GameMgr2"), nullptr);
    logs.Clear();
    GameMgr::NotifyLowMemory();
    // Exactly one line: none would mean the duplicate took the first manager's handler away, two
    // that it left its own behind.
    EXPECT_EQ(logs.Count("[GameMgr] Low Memory"), 1);
}

TEST_F(StartupTest, InAnAppTheGameRunsAtThirtyFramesAndTheDebugMenuReturnsToTheTitle) {
    App app(FrameClock::Virtual());
    // Differs from the game's rate, so the 30 read after the first frame must have been set by the
    // start-up.
    app.SetTargetFrameRate(60);
    app.scenes().Register("Title", [](Scene&) {});
    app.scenes().Register("Main", [](Scene& s) {
        CreateGameManagers(s);
        s.CreateNode("TimeMgr")->AddComponent<FakeTimeMgr>();
    });
    app.scenes().LoadScene("Main");
    app.RunFrame();
    EXPECT_EQ(app.targetFrameRate(), 30);
    ASSERT_NE(DebugMgr::Inst(), nullptr);
    DebugMgr::Inst()->startFromTitle();
    // The change of scene needs a further frame; after it the title is the active scene.
    app.RunFrame();
    ASSERT_NE(app.activeScene(), nullptr);
    EXPECT_EQ(app.activeScene()->name(), "Title");
}

TEST_F(StartupTest, ASavedClearRaisesTheSpeedLimit) {
    // Written before the boot, as the flag is read in the start-up load. The saved clear lifts the
    // limit from the default 2 to 3.
    WriteFile("GameClear", R"({"GAME_CLEAR": true})");
    Boot();
    EXPECT_TRUE(DngnMgr::Inst()->gameClearFlag);
    EXPECT_EQ(DngnMgr::Inst()->MAX_SPEED, 3);
}

// The developer's and the store's pages: with no link to open, the player is told so.
TEST_F(StartupTest, APageThatCannotBeOpenedSaysSo) {
    // The expected message is English, so the language is fixed instead of following the
    // machine's.
    LangMgr::SetOverride("en");
    GameMgr::SetStartOptions({});  // no links
    Boot();
    const std::string said =
        "ShowMsg The page could not be opened. Check that a web browser is installed and the network is on.";
    const std::pair<const char*, void (GameMgr::*)()> pages[] = {
        {"developer page", &GameMgr::JumpToOtherAppPage},
        {"store page", &GameMgr::JumpToReviewAndroid},
    };
    for (const auto& [name, open] : pages) {
        // Cleared for each page, so the comparison proves that this page gave exactly one message
        // and made no other call to the view.
        view->calls.clear();
        (GameMgr::Inst()->*open)();
        EXPECT_EQ(view->calls, std::vector<std::string>{said}) << name;
    }
    LangMgr::SetOverride("");
}

}  // namespace
}  // namespace ad
