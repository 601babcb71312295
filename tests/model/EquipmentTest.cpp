/*
 * Checks how weapons, arms, shards and armour derive their data, and which prices, sums and texts
 * follow. Weapons, arms and armour take an id and saved fields and rebuild the rest in Restore; a
 * shard is made from a modifier through SetAttr. Modifiers live in modList, which is saved, and
 * are summed in modDict, which is rebuilt from it. Random modifiers, drop levels and the equipped
 * shards come through the shared callbacks in Hooks(), so a test installs those before it calls
 * the code that asks for them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ItemTestSupport.h"
#include "model/EqpAttr.h"
#include "model/ModelHooks.h"
#include "model/ShardSet.h"

namespace ad {
namespace {

using testing_items::FixedMod;
using testing_items::ItemTest;
using testing_items::LoadedWpn;
using testing_items::MakeArm;
using testing_items::ModIDs;
using testing_items::PowArm;
using testing_items::ScriptedPool;

// Adds nothing to ItemTest; it only gives these tests a suite name of their own.
class EquipmentTest : public ItemTest {};

TEST_F(EquipmentTest, WeaponDamageAndPriceFollowLevelAndRate) {
    struct Case {
        const char* id;
        int lv;
        int dmgRate, dmg, price;
    };
    // The base damage in these rows is 36 + 4 x level, scaled by the type's rate and rounded to
    // nearest: at level 999 that is 4032 x 80 / 100 = 3225.6, so 3226. The price is 200 x level /
    // 3 with the fraction cut off: 2000 / 3 gives 666.
    const Case cases[] = {
        {"Sword0", 1, 100, 40, 66},                                      // 40 x 100 / 100; 200 / 3
        {"Knife0", 10, 85, 65, 666},                                     // 76 x 85 / 100 = 64.6
        {"Knife0", 2, 85, 37, 133},                                      // 44 x 85 / 100 = 37.4
        {"Staff0", 3, 110, 53, 200},                                     // 48 x 110 / 100 = 52.8
        {"Axe5", 10, 105, 80, 666},                                      // 79.8
        {"Orb0", 1, 90, 36, 66},          {"Hammer12", 1, 115, 46, 66},  // the tier does not matter
        {"Book12", 999, 80, 3226, 66600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " lv " + std::to_string(c.lv));
        // A weapon that already has a modifier draws none in Restore, so these numbers do not
        // depend on the random source.
        WpnAttr w = LoadedWpn(c.id, c.lv, {{"DefPlus", 10}});
        ASSERT_TRUE(w.isSet);
        EXPECT_EQ(w.eqpType, EqpType::Weapon);
        EXPECT_EQ(w.dmgRate, c.dmgRate);
        EXPECT_EQ(w.dmg, c.dmg);
        EXPECT_EQ(w.price, c.price);
    }
}

TEST_F(EquipmentTest, WeaponRestoreReadsTypeAndIcons) {
    WpnAttr w = LoadedWpn("Orb3", 1, {{"DefPlus", 10}});
    EXPECT_EQ(w.weaponType, WeaponType::Orb);
    EXPECT_EQ(w.sprIconID, 87);  // Orb is 7, + 80
    EXPECT_EQ(w.eqpName, "Hardwood Orb");
    EXPECT_FALSE(w.uid.empty());
    const std::string uid = w.uid;
    w.Restore();
    EXPECT_EQ(w.uid, uid);  // kept on every later restore
}

TEST_F(EquipmentTest, NewWeaponDrawsOneRankOneModAtTheDropLevel) {
    ScriptedPool pool;
    pool.queue = {"MHPPlus"};
    pool.Install();
    // Takes two levels off so that the weapon's level and the drop level can be told apart: the
    // draw and the modifier must show 8, not 10.
    Hooks().getDropEqpLv = [](int lv) { return lv - 2; };
    WpnAttr w;
    w.id = "Sword0";
    w.lv = 10;
    // The empty modList is what makes Restore treat the weapon as new and draw its first modifier.
    w.Restore();
    ASSERT_EQ(pool.calls.size(), 1u);
    EXPECT_EQ(pool.calls[0].lv, 8);
    EXPECT_EQ(pool.calls[0].mode, ModCreationMode::RankOneOnly);
    EXPECT_TRUE(pool.calls[0].exclude.empty());
    EXPECT_EQ(ModIDs(w.modList), std::vector<std::string>{"MHPPlus"});
    EXPECT_EQ(w.modList[0].lv, 8);
    EXPECT_EQ(w.modDict.Get(ModType::MHPPlus), w.modList[0].val);
    // An ordinary weapon's rarity is its number of modifiers less one, so a single modifier gives
    // 0.
    EXPECT_EQ(w.rarity, 0);
}

TEST_F(EquipmentTest, WeaponTypeFamilyModsTurnIntoTheWeaponsOwnType) {
    ScriptedPool pool;
    pool.queue = {"AxeDmgUp"};
    pool.Install();
    Hooks().getDropEqpLv = [](int lv) { return lv / 2; };
    WpnAttr w;
    w.id = "Sword4";
    w.lv = 40;
    w.Restore();
    ASSERT_EQ(w.modList.size(), 1u);
    // The pool may hand out the damage modifier of another weapon type. The weapon swaps it for
    // the one of its own type and makes it again at its own level.
    EXPECT_EQ(w.modList[0].modID, "SwordDmgUp");
    EXPECT_EQ(w.modList[0].modType, ModType::SwordDmgUp);
    EXPECT_EQ(w.modList[0].lv, 40);  // the weapon's level, not the drawn 20
}

TEST_F(EquipmentTest, AddRandomModByRank) {
    struct Case {
        int modRank;
        std::vector<ModCreationMode> modes;  // after the first RankOneOnly of Restore
        bool isPhantom, isShadow;
        int rarity;
    };
    using M = ModCreationMode;
    // The request is for two ordinary modifiers. Rank 1 adds just those, rank 2 follows them with
    // one that makes the weapon a Phantom, rank 3 with one that makes it a Shadow, and rank 0 adds
    // nothing. Rank 3 also lets its two ordinary draws come from rank two.
    const Case cases[] = {
        {1, {M::RankOneOnly, M::RankOneOnly}, false, false, 2},
        {2, {M::RankOneOnly, M::RankOneOnly, M::RankTwoOnly}, true, false, 4},
        {3, {M::RankOneAndTwo, M::RankOneAndTwo, M::RankThreeOnly}, false, true, 5},
        {0, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modRank);
        ScriptedPool pool;
        // Handed out in order: the first goes to Restore, the next two to the ordinary draws and
        // the last to the special one. SpdUp marks a Phantom and AbsorbUp a Shadow.
        pool.queue = {"MHPPlus", "DefPlus", "HitUp", c.modRank == 3 ? "AbsorbUp" : "SpdUp"};
        pool.Install();
        int drops = 0;
        // Gives a higher level on every call, which shows how often it is asked. Restore gets 5 +
        // 1 = 6 and the added modifiers 7, 8 and 9; one level shared by all of them would fail.
        Hooks().getDropEqpLv = [&drops](int lv) { return lv + ++drops; };
        WpnAttr w;
        w.id = "Spear2";
        w.lv = 5;
        w.Restore();
        w.AddRandomMod(5, 2, c.modRank);
        ASSERT_EQ(pool.calls.size(), c.modes.size() + 1);
        for (std::size_t i = 0; i < c.modes.size(); ++i) {
            EXPECT_EQ(pool.calls[i + 1].mode, c.modes[i]);
            EXPECT_EQ(pool.calls[i + 1].lv, 5 + static_cast<int>(i) + 2);  // each mod draws its own level
            EXPECT_EQ(pool.calls[i + 1].exclude.size(), i + 1);            // the kinds already on it
        }
        EXPECT_EQ(w.modList.size(), c.modes.size() + 1);
        EXPECT_EQ(w.isPhantom, c.isPhantom);
        EXPECT_EQ(w.isShadow, c.isShadow);
        EXPECT_EQ(w.rarity, c.rarity);
    }
}

TEST_F(EquipmentTest, ConvertedDuplicateIsDroppedAndRarityFalls) {
    ScriptedPool pool;
    pool.queue = {"SwordDmgUp", "AxeDmgUp"};  // the second becomes SwordDmgUp again
    pool.Install();
    WpnAttr w;
    w.id = "Sword1";
    w.lv = 3;
    w.Restore();
    // The drawn AxeDmgUp differs from what the weapon has, so excluding known kinds does not stop
    // it. Only after the swap to SwordDmgUp is it a duplicate, and the rarity then has to fall
    // back to that of one modifier.
    w.AddRandomMod(3, 1, 1);
    EXPECT_EQ(ModIDs(w.modList), std::vector<std::string>{"SwordDmgUp"});
    EXPECT_EQ(w.rarity, 0);
}

TEST_F(EquipmentTest, CheckModDupulicatesKeepsTheFirstOfEachKindInOrder) {
    WpnAttr w =
        LoadedWpn("Axe0", 1, {{"DefPlus", 1}, {"HitUp", 2}, {"DefPlus", 3}, {"MHPPlus", 4}, {"HitUp", 5}});
    // Loading keeps repeated kinds; they go only with this call. The surviving values 1 and 2 show
    // that the earliest copy wins, not the largest or the last.
    w.CheckModDupulicates();
    EXPECT_EQ(ModIDs(w.modList), (std::vector<std::string>{"DefPlus", "HitUp", "MHPPlus"}));
    EXPECT_EQ(w.modList[0].val, 1);
    EXPECT_EQ(w.modList[1].val, 2);
}

TEST_F(EquipmentTest, RarityOfPhantomAndShadowWeapons) {
    WpnAttr plain = LoadedWpn("Axe0", 1, {{"DefPlus", 1}, {"HitUp", 2}, {"MHPPlus", 3}});
    EXPECT_EQ(plain.rarity, 2);
    // The special modifiers set the rarity outright instead of through the count: two modifiers
    // give a Phantom 4, and any Shadow gets 5.
    WpnAttr phantom = LoadedWpn("Axe0", 1, {{"DefPlus", 1}, {"SpdUp", 10}});
    EXPECT_TRUE(phantom.isPhantom);
    EXPECT_EQ(phantom.rarity, 4);
    WpnAttr shadow = LoadedWpn("Axe0", 1, {{"DefPlus", 1}, {"HitUp", 2}, {"MHPPlus", 3}, {"AbsorbUp", 2}});
    EXPECT_TRUE(shadow.isShadow);
    EXPECT_EQ(shadow.rarity, 5);
    // The marker icon sits between the last mod's category icon and its name.
    EXPECT_NE(phantom.GetModStr().find("<sprite=102><sprite=16 tint>Attack Speed +10%"), std::string::npos);
}

TEST_F(EquipmentTest, ExtractNeverYieldsThePhantomOrShadowMod) {
    WpnAttr w = LoadedWpn("Axe0", 1, {{"DefPlus", 1}, {"HitUp", 2}, {"SpdUp", 10}});
    std::set<std::string> seen;
    // The choice is random, so many rounds are needed to see both ordinary modifiers and never the
    // special one. One weapon is enough because DoExtract leaves its list as it is.
    for (int i = 0; i < 200; ++i) {
        auto shard = w.DoExtract();
        ASSERT_TRUE(shard.has_value());
        seen.insert(shard->mod.modID);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"DefPlus", "HitUp"}));
}

TEST_F(EquipmentTest, ExtractEdgeCases) {
    WpnAttr none = LoadedWpn("Axe0", 1, {});
    // Restore draws a modifier for a weapon that has none, so the list is emptied by hand to be
    // sure.
    none.modList.clear();
    EXPECT_FALSE(none.DoExtract().has_value());

    WpnAttr single = LoadedWpn("Axe0", 1, {{"HitUp", 9}});
    auto s = single.DoExtract();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->mod.modID, "HitUp");
    EXPECT_EQ(s->mod.val, 9);  // the rolled value itself

    // A lone Phantom mod: one draw, no second draw from an empty range.
    WpnAttr lone = LoadedWpn("Axe0", 1, {{"SpdUp", 12}});
    // A copy of the generator is moved on by the one draw expected. The states match only if
    // DoExtract drew exactly once as well. The Phantom modifier comes out here after all, because
    // there is nothing else to give.
    Random expected = Random::Global();
    expected.Range(0, 1);
    auto p = lone.DoExtract();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->mod.modID, "SpdUp");
    EXPECT_EQ(Random::Global().GetState(), expected.GetState());
}

TEST_F(EquipmentTest, ArmRestoreFromItsRow) {
    ArmAttr a = MakeArm("Arm0");
    ASSERT_TRUE(a.isSet);
    EXPECT_EQ(a.eqpType, EqpType::Arm);
    EXPECT_FLOAT_EQ(a.spd, 3.2f);
    EXPECT_FLOAT_EQ(a.GetPow(), 432.0f);
    EXPECT_EQ(a.sprID, 0);       // the arm picture (_index)
    EXPECT_EQ(a.sprIconID, 72);  // _sprID
    EXPECT_EQ(a.sklIconSprID, 72);
    EXPECT_EQ(a.sklIconSprID2, -1);
    EXPECT_EQ(a.price, 1000000);
    EXPECT_FALSE(a.isHighGrade);
    EXPECT_EQ(a.mastery, std::vector<WeaponType>{WeaponType::Sword});
    // Each mastery is shown by icon 88 plus the number of the weapon type: Sword is 0, Knife 2
    // gives 90 and Orb 7 gives 95.
    EXPECT_EQ(a.masteryStr, "<sprite=88 tint>");
    ASSERT_TRUE(a.skl.has_value());
    EXPECT_EQ(a.skl->name, "Flame Slash");
    EXPECT_EQ(ModIDs(a.modList), std::vector<std::string>{"AtkUp"});
    EXPECT_EQ(a.modList[0].lv, 0);
    EXPECT_EQ(a.modDict.Get(ModType::AtkUp), 25);

    // The high grade of the same arm: the price is unchanged, and a second modifier joins the
    // first.
    ArmAttr z = MakeArm("zArm0");
    EXPECT_EQ(z.eqpType, EqpType::Arm);
    EXPECT_TRUE(z.isHighGrade);
    EXPECT_EQ(z.price, 1000000);
    EXPECT_EQ(ModIDs(z.modList), (std::vector<std::string>{"AtkUp", "DmgUp"}));

    struct Mastery {
        const char* id;
        const char* str;
    };
    // The icons keep the order in which the arm lists its types, so Orb can stand before Book
    // although its number is higher.
    const Mastery masteries[] = {{"Arm27", "<sprite=95 tint><sprite=94 tint>"},   // Orb, Book
                                 {"Arm31", "<sprite=88 tint><sprite=90 tint>"},   // Sword, Knife
                                 {"Arm30", "<sprite=92 tint><sprite=89 tint>"}};  // Spear, Axe
    for (const Mastery& m : masteries) EXPECT_EQ(MakeArm(m.id).masteryStr, m.str) << m.id;
    EXPECT_EQ(MakeArm("Arm27").price, 5000);
    EXPECT_FLOAT_EQ(MakeArm("Arm0", 61).GetPow(), 864.0f);
    EXPECT_EQ(MakeArm("Arm4").sklIconSprID2, 57);  // a second skill icon
}

TEST_F(EquipmentTest, HighGradeKeepsUidLevelAndSlot) {
    ArmAttr a = MakeArm("Arm3", 12);
    a.SetPos(2);
    const std::string uid = a.uid;
    a.id = "zArm3";
    // Raising an arm to high grade is just a new id followed by Restore. It must replace the
    // modifiers with those of the new row and still leave identity, level and slot alone, or an
    // equipped arm would lose its place.
    a.Restore();
    EXPECT_TRUE(a.isHighGrade);
    EXPECT_EQ(a.uid, uid);
    EXPECT_EQ(a.lv, 12);
    EXPECT_EQ(a.pos, 2);
    EXPECT_EQ(ModIDs(a.modList), (std::vector<std::string>{"MHPUp", "GuardUp"}));
}

TEST_F(EquipmentTest, ArmPowerGrowsWithLevel) {
    struct Case {
        int pow, lv;
        float p;
    };
    // The power grows by one sixtieth of its base per level above the first: 126 at level 2 is 126
    // + 126 / 60 = 128.1, and at level 61 any base has doubled.
    const Case cases[] = {{100, 61, 200.0f},   {100, 1, 100.0f}, {60, 61, 120.0f},
                          {432, 121, 1296.0f}, {126, 2, 128.1f}, {640, 999, 11285.333f}};
    for (const Case& c : cases) {
        // Sets the base power directly, so the growth can be checked with values that need no arm
        // row.
        PowArm a;
        a.SetPow(c.pow);
        a.lv = c.lv;
        EXPECT_FLOAT_EQ(a.GetPow(), c.p) << c.pow << " at " << c.lv;
    }
}

TEST_F(EquipmentTest, MasteryCoefficient) {
    ModDict shardMastery;
    shardMastery.Set(ModType::SpearMastery, 1);
    const ModDict noShards;
    struct Case {
        const char* arm;
        std::vector<std::pair<std::string, int>> wpnMods;
        const ModDict* shards;
        float coef;
    };
    // The full coefficient needs one of three things: the arm masters the weapon's type, or the
    // weapon or an equipped shard has the mastery modifier for that type. Otherwise 0.75 applies,
    // and a mastery for a different type does not help.
    const Case cases[] = {
        {"Arm4", {{"DefPlus", 1}}, &noShards, 1.0f},                        // Arm4 masters Spear
        {"Arm0", {{"DefPlus", 1}}, &noShards, 0.75f},                       // Sword only
        {"Arm0", {{"DefPlus", 1}, {"SpearMastery", 1}}, &noShards, 1.0f},   // the weapon's mod
        {"Arm0", {{"DefPlus", 1}}, &shardMastery, 1.0f},                    // an equipped shard
        {"Arm0", {{"DefPlus", 1}, {"SwordMastery", 1}}, &noShards, 0.75f},  // another type's mod
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm);
        ArmAttr arm = MakeArm(c.arm);
        WpnAttr spear = LoadedWpn("Spear0", 1, c.wpnMods);
        EXPECT_FLOAT_EQ(arm.GetMasteryCoef(spear, *c.shards), c.coef);
        // The same rule through the loadout's shard sums.
        Hooks().shardModDict = [&c]() { return c.shards; };
        EXPECT_FLOAT_EQ(arm.GetMasteryCoef(spear), c.coef);
        // True where the mastery comes from a modifier, including one on a shard, since the hook
        // is still installed. Arm4 reaches 1.0 by its own mastery, so there it must be false.
        EXPECT_EQ(spear.WeaponHasMasteryMod(), c.coef == 1.0f && c.arm != std::string("Arm4"));
        // The callback refers to the loop's case, so it is removed before that reference ends.
        Hooks().shardModDict = nullptr;
    }
}

TEST_F(EquipmentTest, ModQueriesAddTheEquippedShards) {
    WpnAttr w = LoadedWpn("Sword0", 1, {{"DefPlus", 30}, {"HitUp", 4}});
    ModDict shards;
    shards.Set(ModType::DefPlus, 20);
    shards.Set(ModType::CritRateUp, 5);
    Hooks().shardModDict = [&shards]() { return &shards; };
    // The weapon's 30 and the shard's 20 are added up. A modifier that only the shard has counts
    // as the weapon's too, as CritRateUp shows below.
    EXPECT_EQ(w.GetModValue(ModType::DefPlus), 50);
    EXPECT_EQ(w.GetModValue(ModType::HitUp), 4);
    EXPECT_TRUE(w.HasMod(ModType::CritRateUp));
    EXPECT_EQ(w.GetModValue(ModType::CritRateUp), 5);
    // The same sum of 50 read as a percentage.
    EXPECT_FLOAT_EQ(w.GetModValueNormRate(ModType::DefPlus), 0.5f);
    EXPECT_FALSE(w.HasMod(ModType::MHPUp));
    EXPECT_EQ(w.GetModValue(ModType::MHPUp), 0);
}

TEST_F(EquipmentTest, ItemsWithoutTheirRowStayUnsetButKeepTheirData) {
    ScriptedPool pool;
    pool.queue = {"MHPPlus"};
    // Installed although no draw is expected: an unwanted one would be recorded in pool.calls,
    // which is checked at the end.
    pool.Install();
    struct Case {
        const char* what;
        const char* id;
        bool asArm;
        const char* log;  // "" when nothing is logged
    };
    // An id without a row passes silently here, while an id whose row belongs to the other kind of
    // item is logged. Both leave the item unset.
    const Case cases[] = {
        {"missing weapon row", "Sword99", false, ""},
        {"missing arm row", "Arm99", true, ""},
        {"weapon key as arm", "Sword0", true, "eqpID:Sword0 is a Weapon row, not this kind of item."},
        {"arm key as weapon", "Arm0", false, "eqpID:Arm0 is a Arm row, not this kind of item."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::LogCapture cap;
        if (c.asArm) {
            ArmAttr a;
            a.id = c.id;
            a.lv = 7;
            a.uid = "saved-uid";
            a.Restore();
            EXPECT_FALSE(a.isSet);
            // What Restore derives stays empty or 0, while the saved id, uid and level remain, so
            // saving the item again loses nothing.
            EXPECT_TRUE(a.modDict.empty());
            EXPECT_TRUE(a.modList.empty());
            EXPECT_FLOAT_EQ(a.spd, 0.0f);
            EXPECT_FLOAT_EQ(a.GetPow(), 0.0f);
            EXPECT_EQ(a.id, c.id);
            EXPECT_EQ(a.uid, "saved-uid");
            EXPECT_EQ(a.lv, 7);
        } else {
            WpnAttr w;
            w.id = c.id;
            w.lv = 7;
            w.uid = "saved-uid";
            w.modList.push_back(FixedMod("DefPlus", 33));
            w.Restore();
            EXPECT_FALSE(w.isSet);
            EXPECT_TRUE(w.modDict.empty());
            EXPECT_EQ(w.dmg, 0);
            EXPECT_EQ(ModIDs(w.modList), std::vector<std::string>{"DefPlus"});  // survives a save
            EXPECT_EQ(w.modList[0].val, 33);
            EXPECT_EQ(w.uid, "saved-uid");
        }
        if (*c.log) {
            EXPECT_TRUE(cap.Contains(c.log));
        } else {
            EXPECT_TRUE(cap.Lines().empty());
        }
    }
    // A missing row never draws a first mod.
    WpnAttr fresh;
    fresh.id = "Nope";
    fresh.Restore();
    // Covers the cases above as well, since the same pool was in place for all of them.
    EXPECT_TRUE(pool.calls.empty());
    EXPECT_TRUE(fresh.modList.empty());
}

TEST_F(EquipmentTest, SavedModWithoutRowCountsForNothing) {
    WpnAttr w;
    w.id = "Sword0";
    w.modList.push_back(FixedMod("DefPlus", 10));
    ModAttr bad;
    bad.modID = "OldModName";
    bad.lv = 5;
    bad.val = 999;
    w.modList.push_back(bad);
    log::LogCapture cap;
    w.Restore();
    EXPECT_TRUE(cap.Contains("modID:OldModName not found."));
    ASSERT_EQ(w.modList.size(), 2u);  // kept for the save
    EXPECT_EQ(w.modList[1].val, 999);
    // The 999 must not enter the sums under any type, so the dictionary holds DefPlus alone
    // although the list still has two entries.
    EXPECT_EQ(w.modDict.size(), 1u);
    EXPECT_EQ(w.modDict.Get(ModType::DefPlus), 10);
    EXPECT_FALSE(w.modDict.Has(ModType::MHPPlus));
}

TEST_F(EquipmentTest, CloneIsDeepWithAFreshUid) {
    WpnAttr w = LoadedWpn("Sword0", 1, {{"DefPlus", 10}});
    auto copy = std::static_pointer_cast<WpnAttr>(w.Clone());
    EXPECT_NE(copy->uid, w.uid);
    EXPECT_FALSE(copy->uid.empty());
    // Changes a value and the length of the copy's list, then rebuilds its sums. If list or
    // dictionary were shared, one of the checks on the original would fail.
    copy->modList[0].val = 77;
    copy->modList.push_back(FixedMod("HitUp", 3));
    copy->UpdateModDict();
    EXPECT_EQ(w.modList.size(), 1u);
    EXPECT_EQ(w.modList[0].val, 10);
    EXPECT_EQ(w.modDict.Get(ModType::DefPlus), 10);

    ArmAttr a = MakeArm("Arm3");
    auto armCopy = std::static_pointer_cast<ArmAttr>(a.Clone());
    // The skill and the modifiers of an arm must be copied too, not just referred to.
    armCopy->skl->name = "changed";
    armCopy->modList[0].val = 1;
    EXPECT_EQ(a.skl->name, "Heal");
    EXPECT_EQ(a.modList[0].val, 40);
    EXPECT_FLOAT_EQ(armCopy->spd, a.spd);
}

TEST_F(EquipmentTest, ShardFromAMod) {
    ShardAttr s;
    // The id is the modifier's name with its value appended, MHPUp and 12, so shards of one kind
    // but different strength have different ids. No uid is given.
    s.SetAttr(FixedMod("MHPUp", 12));
    EXPECT_TRUE(s.isSet);
    EXPECT_EQ(s.id, "MHPUp12");
    EXPECT_EQ(s.eqpName, "Max HP +12%");
    EXPECT_EQ(s.GetName(), "Max HP +12%");
    EXPECT_EQ(s.eqpType, EqpType::Shard);
    EXPECT_EQ(s.sprID, 75);
    EXPECT_EQ(s.sprIconID, 97);
    EXPECT_EQ(s.price, 500);
    EXPECT_EQ(s.lv, 1);
    EXPECT_TRUE(s.uid.empty());
    EXPECT_EQ(s.GetDesStr(),
              "<line-height=50%>\n</line-height><#3978A8>Defense</color><line-height=130%>\n"
              "</line-height><#7D7071>" +
                  s.mod.des + "</color>");

    ShardAttr bad;
    ModAttr unknown;
    unknown.modID = "Gone";
    unknown.val = 3;
    // A modifier that has no row leaves the shard unset, even though it carries a value.
    bad.SetAttr(unknown);
    EXPECT_FALSE(bad.isSet);  // skipped by the loadout's sums
}

TEST_F(EquipmentTest, ArmTexts) {
    ArmAttr a = MakeArm("Arm0");
    EXPECT_EQ(a.GetName(), "Vermilion <sprite=88 tint>\n");
    EXPECT_EQ(a.GetNameWithIcon(), "Vermilion <sprite=88 tint>\n");
    EXPECT_EQ(a.GetInvStr(), "Vermilion <sprite=88 tint>\n\n<size=70%>");
    ArmAttr z = MakeArm("zArm0");
    EXPECT_EQ(z.GetName(), "<#A93B3B>Vermilion <sprite=88 tint></color>\n");
    // The high grade colour appears only in GetName; the variant with the icon returns the same
    // text for both grades.
    EXPECT_EQ(z.GetNameWithIcon(), "Vermilion <sprite=88 tint>\n");

    // Beginning and end are the same in both descriptions; only the power line between them
    // differs, with seconds in one and damage per second in the other.
    const std::string head = "<indent=3><#C59>" + a.eqpDes + "</color></indent>\n";
    const std::string tail =
        "<#7D7071>Skill </color>Flame Slash\n"
        "<#7D7071>Effect </color>[Heat] Power 600 <line-height=120%>\n</line-height>"
        "<#7D7071><sprite=52 tint></color> Weapon Attack +25%\n";
    EXPECT_EQ(a.GetDesStr(),
              head + "<#7D7071>Pow</color>  <size=140%>432</size>  <#7D7071>[ 3.2 sec ]</color>\n" + tail);
    a.lv = 2001;  // 432 x 2000 / 60 + 432 = 14832
    EXPECT_EQ(
        a.GetDesStrWithDPS(12345.5f),
        head + "<#7D7071>Pow</color>  <size=140%>14,832</size>  <#7D7071>[ 12,346 dps ]</color>\n" + tail);
    // Ten per level: 10 x 2001.
    EXPECT_EQ(a.GetUpgradeCost(), 20010);
}

TEST_F(EquipmentTest, WeaponTexts) {
    WpnAttr w = LoadedWpn("Sword0", 1, {{"DefPlus", 10}, {"HitUp", 4}});
    ASSERT_EQ(w.rarity, 1);
    EXPECT_EQ(w.GetName(), "<#7a3>Wooden Sword</color>");
    EXPECT_EQ(w.GetNameWithIcon(), "<#7a3><sprite=80 tint> Wooden Sword</color>");
    // Built from the modifiers' own names, so the check is about how the lines are joined:
    // category icon, then name, with a line break between entries. Only the last name is requested
    // with its second argument true.
    const std::string mods = "<sprite=97>" + w.modList[0].GetName(false, false) +
                             "\n<sprite=" + std::to_string(w.modList[1].GetSprID()) + ">" +
                             w.modList[1].GetName(false, true);
    EXPECT_EQ(w.GetModStr(), mods);
    EXPECT_EQ(w.GetDesStr(),
              "<#7D7071>Atk</color> <size=140%>40</size><line-height=120%>\n</line-height><#7a3>" + mods +
                  "</color>");
    // Halves go to the even neighbour: 1234.5 is shown as 1,234 here, while the arm's 12345.5
    // above becomes 12,346.
    EXPECT_EQ(w.GetDesStrWithDPS(1234.5f),
              "<#7D7071>Atk</color> <size=140%>40</size> <#7D7071>[ 1,234 dps ]"
              "</color><line-height=120%>\n</line-height><#7a3>" +
                  mods + "</color>");
    EXPECT_EQ(w.GetUpgradeCost(), 100);
}

TEST_F(EquipmentTest, FavouriteAndLevels) {
    WpnAttr w = LoadedWpn("Sword0", 1, {{"DefPlus", 10}});
    log::LogCapture cap;
    w.SetFav(true);
    EXPECT_TRUE(w.IsFav());
    EXPECT_TRUE(cap.Contains("isOn:True"));
    EXPECT_TRUE(cap.Contains("fav:1"));
    w.SetFav(false);
    EXPECT_FALSE(w.IsFav());
    EXPECT_TRUE(cap.Contains("fav:0"));

    ShardAttr s;
    s.SetFav(true);  // only weapons can be favourites
    EXPECT_FALSE(s.IsFav());

    // One below the limit: a single step to 999 is allowed, and after it CanLvUp turns false.
    w.lv = 998;
    EXPECT_TRUE(w.CanLvUp());
    w.DoLvUp();
    EXPECT_FALSE(w.CanLvUp());
    EXPECT_FALSE(w.isEqped());
    w.SetPos(3);
    EXPECT_TRUE(w.isEqped());
    // Puts the slot back to -1, the value that means not equipped.
    w.InitPos();
    EXPECT_EQ(w.pos, -1);
}

TEST_F(EquipmentTest, OverwriteModListKeepsRarityAndFlags) {
    ScriptedPool pool;
    pool.queue = {"HitUp"};
    pool.Install();
    WpnAttr w;
    w.id = "Sword0";
    w.Restore();
    // Replaces the whole list and rebuilds the sums in the same call: HitUp is gone and DefPlus
    // counts without another Restore.
    w.OverwriteModList({FixedMod("DefPlus", 12)});
    EXPECT_EQ(ModIDs(w.modList), std::vector<std::string>{"DefPlus"});
    EXPECT_EQ(w.modDict.Get(ModType::DefPlus), 12);
    EXPECT_FALSE(w.modDict.Has(ModType::HitUp));
    EXPECT_EQ(w.rarity, 0);
}

TEST_F(EquipmentTest, WithoutManagersTheHooksFallBack) {
    // With no callback installed the level itself is used, but never less than 1, so 0 becomes 1.
    EXPECT_EQ(HookDropEqpLv(7), 7);
    EXPECT_EQ(HookDropEqpLv(0), 1);
    // Null stands for no shards, so the code that reads the sums has to allow for it.
    EXPECT_EQ(HookShardModDict(), nullptr);
    EXPECT_FALSE(HookGlobalModValue(ModType::ItemDropUp).has_value());
    log::LogCapture cap;
    WpnAttr w;
    w.id = "Sword0";
    // Without a pool only the draw falls away: the problem is logged, and the weapon is still set
    // up from its row with no modifiers.
    w.Restore();
    EXPECT_TRUE(cap.Contains("CreateRandomMod: no mod pools yet"));
    EXPECT_TRUE(w.isSet);
    EXPECT_TRUE(w.modList.empty());
    EXPECT_EQ(w.GetName(), "Wooden Sword");  // rarity -1 takes no colour
}

TEST_F(EquipmentTest, ArmorRestoreAndDescription) {
    ArmorAttr armor;
    armor.id = "Arm3";  // any row: the picture is the row's sprite, not its index as for an arm
    armor.Restore();
    EXPECT_TRUE(armor.isSet);
    EXPECT_EQ(armor.sprID, 70);
    // Restore gives every resistance type an entry, so indexing by type needs no check of the
    // size.
    EXPECT_EQ(armor.resist.size(), static_cast<std::size_t>(EnumCount<ResistType>()));

    struct Case {
        int def, evade, exHP, blockRate, cutRate;
        const char* lines;  // after the name line
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, ""},
        {12, 0, 0, 0, 0, "<#7D7071>DEF</color>  12\n"},
        {0, 5, 1200, 0, 0, "<#7D7071>EVA</color>  5%\n<#7D7071>Max HP</color>  1,200\n"},
        {0, 0, 0, 30, 40, "<#7D7071>Guard Rate</color>  30%\n<#7D7071>Guard Damage Cut</color>  40%\n"},
        {-3, 0, 0, 1, -1, "<#7D7071>Guard Rate</color>  1%\n"},  // only values above 0 show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // One piece of armour serves all cases, so all five values are written each time and none
        // is left over from the case before.
        armor.def = c.def;
        armor.evade = c.evade;
        armor.exHP = c.exHP;
        armor.blockRate = c.blockRate;
        armor.cutRate = c.cutRate;
        EXPECT_EQ(armor.GetDesStr(), "Cleric\n" + std::string(c.lines));
    }

    auto copy = std::static_pointer_cast<ArmorAttr>(armor.Clone());
    EXPECT_NE(copy->uid, armor.uid);
    // Changes the copy's resistance and reads the original's, which must still be 0.
    copy->resist[0] = 50;
    EXPECT_EQ(armor.resist[0], 0);
}

TEST_F(EquipmentTest, ArmorWithoutItsRowIsLogged) {
    log::LogCapture cap;
    ArmorAttr armor;
    armor.id = "Cloak9";
    armor.def = 4;
    // Unlike a weapon or an arm, armour logs an id that has no row. The value entered by hand
    // stays.
    armor.Restore();
    EXPECT_FALSE(armor.isSet);
    EXPECT_TRUE(cap.Contains("eqpID:Cloak9 not found."));
    EXPECT_EQ(armor.def, 4);  // kept as it was
}

TEST(ShardSetTest, InitEmptiesEverySlot) {
    ShardSet s;
    // One filled slot is enough to show that Init blanks the entries; the size check afterwards
    // shows that the ten slots themselves remain.
    s.shardIDs[3] = "DefPlus";
    s.Init();
    for (const std::string& id : s.shardIDs) EXPECT_TRUE(id.empty());
    EXPECT_EQ(s.shardIDs.size(), 10u);
}

}  // namespace
}  // namespace ad
