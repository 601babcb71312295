/*
 * Checks what ApplyRisk does to an enemy, one risk at a time and in combination. A table pairs the
 * risks with checks on a freshly built enemy of known stats; further tests cover queued acts, list
 * order, repeats, logging and values out of range. Risks are applied in list order to the current
 * stats, so results build on each other. The HardMode tests repeat one risk to climb its levels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/core/Log.h"
#include "model/EnemyAttr.h"

namespace ad {
namespace {

using RT = RiskType;
using CT = CondType;

// enm7_2 at level 10: MHP 960, DEF 16, blow {32, 16, 0, 0}, pierce 0, waits 1.5 and 2,
// weak to Cold and Book; hurt to 100 HP so that a full heal shows.
struct RiskFixture : ::testing::Test {
    EnemyAttr e;
    void SetUp() override {
        e.SetEnemy("enm7_2", 10);
        e.status.chp = 100;
    }
};

// One table entry: a risk and the check to run on an enemy that has had that risk alone.
struct RiskRow {
    RT risk;
    std::function<void(const EnemyAttr&)> check;
};

TEST_F(RiskFixture, EachRiskAlone) {
    // These helpers build checks from expected numbers. The returned lambdas capture by value
    // because they run long after the helper's own parameters are gone.
    const auto hp = [](int mhp) {
        return [mhp](const EnemyAttr& x) {
            EXPECT_EQ(x.MHP(), mhp);
            // Current HP equal to the new maximum shows the heal, as the enemy enters at 100 HP.
            EXPECT_EQ(x.CHP(), mhp);
        };
    };
    // The attack risks raise the physical part alone, so their rows keep the heat at 16.
    const auto blow = [](int phys, int heat) {
        return [phys, heat](const EnemyAttr& x) {
            EXPECT_EQ(x.targetDmg, (std::array<int, 4>{phys, heat, 0, 0}));
        };
    };
    const auto def = [](int d) { return [d](const EnemyAttr& x) { EXPECT_EQ(x.DEF(), d); }; };
    const auto immune = [](CT c) {
        // Compares the whole list, so an extra immunity would fail as well.
        return [c](const EnemyAttr& x) { EXPECT_EQ(x.condImmune, (std::vector<CT>{c})); };
    };
    const auto always = [](CT c) {
        return [c](const EnemyAttr& x) {
            EXPECT_TRUE(x.Cond(c).isPermanent);
            EXPECT_TRUE(x.Cond(c).isEffective);
            // A full timer shows that the condition has really started and is not merely flagged
            // as permanent.
            EXPECT_FLOAT_EQ(x.Cond(c).timer, x.Cond(c).effectiveTime);
        };
    };
    const auto pierce = [](int p) { return [p](const EnemyAttr& x) { EXPECT_EQ(x.pierceRateAtk, p); }; };
    const auto waits = [](float a, float b) {
        return [a, b](const EnemyAttr& x) {
            // Must stop the check here on a wrong size, since the next lines index both entries.
            ASSERT_EQ(x.waitList.size(), 2u);
            EXPECT_FLOAT_EQ(x.waitList[0], a);
            EXPECT_FLOAT_EQ(x.waitList[1], b);
        };
    };
    // The baseline: CHP still at 100 also proves that NoRisk does not heal.
    const auto unchanged = [](const EnemyAttr& x) {
        EXPECT_EQ(x.MHP(), 960);
        EXPECT_EQ(x.CHP(), 100);
        EXPECT_EQ(x.DEF(), 16);
        EXPECT_EQ(x.targetDmg, (std::array<int, 4>{32, 16, 0, 0}));
        EXPECT_EQ(x.pierceRateAtk, 0);
        EXPECT_TRUE(x.condImmune.empty());
        EXPECT_EQ(x.weakElemList.size(), 1u);
        EXPECT_EQ(x.weakWeaponList.size(), 1u);
    };
    // How the numbers arise: MeleeElem sets the heat to a share of the physical blow and drops the
    // old 16, so 300 gives 32 x 3 = 96. HighSpeed divides the waits by 1 plus its rate, so 50
    // turns 1.5 into 1.5 / 1.5 = 1.
    const std::vector<RiskRow> rows = {
        {RT::NoRisk, unchanged},
        {RT::Hpx2, hp(1920)},
        {RT::Hpx3, hp(2880)},
        {RT::Hpx4, hp(3840)},
        {RT::Atkx2, blow(64, 16)},
        {RT::Atkx3, blow(96, 16)},
        {RT::Atkx4, blow(128, 16)},
        {RT::Defx3, def(48)},
        {RT::Defx6, def(96)},
        {RT::Defx9, def(144)},
        {RT::ImmuneToBleed, immune(CT::Bleed)},
        {RT::ImmuneToPoison, immune(CT::Poison)},
        {RT::ImmuneToStun, immune(CT::Stun)},
        {RT::ImmuneToSlow, immune(CT::Slow)},
        {RT::ImmuneToBlind, immune(CT::Blind)},
        {RT::ImmuneToAtkDown, immune(CT::AtkDown)},
        {RT::ImmuneToDefDown, immune(CT::DefDown)},
        {RT::AlwaysExcite, always(CT::Excite)},
        {RT::AlwaysHawkeye, always(CT::Hawkeye)},
        {RT::AlwaysRegen, always(CT::Regen)},
        {RT::NoElemWeakness,
         [](const EnemyAttr& x) {
             EXPECT_TRUE(x.weakElemList.empty());
             EXPECT_EQ(x.weakWeaponList.size(), 1u);
         }},
        {RT::NoWeaponWeakness,
         [](const EnemyAttr& x) {
             EXPECT_EQ(x.weakElemList.size(), 1u);
             EXPECT_TRUE(x.weakWeaponList.empty());
         }},
        {RT::NoWeakness,
         [](const EnemyAttr& x) {
             EXPECT_TRUE(x.weakElemList.empty());
             EXPECT_TRUE(x.weakWeaponList.empty());
         }},
        {RT::Pierce40, pierce(40)},
        {RT::Pierce70, pierce(70)},
        {RT::Pierce100, pierce(100)},
        {RT::MeleeElem100, blow(32, 32)},
        {RT::MeleeElem200, blow(32, 64)},
        {RT::MeleeElem300, blow(32, 96)},
        {RT::MeleeElem400, blow(32, 128)},
        {RT::MeleeElem500, blow(32, 160)},
        {RT::ManySkl,
         [](const EnemyAttr& x) {
             ASSERT_EQ(x.mainPatterns.size(), 2u);
             EXPECT_TRUE(x.mainPatterns[0].isRandom);
             EXPECT_EQ(x.mainPatterns[0].subIndexList, (std::vector<int>{1, 1, 2}));
             EXPECT_EQ(x.mainPatterns[1].subIndexList, (std::vector<int>{1, 2, 2}));
         }},
        {RT::HighSpeed50, waits(1.0f, 2.0f * (100.0f / 150.0f))},
        {RT::HighSpeed100, waits(0.75f, 1.0f)},
        {RT::HardMode,
         [](const EnemyAttr& x) {
             EXPECT_EQ(x.hardModeLv, 1);
             EXPECT_EQ(x.LV(), 15);
             EXPECT_EQ(x.status.nextExp, 2400);
             EXPECT_EQ(x.pierceRateAtk, 10);
             // MHP at level 15 is 1410; x 1.25 adds 352.5, which rounds to even 352.
             EXPECT_EQ(x.MHP(), 1762);
             EXPECT_EQ(x.CHP(), 1762);
             // Elemental part at 100 % of the old blow, then the blow x 1.1 (35.2).
             EXPECT_EQ(x.targetDmg, (std::array<int, 4>{35, 32, 0, 0}));
         }},
    };
    // A risk type added to the enum without a row here changes the count and fails the test.
    ASSERT_EQ(static_cast<int>(rows.size()), EnumCount<RiskType>());
    for (const auto& r : rows) {
        SCOPED_TRACE(EnumName(r.risk));
        // A new enemy for every row, hurt in the same way as the fixture's, because risks change
        // the enemy for good and would otherwise pile up.
        EnemyAttr x;
        x.SetEnemy("enm7_2", 10);
        x.status.chp = 100;
        x.ApplyRisk({r.risk});
        r.check(x);
    }
}

TEST_F(RiskFixture, AttackRisksRebuildTheQueuedPattern) {
    const auto oldAct = e.actQueue.front();
    e.ApplyRisk({RT::Atkx2});
    ASSERT_FALSE(e.actQueue.empty());
    // Compares the acts themselves, not their damage: a raised attack has to produce a new act, or
    // the one queued earlier would still strike with the old value. The pattern then starts over
    // at index 0 in the Wait state.
    EXPECT_NE(e.actQueue.front(), oldAct);
    EXPECT_EQ(e.mainIndex, 0);
    EXPECT_EQ(e._fsm.GetState(), EnemyState::Wait);
    // The 64, which is 32 x 2, is the plain blow, so it is not expected of an act that is a skill.
    if (!e.actQueue.front()->isSkl) {
        EXPECT_FLOAT_EQ(e.actQueue.front()->Dmg(), 64.0f);
    }
}

TEST_F(RiskFixture, ElementRateKeepsQueuedActs) {
    const auto queued = e.actQueue.front();
    // Copied before the risk is applied. The front of the queue is expected to be the same act
    // afterwards, so reading both sides then would compare a value with itself.
    const float heat = queued->targetDmg[1];
    e.ApplyRisk({RT::MeleeElem500});
    EXPECT_EQ(e.actQueue.front(), queued);
    EXPECT_FLOAT_EQ(e.actQueue.front()->targetDmg[1], heat);
}

// HighSpeed shortens the entries of waitList, while the wait already running keeps its length.
TEST_F(RiskFixture, HighSpeedKeepsTheWaitUnderWay) {
    const float wait = e.waitTime;
    e.ApplyRisk({RT::HighSpeed100});
    EXPECT_FLOAT_EQ(e.waitTime, wait);
}

// MeleeElem reads the physical blow as it stands at that moment. After Atkx2 it sees 64 and gives
// 64 x 3 = 192; before it, 32 x 3 = 96, and the later Atkx2 leaves that heat alone.
TEST_F(RiskFixture, ListOrderMatters) {
    e.ApplyRisk({RT::Atkx2, RT::MeleeElem300});
    EXPECT_EQ(e.targetDmg, (std::array<int, 4>{64, 192, 0, 0}));
    EnemyAttr f;
    f.SetEnemy("enm7_2", 10);
    f.ApplyRisk({RT::MeleeElem300, RT::Atkx2});
    EXPECT_EQ(f.targetDmg, (std::array<int, 4>{64, 96, 0, 0}));
}

TEST_F(RiskFixture, PierceOnlyRises) {
    e.pierceRateAtk = 50;
    e.ApplyRisk({RT::Pierce40});
    EXPECT_EQ(e.pierceRateAtk, 50);
}

// Nothing filters duplicates: 960 x 2 x 2 = 3840, and the same immunity is listed twice.
TEST_F(RiskFixture, RepeatedRisksApplyAgain) {
    e.ApplyRisk({RT::Hpx2, RT::Hpx2, RT::ImmuneToStun, RT::ImmuneToStun});
    EXPECT_EQ(e.MHP(), 3840);
    EXPECT_EQ(e.condImmune.size(), 2u);
}

TEST_F(RiskFixture, LogsTheListAndEachHardModeLevel) {
    log::LogCapture cap;
    e.ApplyRisk({RT::Hpx2, RT::HardMode, RT::HardMode});
    EXPECT_TRUE(cap.Contains("riskTypes:Hpx2/HardMode/HardMode"));
    EXPECT_TRUE(cap.Contains("hardModeLv:1 を適用"));
    EXPECT_TRUE(cap.Contains("hardModeLv:2 を適用"));
}

TEST_F(RiskFixture, ImpossibleValueThrows) {
    // The table above holds 35 risks, so counted from 0 the value 35 is the first one past the
    // end.
    EXPECT_THROW(e.ApplyRisk({static_cast<RT>(35)}), std::out_of_range);
    EXPECT_THROW(e.ApplyRisk({static_cast<RT>(-1)}), std::out_of_range);
}

// A factor of 1 or less is ignored, so this call cannot be used to lower a stat: 0.5 leaves 960
// and does not give 480.
TEST_F(RiskFixture, MultiplyBelowOneChangesNothing) {
    e.MultiplyBattleStats(BattleStats::MHP, 0.5f);
    EXPECT_EQ(e.MHP(), 960);
    e.MultiplyBattleStats(BattleStats::DEF, 1.0f);
    EXPECT_EQ(e.DEF(), 16);
}

TEST(HardMode, LevelsInTheirFixedOrder) {
    struct Row {
        int times;
        int lv, pierce;
        bool weaponWeak, elemWeak, hawkeye;
    };
    // Every level adds 5 to LV and 5 to the pierce rate. The weapon weakness goes at the second
    // level, the elemental one at the third, and Hawkeye comes with the fourth.
    const std::vector<Row> rows = {
        {1, 15, 10, true, true, false},  {2, 20, 15, false, true, false}, {3, 25, 20, false, false, false},
        {4, 30, 25, false, false, true}, {5, 35, 30, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.times);
        EnemyAttr e;
        e.SetEnemy("enm7_2", 10);
        // Pierce40 keeps a higher rate, but HardMode sets its own: 90 becomes 10 after one level.
        e.pierceRateAtk = 90;  // overwritten, whatever it was
        const int blowBefore = e.targetDmg[0];
        std::vector<RT> list(static_cast<std::size_t>(r.times), RT::HardMode);
        e.ApplyRisk(list);
        EXPECT_EQ(e.hardModeLv, r.times);
        EXPECT_EQ(e.LV(), r.lv);
        EXPECT_EQ(e.pierceRateAtk, r.pierce);
        EXPECT_EQ(!e.weakWeaponList.empty(), r.weaponWeak);
        EXPECT_EQ(!e.weakElemList.empty(), r.elemWeak);
        EXPECT_EQ(e.HasHawkeye(), r.hawkeye);
        // The lists are the same after one level and after five, so repeated levels must not
        // lengthen them.
        ASSERT_EQ(e.mainPatterns.size(), 2u);
        EXPECT_EQ(e.mainPatterns[0].subIndexList, (std::vector<int>{0, 1, 1, 2}));
        EXPECT_EQ(e.mainPatterns[1].subIndexList, (std::vector<int>{0, 1, 2, 2}));
        EXPECT_EQ(e.CHP(), e.MHP());
        EXPECT_GT(e.targetDmg[0], blowBefore);
    }
}

TEST(HardMode, TwoLevelsStepByStep) {
    EnemyAttr e;
    e.SetEnemy("enm7_2", 10);
    // In a level the element is set before the blow is raised. At level 2 it therefore comes from
    // 35, giving 70; taken from the raised 42 it would be 84.
    e.ApplyRisk({RT::HardMode, RT::HardMode});
    // Level 1: blow 32 -> 35 (x 1.1), element 32, MHP extra +352. Level 2: element 200 % of
    // 35 = 70, blow 35 x 1.2 = 42; MHP at level 20 is 1860, + 352, then x 1.5 adds 1106.
    EXPECT_EQ(e.targetDmg, (std::array<int, 4>{42, 70, 0, 0}));
    // The 352 gained at level 1 survives the level-up and is part of the base of the next raise:
    // (1860 + 352) x 0.5 = 1106, for a total of 3318.
    EXPECT_EQ(e.MHP(), 1860 + 352 + 1106);
}

}  // namespace
}  // namespace ad
