/*
 * Drives the save manager against real files in a test folder and checks three things: what it
 * writes, what it reads back, and how it repairs values that are damaged. Most tests start
 * managers with Boot, put state into their singletons or write a JSON file by hand, then save or
 * load one category and look at the singletons, the file and the captured log. Boot() runs the
 * whole start-up, while Boot({}, false) makes the managers alone, so a test can call the load
 * itself. The saveform readers are also called directly, with random JSON and with a long weapon
 * list, to compare reading from text with reading from a parsed tree. A damaged file has to be in
 * place before the managers that load it are booted.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveForms.h"
#include "managers/SaveMgr.h"

namespace ad {
namespace {

using nlohmann::json;

// The caller picks the fields that differ between items; q, isShopItem and hasStock are the same
// for each arm. hasStock is false because the reader falls back to true, so a field lost on the
// way through the file shows up in the round trip.
std::shared_ptr<ArmAttr> MakeArm(std::string id, std::string uid, int lv, int pos, bool isNew) {
    auto a = std::make_shared<ArmAttr>();
    a->id = std::move(id);
    a->uid = std::move(uid);
    a->lv = lv;
    a->q = 2;
    a->pos = pos;
    a->isNew = isNew;
    a->isShopItem = true;
    a->hasStock = false;
    return a;
}

// The id is taken from the enum's own name, so modID and modType agree. The reader drops a mod
// whose modID is no ModType name, so a free-text id here would not come back from a load.
ModAttr MakeMod(ModType type, int lv, int val) {
    ModAttr m;
    m.modID = EnumName(type);
    m.modType = type;
    m.lv = lv;
    m.val = val;
    return m;
}

// Anything but an object gives an empty set, since key() throws on the iterator of an array or a
// number. A file of the wrong shape then fails the comparison with the expected keys instead of
// ending the test with an exception.
std::set<std::string> KeysOf(const json& file) {
    std::set<std::string> keys;
    if (file.is_object())
        for (auto it = file.begin(); it != file.end(); ++it) keys.insert(it.key());
    return keys;
}

class SaveMgrTest : public test::ManagersTest {};

// Every category: set the managers' state, save it, and read it back into fresh managers
// over the same folder (the load alone; the start-up's hooks rebuild from there).
TEST_F(SaveMgrTest, EveryCategoryRoundTripsThroughARestart) {
    // The set function runs on the first managers and check on the ones made after the restart. An
    // empty key set means that the category is expected to leave no file at all.
    struct Row {
        SaveFileName category;
        std::set<std::string> keys;  // written to its file
        std::function<void()> set;
        std::function<void()> check;
    };
    // Filled by the Map row's set function and read by its check, both of which capture it by
    // reference. It has to outlive the table and carries the node's id over the restart.
    std::string clearedNode;
    // The functions call Inst() when they run and not when the table is built. The same row can
    // therefore reach the old managers first and the new ones later.
    const std::vector<Row> rows = {
        {SaveFileName::GameStartFlag,
         {"GAME_START"},
         [] {},
         [] { EXPECT_TRUE(SaveMgr::Inst()->FileExists(SaveFileName::GameStartFlag, "GAME_START")); }},
        {SaveFileName::PlayerLv,
         {"PLAYER_LV"},
         [] { PlayerMgr::Inst()->_player.SetPlayer(37); },
         [] { EXPECT_EQ(PlayerMgr::Inst()->loadedPlayerLv, 37); }},
        {SaveFileName::Area,
         {"AREA_STATUS"},
         [] {
             auto& a = MapMgr::Inst()->areaStatusList;
             // One area in the middle and the last of the 26 are changed. Area 4 is left as it
             // was, so the check also sees a neighbour that must still be Close.
             a[3] = MapStatus::Open;
             a[25] = MapStatus::Clear;
         },
         [] {
             const auto& a = MapMgr::Inst()->areaStatusList;
             ASSERT_EQ(a.size(), 26u);
             EXPECT_EQ(a[3], MapStatus::Open);
             EXPECT_EQ(a[25], MapStatus::Clear);
             EXPECT_EQ(a[4], MapStatus::Close);
         }},
        {SaveFileName::Map,
         {"MAP_INFOS", "UNLOCKED_AREA"},
         [&] {
             MapMgr* m = MapMgr::Inst();
             m->mapInfos[2].status = MapStatus::Clear;
             // The id is remembered along with its index, so the check proves both that the node
             // is found by id and that the saved order of nodes is kept.
             clearedNode = m->mapInfos[2].id;
             m->unlockedArea = 4;
         },
         [&] {
             MapMgr* m = MapMgr::Inst();
             ASSERT_NE(m->GetMapInfo(clearedNode), nullptr);
             EXPECT_TRUE(m->CheckMapIsCleared(clearedNode));
             EXPECT_EQ(m->mapInfos[2].id, clearedNode);
             EXPECT_EQ(m->unlockedArea, 4);
         }},
        {SaveFileName::ArmList,
         {"ARM_LIST"},
         [] {
             // The two arms sit at the edges of what the reader accepts: position 0 is the first
             // one that can be held, -1 means not equipped, and 999 is the highest level. None of
             // them may be altered by the repairs, and an empty uid must come back empty.
             InvMgr::Inst()->armList = {MakeArm("Arm3", "uid-a", 12, 0, true),
                                        MakeArm("zArm5", "", 999, -1, false)};
         },
         [] {
             const auto& l = InvMgr::Inst()->armList;
             ASSERT_EQ(l.size(), 2u);
             EXPECT_EQ(l[0]->id, "Arm3");
             EXPECT_EQ(l[0]->uid, "uid-a");
             EXPECT_EQ(l[0]->lv, 12);
             EXPECT_EQ(l[0]->q, 2);
             EXPECT_EQ(l[0]->pos, 0);
             EXPECT_TRUE(l[0]->isNew);
             EXPECT_TRUE(l[0]->isShopItem);
             EXPECT_FALSE(l[0]->hasStock);
             EXPECT_EQ(l[1]->id, "zArm5");
             EXPECT_EQ(l[1]->uid, "");
             EXPECT_EQ(l[1]->lv, 999);
             EXPECT_EQ(l[1]->pos, -1);
         }},
        {SaveFileName::WpnList,
         {"WPN_LIST"},
         [] {
             auto w = std::make_shared<WpnAttr>();
             w->id = "Sword3";
             w->uid = "uid-w";
             w->lv = 40;
             w->pos = 3;
             w->fav = 1;
             // Two different mods show that the list keeps its order and that each mod keeps its
             // own numbers. The second weapon, with just an id, shows that an empty mod list
             // survives too.
             w->modList = {MakeMod(ModType::DefPlus, 40, 7), MakeMod(ModType::SwordDmgUp, 38, 12)};
             auto bare = std::make_shared<WpnAttr>();
             bare->id = "Knife0";
             InvMgr::Inst()->wpnList = {w, bare};
         },
         [] {
             const auto& l = InvMgr::Inst()->wpnList;
             ASSERT_EQ(l.size(), 2u);
             EXPECT_EQ(l[0]->id, "Sword3");
             EXPECT_EQ(l[0]->uid, "uid-w");
             EXPECT_EQ(l[0]->lv, 40);
             EXPECT_EQ(l[0]->pos, 3);
             EXPECT_EQ(l[0]->fav, 1);
             ASSERT_EQ(l[0]->modList.size(), 2u);
             EXPECT_EQ(l[0]->modList[1].modID, "SwordDmgUp");
             EXPECT_EQ(l[0]->modList[1].modType, ModType::SwordDmgUp);
             EXPECT_EQ(l[0]->modList[1].lv, 38);
             EXPECT_EQ(l[0]->modList[1].val, 12);
             EXPECT_TRUE(l[1]->modList.empty());
         }},
        {SaveFileName::ShardDict,
         {"SHARD_DICT"},
         [] {
             auto& d = InvMgr::Inst()->shardDict;
             // The names are put in an order that sorting would change: sorted, they would come
             // back as AtkUp, DefPlus, MHPPlus.
             d.Set("MHPPlus", 30);
             d.Set("AtkUp", 5);
             d.Set("DefPlus", 2);
         },
         [] {
             std::vector<std::pair<std::string, int>> got(InvMgr::Inst()->shardDict.begin(),
                                                          InvMgr::Inst()->shardDict.end());
             // Insertion order, not sorted.
             EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                                {"MHPPlus", 30}, {"AtkUp", 5}, {"DefPlus", 2}}));
         }},
        {SaveFileName::ShardSet,
         {"SHARD_SET"},
         [] {
             auto& s = PlayerMgr::Inst()->shardSet;
             // The first slot of the first set and the last slot of the last one, out of five sets
             // of ten. An offset or length that is wrong by one loses one of the two.
             s[0].shardIDs[0] = "MHPPlus";
             s[4].shardIDs[9] = "AtkUp";
         },
         [] {
             const auto& s = PlayerMgr::Inst()->shardSet;
             EXPECT_EQ(s[0].shardIDs[0], "MHPPlus");
             EXPECT_EQ(s[0].shardIDs[1], "");
             EXPECT_EQ(s[4].shardIDs[9], "AtkUp");
         }},
        {SaveFileName::ShardSetIndex,
         {"SHARD_SET_INDEX"},
         [] { PlayerMgr::Inst()->setIndex = 3; },
         [] { EXPECT_EQ(PlayerMgr::Inst()->setIndex, 3); }},
        {SaveFileName::Money,
         {"MONEY_NUM"},
         [] { DataMgr::Inst()->moneyNum = 123456; },
         [] { EXPECT_EQ(DataMgr::Inst()->moneyNum, 123456); }},
        {SaveFileName::Stone,
         {"STONE_NUM"},
         [] {
             // Two different amounts, so that swapped entries would be noticed.
             DataMgr::Inst()->stoneNum = {40, 7};
         },
         [] {
             EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{40, 7}));
         }},
        {SaveFileName::Time, {}, [] {}, [] {}},
        {SaveFileName::GroupTimeStamp,
         {"SHOP_GTS"},
         [] { InvMgr::Inst()->shop.shopGTS = 123456; },
         [] { EXPECT_EQ(InvMgr::Inst()->shop.shopGTS, 123456); }},
        {SaveFileName::ShopStock,
         {"SHOP_LV", "SHOP_STOCK", "FIXED_STOCK"},
         [] {
             InvMgr* inv = InvMgr::Inst();
             inv->shop.shopLv = 4;
             // The two flag lists differ from each other, so the check fails if one is saved under
             // the other's key. Both also hold a false, which the reader's padding with true could
             // not produce.
             inv->shop.shopItemStockFlag = {true, false, true, true, false};
             inv->shop.fixedItemStockFlag = {false, true, true, true, true};
         },
         [] {
             InvMgr* inv = InvMgr::Inst();
             EXPECT_EQ(inv->shop.shopLv, 4);
             EXPECT_EQ(inv->shop.shopItemStockFlag, (std::vector<bool>{true, false, true, true, false}));
             EXPECT_EQ(inv->shop.fixedItemStockFlag, (std::vector<bool>{false, true, true, true, true}));
         }},
        {SaveFileName::Statistics,
         {"BREAK_COUNT", "PHANTOM_COUNT", "SHADOW_COUNT"},
         [] {
             // These three counts live in two managers but go into one file, so one save has to
             // collect them and one load has to hand them out again.
             InvMgr::Inst()->breakCount = 9;
             BattleMgr::Inst()->phantomCount = 2;
             BattleMgr::Inst()->shadowCount = 3;
         },
         [] {
             EXPECT_EQ(InvMgr::Inst()->breakCount, 9);
             EXPECT_EQ(BattleMgr::Inst()->phantomCount, 2);
             EXPECT_EQ(BattleMgr::Inst()->shadowCount, 3);
         }},
        {SaveFileName::Audio,
         {"VOLUME_BGM", "VOLUME_SFX"},
         [this] { audio->SetBars(0.25f, 0.75f); },
         [this] {
             // Exact comparison works for these floats because 0.25 and 0.75 have exact binary
             // forms. Both also differ from 0.5, the value used when a volume cannot be read.
             EXPECT_EQ(audio->bgmBar, 0.25f);
             EXPECT_EQ(audio->sfxBar, 0.75f);
         }},
        {SaveFileName::Debug, {}, [] {}, [] {}},
        {SaveFileName::GameClear,
         {"GAME_CLEAR"},
         [] { DngnMgr::Inst()->gameClearFlag = true; },
         [] { EXPECT_TRUE(DngnMgr::Inst()->gameClearFlag); }},
        {SaveFileName::TaskClearFlags,
         {"TASK_FLAGS"},
         [] { DngnMgr::Inst()->taskClearFlags = {3, 2, 0, -1, -1, -1, -1, -1, -1, -1}; },
         [] {
             EXPECT_EQ(DngnMgr::Inst()->taskClearFlags,
                       (std::vector<int>{3, 2, 0, -1, -1, -1, -1, -1, -1, -1}));
         }},
    };
    // The table has 19 rows, one for each category. A category added to the enum without a row
    // stops the test here, before anything is saved.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(EnumCount<SaveFileName>()));

    Boot();
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.category));
        r.set();
        // The second argument asks for the write to disk. With false the file would not be there
        // for the checks that follow or for the managers made after the restart.
        SaveMgr::Inst()->Save(r.category, true);
        if (r.keys.empty()) {
            // A category without keys must not leave even an empty file behind, although its save
            // was synced.
            EXPECT_FALSE(fileExists(EnumName(r.category)));
        } else {
            // The whole key set is compared, so a key too many fails just as a missing one does.
            EXPECT_EQ(KeysOf(ReadFile(EnumName(r.category))), r.keys);
        }
    }
    // New managers over the same folder, so that values still held in memory by the first ones
    // cannot pass for loaded ones.
    Boot({}, false);
    SaveMgr::Inst()->LoadAllData({});
    // The checks start after all categories are loaded. A load that overwrites what another
    // category has just restored is therefore caught as well.
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.category));
        r.check();
    }
}

// The save does not copy the manager's flag: with gameClearFlag false the file still receives
// true. Calling the save is what marks the game as cleared, so it must not be called before that
// point.
TEST_F(SaveMgrTest, GameClearIsWrittenOnlyAsTrue) {
    Boot();
    DngnMgr::Inst()->gameClearFlag = false;
    SaveMgr::Inst()->Save(SaveFileName::GameClear, true);
    EXPECT_EQ(ReadFile("GameClear")["GAME_CLEAR"], true);
}

// Both the folder and the manager's own FileExists must deny the key after an unsynced save, so
// FileExists cannot be used to ask whether a value is waiting in memory. The second, synced save
// makes the same key visible.
TEST_F(SaveMgrTest, AnUnsyncedSaveIsInMemoryOnly) {
    Boot();
    DataMgr::Inst()->moneyNum = 77;
    SaveMgr::Inst()->Save(SaveFileName::Money, false);
    EXPECT_FALSE(fileExists("Money"));
    EXPECT_FALSE(SaveMgr::Inst()->FileExists(SaveFileName::Money, "MONEY_NUM"));
    SaveMgr::Inst()->Save(SaveFileName::Money, true);
    EXPECT_TRUE(SaveMgr::Inst()->FileExists(SaveFileName::Money, "MONEY_NUM"));
}

// Each equipment kind has its own file, and saving one kind must leave the others alone. A value
// outside the enum throws here, unlike an unknown category passed to Save or Load, which is logged
// and skipped.
TEST_F(SaveMgrTest, SaveEqpListSavesTheKindsFileAndRefusesAnImpossibleKind) {
    Boot();
    InvMgr::Inst()->armList = {MakeArm("Arm1", "u", 1, 0, false)};
    InvMgr::Inst()->wpnList = {std::make_shared<WpnAttr>()};
    InvMgr::Inst()->shardDict.Set("HitUp", 4);
    // The start-up has already written a weapon file, so its mere existence would prove nothing.
    // The contents are kept here to compare before and after each save.
    const json wpnBefore = ReadFile("WpnList");  // the new game's kit
    SaveMgr::Inst()->SaveEqpList(EqpType::Arm);
    EXPECT_TRUE(fileExists("ArmList"));
    EXPECT_EQ(ReadFile("WpnList"), wpnBefore);  // only the arm file was written
    SaveMgr::Inst()->SaveEqpList(EqpType::Weapon);
    EXPECT_NE(ReadFile("WpnList"), wpnBefore);
    SaveMgr::Inst()->SaveEqpList(EqpType::Shard);
    // Shards are stored as a list of name and value pairs and not as an object, which is how the
    // file can keep their insertion order.
    EXPECT_EQ(ReadFile("ShardDict")["SHARD_DICT"], json::parse(R"([["HitUp", 4]])"));
    // 3 is one past the last of the three kinds and -1 one before the first, so both ends of the
    // check are covered.
    EXPECT_THROW(SaveMgr::Inst()->SaveEqpList(static_cast<EqpType>(3)), std::invalid_argument);
    EXPECT_THROW(SaveMgr::Inst()->SaveEqpList(static_cast<EqpType>(-1)), std::invalid_argument);
}

// Neither call may throw. The categories run from 0 to 18, so 19 is the first value past the end,
// and -1 lies before the start. The bad entry in the Load list does not keep Money, listed beside
// it, from being loaded.
TEST_F(SaveMgrTest, CategoriesOutsideTheListAreReportedAndSkipped) {
    Boot();
    // Capturing begins after Boot, so the lines looked for come from the two calls below and not
    // from the start-up.
    log::LogCapture logs;
    SaveMgr::Inst()->Save(static_cast<SaveFileName>(19), true);
    EXPECT_TRUE(logs.Contains("Save not found:19"));
    SaveMgr::Inst()->Load({SaveFileName::Money, static_cast<SaveFileName>(-1)});
    EXPECT_TRUE(logs.Contains("Load not found:-1"));
    EXPECT_TRUE(logs.Contains("<color=cyan>Load:Money</color>"));
}

TEST_F(SaveMgrTest, GetGTSReadsTheStoredWindowIntoTheInventory) {
    WriteFile("GroupTimeStamp", R"({"SHOP_GTS": 118000})");
    Boot();
    // A different value is put in memory first. The 118000 that comes back can then only be from
    // the store, and the call must also overwrite the 5 in the shop.
    InvMgr::Inst()->shop.shopGTS = 5;
    EXPECT_EQ(SaveMgr::Inst()->GetGTS(), 118000);
    EXPECT_EQ(InvMgr::Inst()->shop.shopGTS, 118000);
}

// A damaged save: each bad value loads as the nearest valid value or the key's default; the
// category's repairs make one log line (a single one as it is, more gathered).
TEST_F(SaveMgrTest, DamagedValuesAreRepairedWithALogLine) {
    // The category text is used twice, as the file's name and as the name of the enum value to
    // load. The lines are the complete repair lines expected, one for each repair; how they are
    // compared depends on how many there are.
    struct Case {
        const char* category;
        const char* file;
        std::vector<std::string> lines;
        std::function<void()> check;
    };
    // Both helpers ask for the inventory when they are called, so a check sees the managers of its
    // own case. They return a copy of the list, whose shared pointers keep the items alive for the
    // whole expression.
    auto arms = [] { return InvMgr::Inst()->armList; };
    auto wpns = [] { return InvMgr::Inst()->wpnList; };
    const std::vector<Case> cases = {
        // positions
        {"ArmList",
         R"({"ARM_LIST":[{"id":"Arm0","pos":9}]})",
         {"[SaveMgr] ARM_LIST[0].pos: 9 outside -1..7; set to -1"},
         [&] { EXPECT_EQ(arms()[0]->pos, -1); }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","pos":-3}]})",
         {"[SaveMgr] WPN_LIST[0].pos: -3 outside -1..7; set to -1"},
         [&] { EXPECT_EQ(wpns()[0]->pos, -1); }},
        {"ArmList",
         R"({"ARM_LIST":[{"id":"Arm0","pos":2},{"id":"Arm1","pos":2},{"id":"Arm2","pos":3}]})",
         {"[SaveMgr] ARM_LIST[1].pos: 2 already held by ARM_LIST[0]; set to -1"},
         [&] {
             // The first arm to claim a position keeps it and the later one is taken off. The arm
             // at 3 shows that a repair does not touch the entries after it.
             EXPECT_EQ(arms()[0]->pos, 2);
             EXPECT_EQ(arms()[1]->pos, -1);
             EXPECT_EQ(arms()[2]->pos, 3);
         }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","pos":0},{"id":"Axe0","pos":0}]})",
         {"[SaveMgr] WPN_LIST[1].pos: 0 already held by WPN_LIST[0]; set to -1"},
         [&] { EXPECT_EQ(wpns()[1]->pos, -1); }},
        {"ArmList",
         R"({"ARM_LIST":[{"id":"Arm0","pos":"1"}]})",
         {"[SaveMgr] ARM_LIST[0].pos: a string, not an integer; set to -1"},
         [&] { EXPECT_EQ(arms()[0]->pos, -1); }},
        // levels
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","lv":0},{"id":"Sword0","lv":5000}]})",
         {"[SaveMgr] WPN_LIST[0].lv: 0 outside 1..999; set to 1",
          "[SaveMgr] WPN_LIST[1].lv: 5000 outside 1..999; set to 999"},
         [&] {
             // Levels are moved to the nearer bound, so 0 becomes 1 and 5000 becomes 999.
             // Positions are treated differently: 9 becomes -1 and not 7, because moving an item
             // to another position would equip it where it never was.
             EXPECT_EQ(wpns()[0]->lv, 1);
             EXPECT_EQ(wpns()[1]->lv, 999);
         }},
        {"PlayerLv",
         R"({"PLAYER_LV":100000})",
         {"[SaveMgr] PLAYER_LV: 100000 outside 1..99999; set to 99999"},
         [] { EXPECT_EQ(PlayerMgr::Inst()->loadedPlayerLv, 99999); }},
        {"PlayerLv",
         R"({"PLAYER_LV":-4})",
         {"[SaveMgr] PLAYER_LV: -4 outside 1..99999; set to 1"},
         [] { EXPECT_EQ(PlayerMgr::Inst()->loadedPlayerLv, 1); }},
        {"ShardSetIndex",
         R"({"SHARD_SET_INDEX":7})",
         {"[SaveMgr] SHARD_SET_INDEX: 7 outside 0..4; set to 4"},
         [] { EXPECT_EQ(PlayerMgr::Inst()->setIndex, 4); }},
        {"Map",
         R"({"MAP_INFOS":[],"UNLOCKED_AREA":40})",
         {"[SaveMgr] UNLOCKED_AREA: 40 outside 1..26; set to 26"},
         [] { EXPECT_EQ(MapMgr::Inst()->unlockedArea, 26); }},
        {"ShopStock",
         R"({"SHOP_LV":0})",
         {"[SaveMgr] SHOP_LV: 0 outside 1..26; set to 1"},
         [] { EXPECT_EQ(InvMgr::Inst()->shop.shopLv, 1); }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","modList":[{"modID":"DefPlus","lv":1200,"val":3}]}]})",
         {"[SaveMgr] WPN_LIST[0].modList[0].lv: 1200 outside 0..999; set to 999"},
         [&] { EXPECT_EQ(wpns()[0]->modList[0].lv, 999); }},
        // currencies and counts
        {"Money",
         R"({"MONEY_NUM":-50})",
         {"[SaveMgr] MONEY_NUM: -50 outside 0..2147483647; set to 0"},
         [] { EXPECT_EQ(DataMgr::Inst()->moneyNum, 0); }},
        {"Money",
         R"({"MONEY_NUM":30000000000})",
         {"[SaveMgr] MONEY_NUM: 30000000000 outside 0..2147483647; set to 2147483647"},
         [] { EXPECT_EQ(DataMgr::Inst()->moneyNum, 2147483647); }},
        {"Stone",
         R"({"STONE_NUM":[5]})",
         {"[SaveMgr] STONE_NUM: length 1, padded to 2"},
         [] {
             // The amount that was there is kept and just the missing one is filled with 0.
             EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{5, 0}));
         }},
        {"Stone",
         R"({"STONE_NUM":[1,2,3]})",
         {"[SaveMgr] STONE_NUM: length 3, cut to 2"},
         [] {
             EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{1, 2}));
         }},
        {"Stone",
         R"({"STONE_NUM":[-4,true]})",
         {"[SaveMgr] STONE_NUM[0]: -4 outside 0..2147483647; set to 0",
          "[SaveMgr] STONE_NUM[1]: a boolean, not an integer; set to 0"},
         [] {
             // The two entries are repaired separately: -4 is moved up to the lower bound, and
             // true is refused as a number instead of counting as 1.
             EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{0, 0}));
         }},
        {"Stone",
         R"({"STONE_NUM":12})",
         {"[SaveMgr] STONE_NUM: a number, not a list; set to the default"},
         [] {
             // A value that is no list at all gives no entry to keep, so the single 12 is not
             // taken as the first amount.
             EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{0, 0}));
         }},
        {"Statistics",
         R"({"BREAK_COUNT":-1,"SHADOW_COUNT":2.5})",
         {"[SaveMgr] BREAK_COUNT: -1 outside 0..2147483647; set to 0",
          "[SaveMgr] SHADOW_COUNT: a number, not an integer; set to 0"},
         [] {
             // 2.5 is not rounded but replaced by the default. PHANTOM_COUNT is absent from this
             // file and gets no repair line, so a missing key does not count as damage.
             EXPECT_EQ(InvMgr::Inst()->breakCount, 0);
             EXPECT_EQ(BattleMgr::Inst()->shadowCount, 0);
         }},
        // shard sets
        {"ShardSet",
         R"({"SHARD_SET":[{"shardIDs":["DefPlus"]},{"shardIDs":[]},{"shardIDs":[]}]})",
         {"[SaveMgr] SHARD_SET: length 3, padded to 5",
          "[SaveMgr] SHARD_SET[0].shardIDs: length 1, padded to 10",
          "[SaveMgr] SHARD_SET[1].shardIDs: length 0, padded to 10",
          "[SaveMgr] SHARD_SET[2].shardIDs: length 0, padded to 10"},
         [] {
             // Each of the three saved sets is reported for its own missing slots. The two sets
             // added to reach five are complete from the start and get no line of their own, which
             // leaves four repairs.
             const auto& s = PlayerMgr::Inst()->shardSet;
             EXPECT_EQ(s[0].shardIDs[0], "DefPlus");
             EXPECT_EQ(s[0].shardIDs[9], "");
             EXPECT_EQ(s[4].shardIDs[0], "");
         }},
        {"ShardSet",
         R"({"SHARD_SET":[{"shardIDs":["A","","","","","","","","","","B","C"]},{"shardIDs":[1,"","","","","","","","",""]},
            5,{"shardIDs":["X","","","X","","","","","",""]},{"shardIDs":["","","","","","","","","",""]},
            {"shardIDs":[]}]})",
         {"[SaveMgr] SHARD_SET: length 6, cut to 5", "[SaveMgr] SHARD_SET[0].shardIDs: length 12, cut to 10",
          "[SaveMgr] SHARD_SET[1].shardIDs[0]: a number, not a text; set to \"\"",
          "[SaveMgr] SHARD_SET[2]: no list of shard ids; set to an empty set",
          "[SaveMgr] SHARD_SET[3].shardIDs[3]: \"X\" already in this set; slot emptied"},
         [] {
             // A broken set is replaced by an empty one and not removed, so the set after it stays
             // at index 3. Repeated empty slots are no duplicates, while the second X is. The
             // sixth set is cut off before its short list could be reported. The ids A and X load
             // although they name no mod, so this reader does not check them against the enum.
             const auto& s = PlayerMgr::Inst()->shardSet;
             EXPECT_EQ(s[0].shardIDs[0], "A");
             EXPECT_EQ(s[1].shardIDs[0], "");
             EXPECT_EQ(s[3].shardIDs[0], "X");
             EXPECT_EQ(s[3].shardIDs[3], "");
         }},
        // task flags
        {"TaskClearFlags",
         R"({"TASK_FLAGS":[0,1]})",
         {"[SaveMgr] TASK_FLAGS: length 2, padded to 10"},
         [] {
             // Missing flags are filled with -1, and the two that were saved keep their values.
             EXPECT_EQ(DngnMgr::Inst()->taskClearFlags,
                       (std::vector<int>{0, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
         }},
        {"TaskClearFlags",
         R"({"TASK_FLAGS":[0,-5,0,0,0,0,0,0,0,0,0]})",
         {"[SaveMgr] TASK_FLAGS[1]: -5 outside -1..5; set to -1",
          "[SaveMgr] TASK_FLAGS: length 11, cut to 10"},
         [] {
             // Eleven flags came in. The one at index 1 is below the range and becomes -1, and the
             // eleventh is cut, so both repairs are reported for one list.
             EXPECT_EQ(DngnMgr::Inst()->taskClearFlags, (std::vector<int>{0, -1, 0, 0, 0, 0, 0, 0, 0, 0}));
         }},
        {"TaskClearFlags",
         R"({"TASK_FLAGS":[9,0,-1,-1,-1,-1,-1,-1,-1,-1]})",
         {"[SaveMgr] TASK_FLAGS[0]: 9 outside -1..5; set to 5"},
         [] {
             // 9 is above the highest allowed flag and becomes 5, the nearest one, so progress is
             // not lost.
             EXPECT_EQ(DngnMgr::Inst()->taskClearFlags,
                       (std::vector<int>{5, 0, -1, -1, -1, -1, -1, -1, -1, -1}));
         }},
        {"TaskClearFlags",
         R"({"TASK_FLAGS":[]})",
         {"[SaveMgr] TASK_FLAGS: empty; set to the first layer open"},
         [] {
             // An empty list is a case of its own. Padding alone would give ten times -1, whereas
             // here the first layer gets 0 so that it is open.
             EXPECT_EQ(DngnMgr::Inst()->taskClearFlags,
                       (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
         }},
        // stock lists
        {"ShopStock",
         R"({"SHOP_STOCK":[false],"FIXED_STOCK":[true,false,true,true,true,true,true]})",
         {"[SaveMgr] SHOP_STOCK: length 1, padded to 5", "[SaveMgr] FIXED_STOCK: length 7, cut to 5"},
         [] {
             // Missing stock flags become true, so the four absent items count as in stock. The
             // second list loses its last two flags and keeps the first five as saved.
             EXPECT_EQ(InvMgr::Inst()->shop.shopItemStockFlag,
                       (std::vector<bool>{false, true, true, true, true}));
             EXPECT_EQ(InvMgr::Inst()->shop.fixedItemStockFlag,
                       (std::vector<bool>{true, false, true, true, true}));
         }},
        {"ShopStock",
         R"({"SHOP_STOCK":[1,true,true,true,true]})",
         {"[SaveMgr] SHOP_STOCK[0]: a number, not a boolean; set to true"},
         [] { EXPECT_EQ(InvMgr::Inst()->shop.shopItemStockFlag, std::vector<bool>(5, true)); }},
        // enum names
        {"Map",
         R"({"MAP_INFOS":[{"id":"m1_0","status":"Opened"},{"id":"m1_1","status":"Open"}]})",
         {"[SaveMgr] MAP_INFOS[0].status: unknown MapStatus \"Opened\"; node dropped"},
         [] {
             // A node with an unreadable status is removed and not given a default, so the next
             // node moves up to index 0. Code that uses the list must therefore not rely on an
             // index from the file.
             ASSERT_EQ(MapMgr::Inst()->mapInfos.size(), 1u);
             EXPECT_EQ(MapMgr::Inst()->mapInfos[0].id, "m1_1");
         }},
        {"Map",
         R"({"MAP_INFOS":[{"id":"m1_0","status":"Clear"},{"id":"m1_0","status":"Open"},{"status":"Open"},7]})",
         {"[SaveMgr] MAP_INFOS[1]: \"m1_0\" saved twice; dropped",
          "[SaveMgr] MAP_INFOS[2].id: missing; node dropped",
          "[SaveMgr] MAP_INFOS[3]: a number, not a map node; dropped"},
         [] {
             // One of four entries survives. When an id is saved twice the first one wins, so the
             // node stays Clear even though the later entry says Open.
             ASSERT_EQ(MapMgr::Inst()->mapInfos.size(), 1u);
             EXPECT_EQ(MapMgr::Inst()->mapInfos[0].status, MapStatus::Clear);
         }},
        {"Area",
         R"({"AREA_STATUS":["Open","Bogus",3]})",
         {"[SaveMgr] AREA_STATUS[1]: unknown MapStatus \"Bogus\"; set to Close",
          "[SaveMgr] AREA_STATUS[2]: a number, not a MapStatus name; set to Close"},
         [] {
             // A bad area becomes Close and keeps its place, because dropping it would shift the
             // areas behind it. The list also stays three long: this load does not fill it up to
             // 26 areas.
             EXPECT_EQ(MapMgr::Inst()->areaStatusList,
                       (std::vector<AreaStatus>{MapStatus::Open, MapStatus::Close, MapStatus::Close}));
         }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","modList":[{"modID":"NoSuchMod","lv":1,"val":3},{"modID":"HitUp","lv":1,"val":2}]}]})",
         {"[SaveMgr] WPN_LIST[0].modList[0].modID: unknown ModType \"NoSuchMod\"; mod dropped"},
         [&] {
             // Only the mod is lost and the weapon stays. The sound HitUp mod moves from index 1
             // to index 0.
             ASSERT_EQ(wpns()[0]->modList.size(), 1u);
             EXPECT_EQ(wpns()[0]->modList[0].modType, ModType::HitUp);
         }},
        {"ShardDict",
         R"({"SHARD_DICT":[["Bogus",3],["MHPPlus","x"],["AtkUp",4],["AtkUp",9],["AtkUp",2],"HitUp"]})",
         {"[SaveMgr] SHARD_DICT[0]: unknown ModType \"Bogus\"; dropped",
          "[SaveMgr] SHARD_DICT[1]: not a [mod name, value] pair; dropped",
          "[SaveMgr] SHARD_DICT[3]: \"AtkUp\" saved twice; the higher value kept",
          "[SaveMgr] SHARD_DICT[4]: \"AtkUp\" saved twice; the higher value kept",
          "[SaveMgr] SHARD_DICT[5]: not a [mod name, value] pair; dropped"},
         [] {
             // The values 4, 9 and 2 arrive for AtkUp, and the highest is kept wherever it stands
             // in the list. Both repeats are reported, including the 2 that changed nothing.
             // MHPPlus is dropped because its value is a text.
             EXPECT_EQ(InvMgr::Inst()->shardDict.size(), 1u);
             EXPECT_EQ(InvMgr::Inst()->shardDict.Get("AtkUp"), 9);
         }},
        // wrong JSON types
        {"ArmList",
         R"({"ARM_LIST":{"id":"Arm0"}})",
         {"[SaveMgr] ARM_LIST: an object, not a list; set to the default"},
         [&] { EXPECT_TRUE(arms().empty()); }},
        {"ArmList",
         R"({"ARM_LIST":[5,{"id":7,"uid":"u","lv":"2","isNew":1,"hasStock":null}]})",
         {"[SaveMgr] ARM_LIST[0]: a number, not an item; dropped",
          "[SaveMgr] ARM_LIST[1].id: a number, not a text; set to \"\"",
          "[SaveMgr] ARM_LIST[1].lv: a string, not an integer; set to 1",
          "[SaveMgr] ARM_LIST[1].isNew: a number, not a boolean; set to false",
          "[SaveMgr] ARM_LIST[1].hasStock: a null, not a boolean; set to true"},
         [&] {
             // The number at the front is dropped, so the remaining arm is at index 0 here, while
             // the log still calls it ARM_LIST[1], its place in the file. The wrong fields are
             // repaired one by one and the good uid is kept. Fields that are absent, such as pos,
             // add no line.
             ASSERT_EQ(arms().size(), 1u);
             EXPECT_EQ(arms()[0]->id, "");
             EXPECT_EQ(arms()[0]->uid, "u");
             EXPECT_EQ(arms()[0]->lv, 1);
             EXPECT_TRUE(arms()[0]->hasStock);
         }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","fav":"yes","modList":{}}]})",
         {"[SaveMgr] WPN_LIST[0].fav: a string, not an integer; set to 0",
          "[SaveMgr] WPN_LIST[0].modList: an object, not a list; set to the default"},
         [&] {
             // Bad members cost the weapon only those members: fav falls back to 0, and an object
             // in place of the mod list counts as no mods.
             EXPECT_EQ(wpns()[0]->fav, 0);
             EXPECT_TRUE(wpns()[0]->modList.empty());
         }},
        {"WpnList",
         R"({"WPN_LIST":[{"id":"Sword0","fav":4}]})",
         {"[SaveMgr] WPN_LIST[0].fav: 4 outside 0..1; set to 1"},
         [&] { EXPECT_EQ(wpns()[0]->fav, 1); }},
        {"PlayerLv",
         R"({"PLAYER_LV":"ten"})",
         {"[SaveMgr] PLAYER_LV: a string, not an integer; set to 1"},
         [] { EXPECT_EQ(PlayerMgr::Inst()->loadedPlayerLv, 1); }},
        {"GameClear",
         R"({"GAME_CLEAR":"true"})",
         {"[SaveMgr] GAME_CLEAR: a string, not a boolean; set to false"},
         [] { EXPECT_FALSE(DngnMgr::Inst()->gameClearFlag); }},
        {"Audio",
         R"({"VOLUME_BGM":3,"VOLUME_SFX":"loud"})",
         {"[SaveMgr] VOLUME_BGM: 3 outside 0..1; set to 1",
          "[SaveMgr] VOLUME_SFX: a string, not a number; set to 0.5"},
         [this] {
             // A number above the range is moved to the upper bound, but a text has no nearest
             // value and gives 0.5.
             EXPECT_EQ(audio->bgmBar, 1.0f);
             EXPECT_EQ(audio->sfxBar, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.file);
        // The file is written before the managers are made, so they find it in the folder from the
        // beginning.
        WriteFile(c.category, c.file);
        log::LogCapture logs;
        // The managers without the start-up: only the load under test runs.
        Boot({}, false);
        const auto category = EnumFromName<SaveFileName>(c.category);
        // Guards the table itself: a misspelt category stops the test here, before the empty
        // optional is read.
        ASSERT_TRUE(category.has_value());
        SaveMgr::Inst()->Load({*category});
        std::vector<std::string> repairs;
        // The load also logs lines that are not repairs, so just the ones with this prefix count.
        // A prefix test with rfind at position 0 looks at the start of the line alone.
        for (const log::Line& l : logs.Lines())
            if (l.text.rfind("[SaveMgr]", 0) == 0) repairs.push_back(l.text);
        // One repair must appear word for word, and with nothing beside it.
        if (c.lines.size() == 1) {
            EXPECT_EQ(repairs, c.lines);
        } else {
            ASSERT_EQ(repairs.size(), 1u);
            // Several repairs are joined behind a heading with their number. The case with
            // STONE_NUM [-4,true] has to begin with "[SaveMgr] Stone: 2 repairs, ". The number
            // comes from the case's list, so a repair missing from the table fails here.
            EXPECT_EQ(repairs[0].rfind("[SaveMgr] " + std::string(c.category) + ": " +
                                           std::to_string(c.lines.size()) + " repairs, ",
                                       0),
                      0u)
                << repairs[0];
            // Inside a gathered line the repairs stand without the prefix, so it is cut off before
            // searching. A gathered line shows no more than five repairs, so a case with more than
            // five could not find them all.
            for (const std::string& l : c.lines)
                EXPECT_NE(repairs[0].find(l.substr(std::string("[SaveMgr] ").size())), std::string::npos)
                    << l;
        }
        c.check();
        // The check has read the managers by now. The scene is released and the file removed, so
        // the next case starts with its own damaged file alone.
        scene.reset();
        std::filesystem::remove(fileOf(c.category));
    }
}

// A repaired save is written back in its sound form the next time its category is saved.
TEST_F(SaveMgrTest, ARepairedValueIsSavedSound) {
    WriteFile("ArmList", R"({"ARM_LIST":[{"id":"Arm0","pos":4},{"id":"Arm1","pos":4}]})");
    Boot({}, false);
    SaveMgr::Inst()->Load({SaveFileName::ArmList});
    SaveMgr::Inst()->Save(SaveFileName::ArmList, true);
    // Read back from the disk and not from the inventory. Both arms are still there: the repair
    // changed the position of the second one and did not cost the item.
    const json saved = ReadFile("ArmList")["ARM_LIST"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["pos"], 4);
    EXPECT_EQ(saved[1]["pos"], -1);
}

}  // namespace
}  // namespace ad

namespace ad {
namespace {

// Any JSON at all, for every reader: repaired or defaulted, never an exception or a crash.
nlohmann::json RandomJson(Random& r, int depth) {
    // Range leaves out its upper bound, which the array lookups below rely on. With depth left,
    // all nine kinds can come up; at depth 0 only 0 to 6 can, which are plain values. Each nested
    // call passes depth - 1, so the recursion ends.
    switch (r.Range(0, depth > 0 ? 9 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return r.Range(0, 2) == 1;
        case 2:
            return r.Range(-20, 20);
        case 3:
            // Gives numbers far outside an int on both sides. The product still fits 64 bits: the
            // largest 32-bit value times 1000000000 is about 4.29e18, below the limit of about
            // 9.22e18.
            return static_cast<std::int64_t>(r.NextU32()) * (r.Range(0, 2) ? 1000000000LL : -1);
        case 4:
            // The half makes each of these a true fraction, from -8.5 to 8.5, so none can pass for
            // an integer.
            return 0.5 + r.Range(-9, 9);
        case 5: {
            // Names the readers accept are mixed with an empty and an unknown one. With unknown
            // names alone, the code behind the name checks would hardly be reached.
            const char* names[] = {"", "Open", "Clear", "DefPlus", "AtkUp", "m1_0", "Arm0", "Bogus"};
            return names[r.Range(0, 8)];
        }
        case 6:
            // Larger than any signed 64-bit value, so a reader that took it as signed without a
            // check would see a negative number.
            return std::numeric_limits<std::uint64_t>::max();
        case 7: {
            nlohmann::json a = nlohmann::json::array();
            // Zero to eleven entries, which falls short of the fixed lengths of 5 and 10 in some
            // lists and goes beyond them in others, so both padding and cutting occur.
            for (int i = r.Range(0, 12); i > 0; --i) a.push_back(RandomJson(r, depth - 1));
            return a;
        }
        default: {
            // The member names the readers look for. Random objects therefore have wrong values in
            // places that are read, instead of being passed over as unknown.
            const char* keys[] = {"id",       "uid", "lv",      "q",     "pos", "isNew",  "isShopItem",
                                  "hasStock", "fav", "modList", "modID", "val", "status", "shardIDs"};
            nlohmann::json o = nlohmann::json::object();
            // A key drawn twice overwrites its earlier value, so the object can end up with fewer
            // members than the loop has turns.
            for (int i = r.Range(0, 8); i > 0; --i) o[keys[r.Range(0, 14)]] = RandomJson(r, depth - 1);
            return o;
        }
    }
}

// Throws 3000 random trees at each reader, whatever shape that reader expects. Beyond not
// throwing, it checks what callers depend on after a load: positions stay in range and the fixed
// lists have their full length.
TEST(SaveFormsTest, EveryReaderTakesAnyJson) {
    // A fixed seed gives the same trees on each run, so a failure can be repeated. The failing
    // tree is also printed with the message.
    Random r(2024);
    log::SetConsoleLevel(log::Level::Error);  // thousands of repair lines
    for (int i = 0; i < 3000; ++i) {
        const nlohmann::json j = RandomJson(r, 4);
        // Made anew in each round, so the captured lines do not pile up over the 3000 trees.
        log::LogCapture quiet;
        ASSERT_NO_THROW({
            saveform::ReadArmList(&j);
            saveform::ReadWpnList(&j);
            saveform::ReadMapInfos(&j);
            saveform::ReadAreaStatus(&j);
            saveform::ReadShardDict(&j);
            saveform::ReadShardSets(&j);
            saveform::ReadStoneNum(&j);
            saveform::ReadTaskFlags(&j);
            saveform::ReadStockFlags(&j, "SHOP_STOCK");
            saveform::ReadInt(&j, "X", 1, 1, 26);
            saveform::ReadFloat(&j, "X", 0.5f, 0.0f, 1.0f);
            saveform::ReadBool(&j, "X", false);
            saveform::ReadString(&j, "X", "");
        }) << j.dump();
        // The text reader gives the tree reader's list, or leaves the text to it.
        if (const auto straight = saveform::ReadWpnListText(j.dump())) {
            // The text reader returns an optional, and an empty one means that the text has to go
            // through the tree. Only when it does answer is there something to compare, and then
            // both lists must agree weapon by weapon.
            const auto tree = saveform::ReadWpnList(&j);
            ASSERT_EQ(straight->size(), tree.size()) << j.dump();
            for (std::size_t k = 0; k < tree.size(); ++k)
                ASSERT_EQ(saveform::WpnToJson(*(*straight)[k]), saveform::WpnToJson(*tree[k])) << j.dump();
        }
        const auto arms = saveform::ReadArmList(&j);
        // The -1 and the positions 0 to 7 are all that may come out, even when the input held huge
        // numbers, texts or fractions.
        for (const auto& a : arms) {
            ASSERT_GE(a->pos, -1);
            ASSERT_LT(a->pos, 8);
        }
        // The lengths hold for any input, including one that is no list, so code that indexes ten
        // flags or five stock entries need not check first.
        ASSERT_EQ(saveform::ReadTaskFlags(&j).size(), 10u);
        ASSERT_EQ(saveform::ReadStockFlags(&j, "FIXED_STOCK").size(), 5u);
    }
    // The level applies to the whole process, so it is set back for the tests that run after this
    // one.
    log::SetConsoleLevel(log::Level::Info);
}

}  // namespace
}  // namespace ad

namespace ad {
namespace {

// A damaged list of thousands of entries gives one short line for its category, with the
// counts and the first few repairs, and the sound entries still load.
TEST_F(SaveMgrTest, AHugeDamagedListIsSummedUpInOneLine) {
    std::string file = R"({"SHARD_DICT":[)";
    // 3 MB: within what a save file may hold (kMaxSaveFileBytes).
    for (int i = 0; i < 10000; ++i) file += R"(["NoSuchMod)" + std::string(300, 'x') + R"(",1],)";
    // The same name twice adds one more repair without dropping an entry the summary counts. That
    // makes 10001 repairs but 10000 entries dropped.
    file += R"(["DefPlus",3],["DefPlus",5]]})";
    WriteFile("ShardDict", file);
    log::LogCapture logs;
    Boot({}, false);
    SaveMgr::Inst()->Load({SaveFileName::ShardDict});
    std::vector<std::string> repairs;
    for (const log::Line& l : logs.Lines())
        if (l.text.rfind("[SaveMgr]", 0) == 0) repairs.push_back(l.text);
    // Ten thousand bad entries may not become ten thousand log lines.
    ASSERT_EQ(repairs.size(), 1u);
    const std::string& line = repairs[0];
    EXPECT_EQ(line.rfind(
                  "[SaveMgr] ShardDict: 10001 repairs, 10000 entries dropped: SHARD_DICT[0]: unknown ModType "
                  "\"NoSuchMod",
                  0),
              0u)
        << line.substr(0, 200);
    // The first five repairs, 0 to 4, are shown and the sixth is not. 10001 less these five gives
    // the 9996 in the closing words.
    EXPECT_NE(line.find("| SHARD_DICT[4]: unknown ModType"), std::string::npos);
    EXPECT_EQ(line.find("SHARD_DICT[5]"), std::string::npos);
    EXPECT_TRUE(line.ends_with(" | and 9996 more")) << line.substr(line.size() - 100);
    // Five names of 300 letters would take 1500 characters by themselves, so a line below 1200
    // proves that each shown repair was shortened.
    EXPECT_LT(line.size(), 1200u);  // each shown repair is cut, not the 300-letter name whole
    // The two good entries stand at the very end, so the reader has to go on through all the bad
    // ones. Of 3 and 5 the higher value is kept.
    EXPECT_EQ(InvMgr::Inst()->shardDict.Get("DefPlus"), 5);
    EXPECT_EQ(InvMgr::Inst()->shardDict.size(), 1u);
}

// A big weapon list loaded from disk reads as the tree reader reads it, repairs and log lines
// alike: straight from the text when every weapon is as the game writes it, through the tree
// when one is not. Each case is one weapon after 600 sound ones (some 100 KB).
TEST_F(SaveMgrTest, ABigWeaponListReadsFromItsTextAsFromTheTree) {
    // None of these 600 weapons needs a repair: levels run from 1 to 600, fav is 0 or 1, and the
    // first eight weapons hold positions 0 to 7 once each. Every entry ends with a comma, so the
    // weapon under test can be added directly behind them as number 600.
    std::string sound;
    for (int i = 0; i < 600; ++i)
        sound += fmt::format(
            R"({{"id":"Sword{}","uid":"u{}","lv":{},"q":{},"pos":{},"isNew":{},"isShopItem":false,)"
            R"("hasStock":true,"fav":{},"modList":[{{"modID":"DefPlus","lv":{},"val":{}}}]}},)",
            i % 13, i, i % 999 + 1, i % 4 + 1, i < 8 ? i : -1, i % 2 ? "true" : "false", i % 2, i % 50,
            i * 37 - 4000);
    // The flag tells which way the list must be read, not whether it needs repairs.
    struct Case {
        const char* what;
        const char* wpn;
        bool straight;  // read from the text, without the tree
    };
    // The true cases mark the limits of the direct reading: missing members, blanks and the
    // extreme int values are accepted. Position 2 is already held by weapon 2, so that repair must
    // be made on the direct path too. One odd member sends the whole list to the tree, even a
    // valid one such as an escape in a text.
    const Case cases[] = {
        {"every field",
         R"({"id":"Axe3","uid":"x","lv":999,"q":-2147483648,"pos":-1,"isNew":true,"isShopItem":true,"hasStock":false,"fav":1,"modList":[{"modID":"SwordDmgUp","lv":0,"val":2147483647},{"modID":"DefPlus","lv":2,"val":-1}]})",
         true},
        {"fields left out", R"({"id":"Axe3"})", true},
        {"an empty weapon and mod", R"({"modList":[{"modID":"DefPlus"}]})", true},
        {"blanks", "{ \"id\" : \"Axe3\" ,\n\t\"modList\" : [ ] }", true},
        {"a position held before", R"({"id":"Axe3","pos":2})", true},
        {"a level out of range", R"({"id":"Axe3","lv":1000})", false},
        {"a position out of range", R"({"id":"Axe3","pos":8})", false},
        {"fav out of range", R"({"id":"Axe3","fav":2})", false},
        {"a value past int", R"({"id":"Axe3","q":2147483648})", false},
        {"a fraction", R"({"id":"Axe3","lv":2.0})", false},
        {"a text for a number", R"({"id":"Axe3","lv":"2"})", false},
        {"a number for a text", R"({"id":3})", false},
        {"null", R"({"id":"Axe3","isNew":null})", false},
        {"an unknown member", R"({"id":"Axe3","color":"red"})", false},
        {"a member twice", R"({"id":"Axe3","lv":2,"lv":3})", false},
        {"an escape", R"({"id":"Axe\u0033"})", false},
        {"an unknown mod", R"({"id":"Axe3","modList":[{"modID":"NoSuchMod","lv":1,"val":1}]})", false},
        {"a mod without its name", R"({"id":"Axe3","modList":[{"lv":1,"val":1}]})", false},
        {"a mod that is no object", R"({"id":"Axe3","modList":[3]})", false},
        {"a mod list that is no list", R"({"id":"Axe3","modList":{}})", false},
        {"a weapon that is no object", R"("Axe3")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "[" + sound + c.wpn + "]";
        // The tree reader's answer.
        std::vector<std::shared_ptr<WpnAttr>> expected;
        std::vector<std::string> expectedLines;
        {
            log::LogCapture logs;
            {
                // Gathers the repairs of this read into one line, as a load of the category does.
                // The block closes before the log is read below, so that the summary has ended and
                // its line is there to be copied.
                saveform::RepairSummary sum("WpnList");
                const json tree = json::parse(text);
                expected = saveform::ReadWpnList(&tree);
            }
            for (const log::Line& l : logs.Lines()) expectedLines.push_back(l.text);
        }
        WriteFile("WpnList", R"({"WPN_LIST":)" + text + "}");
        log::LogCapture logs;
        Boot({}, false);
        SaveMgr::Inst()->Load({SaveFileName::WpnList});
        std::vector<std::string> lines;
        for (const log::Line& l : logs.Lines())
            if (l.text.rfind("[SaveMgr]", 0) == 0) lines.push_back(l.text);
        // Equal lines mean the same repairs, counts and wording on both paths. For a weapon
        // without faults both lists are empty.
        EXPECT_EQ(lines, expectedLines);
        const storage::KvFile* file =
            SaveMgr::Inst()->fileMgr.FileAt(static_cast<int>(SaveFileName::WpnList));
        ASSERT_NE(file, nullptr);
        // The values alone could not tell the two paths apart, as they must be equal. A text still
        // unparsed after the load shows that no tree was built. This has to be asked before the
        // list is saved again further down.
        EXPECT_EQ(file->Unparsed("WPN_LIST").has_value(), c.straight) << "read without the tree";
        const auto& got = InvMgr::Inst()->wpnList;
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            const WpnAttr &g = *got[i], &e = *expected[i];
            // Compares nine members at once, field by field and not through WpnToJson, so an error
            // in the writer cannot hide one in the reader.
            EXPECT_EQ(std::tie(g.id, g.uid, g.lv, g.q, g.pos, g.isNew, g.isShopItem, g.hasStock, g.fav),
                      std::tie(e.id, e.uid, e.lv, e.q, e.pos, e.isNew, e.isShopItem, e.hasStock, e.fav));
            ASSERT_EQ(g.modList.size(), e.modList.size());
            for (std::size_t k = 0; k < g.modList.size(); ++k) {
                const ModAttr &gm = g.modList[k], &em = e.modList[k];
                EXPECT_EQ(std::tie(gm.modID, gm.modType, gm.lv, gm.val),
                          std::tie(em.modID, em.modType, em.lv, em.val));
            }
        }
        // The list saved again holds what was read, also while the file's text was not parsed.
        SaveMgr::Inst()->SaveEqpList(EqpType::Weapon);
        // The file is read from disk and parsed anew, then compared with the list the tree reader
        // gave. Repairs are therefore part of what was saved.
        EXPECT_EQ(json::parse(*storage::ReadWholeFile(fileOf("WpnList")))["WPN_LIST"],
                  saveform::WpnListToJson(expected));
    }
}

// A saved game whose arm list was lost gets the starter arms back, equipped and saved, so the
// party can fight again; the weapons stay as they were.
TEST_F(SaveMgrTest, ALostArmListGrantsTheStarterArmsAgain) {
    Boot();  // a new game: the starter kit is saved
    const json wpns = ReadFile("WpnList");
    // Three ways to end up without arms: a text that breaks off and is no JSON, a list whose
    // entries are all dropped, and a sound list that is empty. All three must lead to the same
    // grant.
    for (const char* damaged :
         {R"({"ARM_LIST":[{"id":"Ar)", R"({"ARM_LIST":[7,"x"]})", R"({"ARM_LIST":[]})"}) {
        SCOPED_TRACE(damaged);
        WriteFile("ArmList", damaged);
        log::LogCapture logs;
        // The full start-up is needed here, because the load alone would leave the arm list empty,
        // as the damaged-value cases show.
        Boot();
        EXPECT_TRUE(logs.Contains(
            "[InvMgr] the saved game holds no arm; the starter arms Arm0 and Arm1 are granted again"));
        const auto& arms = InvMgr::Inst()->armList;
        // Exactly the two starter arms, at positions 0 and 1, so they are equipped and not just
        // owned.
        ASSERT_EQ(arms.size(), 2u);
        EXPECT_EQ(arms[0]->id, "Arm0");
        EXPECT_EQ(arms[0]->pos, 0);
        EXPECT_EQ(arms[1]->id, "Arm1");
        EXPECT_EQ(arms[1]->pos, 1);
        // The file is checked as well as the inventory, since a grant that stayed in memory would
        // have to be repeated at the next start.
        const json saved = ReadFile("ArmList")["ARM_LIST"];
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved[0]["id"], "Arm0");
        // The weapon file must equal the one kept from the first start, so the grant does not hand
        // out the whole starter kit again.
        EXPECT_EQ(ReadFile("WpnList"), wpns);
    }
    // A sound arm list is left alone.
    log::LogCapture logs;
    // Starts from the arms that the last round granted and saved. Finding them, the start-up must
    // not grant a second time.
    Boot();
    EXPECT_FALSE(logs.ContainsPart("granted again"));
}

}  // namespace
}  // namespace ad
