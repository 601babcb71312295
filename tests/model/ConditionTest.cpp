/*
 * Drives the condition slots of an actor: build-up arrives through AddCond or automatically, turns
 * into a timed effect at a threshold, and ElapseCondTimer runs that effect down and fires its
 * periodic ticks. The tests prepare a player or an enemy, fill slots, advance time by exact steps
 * and read timer, value and the Has queries. The poison and regeneration tests also join the
 * player to a recording host, so the number and order of its notices can be checked. The durations
 * pinned by the first test are the ones the later tests count with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "model/CondAttr.h"
#include "model/EnemyAttr.h"
#include "model/PlayerAttr.h"

namespace ad {
namespace {

using CT = CondType;

TEST(Conditions, DurationsAndTicksDependOnTheActor) {
    struct Row {
        CT cond;
        float player, enemy;
        bool ticks;
    };
    const std::vector<Row> rows = {
        {CT::Bleed, 10, 5, false},   {CT::Poison, 5, 5, true},    {CT::Stun, 3, 3, false},
        {CT::Slow, 5, 5, false},     {CT::Blind, 5, 5, false},    {CT::AtkDown, 10, 6, false},
        {CT::DefDown, 10, 6, false}, {CT::Excite, 20, 20, false}, {CT::Fast, 8, 8, false},
        {CT::Hawkeye, 9, 9, false},  {CT::Might, 10, 10, false},  {CT::Solid, 10, 10, false},
        {CT::Regen, 5, 5, true},
    };
    ASSERT_EQ(rows.size(), 13u);
    PlayerAttr p;
    p.SetPlayer(1);
    EnemyAttr e;
    // Stands in for SetEnemy: the actor type is set first and InitCond then fills the slots, so no
    // enemy row is needed. The durations differ from the player's for three conditions: Bleed
    // lasts 5 s against 10, AtkDown and DefDown 6 s against 10.
    e.status.actorType = ActorType::Enemy;
    e.InitCond();
    for (const auto& r : rows) {
        const std::string n = EnumName(r.cond);
        EXPECT_EQ(p.Cond(r.cond).condType, r.cond) << n;
        EXPECT_FLOAT_EQ(p.Cond(r.cond).effectiveTime, r.player) << n;
        EXPECT_FLOAT_EQ(e.Cond(r.cond).effectiveTime, r.enemy) << n;
        EXPECT_EQ(p.Cond(r.cond).hasInterval, r.ticks) << n;
        EXPECT_FLOAT_EQ(p.Cond(r.cond).effectiveValue, 100.0f) << n;
        EXPECT_FLOAT_EQ(p.Cond(r.cond).period, 1.0f) << n;
    }
}

TEST(Conditions, ThresholdIsHundredPlusResistance) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.condResist[static_cast<int>(CT::Stun)] = 50.0f;
    // Carries the resistance set above into the thresholds: Stun now needs 100 + 50 = 150, while
    // Poison stays at 100.
    p.UpdateCondEffectiveValue();
    p.AddCond(CT::Poison, 100.0f, false);  // exactly on the threshold
    EXPECT_TRUE(p.HasPoison());
    // Reaching the threshold spends the build-up and loads the full duration, so value is back at
    // 0 while the timer shows 5 s.
    EXPECT_FLOAT_EQ(p.Cond(CT::Poison).value, 0.0f);
    EXPECT_FLOAT_EQ(p.Cond(CT::Poison).timer, 5.0f);
    p.AddCond(CT::Stun, 100.0f, false);
    EXPECT_FALSE(p.HasStun());
    EXPECT_FLOAT_EQ(p.Cond(CT::Stun).value, 100.0f);
    // 100 + 49 = 149 is still one short of 150; the single point added next tips it over.
    p.AddCond(CT::Stun, 49.0f, false);
    EXPECT_FALSE(p.HasStun());
    p.AddCond(CT::Stun, 1.0f, false);
    EXPECT_TRUE(p.HasStun());
    EXPECT_FLOAT_EQ(p.Cond(CT::Stun).timer, 3.0f);
}

TEST(Conditions, EffectiveSlotRefillsOnlyWhenForced) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.AddCond(CT::Slow, 100.0f, false);
    p.ElapseCondTimer(2.0f);
    p.Cond(CT::Slow).value = 7.0f;  // build-up left from elsewhere
    p.AddCond(CT::Slow, 100.0f, false);
    // Without force, an amount for a slot already in effect is dropped whole: the timer stays at 5
    // - 2 = 3 s and the 7 is not added to.
    EXPECT_FLOAT_EQ(p.Cond(CT::Slow).timer, 3.0f);
    EXPECT_FLOAT_EQ(p.Cond(CT::Slow).value, 7.0f);
    // Forced, the size of the amount does not matter: 1 point restarts the full 5 s, and the
    // stored build-up is again left alone.
    p.AddCond(CT::Slow, 1.0f, true);
    EXPECT_FLOAT_EQ(p.Cond(CT::Slow).timer, 5.0f);
    EXPECT_FLOAT_EQ(p.Cond(CT::Slow).value, 7.0f);
}

TEST(Conditions, ExciteThroughAddCondWipesEverySlotAndBlocksNewOnes) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.Cond(CT::Regen).SetToAutoBuildUp(10.0f);
    p.AddCond(CT::Might, 100.0f, false);
    p.AddCond(CT::Poison, 100.0f, false);
    // Stays below the threshold, so the wipe is checked on partial build-up as well as on the two
    // effects above.
    p.AddCond(CT::Blind, 60.0f, false);
    p.AddCond(CT::Excite, 100.0f, false);
    EXPECT_TRUE(p.HasExcite());
    EXPECT_FALSE(p.HasMight());
    EXPECT_FALSE(p.HasPoison());
    EXPECT_FLOAT_EQ(p.Cond(CT::Blind).value, 0.0f);
    EXPECT_TRUE(p.Cond(CT::Regen).isAutoBuildUp);  // automatic settings stay
    // Neither force nor five times the threshold gets past an active Excite, and nothing is stored
    // for later.
    p.AddCond(CT::Poison, 500.0f, true);
    EXPECT_FALSE(p.HasPoison());
    EXPECT_FLOAT_EQ(p.Cond(CT::Poison).value, 0.0f);
    p.AddCond(CT::Excite, 100.0f, true);  // Excite itself still refills
    EXPECT_FLOAT_EQ(p.Cond(CT::Excite).timer, 20.0f);
}

TEST(Conditions, ExciteReachedByAutoBuildUpBlocksButDoesNotWipe) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.AddCond(CT::Might, 100.0f, false);
    p.Cond(CT::Excite).SetToAutoBuildUp(100.0f);
    // Excite gets its 100 points here rather than from AddCond. The wipe belongs to AddCond, so
    // Might survives; the block on new conditions holds however Excite was reached.
    p.ElapseCondTimer(1.0f);
    EXPECT_TRUE(p.HasExcite());
    EXPECT_TRUE(p.HasMight());
    p.AddCond(CT::Stun, 100.0f, false);
    EXPECT_FALSE(p.HasStun());
}

TEST(Conditions, ImmuneConditionsAreDropped) {
    EnemyAttr e;
    e.status.actorType = ActorType::Enemy;
    e.InitCond();
    e.condImmune.push_back(CT::Bleed);
    e.AddCond(CT::Bleed, 1000.0f, true);
    EXPECT_FALSE(e.HasBleed());
    EXPECT_FLOAT_EQ(e.Cond(CT::Bleed).value, 0.0f);
    // Automatic build-up never asks the immune list.
    e.Cond(CT::Bleed).SetToAutoBuildUp(200.0f);
    // Half a second at 200 is enough to reach the threshold of 100.
    e.ElapseCondTimer(0.5f);
    EXPECT_TRUE(e.HasBleed());
}

TEST(Conditions, TimerEndsAtZeroOrLess) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.AddCond(CT::Stun, 100.0f, false);
    // Stun lasts 3 s, so this leaves 0.5 s. Both steps are exact in binary, which keeps rounding
    // away from the zero boundary tested next.
    p.ElapseCondTimer(2.5f);
    EXPECT_TRUE(p.HasStun());
    p.ElapseCondTimer(0.5f);  // exactly 0 left
    EXPECT_FALSE(p.HasStun());
}

TEST(Conditions, PermanentSlotKeepsItsTimer) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.Cond(CT::Hawkeye).SetToPermanent();
    p.ElapseCondTimer(100.0f);
    EXPECT_TRUE(p.HasHawkeye());
    // SetToPermanent loads the normal 9 s and puts the slot in effect; elapsing time then leaves
    // the timer untouched.
    EXPECT_FLOAT_EQ(p.Cond(CT::Hawkeye).timer, 9.0f);
}

// A player joined to a recording host: the HP shows what a tick did, host.calls shows which
// notices it sent and in what order, and host.judges counts the judgements.
struct PoisonFixture : ::testing::Test {
    PlayerAttr player;
    test::TestHost host;
    void SetUp() override {
        player.SetPlayer(1);  // MHP 150: a tick is 8
        player.host = &host;
    }
};

TEST_F(PoisonFixture, FreshPoisonTicksOnItsFirstFrameThenEverySecond) {
    player.AddCond(CT::Poison, 100.0f, false);
    player.ElapseCondTimer(0.125f);
    EXPECT_EQ(player.CHP(), 142);
    // The HP notice goes out before the tick itself is shown, and the judgement comes last, when
    // the new HP is already known.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"playerHP", "tick player Poison 8", "judge"}));
    for (int i = 0; i < 7; ++i) player.ElapseCondTimer(0.125f);  // 0.875 s since the tick
    EXPECT_EQ(player.CHP(), 142);
    player.ElapseCondTimer(0.125f);
    EXPECT_EQ(player.CHP(), 134);
    EXPECT_EQ(host.judges, 2);
}

TEST_F(PoisonFixture, TickDueWhenTheDurationEndsStillHappens) {
    player.AddCond(CT::Poison, 100.0f, false);
    // Sets the next tick to fall due in the very step that ends the 5 s effect, so both happen in
    // one call.
    player.Cond(CT::Poison).intervalTimer = 5.0f;
    player.ElapseCondTimer(5.0f);
    EXPECT_FALSE(player.HasPoison());
    EXPECT_EQ(player.CHP(), 142);
}

TEST_F(PoisonFixture, OneTickPerCallWhateverTheStep) {
    player.AddCond(CT::Poison, 100.0f, false);
    player.Cond(CT::Poison).intervalTimer = 1.0f;
    // Three periods fit into this step, yet only one tick of 8 is taken. The interval then
    // restarts at the full 1 s; the overshoot is not carried over.
    player.ElapseCondTimer(3.0f);
    EXPECT_EQ(player.CHP(), 142);
    EXPECT_FLOAT_EQ(player.Cond(CT::Poison).intervalTimer, 1.0f);
}

TEST_F(PoisonFixture, TickThatKillsRunsTheJudgementAndStopsAtZero) {
    // Less than a tick of 8, so the HP has to stop at 0 instead of reaching -3.
    player.status.chp = 5;
    player.AddCond(CT::Poison, 100.0f, false);
    player.ElapseCondTimer(0.02f);
    EXPECT_EQ(player.CHP(), 0);
    EXPECT_EQ(host.judges, 1);
}

TEST_F(PoisonFixture, AutoRegenCyclesBuildUpAndEffect) {
    test::MapMods mods;
    mods.mods[ModType::AutoRegen] = 20;
    player.CheckCondOnStartDngn();
    ASSERT_TRUE(player.Cond(CT::Regen).isAutoBuildUp);
    EXPECT_FALSE(player.Cond(CT::Excite).isAutoBuildUp);
    // Leaves room for every heal: five times 8 ends at 90 of 150, so the HP cap never cuts one
    // short and each difference stays 8.
    player.status.chp = 50;
    const float dt = 0.25f;  // exact in binary
    int heals = 0, steps = 0, effectiveAt = -1;
    int last = player.CHP();
    for (; steps < 60; ++steps) {  // 15 s
        player.ElapseCondTimer(dt);
        if (player.HasRegen() && effectiveAt < 0) effectiveAt = steps + 1;
        if (player.CHP() != last) {
            EXPECT_EQ(player.CHP() - last, 8);
            ++heals;
            last = player.CHP();
        }
        // Leaves before steps is raised, so steps + 1 is the number of calls made: 40 steps of
        // 0.25 s are 5 s of build-up plus 5 s of effect.
        if (effectiveAt > 0 && !player.HasRegen()) break;
    }
    EXPECT_EQ(effectiveAt, 20);  // 5 s of build-up at 20 per second
    EXPECT_EQ(heals, 5);         // one per second for the 5 s of effect
    EXPECT_EQ(steps + 1, 40);    // and off after 10 s
    EXPECT_EQ(host.judges, 0);   // a heal judges nothing
    player.ElapseCondTimer(1.0f);
    EXPECT_FLOAT_EQ(player.Cond(CT::Regen).value, 20.0f);  // building again
}

TEST(Conditions, AutoModsOfTheStartSwitchOnTheirSlots) {
    PlayerAttr p;
    p.SetPlayer(1);
    test::MapMods mods;
    // Each mod has its own amount, so a slot that took its value from another mod would show.
    mods.mods = {{ModType::AutoExcite, 5}, {ModType::AutoFast, 6},  {ModType::AutoHawkeye, 7},
                 {ModType::AutoMight, 8},  {ModType::AutoRegen, 9}, {ModType::AutoSolid, 10}};
    p.CheckCondOnStartDngn();
    const std::vector<std::pair<CT, float>> rows = {{CT::Excite, 5}, {CT::Fast, 6},  {CT::Hawkeye, 7},
                                                    {CT::Might, 8},  {CT::Regen, 9}, {CT::Solid, 10}};
    for (const auto& [c, amount] : rows) {
        EXPECT_TRUE(p.Cond(c).isAutoBuildUp) << EnumName(c);
        EXPECT_FLOAT_EQ(p.Cond(c).buildupAmount, amount) << EnumName(c);
        EXPECT_FLOAT_EQ(p.Cond(c).intervalTimer, 1.0f) << EnumName(c);
    }
    EXPECT_FALSE(p.Cond(CT::Poison).isAutoBuildUp);
}

TEST(Conditions, ResetAndClearKeepAutomaticSettings) {
    PlayerAttr p;
    p.SetPlayer(1);
    p.Cond(CT::Fast).SetToAutoBuildUp(10.0f);
    p.AddCond(CT::Stun, 100.0f, false);
    p.AddCond(CT::Blind, 30.0f, false);
    // Drops only unfinished build-up: Blind loses its 30, while the Stun already in effect goes
    // on.
    p.ResetCondValue();
    EXPECT_TRUE(p.HasStun());
    EXPECT_FLOAT_EQ(p.Cond(CT::Blind).value, 0.0f);
    p.Cond(CT::Might).SetToPermanent();
    // Goes further than ResetCondValue: it ends effects and removes the permanent flag. Automatic
    // build-up, as on Fast, is the setting that stays.
    p.ClearCond();
    EXPECT_FALSE(p.HasStun());
    EXPECT_FALSE(p.HasMight());
    EXPECT_FALSE(p.Cond(CT::Might).isPermanent);
    EXPECT_TRUE(p.Cond(CT::Fast).isAutoBuildUp);
    EXPECT_FALSE(p.HasDebuff());
    EXPECT_FALSE(p.HasBuff());
}

TEST(Conditions, BuffAndDebuffGroups) {
    for (int i = 0; i < 13; ++i) {
        PlayerAttr p;
        p.SetPlayer(1);
        // Sets the flag directly, so no threshold or Excite rule interferes. The loop relies on
        // the enum order: 0 to 6 are debuffs, 7 to 12 buffs.
        p.Cond(static_cast<CT>(i)).isEffective = true;
        EXPECT_EQ(p.HasDebuff(), i < 7) << i;
        EXPECT_EQ(p.HasBuff(), i >= 7) << i;
    }
}

TEST(CondAttr, ViewQueriesAndAddValue) {
    CondAttr c(CT::Blind, 0.0f);
    EXPECT_FALSE(c.isVisible());
    c.AddValue(25.0f);
    EXPECT_TRUE(c.isVisible());
    EXPECT_FLOAT_EQ(c.GetFillAmount(), 0.25f);
    c.AddValue(75.0f);
    EXPECT_TRUE(c.isEffective);
    EXPECT_FLOAT_EQ(c.GetFillAmount(), 1.0f);
    c.ElapseTimer(1.0f);
    // The fill means two things: build-up against the threshold at first (25 of 100), then time
    // left against the duration (4 of 5 s).
    EXPECT_FLOAT_EQ(c.GetFillAmount(), 0.8f);
    // Build-up also lands on an effective slot and restarts its timer.
    c.AddValue(100.0f);
    // The slot itself has no guard here. Ignoring unforced amounts during an effect is a rule of
    // AddCond, one level up.
    EXPECT_FLOAT_EQ(c.timer, 5.0f);
    c.Reset();
    EXPECT_FALSE(c.isVisible());
    c.SetToAutoBuildUp(1.0f);
    // An automatic slot is visible even at zero build-up, but it counts as triggered only once it
    // holds some, as the fresh slot below does with 3.
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(c.IsTriggered());
    CondAttr fresh(CT::Poison, 3.0f);
    EXPECT_FLOAT_EQ(fresh.value, 3.0f);
    EXPECT_TRUE(fresh.IsTriggered());
}

}  // namespace
}  // namespace ad
