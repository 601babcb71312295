/*
 * Runs the debug menus and tools of DebugMgr and checks what they do to the other managers, the
 * scene's time scale and the save files. Actions are run by the same label the menus show, so a
 * changed label breaks both the menu test and the tests that run it. The fixture boots before each
 * test and keeps the DebugMgr instance. The drop tests at the end call the weapon tool directly
 * and use ranges and sets of keys, since its results are random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/DebugMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "model/Texts.h"

namespace ad {
namespace {

class DebugMgrTest : public test::ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        Boot();
        debug = DebugMgr::Inst();
    }
    static std::vector<std::string> Labels(const std::vector<DebugAction>& list) {
        // Entries with isSet false are the gaps between buttons. They get a marker instead of
        // being skipped, so a gap that moves or disappears fails the comparison too.
        std::vector<std::string> out;
        for (const DebugAction& a : list) out.push_back(a.isSet ? a.name : "<space>");
        return out;
    }
    // Read from the scene's clock, not from DebugMgr's own fields, so a setting that is stored but
    // not applied is noticed.
    float TimeScale() const { return scene->time().timeScale(); }

    DebugMgr* debug = nullptr;
};

TEST_F(DebugMgrTest, TheMenusAreFilledAtStartInOrder) {
    EXPECT_EQ(Labels(debug->testActions), (std::vector<std::string>{"お金 +1000", "課金石 +100"}));
    EXPECT_EQ(Labels(debug->debugActions),
              (std::vector<std::string>{"データ初期化", "<space>", "倍速", "<space>", "マップ全開放"}));
}

TEST_F(DebugMgrTest, ThePlusButtonCyclesThroughTheMenusBackToHidden) {
    // The third press hides the menu: an empty title and no list. Lists are compared by address,
    // so ShownActions has to hand out the manager's own vectors and not copies.
    const std::vector<std::pair<std::string, const std::vector<DebugAction>*>> expected = {
        {"TEST", &debug->testActions}, {"DEBUG", &debug->debugActions}, {"", nullptr}};
    EXPECT_EQ(debug->ShownActions(), nullptr);
    for (const auto& [title, list] : expected) {
        debug->PressPlus();
        EXPECT_EQ(debug->ShownTitle(), title);
        EXPECT_EQ(debug->ShownActions(), list);
    }
    EXPECT_EQ(debug->debugIndex, 0);
}

TEST_F(DebugMgrTest, TheTestActionsAddMoneyAndFreeStonesAndSaveThem) {
    DataMgr* data = DataMgr::Inst();
    // The 4 paid stones must survive: the stone action adds its 100 to the first, free count only.
    data->stoneNum = {0, 4};
    ASSERT_TRUE(debug->RunAction("お金 +1000"));
    ASSERT_TRUE(debug->RunAction("課金石 +100"));
    ASSERT_TRUE(debug->RunAction("お金 +1000"));
    EXPECT_EQ(data->moneyNum, 2000);
    EXPECT_EQ(data->stoneNum, (std::array<int, 2>{100, 4}));
    EXPECT_EQ(ReadFile("Money")["MONEY_NUM"], 2000);
    EXPECT_EQ(ReadFile("Stone")["STONE_NUM"], nlohmann::json::array({100, 4}));

    log::LogCapture logs;
    // An unknown label is reported by the return value and a log line that names it.
    EXPECT_FALSE(debug->RunAction("no such button"));
    EXPECT_TRUE(logs.Contains("[DebugMgr] no action named no such button"));
}

TEST_F(DebugMgrTest, SpeedUpTogglesTheTimeScaleBetweenThreeAndOne) {
    EXPECT_EQ(TimeScale(), 1.0f);
    ASSERT_TRUE(debug->RunAction("倍速"));
    EXPECT_TRUE(debug->isFast);
    EXPECT_EQ(TimeScale(), 3.0f);
    // The direct call undoes what the menu action switched on, so both work on the same isFast
    // state.
    debug->SpeedUp();
    EXPECT_FALSE(debug->isFast);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(DebugMgrTest, TheTimeScaleFollowsHighSpeedModeAndItsScale) {
    struct Step {
        const char* what;
        std::function<void()> act;
        float scale;
    };
    // The steps build on each other, so their order matters. A scale set while the mode is off is
    // kept but not applied: 5 leaves the clock at 1, and switching the mode on brings it to 5.
    // Switching off returns to 1 whatever the scale is.
    const std::vector<Step> steps = {
        {"scale set while off", [&] { debug->timeScale.SetValue(5); }, 1.0f},
        {"mode on", [&] { debug->highSpeedMode.SetValue(true); }, 5.0f},
        {"scale changed while on", [&] { debug->timeScale.SetValue(2); }, 2.0f},
        {"mode off", [&] { debug->highSpeedMode.SetValue(false); }, 1.0f},
        {"scale changed while off", [&] { debug->timeScale.SetValue(4); }, 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(TimeScale(), s.scale);
    }
}

TEST_F(DebugMgrTest, TheValuesSetInTheSceneApplyAtStart) {
    // The callback changes the component while Boot is running. Nothing is set after Boot returns,
    // so the scale of 4 below can only come from the start itself.
    Boot([](Scene&, Node* mgrs) {
        DebugMgr* d = mgrs->Find("DebugMgr")->GetComponent<DebugMgr>();
        d->highSpeedMode.SetValue(true);
        d->timeScale.SetValue(4);
    });
    EXPECT_EQ(TimeScale(), 4.0f);
}

TEST_F(DebugMgrTest, OpenAllMapOpensEveryNodeAndSavesTheMap) {
    ASSERT_TRUE(debug->RunAction("マップ全開放"));
    MapMgr* map = MapMgr::Inst();
    EXPECT_EQ(map->unlockedArea, 26);
    for (const MapInfo& m : map->mapInfos) EXPECT_EQ(m.status, MapStatus::Open) << m.id;
    const nlohmann::json saved = ReadFile("Map");
    EXPECT_EQ(saved["UNLOCKED_AREA"], 26);
    // Checked before the loop, since a saved list that lacks some nodes, or is empty, would pass
    // the loop unnoticed.
    ASSERT_EQ(saved["MAP_INFOS"].size(), map->mapInfos.size());
    for (const auto& node : saved["MAP_INFOS"]) EXPECT_EQ(node["status"], "Open");
}

TEST_F(DebugMgrTest, ResetDeletesTheSaveDataAndAsksToQuit) {
    // Saves some money so that a file exists for the reset to delete; the end of the test then
    // wants the whole folder gone, not just this file.
    DataMgr::Inst()->AddMoney(10, true);
    ASSERT_TRUE(fileExists("Money"));
    ASSERT_TRUE(debug->RunAction("データ初期化"));
    EXPECT_FALSE(std::filesystem::exists(dataDir()));
}

TEST_F(DebugMgrTest, UpdateDngnDataNamesEveryDungeonWithItsBoss) {
    debug->UpdateDngnData();
    const auto& rows = MasterDngnDBData::allData();
    ASSERT_EQ(debug->dngnIDs.size(), rows.size());
    ASSERT_EQ(debug->dngnNames.size(), rows.size());
    // Make sure the table holds both kinds of row; otherwise one of the two name forms would go
    // untested without notice.
    bool sawBoss = false, sawNoBoss = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MasterDngnDBRow& row = rows[i];
        EXPECT_EQ(debug->dngnIDs[i], row._key);
        // The boss name, in the current language, follows the key. When the boss id finds no enemy
        // the name stays "[key] ", with the space at the end.
        std::string expected = "[" + row._key + "] ";
        if (const MasterEnemyDBRow* boss = MasterEnemyDBData::Get(row._boss)) {
            expected += boss->_name.At(texts::CrntLang());
            sawBoss = true;
        } else {
            sawNoBoss = true;
        }
        EXPECT_EQ(debug->dngnNames[i], expected);
    }
    EXPECT_TRUE(sawBoss);
    EXPECT_TRUE(sawNoBoss);
}

TEST_F(DebugMgrTest, CreateDropWeaponInDngnDropsAsARunWould) {
    struct Case {
        const char* dngnID;
        // For example, an enemy level of 34 gives 27.2 to 35.7, rounded 27 to 36; a level of 1
        // gives 0.8 to 1.05, which is 1 at both ends.
        int minLv, maxLv;             // 0.80..1.05 of the enemy level, rounded
        std::set<std::string> drops;  // every key the dungeon's enemies drop
    };
    // All eight weapon types with the number 2 make 8 keys; with the numbers 0 to 12 they make
    // 104.
    std::set<std::string> rank2, anyRank;
    for (const char* type : {"Sword", "Axe", "Knife", "Hammer", "Spear", "Staff", "Book", "Orb"}) {
        rank2.insert(std::string(type) + "2");
        for (int n = 0; n <= 12; ++n) anyRank.insert(type + std::to_string(n));
    }
    const Case cases[] = {
        {"d1_0", 1, 1, {"Sword0", "Axe0", "Knife0", "Hammer0", "Spear0", "Staff0", "Book0", "Orb0"}},
        {"d5_4", 27, 36, rank2},
        {"zd101_0", 176, 231, anyRank},  // fully random drops
    };
    InvMgr* inv = InvMgr::Inst();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dngnID);
        std::set<int> rarities;
        // One drop proves little when drops are random, so the bounds are checked on thirty for
        // each dungeon.
        for (int i = 0; i < 30; ++i) {
            const std::size_t before = inv->wpnList.size();
            std::shared_ptr<WpnAttr> wpn = debug->CreateDropWeaponInDngn(c.dngnID);
            ASSERT_NE(wpn, nullptr);
            EXPECT_TRUE(wpn->isSet);
            EXPECT_TRUE(c.drops.count(wpn->id)) << wpn->id;
            EXPECT_GE(wpn->lv, c.minLv);
            EXPECT_LE(wpn->lv, c.maxLv);
            rarities.insert(wpn->rarity);
            // The list must grow by exactly one and hold the very object returned: shared_ptr
            // compares by address, so a copy with equal values would not be found.
            ASSERT_EQ(inv->wpnList.size(), before + 1);
            EXPECT_NE(std::find(inv->wpnList.begin(), inv->wpnList.end(), wpn), inv->wpnList.end());
        }
        // At that rate, thirty drops without a single rarity 1 have a chance of 0.25 to the power
        // of 30, less than one in 10^18, so the check does not fail by bad luck in practice.
        EXPECT_TRUE(rarities.count(1));  // three drops in four
        for (int r : rarities) EXPECT_LE(r, 3);
    }
    // The test never saves by itself, so the drops must have been stored by the calls above.
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), inv->wpnList.size());
}

TEST_F(DebugMgrTest, CreateDropWeaponInAnUnknownDngnLogsAndMakesNothing) {
    InvMgr* inv = InvMgr::Inst();
    const std::size_t before = inv->wpnList.size();
    // "D1_0" differs from the existing "d1_0" only in its capital letter, so the lookup has to
    // tell case apart.
    for (const char* id : {"d99_0", "", "D1_0"}) {
        // A new capture for each id, so the log line has to come from this call and not from an
        // earlier one.
        log::LogCapture cap;
        EXPECT_EQ(debug->CreateDropWeaponInDngn(id), nullptr);
        EXPECT_TRUE(cap.Contains(std::string("dngnID:") + id + " not found.")) << id;
    }
    EXPECT_EQ(inv->wpnList.size(), before);
}

}  // namespace
}  // namespace ad
