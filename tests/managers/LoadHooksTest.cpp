/*
 * Checks what the managers make of their save files and tables during the first frame. Most tests
 * put a small JSON file in the data folder, or change a node and save it, and then Boot, which
 * reads that folder; the order matters because loading is over when Boot returns. The results are
 * read from the managers' own lists and, for added map rows, from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterMapDB.h"
#include "model/Texts.h"
#include "services/UiLabels.h"

namespace ad {
namespace {

class LoadHooksTest : public test::ManagersTest {};

TEST_F(LoadHooksTest, ASaveWithFewerNodesGainsTheMissingRowsAfterItsOwn) {
    // The save lists m1_1 before m1_0, so the index checks below show that loading keeps the order
    // of the save.
    WriteFile("Map", R"({"MAP_INFOS":[{"id":"m1_1","status":"Clear"},{"id":"m1_0","status":"Clear"}],
                         "UNLOCKED_AREA":2})");
    // The capture has to exist before Boot, as the "add mapID:" lines are written while the save
    // loads.
    log::LogCapture logs;
    Boot();
    MapMgr* map = MapMgr::Inst();
    const auto& rows = MasterMapDBData::allData();
    ASSERT_EQ(map->mapInfos.size(), rows.size());
    EXPECT_EQ(map->mapInfos[0].id, "m1_1");
    EXPECT_EQ(map->mapInfos[1].id, "m1_0");
    EXPECT_EQ(map->mapInfos[0].status, MapStatus::Clear);
    int added = 0;
    for (const log::Line& l : logs.Lines()) added += l.text.rfind("add mapID:", 0) == 0 ? 1 : 0;
    // Two of the rows were in the save, so each of the others must be logged once.
    EXPECT_EQ(added, static_cast<int>(rows.size()) - 2);
    // Added nodes take the table's first status and the rest of their row.
    const MasterMapDBRow& third = rows[2];
    ASSERT_NE(map->GetMapInfo(third._key), nullptr);
    EXPECT_EQ(EnumName(map->GetMapInfo(third._key)->status), third._status);
    EXPECT_EQ(map->crntArea, 2);
}

// A save may hold as many nodes as the table and still miss a row: the row comes back,
// the unknown node stays.
TEST_F(LoadHooksTest, ASaveMissingARowGainsItWhateverTheNodeCount) {
    Boot();
    MapMgr* map = MapMgr::Inst();
    // A new game has its nodes in table order, so the last node belongs to the last row. Renaming
    // it leaves the count equal to the table's while that row is missing; after the restart there
    // is one node more than there are rows.
    map->mapInfos.back().id = "m99_0";  // a node the table lacks, in place of one it has
    const std::string dropped = MasterMapDBData::allData().rows().back()._key;
    SaveMgr::Inst()->Save(SaveFileName::Map, true);
    log::LogCapture logs;
    Boot();
    EXPECT_EQ(MapMgr::Inst()->mapInfos.size(), MasterMapDBData::allData().size() + 1);
    EXPECT_NE(MapMgr::Inst()->GetMapInfo(dropped), nullptr);
    EXPECT_NE(MapMgr::Inst()->GetMapInfo("m99_0"), nullptr);
    EXPECT_TRUE(logs.Contains("add mapID:" + dropped));
}

TEST_F(LoadHooksTest, AreaStatusesArePaddedToEveryArea) {
    WriteFile("Area", R"({"AREA_STATUS":["Open","Clear"]})");
    Boot();
    const auto& a = MapMgr::Inst()->areaStatusList;
    // Two statuses are saved and 24 are filled in with Close; both ends of the filled range, 2 and
    // 25, are checked.
    ASSERT_EQ(a.size(), 26u);
    EXPECT_EQ(a[0], MapStatus::Open);
    EXPECT_EQ(a[1], MapStatus::Clear);
    EXPECT_EQ(a[2], MapStatus::Close);
    EXPECT_EQ(a[25], MapStatus::Close);
}

TEST_F(LoadHooksTest, StagesAreNamedAfterTheirAreaAndNumber) {
    Boot();
    DngnMgr* dngn = DngnMgr::Inst();
    const auto& rows = MasterDngnDBData::allData();
    ASSERT_EQ(dngn->dngnList.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(dngn->dngnList[i].dngnID, rows[i]._key);
    // Stage numbers count from 0 in the id and from 1 in the name, so d1_2 is the third stage of
    // area 1.
    EXPECT_EQ(dngn->GetDngnName("d1_2"), MapMgr::Inst()->GetAreaName(1) + " 3");
    EXPECT_EQ(dngn->GetDngnName("d99_0"), "???");
    EXPECT_EQ(MapMgr::Inst()->GetAreaName(99), texts::Msg(UiMsg::UnknownArea));
}

TEST_F(LoadHooksTest, ThePlayerStartsAtTheLoadedLevel) {
    WriteFile("PlayerLv", R"({"PLAYER_LV":12})");
    Boot();
    EXPECT_EQ(PlayerMgr::Inst()->_player.status.crntLv, 12);
}

}  // namespace
}  // namespace ad
