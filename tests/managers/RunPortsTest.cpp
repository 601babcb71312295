// The run's ports as the main scene answers them: the inventory and the loadout are InvMgr and
// PlayerMgr (drops land in the inventory's order and are saved), a port on a hidden node is
// found, an override wins, and without a port the run falls back without keeping anything.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunTestSupport.h"
#include "engine/core/Log.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"

namespace ad::test {
namespace {

// The main scene's own inventory and loadout; recording stand-ins for the screens only.
class RunPortsTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        Boot([this](Scene&, Node* mgrs) {
            Node* ports = mgrs->CreateChild("RunPorts");
            pnl = ports->AddComponent<RecordingBattlePnl>();
            screens = ports->AddComponent<RecordingScreens>();
            map = ports->AddComponent<RecordingMap>();
            fx = ports->AddComponent<RecordingEffects>();
        });
        RunPortOverrides() = RunPortSet{nullptr, nullptr, map, screens, fx, pnl, screens};
        Random::Global().Seed(11);
    }
    void TearDown() override {
        RunPortOverrides() = RunPortSet{};
        ManagersTest::TearDown();
    }

    RecordingBattlePnl* pnl = nullptr;
    RecordingScreens* screens = nullptr;
    RecordingMap* map = nullptr;
    RecordingEffects* fx = nullptr;
};

TEST_F(RunPortsTest, TheInventoryAndLoadoutPortsAreTheManagers) {
    EXPECT_EQ(dynamic_cast<InvMgr*>(&RunInventory()), InvMgr::Inst());
    EXPECT_EQ(dynamic_cast<PlayerMgr*>(&RunLoadout()), PlayerMgr::Inst());
    EXPECT_EQ(&RunLoadout().Player(), &PlayerMgr::Inst()->_player);
    // The starter kit fills positions 0 and 1.
    EXPECT_NE(RunLoadout().GetBtler(0), nullptr);
    EXPECT_NE(RunLoadout().GetBtler(1), nullptr);
    EXPECT_EQ(RunLoadout().GetBtler(2), nullptr);
    EXPECT_EQ(RunLoadout().GetBtler(-1), nullptr);
    EXPECT_EQ(RunLoadout().GetBtler(PlayerMgr::MAX_ARM_COUNT), nullptr);
}

TEST_F(RunPortsTest, ARunsDropsLandInTheInventorysOrderAndAreSaved) {
    InvMgr* inv = InvMgr::Inst();
    ASSERT_EQ(inv->wpnList.size(), 2u);
    // New weapons first: a plain append would leave the starter kit in front.
    inv->sortIndex = static_cast<int>(SortType::New);
    DngnMgr* dm = DngnMgr::Inst();
    dm->StartDngnByID("d1_0");
    for (int i = 0; i < 40000 && screens->results.empty(); ++i) scene->RunFrame();
    ASSERT_EQ(screens->results.size(), 1u);
    ASSERT_EQ(screens->results[0].result, BattleResultType::Win);
    scene->RunFrames(90);

    const std::size_t count = inv->wpnList.size();
    ASSERT_GT(count, 2u) << "d1_0 drops or rewards at least one weapon";
    const auto firstOld =
        std::find_if(inv->wpnList.begin(), inv->wpnList.end(), [](const auto& w) { return !w->isNew; });
    EXPECT_EQ(firstOld - inv->wpnList.begin(), static_cast<std::ptrdiff_t>(count - 2));
    EXPECT_TRUE(std::all_of(firstOld, inv->wpnList.end(), [](const auto& w) { return !w->isNew; }));
    // The battle fought with the loadout's battlers.
    EXPECT_EQ(BattleMgr::Inst()->_player, &PlayerMgr::Inst()->_player);

    const nlohmann::json saved = ReadFile("WpnList");
    ASSERT_TRUE(saved.is_object());
    ASSERT_EQ(saved["WPN_LIST"].size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(saved["WPN_LIST"][i]["uid"], inv->wpnList[i]->uid) << i;
}

// A port that only notes the nodes it was asked to open.
class NotingMap : public Component, public IRunMap {
  public:
    std::vector<std::string> unlocked;
    void UnlockNextStage(const std::string& mapID) override { unlocked.push_back(mapID); }
};

TEST_F(RunPortsTest, APortOnAHiddenNodeIsFoundAndAnOverrideWins) {
    RunPortOverrides().map = nullptr;
    Destroy(map);
    Node* hidden = scene->CreateNode("HiddenScreen");
    auto* port = hidden->AddComponent<NotingMap>();
    hidden->SetActive(false);
    Node* other = scene->CreateNode("Other");
    auto* chosen = other->AddComponent<NotingMap>();
    scene->RunFrame();
    RunMap().UnlockNextStage("m1_0");
    EXPECT_EQ(port->unlocked, std::vector<std::string>{"m1_0"});

    RunPortOverrides().map = chosen;
    RunMap().UnlockNextStage("m1_1");
    EXPECT_EQ(port->unlocked.size(), 1u);
    EXPECT_EQ(chosen->unlocked, std::vector<std::string>{"m1_1"});

    // Gone from the scene: the fallback only says so.
    RunPortOverrides().map = nullptr;
    Destroy(hidden);
    Destroy(other);
    scene->RunFrame();
    log::LogCapture logs;
    RunMap().UnlockNextStage("m1_2");
    EXPECT_TRUE(logs.Contains("UnlockNextStage m1_2: no map port"));
}

// A search that found no port is kept only until another object joins the scene.
TEST_F(RunPortsTest, APortThatJoinsAfterAMissIsFound) {
    RunPortOverrides().map = nullptr;
    Destroy(map);
    scene->RunFrame();
    log::LogCapture logs;
    RunMap().UnlockNextStage("m1_0");
    RunMap().UnlockNextStage("m1_1");  // the same miss, without a walk
    EXPECT_TRUE(logs.Contains("UnlockNextStage m1_1: no map port"));
    Node* late = scene->CreateNode("LateScreen");
    auto* port = late->AddComponent<NotingMap>();
    RunMap().UnlockNextStage("m1_2");
    EXPECT_EQ(port->unlocked, std::vector<std::string>{"m1_2"});
}

TEST_F(RunPortsTest, WithoutAnInventoryTheRunsItemsAreMadeButKeptNowhere) {
    Destroy(InvMgr::Inst()->node());
    scene->RunFrame();
    ASSERT_EQ(scene->FindObjectOfType<InvMgr>(true), nullptr);
    IRunInventory& inv = RunInventory();
    auto w = inv.CreateWpn("Sword0", 3, 1, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isSet);
    EXPECT_TRUE(w->isNew);
    EXPECT_EQ(w->lv, 3);
    log::LogCapture logs;
    EXPECT_FALSE(inv.AddWpnToInv(w, true));
    EXPECT_FALSE(inv.AddArmToInv(inv.CreateArm("Arm0"), true));
    EXPECT_TRUE(logs.Contains("AddWpnToInv Sword0: no inventory port"));
    EXPECT_TRUE(logs.Contains("AddArmToInv Arm0: no inventory port"));
}

}  // namespace
}  // namespace ad::test
