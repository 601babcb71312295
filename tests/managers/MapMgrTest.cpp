/*
 * Drives MapMgr from a new game to a fully cleared map and checks node statuses, the unlocked
 * area, the shown page and the selection. BootMap starts the scene, and the recorders screens,
 * game and talk collect what the map asks of its surroundings, so most tests clear a recorder, act
 * once and compare the whole list. Two pieces of state steer nearly everything: unlockedArea, the
 * highest page reached, and crntArea, the page shown. Tests that jump ahead set both, since
 * opening an area header depends on how they compare. Restart tests boot again over the same
 * folder to see what was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "engine/core/Log.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterMapDB.h"
#include "model/Texts.h"

namespace ad {
namespace {

using test::MapTest;

// Matches a whole entry, arguments included: "MoveCursor 1" would not find "MoveCursor 1 m1_0".
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// --- a new game ------------------------------------------------------------------------------

TEST_F(MapTest, ANewGameHasOneNodePerRowWithTheTablesStatuses) {
    BootMap();
    const auto& rows = MasterMapDBData::allData();
    ASSERT_EQ(map->mapInfos.size(), 258u);
    int open = 0, clear = 0, hide = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MapInfo& m = map->mapInfos[i];
        EXPECT_EQ(m.id, rows.rows()[i]._key);
        open += m.status == MapStatus::Open;
        clear += m.status == MapStatus::Clear;
        hide += m.status == MapStatus::Hide;
        // The open nodes are first stages, and they are open from the start even in areas not yet
        // unlocked. An Open status alone therefore does not mean the player can reach a node; the
        // area limit counts too.
        if (m.status == MapStatus::Open) {
            EXPECT_EQ(m.index, 0) << m.id;
            EXPECT_EQ(m.mapType, MapType::Stage) << m.id;
        }
    }
    EXPECT_EQ(clear, 2);
    EXPECT_TRUE(map->CheckMapIsCleared("m0_0"));
    EXPECT_TRUE(map->CheckMapIsCleared("m0_1"));
    EXPECT_EQ(open, 26);
    // The three counts cover the whole table: 2 clear, 26 open and 230 hidden make 258.
    EXPECT_EQ(hide, 230);
    EXPECT_EQ(map->unlockedArea, 1);
    EXPECT_EQ(map->crntArea, 1);
    EXPECT_EQ(map->crntInfo, nullptr);
    // The screen binds its buttons, then shows the highest unlocked page.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"InitMapBtns", "SetArea 1 false"}));
}

TEST_F(MapTest, AreaNamesComeFromTheAreaRows) {
    texts::SetCrntLang(1);
    BootMap();
    EXPECT_EQ(map->GetAreaName(3), "Casrior Desert");
    // Area 26 exists but has an empty description, which is not the same as the "No data" given
    // for a number outside the areas.
    EXPECT_EQ(map->GetAreaNameAndDes(26), (std::pair<std::string, std::string>{"The Grave", ""}));
    EXPECT_EQ(map->GetAreaName(27), "Unknown area");
    EXPECT_EQ(map->GetAreaNameAndDes(-1), (std::pair<std::string, std::string>{"Unknown area", "No data"}));
    EXPECT_EQ(map->GetMapInfo("m26_13"), nullptr);
    // Ids are matched with their case, so M1_0 is not m1_0. A failed lookup gives null, and
    // CheckMapIsCleared answers false for it.
    EXPECT_EQ(map->GetMapInfo("M1_0"), nullptr);
    EXPECT_FALSE(map->CheckMapIsCleared("m26_13"));
    // The checks above are EXPECTs, which do not leave the test on failure, so this reset is still
    // reached.
    texts::SetCrntLang(0);
}

// --- first clears ------------------------------------------------------------------------------

struct FirstClearCase {
    const char* node;
    int page;                                                // the page shown, also the highest unlocked area
    std::vector<std::pair<const char*, MapStatus>> changed;  // every node whose status changes
    // Clearing m1_5 on page 1 moves this to 2, but m25_5 leaves it at 25: the way into area 26 is
    // opened by the story node m25_8, not by a stage.
    int unlockedAfter;
};

// The cases share one boot, so statuses carry over from case to case and each is compared with a
// snapshot taken just before it. Nodes need not be open to be cleared: m1_5 is still hidden when
// its turn comes.
TEST_F(MapTest, AFirstClearOpensExactlyItsNextNodes) {
    const std::vector<FirstClearCase> cases = {
        {"m1_0", 1, {{"m1_0", MapStatus::Clear}, {"m1_1", MapStatus::Open}}, 1},
        {"m1_1", 1, {{"m1_1", MapStatus::Clear}, {"m1_2", MapStatus::Open}, {"m1_6", MapStatus::Open}}, 1},
        {"m1_5", 1, {{"m1_5", MapStatus::Clear}, {"m0_2", MapStatus::Clear}}, 2},
        {"m17_5",
         17,
         {{"m17_5", MapStatus::Clear}, {"m0_18", MapStatus::Clear}, {"m17_8", MapStatus::Open}},
         18},
        {"m25_5", 25, {{"m25_5", MapStatus::Clear}, {"m25_8", MapStatus::Open}}, 25},
        {"m26_12", 26, {{"m26_12", MapStatus::Clear}}, 26},
    };
    BootMap();
    for (const FirstClearCase& c : cases) {
        SCOPED_TRACE(c.node);
        // The page must also be the highest unlocked one, or a header such as m0_2 would turn
        // Clear without raising the unlocked area.
        map->unlockedArea = c.page;
        map->SetArea(c.page, false);
        const auto before = Statuses();
        log::LogCapture logs;
        EXPECT_TRUE(map->FirstClear(c.node));
        std::vector<std::pair<std::string, MapStatus>> changed;
        for (const auto& [id, status] : Statuses())
            if (before.at(id) != status) changed.emplace_back(id, status);
        std::vector<std::pair<std::string, MapStatus>> expected;
        for (const auto& [id, status] : c.changed) expected.emplace_back(id, status);
        // The cases list the cleared node first, while the changes come in id order. Sorted as
        // text, the m17_5 case becomes m0_18, m17_5, m17_8.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(map->unlockedArea, c.unlockedAfter);
        EXPECT_EQ(map->crntArea, c.page);
        // m26_12 is the end of its chain: clearing it must not even log an attempt at a following
        // node.
        EXPECT_FALSE(logs.ContainsPart("m26_13"));
    }
}

TEST_F(MapTest, AnAreaHeaderRaisesTheUnlockedAreaOnlyFromTheHighestPage) {
    BootMap();
    map->unlockedArea = 3;
    map->SetArea(3, false);
    screens.calls.clear();
    // m0_4 is the header of area 4. Opened from page 3, the highest one, it raises the unlocked
    // area to 4 while the page shown stays at 3.
    EXPECT_TRUE(map->UnlockNextStage({"m0_4"}, false));
    EXPECT_EQ(map->unlockedArea, 4);
    EXPECT_EQ(map->crntArea, 3);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetArea 3 false", "UpdateCrntArea"}));

    // From a lower page only the header turns Clear.
    map->SetArea(2, false);
    // Page 2 is below the unlocked area 4, so m0_5 does not raise it to 5.
    EXPECT_TRUE(map->UnlockNextStage({"m0_5"}, false));
    EXPECT_TRUE(map->CheckMapIsCleared("m0_5"));
    EXPECT_EQ(map->unlockedArea, 4);

    // Never beyond the last area.
    map->unlockedArea = 26;
    map->SetArea(26, false);
    EXPECT_TRUE(map->UnlockNextStage({"m0_26"}, false));
    EXPECT_EQ(map->unlockedArea, 26);

    // Keys without a node pass; no header, no area change.
    EXPECT_FALSE(map->UnlockNextStage({"m26_13", "m1_1"}, false));
    EXPECT_TRUE(At("m1_1").isOpen());
    // FirstClear answers false only because the node is unknown; for m1_0, which leads to no
    // header, it answers true.
    EXPECT_FALSE(map->FirstClear("m99_0"));
}

TEST_F(MapTest, TheDungeonRunReachesTheMapThroughItsPort) {
    BootMap();
    auto* port = scene->CreateNode("MapRunPort")->AddComponent<MapRunPort>();
    EXPECT_EQ(&RunMap(), static_cast<IRunMap*>(port));
    // The port takes the id of the stage just won, unlike MapMgr's method of the same name, which
    // takes the nodes to open. Passing m1_0 therefore clears m1_0 and opens m1_1.
    RunMap().UnlockNextStage("m1_0");
    EXPECT_TRUE(map->CheckMapIsCleared("m1_0"));
    EXPECT_TRUE(At("m1_1").isOpen());
}

TEST_F(MapTest, OpeningKeepsTheSelectionOnlyWhenAsked) {
    BootMap();
    map->crntInfo = &At("m1_5");
    map->UnlockNextStage({"m0_2"}, true);
    EXPECT_EQ(map->crntInfo, &At("m1_5"));
    // The selection is set after the page change, because changing the page drops it. Page 2 is
    // the highest one by now, as opening m0_2 raised the unlocked area.
    map->SetArea(2, false);
    map->crntInfo = &At("m2_5");
    map->UnlockNextStage({"m0_3"}, false);
    EXPECT_EQ(map->crntInfo, nullptr);
}

// --- taps ---------------------------------------------------------------------------------------

TEST_F(MapTest, AStageNeedsASecondTapToEnter) {
    BootMap();
    MapInfo& stage = At("m1_0");
    screens.calls.clear();
    map->OnMapSelect(stage);
    EXPECT_EQ(map->crntInfo, &stage);
    // The first tap only describes the node, moves the cursor and sets the two buttons. Enter is
    // offered because m1_0 is an open stage; for the hidden m1_1 below it is not.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UpdateDesTMP", "MoveCursor 1 m1_0",
                                                       "SetEnterBtn true", "SetAccessBtn false"}));
    EXPECT_TRUE(game.calls.empty());

    // Tapping another node first makes that one current.
    MapInfo& hidden = At("m1_1");
    screens.calls.clear();
    map->OnMapSelect(hidden);
    EXPECT_EQ(map->crntInfo, &hidden);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UpdateDesTMP", "MoveCursor 1 m1_1",
                                                       "SetEnterBtn false", "SetAccessBtn false"}));

    // The selection had moved to m1_1, so this counts as a first tap on m1_0 again and must not
    // start a run.
    map->OnMapSelect(stage);
    EXPECT_TRUE(game.calls.empty());
    screens.calls.clear();
    map->OnMapSelect(stage);
    // Readiness is asked before the run starts, and map node m1_0 leads to dungeon d1_0.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"BtlerIsNotReady", "StartDngnByID d1_0"}));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"DoFade", "SetEnterBtn true", "SetAccessBtn false"}));
}

TEST_F(MapTest, EnteringWithoutAWeaponShowsNoEquipment) {
    BootMap();
    game.notReady = true;
    view->calls.clear();
    map->crntInfo = &At("m1_0");
    map->DoEnter();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"ShowMsgByLangID UI_NoEquipment"}));
    EXPECT_EQ(game.calls, (std::vector<std::string>{"BtlerIsNotReady"}));
    // The refusal comes before the fade, so the screen is never covered for a run that will not
    // start.
    EXPECT_FALSE(Has(screens.calls, "DoFade"));
}

TEST_F(MapTest, TheRunStartsWhenTheFadeCoversTheScreen) {
    BootMap();
    // Keeps the fade's callback in pendingFade instead of running it, which lets the test look at
    // the moment between the request and the covered screen.
    screens.fadeRunsAtOnce = false;
    map->crntInfo = &At("m1_0");
    map->DoEnter();
    EXPECT_EQ(game.Count("StartDngnByID d1_0"), 0);
    // An ASSERT, because calling an empty std::function would throw on the next line.
    ASSERT_TRUE(screens.pendingFade);
    screens.pendingFade();
    EXPECT_EQ(game.Count("StartDngnByID d1_0"), 1);
}

TEST_F(MapTest, AreaHeadersSwitchThePageExceptTheTown) {
    BootMap();
    map->unlockedArea = 3;
    MapInfo& header = At("m0_1");
    map->OnMapSelect(header);
    EXPECT_EQ(map->crntArea, 1);
    EXPECT_EQ(map->crntInfo, nullptr);  // the page change drops the selection
    // The town header is clear like m0_1, but it stands for no page: it becomes the selection and
    // the page stays at 1.
    MapInfo& town = At("m0_0");
    screens.calls.clear();
    map->OnMapSelect(town);
    EXPECT_EQ(map->crntInfo, &town);
    EXPECT_EQ(map->crntArea, 1);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UpdateDesTMP", "MoveCursor 1 m0_0",
                                                       "SetEnterBtn false", "SetAccessBtn false"}));
    // A hidden header does nothing but select.
    map->OnMapSelect(At("m0_3"));
    EXPECT_EQ(map->crntArea, 1);
}

// --- reward and story nodes ------------------------------------------------------------------------

TEST_F(MapTest, RewardNodesGiveOnceAndSaveTheMap) {
    struct Case {
        const char* node;
        std::vector<std::string> gameCalls;
        // An arm slot also checks the footer, a shard slot does not; comparing whole lists catches
        // a call too many as well as one missing.
        std::vector<std::string> screenCalls;  // besides the buttons
        std::vector<std::string> viewCalls;
    };
    const std::vector<Case> cases = {
        {"m1_7", {"CreateArm Arm2", "AddArmToInv Arm2 save"}, {"ShowNewGear Arm2"}, {}},
        {"m1_8",
         {"UnlockArmSlot"},
         {"ShowBadge Eqp", "CheckAndUnlockFooter"},
         {"ShowDialogByLangID UI_Upgrade UI_ArmSlotIncreased"}},
        {"m2_7",
         {"UnlockShardSlot"},
         {"ShowBadge Eqp"},
         {"ShowDialogByLangID UI_Upgrade UI_ShardSlotIncreased"}},
        {"m4_8",
         {"UnlockShardSlot"},
         {"ShowBadge Eqp"},
         {"ShowDialogByLangID UI_Upgrade UI_ShardSlotIncreased"}},
    };
    BootMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        MapInfo& node = At(c.node);
        // These nodes start hidden; opening them directly saves playing the stages that lead to
        // them.
        node.DoOpen();
        map->SetArea(node.area, false);
        // The first pass gives the reward and clears the node; the second finds it cleared and
        // must cause no call at all.
        for (int access = 0; access < 2; ++access) {
            game.calls.clear();
            screens.calls.clear();
            view->calls.clear();
            map->crntInfo = &node;
            map->DoAccess();
            std::vector<std::string> shown;
            // UpdateCrntArea only redraws the page, so it is left out before comparing.
            for (const std::string& s : screens.calls)
                if (s != "UpdateCrntArea") shown.push_back(s);
            if (access == 0) {
                EXPECT_EQ(game.calls, c.gameCalls);
                EXPECT_EQ(shown, c.screenCalls);
                EXPECT_EQ(view->calls, c.viewCalls);
            } else {
                EXPECT_TRUE(game.calls.empty());
                EXPECT_TRUE(shown.empty());
                EXPECT_TRUE(view->calls.empty());
            }
            EXPECT_TRUE(node.isCleared());
        }
    }
    // The first accesses were saved: a restart finds them cleared.
    BootMap();
    for (const Case& c : cases) EXPECT_TRUE(map->CheckMapIsCleared(c.node)) << c.node;
}

TEST_F(MapTest, AStoryNodeReplaysItsTalkOnEveryAccess) {
    BootMap();
    // Clearing m1_0 opens m1_1, and clearing that opens the story node m1_6.
    map->FirstClear("m1_0");
    map->FirstClear("m1_1");
    MapInfo& story = At("m1_6");
    ASSERT_TRUE(story.isOpen());
    for (int i = 0; i < 2; ++i) {
        talk.calls.clear();
        map->OnMapSelect(story);
        // Only the first round needs two taps. In the second round the node is still selected, so
        // a single tap already plays the talk.
        if (i == 0) {
            EXPECT_TRUE(talk.calls.empty());  // the first tap selects
            map->OnMapSelect(story);
        }
        ASSERT_FALSE(talk.calls.empty());
        EXPECT_EQ(talk.calls.front(), "InitTalk");
        EXPECT_EQ(talk.calls.back(), "SetTalkMode Normal true");
        EXPECT_TRUE(story.isCleared());
    }
    // The story node opens nothing; nothing else changed by the replay.
    EXPECT_EQ(map->unlockedArea, 1);
}

TEST_F(MapTest, TheLastStoryNodeUnlocksTheGraveBeforeItsTalk) {
    BootMap();
    map->unlockedArea = 25;
    map->SetArea(25, false);
    map->FirstClear("m25_5");
    // Winning the last stage opens m25_8 but not area 26; that is left to the access below.
    EXPECT_EQ(map->unlockedArea, 25);
    int unlockedAtTalk = 0;
    // Reads the area at the moment the talk begins, which proves the order: a value of 25 would
    // mean the talk came before the unlock, and 0 that no talk began.
    talk.onInit = [&] { unlockedAtTalk = map->unlockedArea; };
    map->crntInfo = &At("m25_8");
    map->DoAccess();
    EXPECT_TRUE(map->CheckMapIsCleared("m0_26"));
    EXPECT_EQ(unlockedAtTalk, 26);
    EXPECT_EQ(map->crntInfo, &At("m25_8"));  // the access keeps the selection
    ASSERT_GE(talk.calls.size(), 2u);
    EXPECT_EQ(talk.calls[talk.calls.size() - 3], "SetCredit");
    // Saved with the node.
    BootMap();
    // Both the cleared story node and the area it unlocked must come back from the save.
    EXPECT_EQ(map->unlockedArea, 26);
    EXPECT_TRUE(map->CheckMapIsCleared("m25_8"));
}

TEST_F(MapTest, AFreeSlotChoiceUnlocksTheChosenKind) {
    BootMap();
    MapInfo& node = At("m1_8");
    for (int choice : {0, 1, 2}) {
        SCOPED_TRACE(choice);
        // m1_8 is turned into a FreeSlot node by hand, and each round starts from an open node
        // whatever the round before did to it.
        node.status = MapStatus::Open;
        node.mapType = MapType::FreeSlot;
        map->crntInfo = &node;
        game.calls.clear();
        screens.calls.clear();
        map->DoAccess();
        ASSERT_TRUE(screens.slotOnSelect);
        // The access only offers the choice; nothing is unlocked until the callback runs with 0
        // for an arm slot or 1 for a shard slot. Choice 2 unlocks neither.
        EXPECT_TRUE(game.calls.empty());
        screens.slotOnSelect(choice);
        const std::vector<std::string> expected =
            choice == 0
                ? std::vector<std::string>{"UnlockArmSlot"}
                : (choice == 1 ? std::vector<std::string>{"UnlockShardSlot"} : std::vector<std::string>{});
        EXPECT_EQ(game.calls, expected);
        // Choosing an arm slot here does not touch the footer, unlike accessing m1_8 with its own
        // type.
        EXPECT_FALSE(Has(screens.calls, "CheckAndUnlockFooter"));
    }
}

TEST_F(MapTest, AWeaponNodeGivesItsWeaponAtLevelOneOnce) {
    BootMap();
    MapInfo& node = At("m1_7");
    node.status = MapStatus::Open;
    node.mapType = MapType::Weapon;
    node.val = "Sword1";
    // Three taps: the first selects, the second gives the weapon, and the third finds the node
    // cleared and gives nothing more.
    map->OnMapSelect(node);
    map->OnMapSelect(node);
    map->OnMapSelect(node);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"AddWpnToInvByID Sword1 1 0 save"}));
    EXPECT_EQ(std::count(screens.calls.begin(), screens.calls.end(), "ShowNewGear Sword1"), 1);
}

// --- saved maps ---------------------------------------------------------------------------------

TEST_F(MapTest, SavedMapsGainEveryMissingRowAndKeepUnknownNodes) {
    struct Case {
        const char* name;
        int savedRows;           // rows of the table saved, in table order, all Clear
        int unknown;             // nodes the table does not have, appended
        std::size_t expectSize;  // nodes after the load
        int added;               // "add mapID:" lines
    };
    // With 258 rows in the table, the size is 258 plus the unknown nodes and the added count is
    // 258 less the saved rows. The last case saves 255 + 3 = 258 nodes, as many as the table has,
    // and must still gain 3 rows and end at 261; comparing counts alone would miss them.
    const std::vector<Case> cases = {
        {"fewer", 10, 0, 258, 248},
        {"fewer with unknown", 10, 3, 261, 248},
        {"all and more", 258, 2, 260, 0},
        {"as many, some unknown", 255, 3, 261, 3},
    };
    const auto& rows = MasterMapDBData::allData().rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = R"({"UNLOCKED_AREA":2,"MAP_INFOS":[)";
        for (int i = 0; i < c.savedRows; ++i)
            json += R"({"id":")" + rows[static_cast<std::size_t>(i)]._key + R"(","status":"Clear"},)";
        for (int i = 0; i < c.unknown; ++i)
            json += R"({"id":"m99_)" + std::to_string(i) + R"(","status":"Open"},)";
        // Each entry ends in a comma, so the last one is overwritten with the closing bracket.
        // This needs at least one entry, which each case has; with none it would overwrite the
        // opening bracket.
        json.back() = ']';
        json += "}";
        WriteFile("Map", json);
        log::LogCapture logs;
        BootMap();
        EXPECT_EQ(map->mapInfos.size(), c.expectSize);
        int added = 0;
        for (const log::Line& l : logs.Lines()) added += l.text.rfind("add mapID:", 0) == 0 ? 1 : 0;
        EXPECT_EQ(added, c.added);
        // Saved nodes keep their order and status; added ones follow with the table's status.
        for (int i = 0; i < c.savedRows; ++i) {
            EXPECT_EQ(map->mapInfos[static_cast<std::size_t>(i)].id, rows[static_cast<std::size_t>(i)]._key);
            EXPECT_TRUE(map->mapInfos[static_cast<std::size_t>(i)].isCleared());
        }
        for (const MasterMapDBRow& row : rows) {
            const MapInfo* m = map->GetMapInfo(row._key);
            ASSERT_NE(m, nullptr) << row._key;
            // The pointer difference is the node's index. Indexes from savedRows + unknown on are
            // the added nodes, so in the second case the table's status is expected from index 13.
            if (m - map->mapInfos.data() >= c.savedRows + c.unknown) {
                EXPECT_EQ(EnumName(m->status), row._status) << row._key;
            }
        }
        for (int i = 0; i < c.unknown; ++i) {
            const MapInfo* m = map->GetMapInfo("m99_" + std::to_string(i));
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->isOpen());
        }
        // The start page is the saved unlocked area.
        EXPECT_EQ(map->crntArea, 2);
        // Unknown nodes are saved again unchanged.
        SaveMgr::Inst()->Save(SaveFileName::Map, true);
        if (c.unknown > 0) {
            EXPECT_NE(ReadFile("Map").dump().find("m99_0"), std::string::npos);
        }
    }
}

TEST_F(MapTest, TheSavedPageIsKeptWithinTheAreas) {
    WriteFile("Map", R"({"UNLOCKED_AREA":40})");
    BootMap();
    // The saved 40 is brought down to the last area, 26, and the page shown follows it.
    EXPECT_EQ(map->unlockedArea, 26);
    EXPECT_EQ(map->crntArea, 26);
}

// --- the town button -------------------------------------------------------------------------------

TEST_F(MapTest, TheTownButtonOpensTheMapAndComesBackWhenItHides) {
    ui::Button* btn = nullptr;
    // Uses Boot directly, because the button has to be on MapMgr before the first frame runs. The
    // managers are built before this callback, so FindObjectOfType already finds the map.
    Boot(
        [&](Scene& s, Node*) {
            btn = s.CreateNode("OpenMapBtn")->AddComponent<ui::Button>();
            MapMgr* m = s.FindObjectOfType<MapMgr>();
            m->openMapBtn = btn;
            m->mapPnl = &screens;
            m->views = &screens;
        },
        true);
    map = MapMgr::Inst();
    screens.calls.clear();
    ASSERT_TRUE(btn->Click());
    // The button hides itself while the map is open and returns only through the callback passed
    // along with SetMap.
    EXPECT_FALSE(btn->node()->activeSelf());
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetMap"}));
    ASSERT_TRUE(screens.mapOnHide);
    screens.mapOnHide();
    EXPECT_TRUE(btn->node()->activeSelf());
}

}  // namespace
}  // namespace ad

namespace ad {
namespace {

// --- the whole map -----------------------------------------------------------------------------

// Plays the map to its end: on the highest page, the first open node not yet cleared is
// cleared (a stage's first win) or accessed (a reward or story node), until none is left.
// Returns the nodes in the order they were taken.
std::vector<std::string> WalkTheMap(MapMgr& map) {
    std::vector<std::string> taken;
    // Ends only because each pass leaves its node cleared; a node that stayed Open would be picked
    // again forever.
    for (;;) {
        MapInfo* next = nullptr;
        for (MapInfo& m : map.mapInfos) {
            // Leaves out the area headers and the areas not yet unlocked. The second limit matters
            // because the first stage of each later area is Open from the start.
            if (m.area < 1 || m.area > map.unlockedArea || !m.isOpen()) continue;
            next = &m;
            break;
        }
        if (!next) return taken;
        taken.push_back(next->id);
        // The page has to follow the node, as a header raises the unlocked area only from the
        // highest page.
        map.SetArea(next->area, false);
        if (next->mapType == MapType::Stage) {
            map.FirstClear(next->id);
            SaveMgr::Inst()->Save(SaveFileName::Map, true);  // as the run does after it
        } else {
            // The page change dropped the selection, so the first tap selects and the second one
            // accesses.
            map.OnMapSelect(*next);
            map.OnMapSelect(*next);
        }
    }
}

TEST_F(MapTest, WalkingTheWholeMapClearsEveryNodeOnceAndPlaysTheStoryInOrder) {
    BootMap();
    std::vector<int> talks;
    // Only the number of entries matters here; the order of the talks is checked through the story
    // nodes' values further down.
    talk.onInit = [&] { talks.push_back(0); };
    const std::vector<std::string> taken = WalkTheMap(*map);

    // The table's 258 nodes less the 27 headers m0_0 to m0_26. Headers are never taken, yet they
    // must be clear at the end, having been opened on the way.
    EXPECT_EQ(taken.size(), 231u);
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), taken.size());
    for (const MapInfo& m : map->mapInfos) EXPECT_TRUE(m.isCleared()) << m.id;
    EXPECT_EQ(map->unlockedArea, 26);

    // Every reward once.
    std::vector<std::string> arms;
    for (const std::string& c : game.calls)
        if (c.rfind("CreateArm ", 0) == 0) arms.push_back(c.substr(10));
    std::vector<std::string> expectedArms;
    for (int a = 2; a <= 26; ++a) expectedArms.push_back("Arm" + std::to_string(a));
    EXPECT_EQ(arms, expectedArms);
    EXPECT_EQ(game.Count("UnlockArmSlot"), 6);
    EXPECT_EQ(game.Count("UnlockShardSlot"), 9);
    // The walk clears stages through FirstClear and never enters one, so readiness is not asked.
    EXPECT_EQ(game.Count("BtlerIsNotReady"), 0);

    // Talks 1 to 28, each once and in order: the story node's value is the talk played.
    std::vector<std::string> storyNodes;
    for (const std::string& id : taken)
        if (map->GetMapInfo(id)->mapType == MapType::Story) storyNodes.push_back(map->GetMapInfo(id)->val);
    std::vector<std::string> expectedTalks;
    for (int t = 1; t <= 28; ++t) expectedTalks.push_back(std::to_string(t));
    EXPECT_EQ(storyNodes, expectedTalks);
    EXPECT_EQ(talks.size(), 28u);
}

TEST_F(MapTest, WalkingTheWholeMapWithTheScenesManagersGivesEveryArm) {
    BootMap(false);
    InvMgr* inv = InvMgr::Inst();
    ASSERT_NE(inv, nullptr);
    // Counted before the walk, so arms owned at the start do not disturb the check for 25 more.
    const std::size_t armsBefore = inv->armList.size();
    WalkTheMap(*map);
    for (const MapInfo& m : map->mapInfos) EXPECT_TRUE(m.isCleared()) << m.id;
    ASSERT_EQ(inv->armList.size(), armsBefore + 25);
    std::set<std::string> got;
    for (const auto& arm : inv->armList) got.insert(arm->id);
    // Together with the count above this shows that Arm2 to Arm26 came once each: 25 new arms and
    // 25 different ids.
    for (int a = 2; a <= 26; ++a) EXPECT_TRUE(got.count("Arm" + std::to_string(a))) << a;
    PlayerMgr* pm = PlayerMgr::Inst();
    // These are final totals, starting slots included; the walk with the recorders counts 6 arm
    // slot and 9 shard slot unlocks.
    EXPECT_EQ(pm->armCap, 8);
    EXPECT_EQ(pm->shardCap, 10);
    // All of it saved: a restart has the whole map cleared.
    BootMap(false);
    for (const MapInfo& m : map->mapInfos) EXPECT_TRUE(m.isCleared()) << m.id;
    EXPECT_EQ(map->unlockedArea, 26);
}

}  // namespace
}  // namespace ad

namespace ad {
namespace {

TEST_F(MapTest, ProgrammaticSelectionTakesTheHighestOpenOrAClearedStage) {
    BootMap();
    // Two nodes are clear in a new game, but they are headers, so there is no stage to level on
    // yet.
    EXPECT_EQ(map->SelectMapForLeveling(), nullptr);
    map->FirstClear("m1_0");
    map->FirstClear("m1_1");
    screens.calls.clear();
    MapInfo* next = map->SelectNextMap();
    ASSERT_NE(next, nullptr);
    // Both m1_2 and m1_6 are open by now, and the later one is taken, even though it is a story
    // node.
    EXPECT_EQ(next->id, "m1_6");
    EXPECT_EQ(map->crntInfo, next);
    ASSERT_GE(screens.calls.size(), 2u);
    EXPECT_EQ(screens.calls[0], "SetMap");
    EXPECT_EQ(screens.calls[1], "SetCrntBtn 1 m1_6");
    EXPECT_TRUE(talk.calls.empty());  // a first tap: nothing is accessed

    // Area 2 has no cleared stage yet: the leveling pick falls back to area 1.
    map->unlockedArea = 2;
    map->SetArea(2, false);
    MapInfo* lv = map->SelectMapForLeveling();
    ASSERT_NE(lv, nullptr);
    // Both cleared stages of area 1 are valid picks, so the test does not depend on which one
    // comes.
    EXPECT_TRUE(lv->id == "m1_0" || lv->id == "m1_1") << lv->id;
    map->SetArea(3, false);
    // The fallback reaches back one area only: from page 3 it looks at area 2, which has no
    // cleared stage, and does not go on to area 1.
    EXPECT_EQ(map->SelectMapForLeveling(), nullptr);
    // The choice follows the page shown, not the unlocked area: that is still 2, but m3_0 is open
    // from the start and is taken.
    EXPECT_EQ(map->SelectNextMap(), &At("m3_0"));
}

}  // namespace
}  // namespace ad
