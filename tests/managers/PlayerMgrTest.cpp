/*
 * Boots a real game and drives the player manager directly, checking slot capacities, equipment
 * and shard sets, the stats and damage they give, auto-equip, and level costs. Most checks follow
 * one item through several places that must agree: the slot that holds it, its own pos, the mod
 * sums and the save file. Capacities are counted from cleared map nodes, so the nodes have to be
 * cleared before the slots are counted or unlocked. Some tests boot a second time to see what the
 * files alone bring back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "InvTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/DataMgr.h"
#include "masterdata/MasterMapDB.h"

namespace ad {
namespace {

using test::InvTest;

// An arm whose power and speed a test can choose (the examples' figures are on no row).
struct PowArm : ArmAttr {
    void SetPow(int p) { pow = p; }
};

class PlayerMgrTest : public InvTest {
  protected:
    // Reads the keys from the map table in row order, so the tests need no node names of their
    // own. With freeSlotNamedOnly, only rows whose name at index 1 is exactly "Shard Slot +" are
    // kept.
    std::vector<std::string> SlotNodes(const char* type, bool freeSlotNamedOnly = false) const {
        std::vector<std::string> keys;
        for (const MasterMapDBRow& row : MasterMapDBData::allData()) {
            if (row._type != type) continue;
            if (freeSlotNamedOnly && row._name.At(1) != "Shard Slot +") continue;
            keys.push_back(row._key);
        }
        return keys;
    }
    // A count above the list's size clears the whole list. This changes node statuses only; the
    // caller still has to have the player count its slots.
    void Clear(const std::vector<std::string>& keys, std::size_t count) {
        for (std::size_t i = 0; i < count && i < keys.size(); ++i) map->GetMapInfo(keys[i])->DoClear();
    }
    // Returns the shard the inventory holds under this mod id, not the one the factory made. The
    // tests compare slots by pointer, so they need the inventory's own object.
    std::shared_ptr<ShardAttr> GiveShard(const char* id, int val) {
        ModAttr m;
        m.SetMod(id, val);
        inv->AddShard(*inv->factory.CreateShard(m));
        return inv->GetShard(id);
    }
};

TEST_F(PlayerMgrTest, ANewGameStartsOnTheSecondSetWithTwoPositionsAndOneShardSlot) {
    DataMgr* data = nullptr;
    BootGame();
    data = DataMgr::Inst();
    // The index counts from 0, so 1 is the second set.
    EXPECT_EQ(player->setIndex, 1);
    EXPECT_EQ(player->armCap, 2);
    EXPECT_EQ(player->shardCap, 1);
    EXPECT_FALSE(player->BtlerIsNotReady());
    EXPECT_TRUE(player->GetBtler(0));
    EXPECT_TRUE(player->GetBtler(1));
    EXPECT_FALSE(player->GetBtler(2));
    // Eight is the largest capacity, so position 8 lies past the last one; it must give no battler
    // and not read outside the slots.
    EXPECT_FALSE(player->GetBtler(8));
    EXPECT_EQ(player->_player.status.crntLv, 1);
    EXPECT_EQ(loadout.calls, (std::vector<std::string>{"UpdateEqpBtns", "HideBadge LvUp"}));
    EXPECT_EQ(ReadFile("ShardSetIndex")["SHARD_SET_INDEX"], 1);
    ASSERT_NE(data, nullptr);
}

// 2 + cleared ArmSlot nodes (six on the map), 1 + cleared ShardSlot nodes (nine, eight of
// them named "Shard Slot +"); other nodes count for nothing.
TEST_F(PlayerMgrTest, CapacitiesComeFromClearedSlotNodes) {
    BootGame();
    const auto armNodes = SlotNodes("ArmSlot");
    const auto shardNodes = SlotNodes("ShardSlot");
    const auto freeNamed = SlotNodes("ShardSlot", true);
    // The table's sizes are checked first, so that a changed map fails here and not as a puzzling
    // capacity further down.
    ASSERT_EQ(armNodes.size(), 6u);
    ASSERT_EQ(shardNodes.size(), 9u);
    ASSERT_EQ(freeNamed.size(), 8u);
    struct Case {
        const char* name;
        const std::vector<std::string>* arm;
        std::size_t armClears;
        const std::vector<std::string>* shard;
        std::size_t shardClears;
        int armCap, shardCap;
    };
    // The last row adds up as 2 + 6 = 8 arm positions and 1 + 9 = 10 shard slots.
    const Case cases[] = {
        {"none", &armNodes, 0, &shardNodes, 0, 2, 1},
        {"one arm slot", &armNodes, 1, &shardNodes, 0, 3, 1},
        {"every arm slot", &armNodes, 6, &shardNodes, 0, 8, 1},
        {"one shard slot", &armNodes, 0, &shardNodes, 1, 2, 2},
        {"the ones named Shard Slot +", &armNodes, 0, &freeNamed, 8, 2, 9},
        {"everything", &armNodes, 6, &shardNodes, 9, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one boot, so the clears of the case before must be undone or they would
        // be counted again.
        for (MapInfo& m : map->mapInfos) m.status = MapStatus::Open;
        // A cleared stage node is no slot.
        map->GetMapInfo("m1_0")->DoClear();
        Clear(*c.arm, c.armClears);
        Clear(*c.shard, c.shardClears);
        // CheckSlot counts from scratch: arm capacity has to fall from 8 back to 2 between the
        // third and fourth case, which adding to the old value could not do.
        player->CheckSlot();
        EXPECT_EQ(player->armCap, c.armCap);
        EXPECT_EQ(player->shardCap, c.shardCap);
    }
}

TEST_F(PlayerMgrTest, UnlockingASlotPublishesTheNewCapacityAndItSurvivesARestart) {
    BootGame();
    std::vector<int> arms, shards;
    auto a = player->OnGetArmSlot.Subscribe([&](const int& n) { arms.push_back(n); });
    auto s = player->OnGetShardSlot.Subscribe([&](const int& n) { shards.push_back(n); });
    // The node is cleared before the unlock because the new capacity is counted from the nodes: 2
    // + 1 = 3.
    map->GetMapInfo(SlotNodes("ArmSlot")[0])->DoClear();
    EXPECT_TRUE(player->UnlockArmSlot());
    // Two nodes are cleared but one unlock follows. The single published value is 1 + 2 = 3, so
    // the unlock recounts and does not just add one.
    map->GetMapInfo(SlotNodes("ShardSlot")[0])->DoClear();
    map->GetMapInfo(SlotNodes("ShardSlot")[1])->DoClear();
    EXPECT_TRUE(player->UnlockShardSlot());
    EXPECT_EQ(arms, std::vector<int>{3});
    EXPECT_EQ(shards, std::vector<int>{3});
    // The callbacks write to this test's local vectors, so they are ended before the game is
    // booted again.
    a.Dispose();
    s.Dispose();
    // The cleared nodes must be in the save, as the next boot works out both capacities from them.
    SaveMgr::Inst()->Save(SaveFileName::Map, true);
    BootGame();
    EXPECT_EQ(player->armCap, 3);
    EXPECT_EQ(player->shardCap, 3);
}

TEST_F(PlayerMgrTest, EquippingReleasesTheSlotsItemAndAWeaponWithoutAnArmCountsForNothing) {
    BootGame();
    const auto sword0 = player->wpnSlot[0];
    const auto knife0 = player->wpnSlot[1];
    auto w = Wpn("Sword3", 10, {{"EvaUp", 4}});
    inv->AddWpnToInv(w, false);
    player->SetEqp(w, 0, true, true);
    EXPECT_EQ(player->wpnSlot[0], w);
    EXPECT_EQ(w->pos, 0);
    EXPECT_EQ(sword0->pos, -1);
    EXPECT_EQ(player->GetEqp(EqpType::Weapon, 0), w);
    EXPECT_EQ(player->GetEqp(EqpType::Arm, 0), player->armSlot[0]);
    EXPECT_EQ(player->GetEqp(EqpType::Shard, 0), nullptr);
    EXPECT_EQ(player->GetGlobalModValue(ModType::EvaUp), 4);
    EXPECT_FALSE(player->HasGlobalMod(ModType::DefPlus));
    // Saved at once: the new weapon at 0, the old one free.
    int saved0 = -2, savedOld = -2;
    // The start value -2 is neither a slot nor the -1 of a free weapon, so a weapon missing from
    // the file fails the checks below. Records are matched by uid because an id can occur more
    // than once.
    const nlohmann::json saved = ReadFile("WpnList")["WPN_LIST"];
    for (const auto& j : saved) {
        if (j["uid"] == w->uid) saved0 = j["pos"];
        if (j["uid"] == sword0->uid) savedOld = j["pos"];
    }
    EXPECT_EQ(saved0, 0);
    EXPECT_EQ(savedOld, -1);

    // A weapon whose position has no arm: no battler, no mods, but the party is "ready".
    const auto arm1 = player->armSlot[1];
    player->RemoveEqp(arm1, false);
    EXPECT_EQ(arm1->pos, -1);
    EXPECT_FALSE(player->GetBtler(1));
    EXPECT_FALSE(player->HasGlobalMod(ModType::MHPPlus));
    player->RemoveEqp(w, false);
    // Position 0 now has an arm without a weapon and position 1 a weapon without an arm. Neither
    // gives a battler, yet the knife alone keeps the party ready until it is removed too.
    EXPECT_FALSE(player->BtlerIsNotReady());
    player->RemoveEqp(knife0, false);
    EXPECT_TRUE(player->BtlerIsNotReady());
    // Removing a free item does nothing.
    player->RemoveEqp(w, false);
    EXPECT_EQ(w->pos, -1);
    // An unset item in a slot is skipped by the sums and the battlers.
    player->SetEqp(arm1, 1, false, false);
    // The arm is back at position 1, so the missing battler can only come from the weapon. Its id
    // has no row, which leaves isSet false, and its MHPPlus 50 must not reach the sums.
    auto ghost = Wpn("NoSuchRow", 1, {{"MHPPlus", 50}});
    player->SetEqp(ghost, 1, false, true);
    EXPECT_FALSE(ghost->isSet);
    EXPECT_FALSE(player->GetBtler(1));
    EXPECT_FALSE(player->HasGlobalMod(ModType::MHPPlus));
}

// MHPPlus 100, MHPUp 10 on a player of MHP m: stats[MHP] = 100 + round(0.1 x (m + 100)).
TEST_F(PlayerMgrTest, TheEquipmentStatsFollowTheGlobalSums) {
    BootGame();
    // Takes position 1 out of the sums, so that the totals below come from the new weapon and the
    // two shards.
    player->RemoveEqp(player->armSlot[1], false);
    auto w =
        Wpn("Sword3", 10,
            {{"MHPPlus", 100}, {"MHPUp", 10}, {"DefPlus", 20}, {"DefUp", 50}, {"EvaUp", 3}, {"HitUp", 5}});
    inv->AddWpnToInv(w, false);
    player->SetEqp(w, 0, false, false);
    // A new game has one shard slot and this test fills two.
    player->shardCap = 2;
    player->SetShard(GiveShard("DebuffResPlus", 30), 0, false);
    player->SetShard(GiveShard("CritRateUp", 7), 1, true);

    EXPECT_EQ(player->GetGlobalModValue(ModType::MHPPlus), 100);
    // Not every mod is global. The weapon's HitUp stays out of the global sums, and so does the
    // shard's CritRateUp, which is found among the shard mods. DebuffResPlus from a shard appears
    // in both.
    EXPECT_FALSE(player->HasGlobalMod(ModType::HitUp));
    EXPECT_FALSE(player->HasGlobalMod(ModType::CritRateUp));
    EXPECT_EQ(player->GetGlobalModValue(ModType::DebuffResPlus), 30);
    EXPECT_TRUE(player->HasShardMod(ModType::CritRateUp));
    EXPECT_EQ(player->shardModDict.Get(ModType::DebuffResPlus), 30);
    EXPECT_FLOAT_EQ(player->GetGlobalModValueNormRate(ModType::MHPUp), 0.1f);

    const PlayerAttr& p = player->_player;
    const int mhp = p.status.GetBattleStats(BattleStats::MHP, p.status.crntLv, false);
    const int def = p.status.GetBattleStats(BattleStats::DEF, p.status.crntLv, false);
    const auto& ex = p.status.exBtlStats;
    // The rate applies to the base plus the flat bonus. With a base of 200 this is 100 + 0.1 x 300
    // = 130.
    EXPECT_EQ(ex[static_cast<std::size_t>(BattleStats::MHP)],
              100 + static_cast<int>(std::nearbyint(0.1f * static_cast<float>(mhp + 100))));
    // The same rule with DefPlus 20 and DefUp 50: a base of 30 gives 20 + 0.5 x 50 = 45. nearbyint
    // normally rounds halves to the even number, so the test uses it as well to agree on values
    // such as 22.5.
    EXPECT_EQ(ex[static_cast<std::size_t>(BattleStats::DEF)],
              20 + static_cast<int>(std::nearbyint(0.5f * static_cast<float>(def + 20))));
    EXPECT_EQ(ex[static_cast<std::size_t>(BattleStats::EVA)], 3);
    for (float r : p.condResist) EXPECT_EQ(r, 30.0f);
    // The model's records read the same sums through the hooks.
    EXPECT_TRUE(p.HasMod(ModType::MHPUp));
    EXPECT_EQ(p.GetModValue(ModType::DefUp), 50);
}

// A bought level raises the base HP and DEF; MHPUp and DefUp must count on the new base, not
// on the one of the last equipment change.
TEST_F(PlayerMgrTest, BoughtLevelsKeepTheRateModsOnTheNewLevel) {
    BootGame();
    player->RemoveEqp(player->armSlot[1], false);
    auto w = Wpn("Sword3", 10, {{"MHPPlus", 100}, {"MHPUp", 40}, {"DefUp", 50}});
    inv->AddWpnToInv(w, false);
    // The weapon is equipped once and not touched again, so any later change in the extra stats
    // must come from the level-ups.
    player->SetEqp(w, 0, false, true);
    const PlayerAttr& p = player->_player;
    const auto extra = [&](BattleStats st) { return p.status.exBtlStats[static_cast<std::size_t>(st)]; };
    // The levels add up over the loop: 1 + 1 = 2, then 6, then 36.
    for (const int levels : {1, 4, 30}) {
        SCOPED_TRACE(levels);
        for (int i = 0; i < levels; ++i) player->LvUpPlayer();
        const int lv = p.status.crntLv;
        const int mhp = p.status.GetBattleStats(BattleStats::MHP, lv, false);
        const int def = p.status.GetBattleStats(BattleStats::DEF, lv, false);
        // With MHPUp 40, a base of 200 gives 100 + 0.4 x 300 = 220 and a base of 300 gives 100 +
        // 0.4 x 400 = 260. An extra kept from the old level would be too low.
        EXPECT_EQ(extra(BattleStats::MHP),
                  100 + static_cast<int>(std::nearbyint(0.4f * static_cast<float>(mhp + 100))));
        EXPECT_EQ(extra(BattleStats::DEF), static_cast<int>(std::nearbyint(0.5f * static_cast<float>(def))));
        EXPECT_EQ(p.MHP(), mhp + extra(BattleStats::MHP));
    }
    EXPECT_EQ(p.status.crntLv, 36);
}

TEST_F(PlayerMgrTest, ShardSetsLoadTheirShardsClampAtTheEndsAndSurviveARestart) {
    BootGame();
    const auto hit = GiveShard("HitUp", 9);
    const auto crit = GiveShard("CritRateUp", 4);
    player->SetShard(hit, 0, true);
    // Index 1 is the set a new game starts on. Setting a shard also writes its id into the set,
    // which is what a later load goes by.
    EXPECT_EQ(player->shardSet[1].shardIDs[0], "HitUp");
    EXPECT_EQ(ReadFile("ShardSet")["SHARD_SET"][1]["shardIDs"][0], "HitUp");
    player->SetShard(crit, 0, true);  // replaces HitUp
    EXPECT_EQ(hit->pos, -1);
    EXPECT_EQ(crit->pos, 0);
    // The argument is a step, not an index. Set 2 is still empty, so the shard is released from
    // its slot, while set 1 keeps its id.
    player->ChangeSet(1);
    EXPECT_EQ(player->setIndex, 2);
    EXPECT_EQ(player->shardSlot[0], nullptr);
    EXPECT_EQ(crit->pos, -1);
    EXPECT_EQ(ReadFile("ShardSetIndex")["SHARD_SET_INDEX"], 2);
    // An id without an owned shard leaves its slot empty.
    player->shardSet[2].shardIDs[3] = "AtkUp";
    // HitUp is owned and AtkUp is not, so the reload below must fill slot 4 and leave slot 3
    // empty.
    player->shardSet[2].shardIDs[4] = "HitUp";
    // A step of 0 loads the current set again, here to pick up the ids just written into it.
    player->ChangeSet(0);
    EXPECT_EQ(player->shardSlot[3], nullptr);
    EXPECT_EQ(player->shardSlot[4], hit);
    EXPECT_EQ(hit->pos, 4);
    player->ChangeSet(-1);
    EXPECT_EQ(player->shardSlot[0], crit);
    EXPECT_EQ(player->shardModDict.Get(ModType::CritRateUp), 4);
    // The owned shards have to be stored as well, or the id in the set would find no shard after
    // the restart.
    SaveMgr::Inst()->Save(SaveFileName::ShardDict, true);

    struct Edge {
        int from, step, to;
    };
    // The targets are -1, 5 and 7, all outside 0 to 4. The index stops at the nearer end and no
    // file is written, even in the last case, where it moves from 2 to 4.
    for (const Edge& e : {Edge{0, -1, 0}, Edge{4, 1, 4}, Edge{2, 5, 4}}) {
        SCOPED_TRACE(e.from);
        player->setIndex = e.from;
        // Deleted first, so that a file found afterwards can only come from this step.
        std::filesystem::remove(fileOf("ShardSetIndex"));
        player->ChangeSet(e.step);
        EXPECT_EQ(player->setIndex, e.to);
        EXPECT_FALSE(fileExists("ShardSetIndex"));
    }
    // The loop has moved the index and deleted its file, so both are put back before the restart.
    player->setIndex = 1;
    SaveMgr::Inst()->Save(SaveFileName::ShardSetIndex, true);
    BootGame();
    ASSERT_TRUE(player->shardSlot[0]);
    EXPECT_EQ(player->shardSlot[0]->mod.modID, "CritRateUp");
    EXPECT_EQ(player->shardSlot[0]->pos, 0);
    EXPECT_TRUE(player->HasShardMod(ModType::CritRateUp));
}

// pow 100 at level 1, spd 2.0, weapon dmg 40: 4 x 100 x 40 x 0.01 / 2 = 80; 60 unmastered.
TEST_F(PlayerMgrTest, DamagePerSecondFollowsTheFormulaAndTheMastery) {
    BootGame();
    auto arm = std::make_shared<PowArm>();
    arm->id = "Arm0";  // masters swords
    // Restore comes before the two assignments, so it cannot replace the test's power and speed.
    arm->Restore();
    arm->SetPow(100);
    arm->spd = 2.0f;
    // A new game has gear at positions 0 and 1 only, so position 2 starts empty.
    player->SetEqp(arm, 2, false, false);
    auto sword = Wpn("Sword3", 1, {{"HitUp", 1}});
    sword->dmg = 40;
    auto axe = Wpn("Axe3", 1, {{"HitUp", 1}});
    axe->dmg = 40;
    auto masteredAxe = Wpn("Axe4", 1, {{"AxeMastery", 1}});
    masteredAxe->dmg = 40;
    EXPECT_EQ(player->GetDPS(2, true), 0);  // no weapon yet
    player->SetEqp(sword, 2, false, true);
    EXPECT_EQ(player->GetDPS(2, true), 80);
    // GetDPSIf rates a candidate without equipping it. The arm masters swords, so the axe counts
    // at 0.75: 80 x 0.75 = 60. The AxeMastery mod on the next axe brings it back to 80.
    EXPECT_EQ(player->GetDPSIf(2, *axe), 60);
    EXPECT_EQ(player->GetDPSIf(2, *masteredAxe), 80);
    // A shard is no weapon to swap in, so the figure stays that of the equipped sword.
    EXPECT_EQ(player->GetDPSIf(2, *GiveShard("HitUp", 3)), 80);
    player->SetEqp(axe, 2, false, true);
    EXPECT_EQ(player->GetDPS(2, true), 60);
    // The flag decides whether mastery counts: the same axe gives 60 with it and 80 without.
    EXPECT_EQ(player->GetDPS(2, false), 80);
    EXPECT_EQ(player->GetDPSTotal(false), player->GetDPS(0, false) + player->GetDPS(1, false) + 80);
}

TEST_F(PlayerMgrTest, AutoEquipTakesMasteredWeaponsThenAnyStrictlyBetterOne) {
    BootGame();
    auto sword = Wpn("Sword3", 10, {{"HitUp", 1}});
    auto knife = Wpn("Knife3", 12, {{"HitUp", 1}});
    auto bigAxe = Wpn("Axe3", 300, {{"HitUp", 1}});
    for (auto w : {sword, knife, bigAxe}) inv->AddWpnToInv(w, false);
    log::LogCapture logs;
    // Auto-equip must not draw from the shared random generator, or using it would shift every
    // later draw.
    Random::State before = Random::Global().GetState();
    player->AutoEquipBestWeapons();
    EXPECT_EQ(Random::Global().GetState(), before);
    // Pass 1 chose the sword at position 0 before pass 2 replaced it.
    const std::string pass1 = "pos:0 best:" + sword->eqpName + " dps:";
    // rfind from position 0 tests for a prefix, so the damage figure after "dps:" is left open.
    EXPECT_TRUE(std::any_of(logs.Lines().begin(), logs.Lines().end(),
                            [&](const log::Line& l) { return l.text.rfind(pass1, 0) == 0; }));
    // The huge axe beats the sword even at 0.75; the knife keeps position 1.
    EXPECT_EQ(player->wpnSlot[0], bigAxe);
    EXPECT_EQ(player->wpnSlot[1], knife);
    std::set<WpnAttr*> seen;
    for (int pos = 0; pos < PlayerMgr::MAX_ARM_COUNT; ++pos) {
        const auto& w = player->wpnSlot[static_cast<std::size_t>(pos)];
        if (!w) continue;
        // The set holds pointers, so one weapon sitting in two slots fails here.
        EXPECT_TRUE(seen.insert(w.get()).second);
        EXPECT_EQ(w->pos, pos);
        for (const auto& free : inv->wpnList)
            if (!free->isEqped()) {
                // No free weapon may beat the worn one at its position. A tie is allowed, since
                // only a strictly better weapon replaces it.
                EXPECT_GE(player->GetDPS(pos, true), player->GetDPSIf(pos, *free));
            }
    }
    EXPECT_TRUE(logs.Contains("total:" + std::to_string(player->GetDPSTotal(false))));
    EXPECT_EQ(loadout.calls.back(), "UpdateEqpBtns");
    int savedAxe = -2;
    const nlohmann::json saved = ReadFile("WpnList")["WPN_LIST"];
    for (const auto& j : saved)
        if (j["uid"] == bigAxe->uid) savedAxe = j["pos"];
    EXPECT_EQ(savedAxe, 0);
    // Level order afterwards.
    EXPECT_TRUE(std::is_sorted(inv->wpnList.begin(), inv->wpnList.end(),
                               [](const auto& a, const auto& b) { return a->lv > b->lv; }));
}

TEST_F(PlayerMgrTest, AutoEquipTieKeepsTheMasteredChoice) {
    BootGame();
    // Another sword of the same level: same figure, no change.
    auto twin = Wpn("Sword0", 1, {{"HitUp", 1}});
    inv->AddWpnToInv(twin, false);
    const auto sword0 = player->wpnSlot[0];
    player->AutoEquipBestWeapons();
    // If a tie were enough, equal weapons could change places each time auto-equip is used.
    EXPECT_EQ(player->wpnSlot[0], sword0);
    EXPECT_EQ(twin->pos, -1);
}

TEST_F(PlayerMgrTest, AutoEquipShardsPutsTheListedKindsFirstAndFillsTheRestWithinTheCapacity) {
    BootGame();
    for (const char* id : {"HitUp", "CritRateUp", "AtkUp", "DefUp", "EvaUp"}) GiveShard(id, 3);
    player->shardCap = 3;
    const Random::State before = Random::Global().GetState();
    // The place in the list decides the slot: CritRateUp goes to slot 0, and MHPUp would go to
    // slot 1 but no such shard is owned.
    player->AutoEquipShards({ModType::CritRateUp, ModType::MHPUp});
    EXPECT_EQ(Random::Global().GetState(), before);
    ASSERT_TRUE(player->shardSlot[0]);
    EXPECT_EQ(player->shardSlot[0]->mod.modID, "CritRateUp");
    EXPECT_EQ(player->shardSet[1].shardIDs[0], "CritRateUp");
    // Slot 1 had no MHPUp shard; the fill takes slots 1 and 2, nothing at or past the capacity.
    ASSERT_TRUE(player->shardSlot[1]);
    ASSERT_TRUE(player->shardSlot[2]);
    // The fill must take two different shards and not use the one already in slot 0 again.
    EXPECT_NE(player->shardSlot[1], player->shardSlot[2]);
    EXPECT_NE(player->shardSlot[1]->mod.modID, "CritRateUp");
    EXPECT_NE(player->shardSlot[2]->mod.modID, "CritRateUp");
    for (std::size_t i = 3; i < player->shardSlot.size(); ++i) EXPECT_EQ(player->shardSlot[i], nullptr);
    EXPECT_EQ(loadout.calls.back(), "UpdateEqpBtns");
}

TEST_F(PlayerMgrTest, LevelUpCostAndSupplyAmounts) {
    BootGame();
    struct Case {
        int lv, cost, money, stones;
    };
    // The cost is 200 per level, and the supply money checked here is a tenth more: level 3 costs
    // 600 and gives 660. The stones fit 60 plus a third of the level, rounded down: level 10 gives
    // 60 + 3 = 63. A money value of -1 means it is not checked.
    for (const Case& c : {Case{1, 200, 220, 60}, Case{3, 600, 660, 61}, Case{10, 2000, 2200, 63},
                          Case{99999, 19999800, -1, 33393}}) {
        SCOPED_TRACE(c.lv);
        player->_player.SetPlayer(c.lv);
        EXPECT_EQ(player->GetLvUpCost(), c.cost);
        if (c.money >= 0) {
            EXPECT_EQ(player->GetSupplyMoney(), c.money);
        }
        EXPECT_EQ(player->GetSupplyStone(), c.stones);
    }
    player->_player.SetPlayer(1);
    // Drops the calls made during the boot, so the list compared below holds the two badge updates
    // only.
    loadout.calls.clear();
    // One coin below the cost of 200 hides the badge, and exactly 200 shows it. Both entry points,
    // the return to base and the direct check, have to update it.
    DataMgr::Inst()->moneyNum = 199;
    player->OnReturnToBase();
    DataMgr::Inst()->moneyNum = 200;
    player->CheckIfPlayerCanLvUp();
    EXPECT_EQ(loadout.calls, (std::vector<std::string>{"HideBadge LvUp", "ShowBadge LvUp"}));
}

}  // namespace
}  // namespace ad
