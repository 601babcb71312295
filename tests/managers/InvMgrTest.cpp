/*
 * Starts the game over files in a data directory and checks the inventory by its lists, the
 * player's slots, the saved files and the recorded screen calls. BootGame is called again within a
 * test to act as a restart, so what the second start shows must have come from the files. Tests
 * that change files by hand first drop the scene. The random generator and the model hooks are
 * global, so a test that replaces a hook has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InvTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/PlayerActions.h"
#include "model/ModelHooks.h"
#include "services/UiLabels.h"

namespace ad {
namespace {

using test::InvTest;

class InvMgrTest : public InvTest {};

// ---- the starter kit ----

TEST_F(InvMgrTest, ANewGameMakesTheStarterKitOnceAndSavesItInOrder) {
    // Opened before the start, so that the saves made during it are in the capture.
    log::LogCapture logs;
    BootGame();
    ASSERT_EQ(Ids(inv->armList), (std::vector<std::string>{"Arm0", "Arm1"}));
    ASSERT_EQ(Ids(inv->wpnList).size(), 2u);
    struct Want {
        const char* arm;
        const char* wpn;
        const char* mod;
        int pos;
    };
    // Arm and weapon of a pair share one position: Arm0 and Sword0 sit at 0, Arm1 and Knife0 at 1.
    for (const Want& w : {Want{"Arm0", "Sword0", "DefPlus", 0}, Want{"Arm1", "Knife0", "MHPPlus", 1}}) {
        SCOPED_TRACE(w.wpn);
        const auto arm = player->armSlot[static_cast<std::size_t>(w.pos)];
        const auto wpn = player->wpnSlot[static_cast<std::size_t>(w.pos)];
        ASSERT_TRUE(arm && wpn);
        EXPECT_EQ(arm->id, w.arm);
        EXPECT_EQ(arm->pos, w.pos);
        EXPECT_EQ(wpn->id, w.wpn);
        EXPECT_EQ(wpn->pos, w.pos);
        EXPECT_EQ(wpn->lv, 1);
        ASSERT_EQ(wpn->modList.size(), 1u);
        EXPECT_EQ(wpn->modList[0].modID, w.mod);
        EXPECT_EQ(wpn->modList[0].lv, 1);
        // Starter items must not carry the new mark, or HasNewEqp below would be true before the
        // player has found anything.
        EXPECT_FALSE(arm->isNew);
        EXPECT_FALSE(wpn->isNew);
    }
    EXPECT_TRUE(inv->shardDict.empty());
    EXPECT_TRUE(inv->shardList.empty());
    EXPECT_FALSE(inv->HasNewEqp());
    EXPECT_TRUE(SaveMgr::Inst()->FileExists(SaveFileName::GameStartFlag, "GAME_START"));
    // The flag has to come last. A start that breaks off earlier then leaves no flag behind, and
    // the next start can tell that the kit was not finished.
    const std::vector<std::string> kitSaves = {"ArmList", "WpnList", "ShardDict", "GameStartFlag"};
    const auto saved = SavedCategories(logs);
    // Looks for the four names in a row, in this order; other saves may come before or after them.
    auto it = std::search(saved.begin(), saved.end(), kitSaves.begin(), kitSaves.end());
    EXPECT_NE(it, saved.end());
    // The party mods count at once: both starter mods are party-wide.
    EXPECT_TRUE(player->HasGlobalMod(ModType::DefPlus));
    EXPECT_TRUE(player->HasGlobalMod(ModType::MHPPlus));
}

TEST_F(InvMgrTest, ARestartLoadsTheSavedKitBackIntoItsSlots) {
    BootGame();
    // Arms first, then weapons, in list order. A kit made afresh would get new uids, so equal ones
    // prove that the items were loaded.
    const auto uids = [&] {
        std::vector<std::string> u;
        for (const auto& a : inv->armList) u.push_back(a->uid);
        for (const auto& w : inv->wpnList) u.push_back(w->uid);
        return u;
    };
    const auto before = uids();
    // Looks the weapon up by id, so the test does not depend on which of the two comes first in
    // the list.
    const int defPlus =
        inv->wpnList[0]->id == "Sword0" ? inv->wpnList[0]->modList[0].val : inv->wpnList[1]->modList[0].val;
    BootGame();
    EXPECT_EQ(uids(), before);
    ASSERT_TRUE(player->wpnSlot[0]);
    EXPECT_EQ(player->wpnSlot[0]->id, "Sword0");
    EXPECT_EQ(player->wpnSlot[0]->modList[0].val, defPlus);
    EXPECT_EQ(player->armSlot[1]->id, "Arm1");
    // The party total must equal the value of that one mod; a mod counted twice after loading
    // would double it.
    EXPECT_EQ(player->GetGlobalModValue(ModType::DefPlus), defPlus);
}

// A start that dies between the kit's saves leaves some of its files without "GAME_START";
// a lost GameStartFlag file leaves a whole game without it. Only the second is kept.
TEST_F(InvMgrTest, AMissingGameStartFlagIsANewGameOnlyWhenTheListsHoldNoMoreThanAKit) {
    struct Case {
        const char* name;
        std::vector<const char*> removed;  // files taken away after the first start
        bool addProgress;                  // a weapon found before the flag was lost
        std::size_t arms, weapons;
        const char* line;
    };
    // The removed files are those that a start broken off at that point would not have written
    // yet, following the order ArmList, WpnList, ShardDict, GameStartFlag. In the last case a
    // third weapon takes the save beyond the kit's two, so it must be kept.
    const Case cases[] = {
        {"crash after the arm list",
         {"WpnList", "ShardDict", "GameStartFlag"},
         false,
         2,
         2,
         "[InvMgr] a starter kit cut short; the new game starts from empty lists"},
        {"crash after the weapon list",
         {"ShardDict", "GameStartFlag"},
         false,
         2,
         2,
         "[InvMgr] a starter kit cut short; the new game starts from empty lists"},
        {"lost flag of a game in progress",
         {"GameStartFlag"},
         true,
         2,
         3,
         "[InvMgr] GAME_START is missing but the save holds 2 arms and 3 weapons; loading them as the "
         "saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootGame();
        // Saved at once by the last argument, so the third weapon is in the file before the flag
        // is taken away.
        if (c.addProgress) inv->AddWpnToInvByID("Sword3", 20, 1, true);
        const std::vector<std::string> arms = Ids(inv->armList);
        // The scene goes before the files do, so no running game can write them back.
        scene.reset();
        for (const char* f : c.removed) std::filesystem::remove(fileOf(f));
        // Opened after the first start, so the expected line can come only from the second.
        log::LogCapture logs;
        BootGame();
        EXPECT_TRUE(logs.Contains(c.line));
        EXPECT_EQ(inv->armList.size(), c.arms);
        EXPECT_EQ(inv->wpnList.size(), c.weapons);
        EXPECT_EQ(Ids(inv->armList), arms);
        EXPECT_TRUE(SaveMgr::Inst()->FileExists(SaveFileName::GameStartFlag, "GAME_START"));
        // One weapon in each kit position, never two kits' worth.
        EXPECT_EQ(player->wpnSlot[0]->id, "Sword0");
        EXPECT_EQ(player->wpnSlot[1]->id, "Knife0");
        // Scene and files are both cleared, so the next case begins with a new game.
        scene.reset();
        for (const auto& e : std::filesystem::directory_iterator(dataDir()))
            std::filesystem::remove(e.path());
    }
}

// ---- the factory ----

// The pools and the pick are the factory's (tests/model/ItemFactoryTest.cpp); here, what
// the inventory makes with it.

TEST_F(InvMgrTest, CreateEqpMakesTheRowsKindAndRefusesAMissingRow) {
    BootGame();
    log::LogCapture logs;
    EXPECT_EQ(inv->factory.CreateEqp("NoSuchItem", 5, 1), nullptr);
    EXPECT_TRUE(logs.Contains("eqpID:NoSuchItem not found."));

    // Level 30 and rarity 3 are asked for, yet an arm comes out at level 1: the level given
    // applies to weapons.
    auto arm = std::dynamic_pointer_cast<ArmAttr>(inv->factory.CreateEqp("Arm5", 30, 3));
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->lv, 1);
    EXPECT_TRUE(arm->isNew);
    EXPECT_TRUE(arm->isSet);
    EXPECT_FALSE(arm->uid.empty());

    for (int rarity = 0; rarity <= 3; ++rarity) {
        SCOPED_TRACE(rarity);
        auto wpn = std::dynamic_pointer_cast<WpnAttr>(inv->factory.CreateEqp("Axe3", 30, rarity));
        ASSERT_TRUE(wpn);
        EXPECT_EQ(wpn->lv, 30);
        EXPECT_TRUE(wpn->isNew);
        // 1 + rarity mods before duplicates are removed; the rarity follows the count.
        EXPECT_GE(wpn->modList.size(), 1u);
        EXPECT_LE(wpn->modList.size(), static_cast<std::size_t>(1 + rarity));
        // Rarity 3 asks for four mods. If one of them is dropped as a duplicate, three are left
        // and the weapon ends up with rarity 2.
        EXPECT_EQ(wpn->rarity, static_cast<int>(wpn->modList.size()) - 1);
        EXPECT_EQ(wpn->modDict.size(), wpn->modList.size());
    }
    // Same generator state, same weapon.
    Random::Global().Seed(5);
    auto a = inv->CreateWpn("Spear5", 50, 3, 1);
    // Seeding again takes the generator back to the same point. Without it the second weapon would
    // go on with later draws.
    Random::Global().Seed(5);
    auto b = inv->CreateWpn("Spear5", 50, 3, 1);
    ASSERT_EQ(a->modList.size(), b->modList.size());
    for (std::size_t i = 0; i < a->modList.size(); ++i) {
        EXPECT_EQ(a->modList[i].modID, b->modList[i].modID);
        EXPECT_EQ(a->modList[i].val, b->modList[i].val);
    }
    // The uids must differ even though the draws were the same, since they tell two otherwise
    // equal weapons apart.
    EXPECT_NE(a->uid, b->uid);
}

// A new weapon draws its first mod, then the further ones in turn, each without the kinds
// already on it; a Phantom weapon's last draw is from the Phantom pool.
TEST_F(InvMgrTest, AWeaponsModsAreDrawnInOrderEachWithoutTheKindsBefore) {
    BootGame();
    struct Call {
        ModCreationMode mode;
        std::vector<ModType> exclude;
    };
    std::vector<Call> calls;
    // Kept both to do the real work inside the wrapper and to be put back at the end.
    auto pools = Hooks().createRandomMod;
    // Notes the mode and the exclusions of each draw and passes the real mod on, so the weapon is
    // built just as it would be without the wrapper.
    Hooks().createRandomMod = [&](int lv, ModCreationMode mode, const std::vector<ModType>& exclude) {
        auto m = pools(lv, mode, exclude);
        calls.push_back({mode, exclude});
        return m;
    };
    struct Case {
        int rarity, modRank;
        std::vector<ModCreationMode> modes;
    };
    using M = ModCreationMode;
    // Rank 1 takes 1 + rarity draws; ranks 2 and 3 take one more at the end from their own pool.
    // Rarity 2 with rank 2 gives 1 + 2 + 1 = 4 draws, and rarity 1 with rank 3 gives 3, the middle
    // one from ranks one and two.
    const Case cases[] = {
        {0, 1, {M::RankOneOnly}},
        {3, 1, {M::RankOneOnly, M::RankOneOnly, M::RankOneOnly, M::RankOneOnly}},
        {2, 2, {M::RankOneOnly, M::RankOneOnly, M::RankOneOnly, M::RankTwoOnly}},
        {1, 3, {M::RankOneOnly, M::RankOneAndTwo, M::RankThreeOnly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rarity) + "/" + std::to_string(c.modRank));
        calls.clear();
        auto w = inv->CreateWpn("Book3", 40, c.rarity, c.modRank);
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(calls.size(), c.modes.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].mode, c.modes[i]);
            // Call i excludes the i kinds on the weapon so far (a weapon-family kind as converted).
            ASSERT_EQ(calls[i].exclude.size(), i);
            if (i > 0) {
                // The exclusions of the previous draw must be the beginning of this one's: the
                // list grows at its end and loses nothing.
                EXPECT_TRUE(std::equal(calls[i - 1].exclude.begin(), calls[i - 1].exclude.end(),
                                       calls[i].exclude.begin()));
            }
        }
        EXPECT_EQ(w->isPhantom, c.modRank == 2);
        EXPECT_EQ(w->isShadow, c.modRank == 3);
    }
    // The hook is global and the wrapper refers to locals of this test, so it has to be replaced
    // before they go out of scope.
    Hooks().createRandomMod = pools;
}

// ---- lists ----

TEST_F(InvMgrTest, ArmsLandByLevelAndWeaponsByTheScreensCurrentOrder) {
    BootGame();
    inv->AddArmToInv(Arm("Arm4", 7), false);
    inv->AddArmToInv(Arm("Arm5", 3), false);
    // Higher levels come first, so 7 and 3 land ahead of the level 1 starters, which keep their
    // own order.
    EXPECT_EQ(Ids(inv->armList), (std::vector<std::string>{"Arm4", "Arm5", "Arm0", "Arm1"}));

    inv->wpnList.clear();
    // Set before the weapons are added, because adding one places it by the order the screen has
    // selected.
    inv->sortIndex = static_cast<int>(SortType::Type);
    for (auto w : {Wpn("Orb3", 9, {{"HitUp", 1}}), Wpn("Sword3", 2, {{"HitUp", 1}}),
                   Wpn("Sword4", 8, {{"HitUp", 1}}), Wpn("Axe3", 1, {{"HitUp", 1}})})
        inv->AddWpnToInv(w, false);
    // Swords come before the axe and the orb. Sword4 at level 8 leads Sword3 at level 2, though it
    // was added later.
    EXPECT_EQ(Ids(inv->wpnList), (std::vector<std::string>{"Sword4", "Sword3", "Axe3", "Orb3"}));
}

TEST_F(InvMgrTest, SortingWeaponsIsStableForEachOrder) {
    BootGame();
    auto a = Wpn("Sword3", 5, {{"HitUp", 1}});
    auto b = Wpn("Orb3", 9, {{"HitUp", 1}});
    auto c = Wpn("Axe3", 5, {{"HitUp", 1}});
    auto d = Wpn("Sword4", 1, {{"HitUp", 1}});
    a->isNew = false;
    b->isNew = false;
    c->isNew = true;
    d->isNew = true;
    b->fav = 1;
    d->pos = 3;
    struct Case {
        SortType type;
        std::vector<std::string> want;
    };
    // For level, 9 comes first, the two weapons at 5 keep their input order and 1 is last. New
    // puts c and d in front. Fav puts the favourite first, then the equipped d, then the rest. The
    // value 9 names no order and leaves the list as it was.
    const Case cases[] = {
        {SortType::Lv, {"Orb3", "Sword3", "Axe3", "Sword4"}},
        {SortType::Type, {"Sword3", "Sword4", "Axe3", "Orb3"}},
        {SortType::New, {"Axe3", "Sword4", "Sword3", "Orb3"}},
        {SortType::Fav, {"Orb3", "Sword4", "Sword3", "Axe3"}},
        {static_cast<SortType>(9), {"Sword3", "Orb3", "Axe3", "Sword4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // Put back to the same order for each case, since ties are settled by where the weapons
        // stood before.
        inv->wpnList = {a, b, c, d};
        inv->SortWpnList(k.type);
        EXPECT_EQ(Ids(inv->wpnList), k.want);
    }
    d->pos = -1;
}

TEST_F(InvMgrTest, ReferListsGiveTheFreeItemsOrAllOfAKind) {
    BootGame();
    const auto extra = inv->AddWpnToInvByID("Sword3", 4, 0, false);
    // Both kit weapons are in slots, so the list of free ones holds just the extra weapon while
    // the full list has three. No arm is free, and an unknown kind gives an empty list.
    EXPECT_EQ(inv->ReferEqpList(EqpType::Weapon).size(), 1u);
    EXPECT_EQ(inv->ReferAllEqpList(EqpType::Weapon).size(), 3u);
    EXPECT_TRUE(inv->ReferEqpList(EqpType::Arm).empty());
    EXPECT_TRUE(inv->ReferEqpList(static_cast<EqpType>(7)).empty());
    EXPECT_TRUE(inv->HasNewEqp());
    const auto loose = Wpn("Axe3", 1, {{"HitUp", 1}});
    // A weapon that was never added cannot be removed, and the result says so. Removing the extra
    // one saves the list, which brings the file back to the kit's two.
    EXPECT_FALSE(inv->RemoveWpnFromInv(loose, false));
    EXPECT_TRUE(inv->RemoveWpnFromInv(extra, true));
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), 2u);
    // Shards have a store of their own, so the general way of adding equipment has to refuse one.
    EXPECT_FALSE(inv->AddEqpToInv(inv->factory.CreateShard(inv->factory.CreateMod("HitUp", 1)), true));
}

// ---- shards and breaking ----

TEST_F(InvMgrTest, AShardIsKeptWhenItBeatsTheStoredValue) {
    BootGame();
    // Sets the mod's value outright, so that the comparison with the stored value does not depend
    // on a random draw.
    auto shard = [&](const char* id, int val) {
        ModAttr m;
        m.SetMod(id, val);
        return *inv->factory.CreateShard(m);
    };
    struct Step {
        const char* id;
        int val;
        ShardResult want;
        int stored;
    };
    // The steps build on each other and have to run in this order. 10 is new and 12 beats it; a
    // second 12 is only equal and 3 is lower, so both leave 12 in store. Another kind is new
    // again.
    const Step steps[] = {
        {"HitUp", 10, ShardResult::New, 10},    {"HitUp", 12, ShardResult::Upgraded, 12},
        {"HitUp", 12, ShardResult::None, 12},   {"HitUp", 3, ShardResult::None, 12},
        {"CritRateUp", 5, ShardResult::New, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.id) + " " + std::to_string(s.val));
        EXPECT_EQ(inv->AddShard(shard(s.id, s.val)), s.want);
        EXPECT_EQ(inv->shardDict.Get(s.id), s.stored);
        ASSERT_TRUE(inv->GetShard(s.id));
        EXPECT_EQ(inv->GetShard(s.id)->mod.val, s.stored);
    }
    EXPECT_EQ(inv->shardList.size(), 2u);
    // The shard list is kept in the order of the mods' sort value and not in the order the shards
    // came in.
    EXPECT_LE(inv->shardList[0]->mod.sort, inv->shardList[1]->mod.sort);
    EXPECT_EQ(inv->GetShard("AtkUp"), nullptr);
}

TEST_F(InvMgrTest, BreakingAWeaponGivesItsShardCountsAndSaves) {
    BootGame();
    invScreens.calls.clear();  // the shop's opening
    // Starts at -1, so that an event that never came cannot be mistaken for a count of 0.
    int heard = -1;
    auto sub = inv->OnBreak.Subscribe([&](const int& n) { heard = n; });
    auto w = Wpn("Sword3", 10, {{"HitUp", 7}});
    inv->AddWpnToInv(w, false);
    const WpnBreak broken = inv->DoBreakWpn(w, true, true);
    ASSERT_TRUE(broken.shard);
    EXPECT_EQ(broken.shard->mod.modID, "HitUp");
    EXPECT_EQ(broken.result, ShardResult::New);
    EXPECT_EQ(inv->breakCount, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(inv->wpnList.size(), 2u);
    EXPECT_EQ(invScreens.calls, (std::vector<std::string>{"ShowBreakNotif HitUp 7 New"}));
    EXPECT_EQ(ReadFile("Statistics")["BREAK_COUNT"], 1);
    // The shards are saved as a list of pairs, each holding the mod's id and its value.
    EXPECT_EQ(ReadFile("ShardDict")["SHARD_DICT"], nlohmann::json::parse(R"([["HitUp", 7]])"));
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), 2u);
    // The same kind again, lower: the weapon goes, the shard stays as it was.
    auto low = Wpn("Axe3", 10, {{"HitUp", 2}});
    inv->AddWpnToInv(low, false);
    // The break names the weapon's own shard, not the one kept.
    const WpnBreak lower = inv->DoBreakWpn(low, false, false);
    ASSERT_TRUE(lower.shard);
    EXPECT_EQ(lower.shard->mod.val, 2);
    EXPECT_EQ(lower.result, ShardResult::None);
    EXPECT_EQ(inv->shardDict.Get("HitUp"), 7);
    // Ends the subscription, whose callback writes to a local of this test.
    sub.Dispose();
}

// A weapon without mods gives nothing and no count, but it is gone: the list is saved.
TEST_F(InvMgrTest, BreakingAWeaponThatGivesNothingStillSavesTheWeaponList) {
    BootGame();
    auto bare = Wpn("Sword3", 10, {});
    ASSERT_TRUE(bare->modList.empty());
    invScreens.calls.clear();
    // Saved here, so the file holds three weapons first; the two found later can then come only
    // from the save made by the break.
    inv->AddWpnToInv(bare, true);
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), 3u);
    EXPECT_FALSE(inv->DoBreakWpn(bare, true, true).shard);
    EXPECT_EQ(inv->breakCount, 0);
    EXPECT_EQ(invScreens.calls, (std::vector<std::string>{"CreateInfoNotif " + UiText(UiMsg::GotNothing)}));
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), 2u);
    // A restart reads the file again: the broken weapon must not come back.
    BootGame();
    EXPECT_EQ(inv->wpnList.size(), 2u);
}

TEST_F(InvMgrTest, BulkBreakSkipsEquippedAndFavouriteWeaponsAndCountsTheRest) {
    BootGame();
    auto fav = Wpn("Orb3", 3, {{"HitUp", 4}});
    fav->fav = 1;
    auto a = Wpn("Sword3", 3, {{"CritRateUp", 4}});
    auto bare = Wpn("Axe3", 3, {});
    // One favourite, one weapon with a mod and one without. With the two equipped kit weapons,
    // this covers both reasons for skipping and both outcomes of a break.
    for (auto w : {fav, a, bare}) inv->AddWpnToInv(w, false);
    invScreens.calls.clear();
    // Opened after the weapons are in, so the capture holds only what the bulk break saves.
    log::LogCapture logs;
    const BreakOutcome o = actions::BulkBreak();  // the panel's call
    EXPECT_TRUE(o.done());
    // Two weapons were broken but just one gave a shard, so the outcome counts 2 and breakCount
    // goes up by 1. The three left are the kit's two and the favourite.
    EXPECT_EQ(o.count, 2);
    EXPECT_EQ(inv->breakCount, 1);
    EXPECT_EQ(Ids(inv->ReferEqpList(EqpType::Weapon)), (std::vector<std::string>{"Orb3"}));
    EXPECT_EQ(inv->wpnList.size(), 3u);
    EXPECT_EQ(invScreens.calls, (std::vector<std::string>{"CreateInfoNotif " + UiText(UiMsg::GotNothing)}));
    // In list order: the shard of the first, nothing from the bare one.
    ASSERT_EQ(o.breaks.size(), 2u);
    ASSERT_TRUE(o.breaks[0].shard);
    EXPECT_EQ(o.breaks[0].shard->mod.modID, "CritRateUp");
    EXPECT_EQ(o.breaks[0].result, ShardResult::New);
    EXPECT_FALSE(o.breaks[1].shard);
    // Each file is saved once for the whole batch, not once for each weapon.
    EXPECT_EQ(SavedCategories(logs), (std::vector<std::string>{"Statistics", "ShardDict", "WpnList"}));
    EXPECT_TRUE(logs.Contains("<color=green>SyncData :Statistics,ShardDict,WpnList</color>"));  // one unit
    EXPECT_EQ(ReadFile("WpnList")["WPN_LIST"].size(), 3u);
}

// ---- arms ----

TEST_F(InvMgrTest, AHighGradeArmKeepsItsPlaceAndOwnershipCountsEitherGrade) {
    BootGame();
    // The pointer and the uid are kept to show that the arm is changed in place, so the slot and
    // the list still refer to the same object.
    const auto arm0 = player->armSlot[0];
    const std::string uid = arm0->uid;
    log::LogCapture logs;
    inv->GetHighGradeArm("zArm0", true);
    EXPECT_TRUE(logs.Contains("腕:Arm0　をもっています"));
    EXPECT_EQ(player->armSlot[0], arm0);
    EXPECT_EQ(arm0->id, "zArm0");
    EXPECT_EQ(arm0->uid, uid);
    EXPECT_EQ(arm0->pos, 0);
    EXPECT_TRUE(arm0->isHighGrade);
    EXPECT_EQ(ReadFile("ArmList")["ARM_LIST"][0]["id"], "zArm0");
    // Already held as a high-grade arm, so the second call just logs that. For zArm9 the low-grade
    // Arm9 is not owned, so there is no arm to raise.
    inv->GetHighGradeArm("zArm0", false);
    EXPECT_TRUE(logs.Contains("すでに　腕:zArm0　をもっています"));
    inv->GetHighGradeArm("zArm9", false);
    EXPECT_TRUE(logs.Contains("腕:Arm9　をもっていません"));

    struct Case {
        const char* id;
        bool owned;
    };
    // Arm0 is held as zArm0 by now and still counts under its old id; zArm1 counts although just
    // the low-grade Arm1 is held.
    for (const Case& c : {Case{"Arm0", true}, Case{"zArm0", true}, Case{"Arm1", true}, Case{"zArm1", true},
                          Case{"Arm9", false}, Case{"zArm9", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(inv->CheckArmIsOwned(c.id), c.owned);
    }
    // An empty list asks for nothing and is therefore met. Otherwise one arm that is not owned is
    // enough to make the answer false.
    EXPECT_TRUE(inv->CheckLowGradeArmIsOwned({}));
    EXPECT_TRUE(inv->CheckLowGradeArmIsOwned({"zArm0", "zArm1"}));
    EXPECT_FALSE(inv->CheckLowGradeArmIsOwned({"zArm0", "zArm9"}));

    // Works on the same object too: the arm held since the start of the test gets its low-grade id
    // back.
    inv->DebugRollbackAllToLowGradeArm(false);
    EXPECT_EQ(arm0->id, "Arm0");
    EXPECT_FALSE(arm0->isHighGrade);
}

}  // namespace
}  // namespace ad
