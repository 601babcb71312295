/*
 * Follows a skill from its table row to the blow it makes. Skill::SetSkl looks a row up by id and
 * fills the fields; ActInfo::SetSkl then lays those fields over a packet whose attack damage was
 * set beforehand, scaling or zeroing the damage and sorting the effects by side. The later tests
 * work on the packet alone: its queries, its hit count and its critical roll. Where chance is
 * involved, the test copies the global generator before the call and draws from the copy, so it
 * knows the exact answer the call must give.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ItemTestSupport.h"
#include "model/ActInfo.h"
#include "model/Skill.h"

namespace ad {
namespace {

using testing_items::ItemTest;

class SkillTest : public ItemTest {};

struct SklCase {
    const char* id;
    const char* name;
    float spd;
    int count;
    float stepBack;
    int dmg;
    ElemType elem;
    std::vector<SklFx> selfFx, targetFx;
    const char* des;
};

// The description is pieced together in a fixed order: the element tag, self effects, target
// effects, then the power, each followed by a space. A power of 0 is left out, so pArm3 reads
// "Heal " while e40B, with 250, reads "Heal Power 250 ".
TEST_F(SkillTest, SetSklReadsTheRow) {
    using F = SklFxType;
    const SklCase cases[] = {
        {"pArm0", "Flame Slash", 10, 2, 0.0f, 600, ElemType::Heat, {}, {}, "[Heat] Power 600 "},
        {"pArm3", "Heal", 5, 1, 0.0f, 0, ElemType::None, {{F::Heal, 40}}, {}, "Heal "},
        {"pArm22",
         "Assassination",
         17,
         1,
         0.0f,
         300,
         ElemType::None,
         {{F::Pierce, 100}},
         {{F::Poison, 500}},
         "Pierce Poison Power 300 "},
        {"pArm23",
         "Potent Drug",
         6,
         2,
         0.0f,
         200,
         ElemType::None,
         {},
         {{F::Slow, 500}, {F::Poison, 500}, {F::AtkDown, 500}},
         "Slow Poison Weak Power 200 "},
        {"e40B", "Molt", 0, 0, 0.5f, 250, ElemType::None, {{F::Heal, 25}}, {}, "Heal Power 250 "},
        {"test17", "Blaze", 0, 0, 0.5f, 500, ElemType::Heat, {}, {}, "[Heat] Power 500 "},
    };
    for (const SklCase& c : cases) {
        SCOPED_TRACE(c.id);
        Skill s;
        s.SetSkl(c.id);
        // An unset skill ends the whole test here, so the rows after it are not checked in that
        // run.
        ASSERT_TRUE(s.isSet);
        EXPECT_EQ(s.name, c.name);
        EXPECT_FLOAT_EQ(s.spd, c.spd);
        EXPECT_EQ(s.count, c.count);
        EXPECT_FLOAT_EQ(s.stepBack, c.stepBack);
        EXPECT_EQ(s.dmg, c.dmg);
        EXPECT_EQ(s.elemType, c.elem);
        EXPECT_EQ(s.HasElem(), c.elem != ElemType::None);
        EXPECT_EQ(s.selfFx, c.selfFx);
        EXPECT_EQ(s.targetFx, c.targetFx);
        EXPECT_EQ(s.des, c.des);
    }
}

TEST_F(SkillTest, DescriptionInJapanese) {
    // des is a plain field filled by SetSkl, so the language has to be chosen before the call.
    texts::SetCrntLang(0);
    Skill s;
    s.SetSkl("pArm0");
    EXPECT_EQ(s.des, "[炎] 威力 600 ");
}

TEST_F(SkillTest, HealingSkills) {
    Skill heal;
    heal.SetSkl("test1");  // Heal_25
    EXPECT_TRUE(heal.SklIsHeal());
    EXPECT_EQ(heal.HealHpRate(), 25);
    // Having a self effect is not enough: the 100 of Pierce must not come back as a heal rate. The
    // default skill below covers an empty effect list.
    Skill pierce;
    pierce.SetSkl("pArm2");  // Pierce_100 first
    EXPECT_FALSE(pierce.SklIsHeal());
    EXPECT_EQ(pierce.HealHpRate(), 0);
    Skill none;
    EXPECT_FALSE(none.SklIsHeal());
}

TEST_F(SkillTest, UnknownKeyLeavesTheSkillUnset) {
    // The capture must exist before the lookup, because the test also requires that an unknown key
    // logs nothing.
    log::LogCapture cap;
    Skill s;
    s.SetSkl("pArm99");
    EXPECT_FALSE(s.isSet);
    EXPECT_TRUE(s.name.empty());
    EXPECT_FLOAT_EQ(s.spd, 0.0f);
    EXPECT_EQ(s.count, 0);
    EXPECT_TRUE(s.selfFx.empty());
    EXPECT_TRUE(s.targetFx.empty());
    EXPECT_TRUE(cap.Lines().empty());
}

// Builds a skill without the table, so a test can combine any power and effects. isSet has to be
// raised by hand since SetSkl is not called; count, stepBack and des keep their defaults.
Skill MakeSkl(int dmg, std::vector<SklFx> self, std::vector<SklFx> target, ElemType elem = ElemType::None) {
    Skill s;
    s.name = "test skill";
    s.dmg = dmg;
    s.spd = 7.0f;
    s.selfFx = std::move(self);
    s.targetFx = std::move(target);
    s.elemType = elem;
    s.isSet = true;
    return s;
}

TEST_F(SkillTest, SetSklTurnsAPacketIntoASkill) {
    using F = SklFxType;
    ActInfo act;
    // The damage goes in before the skill, because SetSkl scales what the packet already holds.
    act.SetAtkDmg(100.0f, 5.0f, 6.0f, 7.0f);
    // The trailing 50 is added to the skill's own power before scaling. Might and Poison end up in
    // the condition table of their own side, whereas Pierce counts for the attack even when it is
    // listed as a target effect.
    act.SetSkl(
        MakeSkl(600, {{F::Might, 500}, {F::Absorb, 20}}, {{F::Poison, 300}, {F::Pierce, 40}}, ElemType::Cold),
        50);
    EXPECT_TRUE(act.isSkl);
    EXPECT_FALSE(act.isNoDmgSkl);
    EXPECT_EQ(act.name, "test skill");
    EXPECT_FLOAT_EQ(act.spd, 7.0f);
    EXPECT_EQ(act.sklElemType, ElemType::Cold);
    EXPECT_FLOAT_EQ(act.Dmg(), 650.0f);       // 100 x (600 + 50) / 100
    EXPECT_FLOAT_EQ(act.targetDmg[1], 5.0f);  // element channels untouched
    EXPECT_EQ(act.condToTarget.Get(CondType::Poison), 300);
    EXPECT_EQ(act.condToSelf.Get(CondType::Might), 500);
    EXPECT_EQ(act.pierceRateAtk, 40);
    EXPECT_EQ(act.selfAbsorb, 20);
    EXPECT_EQ(act.targetAbsorb, 0);
}

TEST_F(SkillTest, HealSkillDealsNoDamageAndLaterEntriesOverwrite) {
    using F = SklFxType;
    struct Case {
        const char* what;
        Skill skl;
        float dmg;
        int selfHeal, targetHeal, pierce, selfAbsorb, targetAbsorb;
        bool noDmg;
    };
    // Any Heal entry zeroes the damage, even with a power of 300, but isNoDmgSkl follows the power
    // itself and so stays false for that row. Two Pierce entries do not add up: 30 replaces 70.
    // Absorb is kept apart for each side.
    const Case cases[] = {
        {"self heal", MakeSkl(0, {{F::Heal, 25}}, {}), 0.0f, 25, 0, 0, 0, 0, true},
        {"target heal", MakeSkl(300, {}, {{F::Heal, 10}}), 0.0f, 0, 10, 0, 0, 0, false},
        {"pierce twice", MakeSkl(100, {{F::Pierce, 30}}, {{F::Pierce, 70}}), 80.0f, 0, 0, 30, 0, 0, false},
        {"absorb both", MakeSkl(100, {{F::Absorb, 15}}, {{F::Absorb, 5}}), 80.0f, 0, 0, 0, 15, 5, false},
        {"none entry", MakeSkl(100, {{F::None, 99}}, {}), 80.0f, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActInfo act;
        // A second channel is given damage too, so the heal rows show that more than the first one
        // is cleared.
        act.SetAtkDmg(80.0f, 3.0f, 0.0f, 0.0f);
        act.SetSkl(c.skl, 0);
        EXPECT_FLOAT_EQ(act.Dmg(), c.dmg);
        if (c.selfHeal || c.targetHeal) {
            EXPECT_FALSE(act.HasTargetDmg());  // all four channels zeroed
        }
        EXPECT_EQ(act.selfHeal, c.selfHeal);
        EXPECT_EQ(act.targetHeal, c.targetHeal);
        EXPECT_EQ(act.pierceRateAtk, c.pierce);  // the self entry runs last
        EXPECT_EQ(act.selfAbsorb, c.selfAbsorb);
        EXPECT_EQ(act.targetAbsorb, c.targetAbsorb);
        EXPECT_EQ(act.isNoDmgSkl, c.noDmg);
    }
}

// Conditions differ from Pierce: repeated entries are added, here 100 + 30 = 130 for Bleed, and
// they share one table entry that stays ahead of Stun.
TEST_F(SkillTest, AConditionMetTwiceSumsItsBuildUps) {
    using F = SklFxType;
    ActInfo act;
    act.SetSkl(MakeSkl(100, {}, {{F::Bleed, 100}, {F::Stun, 50}, {F::Bleed, 30}}), 0);
    std::vector<std::pair<CondType, int>> got(act.condToTarget.begin(), act.condToTarget.end());
    EXPECT_EQ(got, (std::vector<std::pair<CondType, int>>{{CondType::Bleed, 130}, {CondType::Stun, 50}}));
    EXPECT_TRUE(act.HasCond());
}

TEST_F(SkillTest, MultiHitCount) {
    struct Case {
        float multiHit;
        int lo, hi;
    };
    const Case cases[] = {{1.0f, 1, 1}, {2.0f, 2, 2}, {2.5f, 2, 3}, {1.25f, 1, 2}};
    for (const Case& c : cases) {
        ActInfo act;
        act.multiHit = c.multiHit;
        int low = 0, high = 0;
        for (int i = 0; i < 400; ++i) {
            // This is a copy, so drawing from it leaves the global generator where it was. With
            // 2.5 the fraction is 0.5: a draw below 0.5 gives 3 hits, any other gives 2.
            Random expected = Random::Global();
            const bool extra = expected.Value() < c.multiHit - static_cast<float>(c.lo);
            const int n = act.GetMultiHitCount();
            // Whole rates such as 2.0 must spend a draw as well, otherwise the random sequence
            // would shift with the rate.
            EXPECT_EQ(Random::Global().GetState(), expected.GetState());  // one draw per call
            EXPECT_EQ(n, extra ? c.lo + 1 : c.lo);
            (n == c.lo ? low : high)++;
        }
        EXPECT_EQ(low + high, 400);
        // At 1.25 the rarer result has a chance of one in four, so 400 calls without it are
        // practically impossible.
        if (c.hi > c.lo) {
            EXPECT_GT(high, 0);
            EXPECT_GT(low, 0);
        }
        EXPECT_EQ(act.IsMultiHit(), c.multiHit > 1.0f);
    }
}

TEST_F(SkillTest, PacketQueries) {
    ActInfo act;
    EXPECT_FALSE(act.HasTargetDmg());
    EXPECT_FALSE(act.HasCond());
    EXPECT_FALSE(act.HasMod(ModType::DmgUp));  // no mod table at all
    EXPECT_EQ(act.GetModValue(ModType::DmgUp), 0);
    // The third argument is the Volt channel, and one channel above zero is enough for
    // HasTargetDmg.
    act.SetAtkDmg(0.0f, 0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(act.HasTargetDmg());
    EXPECT_TRUE(act.HasVolt());
    EXPECT_FALSE(act.HasHeat());
    EXPECT_FALSE(act.HasCold());
    act.SetDmg(12.0f);
    EXPECT_FLOAT_EQ(act.targetDmg[0], 12.0f);
    act.ResetTargetDmg();
    EXPECT_FALSE(act.HasTargetDmg());
    act.critDmg = 150.0f;
    EXPECT_FLOAT_EQ(act.GetCritDmgNormRate(), 1.5f);
    auto mods = std::make_shared<ModDict>();
    mods->Set(ModType::DmgUp, 35);
    act.modDict = mods;
    EXPECT_TRUE(act.HasMod(ModType::DmgUp));
    EXPECT_FLOAT_EQ(act.GetModValueNormRate(ModType::DmgUp), 0.35f);
    mods->Set(ModType::HitUp, 5);  // shared with the attacker, not copied
    EXPECT_EQ(act.GetModValue(ModType::HitUp), 5);
    EXPECT_FALSE(act.hasAddWeak);
    act.AddWeakElem(ElemType::Heat);
    act.AddWeakWeapon(WeaponType::Orb);
    EXPECT_TRUE(act.hasAddWeak);
    EXPECT_EQ(act.addWeakElem, std::vector<ElemType>{ElemType::Heat});
    EXPECT_EQ(act.addWeakWeapon, std::vector<WeaponType>{WeaponType::Orb});
    // The size tag is written even though every channel was reset above, so the text is never
    // quite empty here.
    EXPECT_EQ(act.GetElemStr(), "<size=50%></size>");
    EXPECT_EQ(act.GetBgId(), -1);
    act.selfHeal = 1;
    act.selfAbsorb = 1;
    EXPECT_TRUE(act.HasSelfHeal());
    EXPECT_TRUE(act.HasSelfAbsorb());
    EXPECT_FALSE(act.HasTargetHeal());
}

TEST_F(SkillTest, JudgeCritAgainstTheRate) {
    ActInfo act;
    act.critRate = 0.0f;
    for (int i = 0; i < 200; ++i) {
        act.JudgeCrit();
        EXPECT_FALSE(act.isCrit);
    }
    act.critRate = 50.0f;
    int crits = 0;
    for (int i = 0; i < 1000; ++i) {
        Random expected = Random::Global();
        // critRate is a percentage, so 50 becomes a limit of 0.5. The comparison is strict, which
        // is why a rate of 0 can never crit, even on a draw of exactly 0.
        const bool want = expected.Value() < 0.5f;
        act.JudgeCrit();
        EXPECT_EQ(act.isCrit, want);
        crits += act.isCrit ? 1 : 0;
    }
    // About 500 crits are expected with a spread of roughly 16, so these limits lie some six
    // spreads away.
    EXPECT_GT(crits, 400);
    EXPECT_LT(crits, 600);
}

}  // namespace
}  // namespace ad
