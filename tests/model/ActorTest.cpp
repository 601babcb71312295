/*
 * Pins the arithmetic of the actor model: stats by level and type, rounding, extras, experience,
 * HP and MP limits, the attack timer, mods and calls to the host. Tests of plain numbers use a
 * bare Status, often giving it a type and level first, since MHP and evasion depend on them; the
 * others go through PlayerAttr, whose SetPlayer does that setup. Mods arrive through a global hook
 * and redraws through a host pointer, so a test installs these before the calls it wants answered
 * or recorded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "BattleTestSupport.h"
#include "model/PlayerAttr.h"
#include "model/Status.h"

namespace ad {
namespace {

TEST(Status, NewPlayerAtLevelOneHasTheBaseStats) {
    PlayerAttr p;
    p.SetPlayer(1);
    struct Row {
        BattleStats st;
        int value;
    };
    const std::vector<Row> rows = {
        {BattleStats::MHP, 150}, {BattleStats::ATK, 3},   {BattleStats::DEF, 2}, {BattleStats::CRI, 0},
        {BattleStats::EVA, 5},   {BattleStats::HIT, 105}, {BattleStats::GRD, 0}, {BattleStats::DMC, 40},
    };
    for (const auto& r : rows) EXPECT_EQ(p.status.GetBattleStats(r.st), r.value) << EnumName(r.st);
    // SetPlayer leaves HP full, so the current value equals MHP.
    EXPECT_EQ(p.CHP(), 150);
    EXPECT_EQ(p.status.mainStats, (std::array<int, 4>{3, 4, 2, 1}));
}

TEST(Status, EvasionAndHitAroundLevelOneHundred) {
    Status s;
    s.SetStatusType(StatusType::Mid);  // DEX 1
    struct Row {
        int lv, eva;
    };
    // The values follow 5 + lv / 20 in whole numbers up to level 100, then one more point for
    // every two levels: 99 gives 5 + 4 = 9, 101 stays at 10, 200 gives 10 + 50 = 60. HIT is the
    // same plus 100.
    for (const Row r : {Row{1, 5}, Row{19, 5}, Row{20, 6}, Row{99, 9}, Row{100, 10}, Row{101, 10},
                        Row{102, 11}, Row{200, 60}}) {
        EXPECT_EQ(s.CalcEVA(r.lv), r.eva) << "lv " << r.lv;
        EXPECT_EQ(s.CalcHIT(r.lv), r.eva + 100) << "lv " << r.lv;
    }
    s.SetStatusType(StatusType::Light);  // DEX 2: the level part above 100 is not scaled
    // The part up to level 100 is doubled, 2 x 9 = 18. At 102 it is 2 x 10 + 1 = 21; doubling the
    // extra point too would give 22.
    EXPECT_EQ(s.CalcEVA(99), 18);
    EXPECT_EQ(s.CalcEVA(102), 21);
    s.SetStatusType(StatusType::Heavy);
    EXPECT_EQ(s.CalcEVA(99), 0);
}

TEST(Status, AttackAndDefenceRoundHalfToEvenInSinglePrecision) {
    // No type is set, as these two stats come from the level alone. The rows tell rounding from
    // cutting off: 3 x 3.2 = 9.6 gives 10 and 99 x 3.2 = 316.8 gives 317, while 99 x 1.6 = 158.4
    // stays 158.
    Status s;
    struct Row {
        int lv, atk, def;
    };
    // 5 x 3.2 = 16, 5 x 1.6 = 8; 35 x 1.6 = 56; 25 x 3.2 = 80; 3 x 1.6 = 4.8 -> 5.
    for (const Row r :
         {Row{1, 3, 2}, Row{2, 6, 3}, Row{3, 10, 5}, Row{5, 16, 8}, Row{12, 38, 19}, Row{99, 317, 158}}) {
        EXPECT_EQ(s.GetBattleStats(BattleStats::ATK, r.lv, false), r.atk) << r.lv;
        EXPECT_EQ(s.GetBattleStats(BattleStats::DEF, r.lv, false), r.def) << r.lv;
    }
}

TEST(Status, ExtrasAddOnTopAndSaturate) {
    Status s;
    s.SetStatusType(StatusType::Mid);
    s.SetLv(1);
    const std::vector<int> stats = {10, 1, 2, 3, 4, 5, 6, 7, 99};  // one more than there are stats
    s.SetExtraBattleStats(stats);
    // Extras are matched by position: the first, 10, goes to MHP (150 + 10) and the eighth, 7, to
    // DMC (40 + 7).
    EXPECT_EQ(s.MHP(), 160);
    EXPECT_EQ(s.DMC(), 47);
    EXPECT_EQ(s.GetBattleStatsRaw(BattleStats::MHP), 150);
    s.AddExtraBattleStats(std::vector<int>{5});  // shorter: only MHP
    EXPECT_EQ(s.MHP(), 165);
    EXPECT_EQ(s.ATK(), 4);
    // The MHP extra already stands at 15, so a plain int sum would overflow here; the result has
    // to stop at the largest int.
    s.AddExtraBattleStats(BattleStats::MHP, std::numeric_limits<int>::max());
    EXPECT_EQ(s.MHP(), std::numeric_limits<int>::max());
    s.InitExtraBattleStats();
    EXPECT_EQ(s.MHP(), 150);
    EXPECT_EQ(s.GetBattleStatsDiff(BattleStats::MHP, 1), 90);
    // The 4 counts levels above the current one: level 1 + 4 = 5, and 5 x 3.2 = 16.
    EXPECT_EQ(s.GetBattleStatsRawIf(BattleStats::ATK, 4), 16);
}

TEST(Status, StatusTypeOutsideTheTablesChangesNothing) {
    Status s;
    s.SetStatusType(StatusType::Heavy);
    s.SetStatusType(static_cast<StatusType>(7));
    EXPECT_EQ(s.mainStats, Status::weightHeavy);
    // A short list replaces all four values; those it lacks become 0 instead of keeping the
    // earlier weights.
    s.SetMainStats(std::vector<int>{9});
    EXPECT_EQ(s.mainStats, (std::array<int, 4>{9, 0, 0, 0}));
}

TEST(Status, LevelsAndExperience) {
    Status s;
    s.SetLv(0);
    EXPECT_EQ(s.crntLv, 1);
    // A level costs lv x (lv + 1) x 10: 20 at level 1, 60 at level 2, 120 at level 3. AddExp can
    // pass several levels in one call, and crntExp keeps only what is left over.
    EXPECT_EQ(s.nextExp, 20);
    s.AddExp(80);  // 20 for level 1, 60 for level 2
    EXPECT_EQ(s.crntLv, 3);
    EXPECT_EQ(s.crntExp, 0);
    EXPECT_EQ(s.nextExp, 120);
    s.SetLv(-5);
    EXPECT_EQ(s.crntLv, 1);
    EXPECT_EQ(Status::CalcNextExp(2), 60);
    // Past the int range at the level cap.
    EXPECT_EQ(Status::CalcNextExp(PlayerAttr::PLAYER_MAX_LV), 99999LL * 100000LL * 10LL);
}

TEST(PlayerAttr, LevelUpRaisesExactlyOneLevel) {
    PlayerAttr p;
    p.SetPlayer(5);
    p.DoLvUp();
    EXPECT_EQ(p.LV(), 6);
    EXPECT_EQ(p.status.crntExp, 0);
    EXPECT_EQ(p.status.nextExp, 420);
    EXPECT_TRUE(p.CanLvUp());
    p.status.SetLv(PlayerAttr::PLAYER_MAX_LV - 1);
    EXPECT_TRUE(p.CanLvUp());
    p.DoLvUp();
    EXPECT_EQ(p.LV(), PlayerAttr::PLAYER_MAX_LV);
    EXPECT_FALSE(p.CanLvUp());
}

TEST(Status, HpByRateRoundsHalfToEven) {
    struct Row {
        int mhp;
        float rate;
        int expected;
    };
    // Ties go to the even neighbour: 150 x 0.05 = 7.5 gives 8, 50 x 0.05 = 2.5 gives 2, 25 x 0.02
    // = 0.5 gives 0.
    for (const Row r : {Row{150, 0.05f, 8}, Row{50, 0.05f, 2}, Row{70, 0.05f, 4}, Row{25, 0.02f, 0},
                        Row{75, 0.02f, 2}, Row{1000, 0.15f, 150}}) {
        Status s;
        s.exBtlStats[0] = r.mhp;  // no main stats: MHP is the extra alone
        EXPECT_EQ(s.GetHPByRate(r.rate), r.expected) << r.mhp << " x " << r.rate;
    }
}

TEST(Status, HpStaysWithinZeroAndMaximum) {
    Status s;
    s.SetStatusType(StatusType::Mid);
    s.SetLv(1);
    s.HealHPAll();
    s.TakeDmg(40);
    EXPECT_EQ(s.chp, 110);
    EXPECT_FLOAT_EQ(s.GetHPRate(), 110.0f / 150.0f);
    s.HealHP(1000);
    EXPECT_EQ(s.chp, 150);
    s.TakeDmg(std::numeric_limits<int>::max());
    EXPECT_EQ(s.chp, 0);
    EXPECT_FALSE(s.IsAlive());
    // Taking away the lowest int from 0 would give 2147483648, one past the range, so HP stops at
    // the largest int. That is above MHP; the next heal brings it back to 150.
    s.TakeDmg(std::numeric_limits<int>::min());  // no wrap-around
    EXPECT_EQ(s.chp, std::numeric_limits<int>::max());
    s.HealHP(1);
    EXPECT_EQ(s.chp, 150);
    EXPECT_FLOAT_EQ(s.GetDmgRate(15), 0.1f);
}

TEST(Status, MpAndDebugText) {
    Status s;
    s.cmp = 5;
    EXPECT_TRUE(s.CheckMP(5));
    // A refused payment leaves the MP alone, which is why the full 5 can still be spent next.
    EXPECT_FALSE(s.CnsmMP(6));
    EXPECT_TRUE(s.CnsmMP(5));
    EXPECT_EQ(s.cmp, 0);
    s.SetStatusType(StatusType::Mid);
    s.SetLv(1);
    s.chp = 140;
    s.exBtlStats[static_cast<int>(BattleStats::ATK)] = 10;
    EXPECT_EQ(s.DebugGetStatusStr(), "LV 1\nHP 140/150\nATK 13\nDEF 2\n");
}

TEST(ActorAttr, ReadyToAttackIsStrict) {
    PlayerAttr p;
    p.SetPlayer(1);
    // The clock must pass the set time, not just meet it: 1.0 is not ready, 1.01 is.
    p.SetTimer(1.0f);
    p.ElapseTime(1.0f);
    EXPECT_FALSE(p.IsReadyToAttack());
    p.ElapseTime(0.01f);
    EXPECT_TRUE(p.IsReadyToAttack());
    p.ResetTimer(0.0f);
    p.status.chp = 0;  // a dead actor's clock stands
    p.ElapseTime(5.0f);
    EXPECT_FLOAT_EQ(p.actTimer, 0.0f);
}

TEST(PlayerAttr, AnswersModsWithTheGlobalMods) {
    PlayerAttr p;
    EXPECT_FALSE(p.HasMod(ModType::GuardUp));
    // The mods answer only while this object lives; its destructor puts the previous hook back.
    test::MapMods mods;
    mods.mods[ModType::GuardUp] = 30;
    // A mod listed with value 0 still counts as present, since HasMod asks for the entry and not
    // for its size.
    mods.mods[ModType::EvaHealUp] = 0;
    EXPECT_TRUE(p.HasMod(ModType::GuardUp));
    EXPECT_EQ(p.GetModValue(ModType::GuardUp), 30);
    EXPECT_FLOAT_EQ(p.GetModValueNormRate(ModType::GuardUp), 0.3f);
    EXPECT_TRUE(p.HasMod(ModType::EvaHealUp));
    EXPECT_FALSE(p.HasMod(ModType::DmgUp));
    EXPECT_FALSE(p.CheckIsBeast());
    EXPECT_EQ(p.CheckPresenceType(), PresenceType::Beast);
    EXPECT_FLOAT_EQ(p.GetElemNormCoef(ElemType::Heat), 1.0f);
}

TEST(PlayerAttr, PopupsAndRedrawsGoThroughTheHost) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.UpdateActorHp();  // no host: nothing to call
    test::TestHost host;
    p.host = &host;
    p.UpdateActorHp();
    p.UpdateActorCond();
    p.ShowCondTick(CondType::Regen, 3);
    // The first UpdateActorHp came before the host was set, so "playerHP" appears once.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"playerHP", "playerCond", "tick player Regen 3"}));
}

}  // namespace
}  // namespace ad
