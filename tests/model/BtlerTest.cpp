/*
 * Checks how a battler is built from an arm, a weapon and shards, and how it then fights. SetBtler
 * merges the mods and fixes damage, crit values and speeds; the Elapse calls drive the attack
 * timer and skill gauge; GetMeleeActInfo and GetSklActInfo turn the battler's state into an attack
 * packet, and in AI mode a melee call may also start the skill. Party HP, enemy HP, slow and fast
 * come from the fixture's env through a global hook, so a test must set them before the call that
 * reads them. Expected numbers are worked out by hand, except where dice are involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ItemTestSupport.h"
#include "model/Btler.h"
#include "model/ModelHooks.h"
#include "toolkit/UtilityMgr.h"

namespace ad {
namespace {

using testing_items::FakeEnv;
using testing_items::FixedMod;
using testing_items::ItemTest;
using testing_items::LoadedWpn;
using testing_items::MakeArm;
using testing_items::PowArm;

class BtlerTest : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The hook holds a plain pointer to this fixture's member, so it is good only while the
        // fixture lives. GoogleTest builds a new fixture for each test, which gives each a fresh
        // env.
        Hooks().btlerEnv = &env;
    }
    // A battler of Arm0 (Sword Mastery, 3.2 s, Flame Slash) with a level-1 Sword0 carrying mods.
    Btler Make(const std::vector<std::pair<std::string, int>>& wpnMods, const ModDict& shards = {},
               const char* armID = "Arm0", const char* wpnID = "Sword0") {
        ArmAttr arm = MakeArm(armID);
        WpnAttr wpn = LoadedWpn(wpnID, 1, wpnMods);
        Btler b;
        // Position 3 turns up again in the tests as b.pos, as the packet's pos and as the number
        // in env.fired.
        b.SetBtler(3, arm, wpn, shards);
        return b;
    }
    FakeEnv env;
};

TEST_F(BtlerTest, AttackDamageOfTheExampleArm) {
    // Power 60 at level 61 is 120; a level-1 sword deals 40: 120 x 40 x 0.01 = 48 with mastery.
    ModDict swordShard;
    swordShard.Set(ModType::SwordMastery, 1);
    struct Case {
        const char* what;
        const char* arm;  // Arm11 masters Sword, Arm1 Knife; neither has an attack mod
        std::vector<std::pair<std::string, int>> mods;
        // Points at none or swordShard, which are declared before the table and so outlive it.
        const ModDict* shards;
        float atkDmg;
    };
    const ModDict none;
    // Without mastery a quarter of the damage is lost: 48 x 0.75 = 36. A mastery mod on the weapon
    // or in the shards restores the full 48 for an arm that does not master the type. DefPlus has
    // no bearing on these figures.
    const Case cases[] = {
        {"masters the type", "Arm11", {{"DefPlus", 1}}, &none, 48.0f},
        {"no mastery", "Arm1", {{"DefPlus", 1}}, &none, 36.0f},
        {"weapon's mastery mod", "Arm1", {{"DefPlus", 1}, {"SwordMastery", 1}}, &none, 48.0f},
        {"shard's mastery mod", "Arm1", {{"DefPlus", 1}}, &swordShard, 48.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowArm arm;
        arm.id = c.arm;
        arm.lv = 61;
        arm.Restore();
        arm.SetPow(60);
        WpnAttr wpn = LoadedWpn("Sword0", 1, c.mods);
        // The expected damages hold only for a sword of 40, so a changed weapon table should stop
        // the test here instead of failing on the products.
        ASSERT_EQ(wpn.dmg, 40);
        Btler b;
        b.SetBtler(0, arm, wpn, *c.shards);
        EXPECT_FLOAT_EQ(b.atkDmg, c.atkDmg);
    }
}

TEST_F(BtlerTest, SetUpFromArmAndWeapon) {
    ModDict shards;
    // Both shard mods meet one from elsewhere: HitUp 3 joins the weapon's 4 to make 7, and AtkUp 5
    // joins the arm's 25 to make 30.
    shards.Set(ModType::HitUp, 3);
    shards.Set(ModType::AtkUp, 5);
    Btler b = Make({{"HitUp", 4}, {"DefPlus", 10}}, shards);
    ASSERT_TRUE(b.isSet);
    EXPECT_EQ(b.name, "Vermilion x Wooden Sword");
    EXPECT_EQ(b.pos, 3);
    EXPECT_EQ(b.sprID, 80);
    EXPECT_FLOAT_EQ(b.atkCooldown, 3.2f);
    EXPECT_FLOAT_EQ(b.atkTimer, 0.0f);
    EXPECT_FLOAT_EQ(b.sklGauge, 0.0f);
    EXPECT_TRUE(b.hasASkl);
    EXPECT_EQ(b.activeSkl.name, "Flame Slash");
    EXPECT_FLOAT_EQ(b.sklSpd, 10.0f);
    EXPECT_FLOAT_EQ(b.sklCount, 2.0f);
    EXPECT_EQ(b.sklIconSprID, 72);
    EXPECT_EQ(b.sklIconSprID2, -1);
    EXPECT_EQ(b.weaponType, WeaponType::Sword);
    EXPECT_FALSE(b.isHighGrade);
    EXPECT_FALSE(b.sklIsHeal);
    EXPECT_FLOAT_EQ(b.critRate, 0.0f);
    EXPECT_FLOAT_EQ(b.critDmg, 150.0f);
    // Arm first, then weapon, then shards; a kind met again is summed.
    std::vector<std::pair<ModType, int>> got(b.btlerModDict->begin(), b.btlerModDict->end());
    // Comparing as a list checks the order as well as the sums: AtkUp keeps the first place it got
    // from the arm, although the shards add to it later.
    EXPECT_EQ(got, (std::vector<std::pair<ModType, int>>{
                       {ModType::AtkUp, 30}, {ModType::HitUp, 7}, {ModType::DefPlus, 10}}));
    // 432 x (40 + round(40 x 0.30)) x 0.01 = 432 x 52 x 0.01
    EXPECT_FLOAT_EQ(b.atkDmg, 432.0f * 52.0f * 0.01f);
}

TEST_F(BtlerTest, SetUpMods) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> mods;
        // CritDmgUp raises the base by a share, 150 + 40 % of 150 = 210, while CritRateUp and
        // SklCountUp add their value as it is. The two speeds are factors of 1 + value / 100 with
        // a ceiling of 3: SpdUp 50 gives 1.5, but 250 would give 3.5 and 300 would give 4, so both
        // end at 3.
        float atkDmg, critRate, critDmg, sklCount, atkSpeed, sklSpeed;
    };
    // Arm0 brings AtkUp 25: the sword's 40 becomes 50 before the cases' own mods.
    const Case cases[] = {
        {"plain", {{"DefPlus", 1}}, 432 * 50 * 0.01f, 0, 150, 2, 1, 1},
        {"StrPlus", {{"StrPlus", 8}}, 440 * 50 * 0.01f, 0, 150, 2, 1, 1},
        {"StrUp", {{"StrUp", 10}}, 475 * 50 * 0.01f, 0, 150, 2, 1, 1},      // 432 + round(43.2)
        {"AtkPlus", {{"AtkPlus", 10}}, 432 * 62 * 0.01f, 0, 150, 2, 1, 1},  // 50 + round(12.5), halves to
                                                                            // even
        {"CritRateUp", {{"CritRateUp", 12}}, 432 * 50 * 0.01f, 12, 150, 2, 1, 1},
        {"CritDmgUp", {{"CritDmgUp", 40}}, 432 * 50 * 0.01f, 0, 210, 2, 1, 1},
        {"SklCountUp", {{"SklCountUp", 2}}, 432 * 50 * 0.01f, 0, 150, 4, 1, 1},
        {"SpdUp", {{"SpdUp", 50}}, 432 * 50 * 0.01f, 0, 150, 2, 1.5f, 1},
        {"SpdUp capped", {{"SpdUp", 250}}, 432 * 50 * 0.01f, 0, 150, 2, 3, 1},
        {"SklSpdUp capped", {{"SklSpdUp", 300}}, 432 * 50 * 0.01f, 0, 150, 2, 1, 3},
    };
    // StrPlus and StrUp change the 432, by 8 points or by 10 %, and AtkPlus changes the weapon's
    // 40 before AtkUp is applied: 40 + 10 = 50, and 25 % of that is 12.5, which rounds to 12 and
    // makes 62.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Btler b = Make(c.mods);
        EXPECT_FLOAT_EQ(b.atkDmg, c.atkDmg);
        EXPECT_FLOAT_EQ(b.critRate, c.critRate);
        EXPECT_FLOAT_EQ(b.critDmg, c.critDmg);
        EXPECT_FLOAT_EQ(b.sklCount, c.sklCount);
        EXPECT_FLOAT_EQ(b.atkTimerBaseSpeed, c.atkSpeed);
        EXPECT_FLOAT_EQ(b.sklGaugeBaseSpeed, c.sklSpeed);
    }
}

TEST_F(BtlerTest, HighGradeAndHealingArms) {
    Btler hg = Make({{"DefPlus", 1}}, {}, "zArm0");
    EXPECT_TRUE(hg.isHighGrade);
    // A high-grade arm starts with 95 of 100 points in its gauge, where the arm in
    // SetUpFromArmAndWeapon starts at 0.
    EXPECT_FLOAT_EQ(hg.sklGauge, 95.0f);

    Btler cleric = Make({{"DefPlus", 1}}, {}, "Arm3", "Book0");  // Heal_40
    EXPECT_TRUE(cleric.sklIsHeal);
    // The threshold is 1 - heal / 100: Heal_40 gives 0.6 and Heal_25 below gives 0.75.
    // AutoSkillChoice shows what it is for.
    EXPECT_FLOAT_EQ(cleric.healHpRate, 0.6f);

    ArmAttr arm = MakeArm("Arm3");
    // The skill is swapped before SetBtler, which reads the arm's skill to work out healHpRate.
    arm.skl->SetSkl("test1");  // Heal_25
    Btler b;
    b.SetBtler(0, arm, LoadedWpn("Book0", 1, {{"DefPlus", 1}}), {});
    EXPECT_FLOAT_EQ(b.healHpRate, 0.75f);
}

TEST_F(BtlerTest, UnsetItemsMakeNoBattler) {
    ArmAttr arm = MakeArm("Arm0");
    WpnAttr missing;
    missing.id = "Sword99";
    missing.Restore();
    // The capture has to exist before SetBtler runs, because the message is logged during that
    // call. The battler is then left with isSet false; nothing is thrown.
    log::LogCapture cap;
    Btler b;
    b.SetBtler(0, arm, missing, {});
    EXPECT_FALSE(b.isSet);
    EXPECT_TRUE(cap.ContainsPart("SetBtler"));
    EXPECT_FLOAT_EQ(b.GetAtkRate(), 1.0f);  // no cooldown: no division by zero
}

TEST_F(BtlerTest, TimersFollowSlowAndFast) {
    struct Case {
        bool slow, fast;
        float factor;
    };
    // With slow and fast both on, slow wins: the factor is 0.5, not 0.5 x 2 = 1.
    const Case cases[] = {{false, false, 1.0f}, {true, false, 0.5f}, {false, true, 2.0f}, {true, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        env.slow = c.slow;
        env.fast = c.fast;
        Btler b = Make({{"SpdUp", 50}, {"SklSpdUp", 100}});
        b.ElapseAtkTimer(0.4f);
        // SpdUp 50 makes the clock run at 1.5, so 0.4 s counts as 0.6, or 0.3 when slow and 1.2
        // when fast.
        EXPECT_FLOAT_EQ(b.atkTimer, 1.5f * 0.4f * c.factor);
        b.ElapseSklGauge(0.5f);
        // The gauge has its own speed mod and also the skill's rate of 10 points a second: 2 x 0.5
        // x 10 = 10 points, 5 when slow and 20 when fast.
        EXPECT_FLOAT_EQ(b.sklGauge, 2.0f * 0.5f * 10.0f * c.factor);
    }
    Hooks().btlerEnv = nullptr;  // no battle: normal speed
    Btler b = Make({{"DefPlus", 1}});
    b.ElapseAtkTimer(0.25f);
    EXPECT_FLOAT_EQ(b.atkTimer, 0.25f);
}

TEST_F(BtlerTest, AttackReadyIsStrict) {
    Btler b = Make({{"DefPlus", 1}});
    b.atkCooldown = 2.0f;
    b.ElapseAtkTimer(2.0f);
    EXPECT_FALSE(b.AtkIsReady());
    // The rate reaches 1.0 exactly at the cooldown, one moment before the attack is ready, so a
    // full rate must not be taken for readiness.
    EXPECT_FLOAT_EQ(b.GetAtkRate(), 1.0f);
    b.ElapseAtkTimer(0.001f);
    EXPECT_TRUE(b.AtkIsReady());
    b.ResetAtkTimer(0.0f);
    EXPECT_FALSE(b.AtkIsReady());
}

TEST_F(BtlerTest, SkillGaugeFillsOnceAndIsNotCapped) {
    Btler b = Make({{"DefPlus", 1}});  // 10 points a second, 2 uses
    EXPECT_FALSE(b.ElapseSklGauge(9.0f));
    // ElapseSklGauge returns true only for the call that makes the skill ready, so a caller can
    // react to it once. Here 90 + 15 = 105, and the surplus is kept.
    EXPECT_TRUE(b.ElapseSklGauge(1.5f));  // 105: full now
    EXPECT_FLOAT_EQ(b.sklGauge, 105.0f);
    EXPECT_FALSE(b.ElapseSklGauge(1.0f));  // already ready: unchanged
    EXPECT_FLOAT_EQ(b.sklGauge, 105.0f);
    EXPECT_FLOAT_EQ(b.GetSklRate(), 1.05f);
    // Spending the uses also empties the gauge. With none left the skill can no longer become
    // ready, so the rule that a ready gauge stands still does not apply, and two spans of 10 s
    // take it to 100 and then 200.
    b.CnsmSklCount();
    b.CnsmSklCount();
    EXPECT_FLOAT_EQ(b.sklGauge, 0.0f);
    EXPECT_FLOAT_EQ(b.sklCount, 0.0f);
    EXPECT_FALSE(b.ElapseSklGauge(10.0f));  // full but no uses left
    EXPECT_FALSE(b.SklIsReady());
    b.ElapseSklGauge(10.0f);
    EXPECT_FLOAT_EQ(b.sklGauge, 200.0f);  // keeps filling
}

TEST_F(BtlerTest, MeleePacket) {
    Btler b = Make({{"DefPlus", 1}});
    b.meleeCondList.Set(CondType::Stun, 5);
    ActInfo a = b.GetMeleeActInfo(true);
    // Building a packet has a side effect: it raises atkCount, and the packet carries the raised
    // number. The count goes up for either value of the argument.
    EXPECT_EQ(b.atkCount, 1);
    EXPECT_EQ(a.atkCount, 1);
    EXPECT_EQ(a.pos, 3);
    EXPECT_FLOAT_EQ(a.Dmg(), b.atkDmg);
    EXPECT_EQ(a.weaponType, WeaponType::Sword);
    EXPECT_FLOAT_EQ(a.critDmg, 150.0f);
    EXPECT_EQ(a.condToTarget.Get(CondType::Stun), 5);
    EXPECT_EQ(a.modDict.get(), b.btlerModDict.get());  // shared, not copied
    EXPECT_FALSE(a.isSkl);
    b.GetMeleeActInfo(false);
    EXPECT_EQ(b.atkCount, 2);
}

TEST_F(BtlerTest, PacketModsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> mods;
        // Index 1 is heat and index 3 is cold. HeatDmgUp raises what HeatDmgPlus brought, 40 x 1.5
        // = 60; with no Plus there is nothing to raise, so VoltDmgUp alone leaves 0. SwordDmgUp
        // raises the physical part, 216 x 1.5 = 324, and AxeDmgUp is ignored on a sword.
        std::array<float, 4> dmg;  // channels after the mods (physical 216 = 432 x 50 x 0.01)
        // One hit plus the matching mods as hundredths: 1 + (40 + 25) / 100 = 1.65. The knife's 90
        // does not count for a sword, the melee 25 does.
        float multiHit;
        // IKUp goes into both rates and DyingIKUp only into ikRate50, hence 3 and 3 + 4 = 7.
        int selfAbsorb, ik100, ik50;
        bool hasIK;
        // The order is part of the check: Bleed, DefDown, Stun, AtkDown, although the weapon lists
        // Stun first. AddFragile arrives as DefDown and AddPowerless as AtkDown.
        std::vector<std::pair<CondType, int>> conds;
    };
    const Case cases[] = {
        {"element plus then up",
         {{"HeatDmgPlus", 40}, {"HeatDmgUp", 50}, {"ColdDmgPlus", 7}},
         {216, 60, 0, 7},
         1,
         0,
         0,
         0,
         false,
         {}},
        {"up without plus", {{"VoltDmgUp", 50}}, {216, 0, 0, 0}, 1, 0, 0, 0, false, {}},
        {"absorb", {{"AbsorbUp", 3}}, {216, 0, 0, 0}, 1, 3, 0, 0, false, {}},
        {"add conditions in order",
         {{"AddStun", 9}, {"AddBleed", 5}, {"AddFragile", 7}, {"AddPowerless", 2}},
         {216, 0, 0, 0},
         1,
         0,
         0,
         0,
         false,
         {{CondType::Bleed, 5}, {CondType::DefDown, 7}, {CondType::Stun, 9}, {CondType::AtkDown, 2}}},
        {"own weapon type", {{"SwordDmgUp", 50}, {"AxeDmgUp", 100}}, {324, 0, 0, 0}, 1, 0, 0, 0, false, {}},
        {"multi-hit",
         {{"SwordMultiHit", 40}, {"KnifeMultiHit", 90}, {"MeleeMultiHit", 25}},
         {216, 0, 0, 0},
         1.65f,
         0,
         0,
         0,
         false,
         {}},
        {"instant kill", {{"IKUp", 3}, {"DyingIKUp", 4}}, {216, 0, 0, 0}, 1, 0, 3, 7, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Btler b = Make(c.mods);
        ActInfo a = b.GetMeleeActInfo(true);
        for (int ch = 0; ch < 4; ++ch) EXPECT_FLOAT_EQ(a.targetDmg[ch], c.dmg[ch]) << "channel " << ch;
        EXPECT_FLOAT_EQ(a.multiHit, c.multiHit);
        EXPECT_EQ(a.selfAbsorb, c.selfAbsorb);
        EXPECT_EQ(a.hasIK, c.hasIK);
        EXPECT_EQ(a.ikRate100, c.ik100);
        EXPECT_EQ(a.ikRate50, c.ik50);
        std::vector<std::pair<CondType, int>> got(a.condToTarget.begin(), a.condToTarget.end());
        EXPECT_EQ(got, c.conds);
    }
}

TEST_F(BtlerTest, MultiHitOfWeaponAndShardsIsSummed) {
    ModDict shards;
    shards.Set(ModType::AxeMultiHit, 80);
    Btler b = Make({{"AxeMultiHit", 100}}, shards, "Arm2", "Axe0");
    EXPECT_EQ(b.GetModValue(ModType::AxeMultiHit), 180);
    ActInfo a = b.GetMeleeActInfo(true);
    // 1 + (100 + 80) / 100 = 2.8, meaning two certain hits and a third with a chance of 80 %.
    EXPECT_FLOAT_EQ(a.multiHit, 2.8f);
    int three = 0;
    for (int i = 0; i < 1000; ++i) {
        const int n = a.GetMultiHitCount();
        ASSERT_TRUE(n == 2 || n == 3);
        three += n == 3 ? 1 : 0;
    }
    // About 800 of 1000 rolls should give three hits, with a spread of roughly 13, so limits 60
    // away on both sides hardly ever fail by chance. The second battler has exactly 2.0 and leaves
    // nothing to chance.
    EXPECT_GT(three, 740);
    EXPECT_LT(three, 860);
    Btler two = Make({{"AxeMultiHit", 100}}, {}, "Arm2", "Axe0");
    ActInfo t = two.GetMeleeActInfo(true);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(t.GetMultiHitCount(), 2);
}

TEST_F(BtlerTest, AtkCountDmgUpGrowsToFourTimes) {
    Btler b = Make({{"AtkCountDmgUp", 50}});
    const float base = b.atkDmg;
    // Packet n deals 1 + 0.5 x (n - 1) times the base, and the factor stops at 4, reached with
    // packet 7. The calls must run in order on one battler, as the growth comes from its atkCount.
    const float want[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f};
    for (int i = 0; i < 11; ++i)
        EXPECT_FLOAT_EQ(b.GetMeleeActInfo(true).Dmg(), base * want[i]) << "packet " << i + 1;
}

TEST_F(BtlerTest, SkillFullAndDyingDamage) {
    Btler b = Make({{"SklFullDmgUp", 50}, {"DyingDmgUp", 100}});
    const float base = b.atkDmg;
    EXPECT_FLOAT_EQ(b.GetMeleeActInfo(true).Dmg(), base);
    // Both bonuses are judged anew for each packet and multiply: a full gauge gives 1.5, party HP
    // below 0.2 gives 2, together 3.
    b.sklGauge = 100.0f;
    EXPECT_FLOAT_EQ(b.GetMeleeActInfo(true).Dmg(), base * 1.5f);
    env.playerHp = 0.19f;
    EXPECT_FLOAT_EQ(b.GetMeleeActInfo(true).Dmg(), base * 1.5f * 2.0f);
    env.playerHp = 0.2f;  // strictly below
    EXPECT_FLOAT_EQ(b.GetMeleeActInfo(true).Dmg(), base * 1.5f);
}

TEST_F(BtlerTest, AddWeakRolls) {
    struct Case {
        const char* mod;
        int value;
        int successes;  // of 1000 rolls, -1: compare with the dice
    };
    // A roll must be below the value to succeed. The dice start at 1, so a value of 1 never does.
    const Case cases[] = {{"HeatAddWeak", 1, 0}, {"OrbAddWeak", 100, -1}, {"ColdAddWeak", 40, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mod);
        Btler b = Make({{c.mod, c.value}});
        int hits = 0, want = 0;
        for (int i = 0; i < 1000; ++i) {
            // Saving the state, rolling and restoring it reveals the roll that CheckMod is about
            // to make. This works only while the add-weak roll is the first number CheckMod draws;
            // an earlier draw would make want and hits drift apart.
            const Random::State before = Random::Global().GetState();
            const int roll = UtilityMgr::RollDice(100);
            Random::Global().SetState(before);
            want += roll < c.value ? 1 : 0;
            ActInfo a;
            a.weaponType = WeaponType::Sword;
            b.CheckMod(a);
            const bool hit = !a.addWeakElem.empty() || !a.addWeakWeapon.empty();
            EXPECT_EQ(hit, a.hasAddWeak);
            hits += hit ? 1 : 0;
        }
        if (c.successes >= 0) {
            EXPECT_EQ(hits, c.successes);
        } else {
            EXPECT_EQ(hits, want);
        }
    }
    // Value 100 fails only on a roll of 100.
    Btler sure =
        Make({{"HeatAddWeak", 100}, {"ColdAddWeak", 100}, {"VoltAddWeak", 100}, {"AxeAddWeak", 100}});
    int full = 0;
    for (int i = 0; i < 300; ++i) {
        ActInfo a;
        sure.CheckMod(a);
        // The list must hold the three elements in this order; the axe goes to addWeakWeapon and
        // does not disturb it. Even with a separate roll for each element, 0.99 x 0.99 x 0.99 is
        // about 0.97, or 291 of 300, well above the limit.
        if (a.addWeakElem == std::vector<ElemType>{ElemType::Heat, ElemType::Cold, ElemType::Volt}) ++full;
    }
    EXPECT_GT(full, 270);
}

TEST_F(BtlerTest, SkillPacket) {
    env.hasBoss = false;
    env.enemyHp = 1.0f;
    // Arm4: Poison Needle (Poison_500 on the target, power 400); AddPoison sums with it.
    Btler b = Make({{"SklDmgUp", 50}, {"AddPoison", 20}, {"CritRateUp", 100}}, {}, "Arm4", "Spear0");
    b.sklGauge = 100.0f;
    b.AIMode = true;
    ActInfo a = b.GetSklActInfo();
    EXPECT_TRUE(a.isSkl);
    EXPECT_EQ(a.name, "Poison Needle");
    EXPECT_EQ(b.atkCount, 1);
    // SklDmgUp is added to the skill's power in points: 400 + 50 = 450, not 400 x 1.5 = 600.
    EXPECT_FLOAT_EQ(a.Dmg(), b.atkDmg * 450.0f / 100.0f);
    EXPECT_EQ(a.condToTarget.Get(CondType::Poison), 520);
    EXPECT_FALSE(a.isCrit);          // never critical by itself
    EXPECT_TRUE(env.fired.empty());  // building a skill packet starts no skill
}

TEST_F(BtlerTest, AutoSkillChoice) {
    struct Case {
        const char* what;
        const char* arm;  // Arm0 deals damage, Arm3 heals (Heal_40: below 60 % party HP)
        const char* skl;  // a skill in place of the arm's, or null
        bool hasBoss, isBoss, beast;
        float playerHp, enemyHp;
        bool fires;
    };
    // A healing skill looks at party HP alone and fires strictly below its threshold. A damage
    // skill fires on the boss even at 0.1 enemy HP. With a boss still in the dungeon, a beast is
    // worth it only if party HP is below 0.5 and enemy HP above 0.6: 0.49 with 0.61 fires, 0.3
    // with 0.6 does not. Without a boss, enemy HP above 0.6 is enough, but the enemy must be a
    // beast.
    const Case cases[] = {
        {"heal above threshold", "Arm3", nullptr, false, false, true, 0.6f, 1.0f, false},
        {"heal below threshold", "Arm3", nullptr, false, false, true, 0.59f, 1.0f, true},
        {"heal ignores the boss rule", "Arm3", nullptr, true, true, true, 0.9f, 1.0f, false},
        {"Heal_25 at 75 %", "Arm3", "test1", false, false, true, 0.75f, 1.0f, false},
        {"Heal_25 below 75 %", "Arm3", "test1", false, false, true, 0.74f, 1.0f, true},
        {"boss", "Arm0", nullptr, true, true, false, 1.0f, 0.1f, true},
        {"boss dungeon, healthy party", "Arm0", nullptr, true, false, true, 0.5f, 0.9f, false},
        {"boss dungeon, party in danger", "Arm0", nullptr, true, false, true, 0.49f, 0.61f, true},
        {"boss dungeon, weak enemy", "Arm0", nullptr, true, false, true, 0.3f, 0.6f, false},
        {"boss dungeon, phantom", "Arm0", nullptr, true, false, false, 0.1f, 1.0f, false},
        {"no boss, fresh beast", "Arm0", nullptr, false, false, true, 1.0f, 0.61f, true},
        {"no boss, worn beast", "Arm0", nullptr, false, false, true, 1.0f, 0.6f, false},
        {"no boss, shadow", "Arm0", nullptr, false, false, false, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.fired.clear();
        // The env lives through the whole loop, so all five inputs are written again for each
        // case.
        env.hasBoss = c.hasBoss;
        env.enemyIsBoss = c.isBoss;
        env.enemyIsBeast = c.beast;
        env.playerHp = c.playerHp;
        env.enemyHp = c.enemyHp;
        ArmAttr arm = MakeArm(c.arm);
        if (c.skl) {
            arm.skl.emplace();
            arm.skl->SetSkl(c.skl);
        }
        Btler b;
        b.SetBtler(3, arm, LoadedWpn("Book0", 1, {{"DefPlus", 1}}), {});
        if (c.skl) {
            // This has to follow SetBtler, which sets sklCount from the skill; with no uses left
            // the skill would never be ready.
            b.sklCount = 1.0f;  // the test rows carry no uses
        }
        b.AIMode = true;
        b.sklGauge = 100.0f;
        // The packet itself is dropped; the call matters because it is where AI mode decides to
        // start the skill.
        b.GetMeleeActInfo(true);
        EXPECT_EQ(env.fired, c.fires ? std::vector<int>{3} : std::vector<int>{});
        env.fired.clear();
        b.AIMode = false;  // manual mode never fires
        b.GetMeleeActInfo(true);
        EXPECT_TRUE(env.fired.empty());
        b.AIMode = true;
        b.sklGauge = 99.0f;  // not ready
        b.GetMeleeActInfo(true);
        EXPECT_TRUE(env.fired.empty());
    }
}

TEST_F(BtlerTest, HealSkillPacketCarriesNoDamage) {
    Btler b = Make({{"DefPlus", 1}}, {}, "Arm3", "Book0");
    b.sklGauge = 100.0f;
    ActInfo a = b.GetSklActInfo();
    EXPECT_FALSE(a.HasTargetDmg());
    // Heal_40 becomes selfHeal 40 on the packet, and isNoDmgSkl marks it as one that deals no
    // damage.
    EXPECT_EQ(a.selfHeal, 40);
    EXPECT_TRUE(a.isNoDmgSkl);
}

}  // namespace
}  // namespace ad
