/*
 * Follows an enemy from its data row through its attack cycle to its timed presence. SetEnemy
 * reads the row, draws from the random source and starts the state machine, which queues an act
 * and waits; ElapseTime then leads it through the step back to the blow and into the next wait.
 * ScriptedRandom supplies listed draws and TestHost records what the enemy reports, so behaviour
 * can be counted in frames. A script has to be in place before SetEnemy, because the build already
 * consumes draws: drop first, then the position in the phase, then the wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "ScriptedRandom.h"
#include "engine/core/Log.h"
#include "model/EnemyAttr.h"
#include "model/Texts.h"

namespace ad {
namespace {

using test::ScriptedRandom;

// enm7_2: Mid, Heat with a 50 % elemental blow, weak to Cold and Book, Bleed and DefDown
// resistance 200, phases "R0001" and "R0002" over "m", "e26A", "e26B", waits 1.5 and 2.
constexpr const char* kRow = "enm7_2";

TEST(EnemyBuild, FromItsRowAtALevel) {
    // The drop's coin, then phase 0 picks position 3 (sequence 1), then the wait at position 1.
    ScriptedRandom rng({0.3, 3, 1});
    EnemyAttr e;
    e.SetEnemy(kRow, 10);
    // The log fixes the order and the ranges: one fraction for the drop, one of four positions in
    // the phase, one of two waits. The upper bounds are excluded. An added or moved draw shifts
    // every script in these tests.
    EXPECT_EQ(rng.Log(), (std::vector<std::string>{"V", "I[0,4)", "I[0,2)"}));
    EXPECT_EQ(e.status.actorType, ActorType::Enemy);
    EXPECT_EQ(e.LV(), 10);
    EXPECT_EQ(e.status.nextExp, 1100);
    EXPECT_EQ(e.MHP(), 960);
    EXPECT_EQ(e.ATK(), 32);
    EXPECT_EQ(e.DEF(), 16);
    EXPECT_EQ(e.EVA(), 5);
    EXPECT_EQ(e.elem, ElemType::Heat);
    // ATK 32 is the plain part, and the 50 % elemental blow adds 16 beside it.
    EXPECT_EQ(e.targetDmg, (std::array<int, 4>{32, 16, 0, 0}));
    EXPECT_EQ(e.weakElemList, (std::vector<ElemType>{ElemType::Cold}));
    EXPECT_EQ(e.weakWeaponList, (std::vector<WeaponType>{WeaponType::Book}));
    EXPECT_EQ(e.drop, "Book3");
    EXPECT_EQ(e.dropRate, 5);
    EXPECT_EQ(e.actorName, "デーモン");
    ASSERT_EQ(e.mainPatterns.size(), 2u);
    EXPECT_TRUE(e.mainPatterns[0].isRandom);
    // The R of "R0001" sets isRandom and each digit becomes an index into subPatterns. Three of
    // the four positions therefore lead to sequence 0 and one to sequence 1.
    EXPECT_EQ(e.mainPatterns[0].subIndexList, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(e.mainPatterns[1].subIndexList, (std::vector<int>{0, 0, 0, 2}));
    ASSERT_EQ(e.subPatterns.size(), 3u);
    EXPECT_EQ(e.subPatterns[1].name, "e26A");
    EXPECT_EQ(e.subPatterns[1].actList, (std::vector<std::string>{"e26A"}));
    EXPECT_EQ(e.waitList, (std::vector<float>{1.5f, 2.0f}));
    // The threshold is 100 plus the resistance: 100 + 200 for Bleed and DefDown, a plain 100 for a
    // condition without any.
    EXPECT_FLOAT_EQ(e.Cond(CondType::Bleed).effectiveValue, 300.0f);
    EXPECT_FLOAT_EQ(e.Cond(CondType::Poison).effectiveValue, 100.0f);
    EXPECT_FLOAT_EQ(e.Cond(CondType::DefDown).effectiveValue, 300.0f);
    EXPECT_FLOAT_EQ(e.Cond(CondType::Might).effectiveValue, 100.0f);
    EXPECT_FLOAT_EQ(e.Cond(CondType::AtkDown).effectiveTime, 6.0f);
    EXPECT_EQ(e.pierceRateAtk, 0);
    EXPECT_FLOAT_EQ(e.pierceRateDef, 100.0f);
    // The first cycle ran: phase 0 queued sequence 1 (one skill) and drew a wait of 2 s.
    EXPECT_EQ(e._fsm.GetState(), EnemyState::Wait);
    EXPECT_EQ(e.mainIndex, 0);
    EXPECT_EQ(e.subIndex, 1);
    ASSERT_EQ(e.actQueue.size(), 1u);
    EXPECT_TRUE(e.actQueue.front()->isSkl);
    EXPECT_FLOAT_EQ(e.waitTime, 2.0f);
}

TEST(EnemyBuild, NameInTheCurrentLanguage) {
    texts::SetCrntLang(1);
    EnemyAttr e;
    e.SetEnemy("enm1_0", 1);
    // The language is shared state, so it goes back to 0 for the tests that follow. The name was
    // fixed during the build and does not change with it.
    texts::SetCrntLang(0);
    EXPECT_EQ(e.actorName, "Meadow Rat");
}

TEST(EnemyBuild, DropOfTheRowOrARandomWeaponType) {
    struct Row {
        const char* key;
        std::vector<double> script;
        const char* drop;
    };
    // With a drop in the row, the script reads coin, weapon type if the coin fails, position,
    // wait. A coin below 0.5 keeps the row's weapon; at 0.5 and above only the type is redrawn and
    // the 3 stays.
    const std::vector<Row> rows = {
        {kRow, {0.49, 0, 0}, "Book3"},
        {kRow, {0.5, 2, 0, 0}, "Knife3"},  // the coin at 0.5 fails; weapon type 2 is Knife
        {kRow, {1.0, 7, 0, 0}, "Orb3"},
        // A fully random drop: a type and a number 0..12; "0" is a fixed phase (no pick).
        {"enm1000_0", {7, 12, 0}, "Orb12"},
        {"enm1000_0", {0, 0, 0}, "Sword0"},
    };
    for (const auto& r : rows) {
        ScriptedRandom rng(r.script);
        EnemyAttr e;
        e.SetEnemy(r.key, 5);
        EXPECT_EQ(e.drop, r.drop) << r.key;
        // Each script is exactly as long as the build needs, so a number left over means that a
        // draw was skipped.
        EXPECT_EQ(rng.Left(), 0) << r.key;
    }
}

TEST(EnemyBuild, LevelZeroOrLessBuildsLevelOne) {
    for (int lv : {0, -3, 1}) {
        EnemyAttr e;
        e.SetEnemy("enm1_0", lv);
        EXPECT_EQ(e.LV(), 1) << lv;
        EXPECT_EQ(e.status.nextExp, 20) << lv;
    }
}

TEST(EnemyBuild, ResistancesAddTheBaseToTheDebuffsOnly) {
    EnemyAttr e;
    e.SetEnemy("enm15_0", 30);  // base 30, Bleed and DefDown 200 more
    // Index 0 is Bleed, 1 Poison, 6 DefDown and 7 the first buff. The base of 30 goes to the
    // debuffs, on top of the 200 where the row has it, and the buff stays at 0.
    EXPECT_FLOAT_EQ(e.condResist[0], 230.0f);
    EXPECT_FLOAT_EQ(e.condResist[1], 30.0f);
    EXPECT_FLOAT_EQ(e.condResist[6], 230.0f);
    EXPECT_FLOAT_EQ(e.condResist[7], 0.0f);
    EXPECT_FLOAT_EQ(e.Cond(CondType::Poison).effectiveValue, 130.0f);
}

TEST(EnemyBuild, AlwaysBuffOnlyListsTheCondition) {
    EnemyAttr e;
    e.SetEnemy("enm2_2", 3);
    EXPECT_EQ(e.permanentCond, (std::vector<CondType>{CondType::Hawkeye}));
    // Building only notes the buff in permanentCond; turning it on is left to CheckCondOnCreate,
    // which the next test calls.
    EXPECT_FALSE(e.HasHawkeye());
}

TEST(EnemyBuild, CheckCondOnCreateTurnsOnTheListedBuffsOnly) {
    using CT = CondType;
    struct Case {
        std::vector<CT> listed;
        std::vector<CT> permanent;
    };
    const Case cases[] = {
        {{CT::Hawkeye}, {CT::Hawkeye}},
        {{CT::Excite, CT::Fast, CT::Might, CT::Regen, CT::Solid},
         {CT::Excite, CT::Fast, CT::Might, CT::Regen, CT::Solid}},
        {{CT::Bleed, CT::Poison, CT::Stun, CT::Slow, CT::Blind, CT::AtkDown, CT::DefDown}, {}},
        {{CT::Poison, CT::Solid}, {CT::Solid}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EnemyAttr e;
        e.SetEnemy("enm2_2", 3);
        // Replaces the row's own list, so one enemy row serves every case.
        e.permanentCond = c.listed;
        e.CheckCondOnCreate();
        // Walks through every condition rather than the listed ones, so a slot that was turned on
        // by mistake fails too. Debuffs in the list are expected to stay off.
        for (CT type : EnumValues<CT>()) {
            const bool on = std::find(c.permanent.begin(), c.permanent.end(), type) != c.permanent.end();
            SCOPED_TRACE(EnumName(type));
            EXPECT_EQ(e.Cond(type).isPermanent, on);
            EXPECT_EQ(e.Cond(type).isEffective, on);
            if (on) {
                EXPECT_FLOAT_EQ(e.Cond(type).timer, e.Cond(type).effectiveTime);
            }
        }
    }
}

TEST(EnemyBuild, BossRowsResistInstantKills) {
    EnemyAttr e;
    e.SetEnemy("enm1_10", 5);
    EXPECT_EQ(e.status.ikRes, 100);
}

TEST(EnemyBuild, UnknownKeyIsLogged) {
    log::LogCapture cap;
    EnemyAttr e;
    e.SetEnemy("enm404_0", 5);
    // An unknown key leads to a log line and an enemy without an act, not to a failure.
    EXPECT_TRUE(cap.Contains("enmID enm404_0 not found."));
    EXPECT_FALSE(e.HasAct());
}

TEST(EnemyAttr, WeaknessListsTakeNoDuplicates) {
    EnemyAttr e;
    e.AddWeakElem({ElemType::Heat, ElemType::Heat, ElemType::Cold});
    e.AddWeakElem({ElemType::Cold});
    e.AddWeakWeapon({WeaponType::Axe});
    e.AddWeakWeapon({WeaponType::Axe, WeaponType::Orb});
    // Entries keep the order in which they first arrived, whether the repeat comes within one call
    // or in a later one.
    EXPECT_EQ(e.weakElemList, (std::vector<ElemType>{ElemType::Heat, ElemType::Cold}));
    EXPECT_EQ(e.weakWeaponList, (std::vector<WeaponType>{WeaponType::Axe, WeaponType::Orb}));
    e.elem = ElemType::Volt;
    // Three outcomes: 1.5 for an element on the weakness list, 0.5 for the enemy's own element, 1
    // for anything else.
    EXPECT_FLOAT_EQ(e.GetElemNormCoef(ElemType::Heat), 1.5f);
    EXPECT_FLOAT_EQ(e.GetElemNormCoef(ElemType::Volt), 0.5f);
    EXPECT_FLOAT_EQ(e.GetElemNormCoef(ElemType::None), 1.0f);
}

TEST(EnemyAttr, ActsCarryTheBlowAndTheSkill) {
    EnemyAttr e;
    e.SetEnemy(kRow, 10);
    // Set by hand because the row leaves it at 0, where an act that failed to carry it would look
    // the same.
    e.pierceRateAtk = 50;
    auto melee = e.GetMeleeActInfo(true);
    EXPECT_EQ(melee->targetDmg, (std::array<float, 4>{32, 16, 0, 0}));
    EXPECT_FLOAT_EQ(melee->critDmg, 150.0f);
    EXPECT_EQ(melee->pierceRateAtk, 50);
    EXPECT_FALSE(melee->isSkl);
    EXPECT_EQ(melee->modDict, e.enmModDict);  // shared, not copied
    auto skl = e.GetSklActInfo("e26A");
    EXPECT_TRUE(skl->isSkl);
    EXPECT_FLOAT_EQ(skl->Dmg(), 80.0f);  // 250 % of 32
    EXPECT_FLOAT_EQ(skl->spd, 0.5f);     // the row's step back, in seconds
    EXPECT_EQ(skl->name, "悪魔の爪");
}

TEST(EnemyAttr, EnemyModsShapeItsActs) {
    EnemyAttr e;
    e.SetEnemy(kRow, 10);
    e.enmModDict->Set(ModType::AbsorbUp, 5);
    e.enmModDict->Set(ModType::AddPoison, 40);
    e.enmModDict->Set(ModType::AddStun, 30);
    e.enmModDict->Set(ModType::MeleeMultiHit, 50);
    // This mod adds to the skill's percentage instead of multiplying the result: 250 + 50 gives
    // 300 % of 32 = 96, while a factor of 1.5 would give 120.
    e.enmModDict->Set(ModType::SklDmgUp, 50);
    auto melee = e.GetMeleeActInfo(true);
    EXPECT_EQ(melee->selfAbsorb, 5);
    // One sure hit plus 50 % of another.
    EXPECT_FLOAT_EQ(melee->multiHit, 1.5f);
    std::vector<std::pair<CondType, int>> conds(melee->condToTarget.begin(), melee->condToTarget.end());
    EXPECT_EQ(conds, (std::vector<std::pair<CondType, int>>{{CondType::Poison, 40}, {CondType::Stun, 30}}));
    // The argument decides whether the enemy's condition mods ride on the blow; with false the
    // Poison 40 stays off.
    EXPECT_FALSE(e.GetMeleeActInfo(false)->condToTarget.Has(CondType::Poison));
    auto skl = e.GetSklActInfo("e26A");
    EXPECT_FLOAT_EQ(skl->Dmg(), 96.0f);  // (250 + 50) % of 32
    EXPECT_EQ(skl->selfAbsorb, 5);
}

TEST(EnemyAttr, DuplicateConditionInOneActAddsUp) {
    // e9A inflicts Poison 100 and the enemy's AddPoison adds 40 more: no failure, one entry,
    // and the skill is still queued and used.
    EnemyAttr e;
    e.SetEnemy(kRow, 10);
    e.enmModDict->Set(ModType::AddPoison, 40);
    auto act = e.GetSklActInfo("e9A");
    EXPECT_TRUE(act->isSkl);
    EXPECT_EQ(act->condToTarget.size(), 1u);
    EXPECT_EQ(act->condToTarget.Get(CondType::Poison), 140);
    e.subPatterns[1].actList = {"e9A"};
    // One fixed phase that names only sequence 1, so the next pick can be nothing but the e9A put
    // there above.
    e.mainPatterns = {{false, {1}}};
    // A queued act would suppress the pick, so the queue has to be empty before the state machine
    // starts again.
    e.actQueue.clear();
    e._fsm.initFSM(&e);
    ASSERT_EQ(e.actQueue.size(), 1u);
    EXPECT_EQ(e.actQueue.front()->condToTarget.Get(CondType::Poison), 140);
}

// An enemy on its act cycle with a recording host; frames of an exact binary length.
struct CycleFixture : ::testing::Test {
    // Stands before the enemy so that its script is in place for the build. It starts empty; Build
    // and the tests push the draws as they need them.
    ScriptedRandom rng;
    EnemyAttr e;
    test::TestHost host;

    void Build(std::vector<double> buildDraws) {
        for (double d : buildDraws) rng.Push(d);
        e.SetEnemy(kRow, 10);
        e.HealHPAll();  // the dungeon run heals a new enemy
        // Joined only after the build and the heal, so host.calls starts with what the cycle
        // itself reports. Tests compare that list as a whole.
        e.host = &host;
        host.enemy = &e;
    }
    // Frames of frameTime at the dungeon speed; returns the frames run until pred holds.
    template <class Pred>
    int RunUntil(float frameTime, float speed, Pred pred, int limit = 10000) {
        // Counts from 1, so the result is the number of ElapseTime calls including the one that
        // made pred true. The limit turns a condition that never comes into -1 instead of an
        // endless loop.
        for (int n = 1; n <= limit; ++n) {
            e.ElapseTime(frameTime * speed);
            if (pred()) return n;
        }
        return -1;
    }
};

TEST_F(CycleFixture, PlainBlowStepsBackAQuarterSecondThenStrikes) {
    Build({0.3, 0, 0});  // sequence 0 ("m"), wait 1.5 s
    ASSERT_FLOAT_EQ(e.waitTime, 1.5f);
    // 1.5 s of wait at 0.125 s frames: the clock must pass it strictly, so the 13th frame.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return e.isStepBack; }), 13);
    EXPECT_EQ(e._fsm.GetState(), EnemyState::StepBack);
    EXPECT_FLOAT_EQ(e.stepBackTime, 0.25f);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"stepBack"}));
    // Has to be pushed before the blow: striking starts the next cycle within the same frame, and
    // that cycle draws its position and its wait at once.
    rng.Push(1);  // the next phase (1) picks position 1: sequence 0 again
    rng.Push(1);  // and a wait of 2 s
    // The step back follows the same strict rule as the wait: two frames reach 0.25 s and the
    // third passes it.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return !host.attacks.empty(); }), 3);
    EXPECT_FALSE(e.isStepBack);
    EXPECT_EQ(host.calls.back(), "attack m");
    EXPECT_EQ(e._fsm.GetState(), EnemyState::Wait);
    EXPECT_EQ(e.mainIndex, 1);
    EXPECT_FLOAT_EQ(e.waitTime, 2.0f);
    EXPECT_FLOAT_EQ(e.actTimer, 0.0f);
}

TEST_F(CycleFixture, SkillShowsItsNameAndStepsBackHalfASecond) {
    Build({0.3, 3, 0});  // sequence 1 ("e26A")
    RunUntil(0.125f, 1.0f, [&] { return e.isStepBack; });
    // The skill's name is announced before the step back, so it is shown while the enemy is still
    // preparing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sklName 悪魔の爪", "stepBack"}));
    EXPECT_FLOAT_EQ(e.stepBackTime, 0.5f);
    rng.Push(0);
    rng.Push(0);
    // Four frames reach the 0.5 s of the skill, and the fifth passes it and strikes.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return !host.attacks.empty(); }), 5);
    EXPECT_TRUE(host.attacks.front()->isSkl);
}

TEST_F(CycleFixture, WaitClockFollowsSpeedSlowAndFast) {
    struct Row {
        float speed;
        CondType cond;
        bool withCond;
        int frames;  // 0.125 s frames until the step back starts, for a 2 s wait
    };
    // Fast doubles the clock and Slow halves it, on top of the speed. The first row moves 0.125 x
    // 2 x 2 = 0.5 s per frame; the second 0.0625 s, so 32 frames reach 2 s and the 33rd passes it.
    // In the last, 5 frames give 1.875 s and the 6th 2.25 s.
    const std::vector<Row> rows = {
        {2.0f, CondType::Fast, true, 5},    // 0.5 s of frame time reaches 2 s; the next frame passes it
        {1.0f, CondType::Slow, true, 33},   // 4 s
        {1.0f, CondType::Slow, false, 17},  // 2 s
        {3.0f, CondType::Fast, false, 6},
    };
    for (const auto& r : rows) {
        EnemyAttr en;
        test::TestHost h;
        h.enemy = &en;
        ScriptedRandom local({0.3, 0, 1});
        en.SetEnemy(kRow, 10);
        en.HealHPAll();
        en.host = &h;
        // A permanent slot takes effect without build-up and cannot run out during the wait.
        if (r.withCond) en.Cond(r.cond).SetToPermanent();
        int n = 1;
        for (; n < 100 && !en.isStepBack; ++n) en.ElapseTime(0.125f * r.speed);
        // n is raised once more after the last call, so n - 1 is the number of frames that ran.
        EXPECT_EQ(n - 1, r.frames) << r.speed << " " << EnumName(r.cond) << r.withCond;
    }
}

TEST_F(CycleFixture, SlowWinsOverFast) {
    Build({0.3, 0, 1});
    e.Cond(CondType::Slow).SetToPermanent();
    e.Cond(CondType::Fast).SetToPermanent();
    // The same 33 frames as with Slow alone. If the two cancelled each other it would be 17, and
    // with Fast winning 9.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return e.isStepBack; }), 33);
}

TEST_F(CycleFixture, PhasesAlternateAndPickAtRandomPositions) {
    // Phase 0 at position 3 -> sequence 1; phase 1 at 3 -> 2; phase 0 at 0 -> 0; phase 1 at 2 -> 0.
    Build({0.3, 3, 0});
    std::vector<int> subs = {e.subIndex};
    std::vector<int> phases = {e.mainIndex};
    for (double pick : {3.0, 0.0, 2.0}) {
        rng.Push(pick);
        rng.Push(0);
        const std::size_t before = host.attacks.size();
        // The blow and the choice of the next act fall into one ElapseTime call, so the indices
        // read after it already belong to the coming act.
        RunUntil(0.125f, 1.0f, [&] { return host.attacks.size() > before; });
        subs.push_back(e.subIndex);
        phases.push_back(e.mainIndex);
    }
    EXPECT_EQ(subs, (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(CycleFixture, StunAndDeathStopTheCycle) {
    Build({0.3, 0, 0});
    e.AddCond(CondType::Stun, 100.0f, false);
    // The usual 13 frames of wait shrink to 12 because the 24th frame counts twice: it ends the
    // stun and already moves the wait clock.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return e.isStepBack; }), 24 + 12);  // 3 s stunned, then 1.5 s
    e.status.chp = 0;
    // Compared before and after a long step: at 0 HP the act clock stands still, even though 5 s
    // would exceed any wait of this row.
    const float clock = e.actTimer;
    e.ElapseTime(5.0f);
    EXPECT_FLOAT_EQ(e.actTimer, clock);
}

TEST_F(CycleFixture, ResetTimerRestartsTheWait) {
    Build({0.3, 0, 0});
    RunUntil(0.125f, 1.0f, [&] { return e.actTimer >= 1.0f; });
    e.ResetTimer(0.0f);
    // The full 13 frames again, so the second or so already waited no longer counts.
    EXPECT_EQ(RunUntil(0.125f, 1.0f, [&] { return e.isStepBack; }), 13);
}

TEST(EnemyCycle, BrokenPatternsFallBackToAPlainAttack) {
    struct Row {
        const char* what;
        std::vector<MainPattern> main;
        const char* logPart;
    };
    // Each row breaks a different stage of the choice: no phase at all, a phase without entries,
    // and an entry beyond the three sequences. All are expected to be logged and to end in one
    // plain blow of 32, the enemy's ATK, with the cycle waiting as usual.
    const std::vector<Row> rows = {
        {"no phases", {}, "has no act pattern"},
        {"empty phase", {{false, {}}}, "has an empty act phase 0"},
        {"digit past the end", {{false, {7}}}, "names act sequence 7 of 3"},
    };
    for (const auto& r : rows) {
        EnemyAttr e;
        e.SetEnemy(kRow, 10);
        e.mainPatterns = r.main;
        e.actQueue.clear();
        log::LogCapture cap;
        e._fsm.initFSM(&e);
        EXPECT_TRUE(cap.ContainsPart(r.logPart)) << r.what;
        EXPECT_TRUE(cap.ContainsPart("plain attack instead")) << r.what;
        ASSERT_EQ(e.actQueue.size(), 1u) << r.what;
        EXPECT_FALSE(e.actQueue.front()->isSkl) << r.what;
        EXPECT_FLOAT_EQ(e.actQueue.front()->Dmg(), 32.0f) << r.what;
        EXPECT_EQ(e._fsm.GetState(), EnemyState::Wait) << r.what;
    }
}

TEST(EnemyCycle, EmptyWaitListWaitsNothingWithoutDrawing) {
    EnemyAttr e;
    e.SetEnemy(kRow, 10);
    e.waitList.clear();
    // The clock does not run at 0 HP, so the enemy is healed before any time passes.
    e.HealHPAll();
    ScriptedRandom rng;  // the queue is full: no phase pick, and an empty list draws nothing
    e._fsm.initFSM(&e);
    EXPECT_EQ(rng.Draws(), 0);
    EXPECT_FLOAT_EQ(e.waitTime, 0.0f);
    // The clock must pass the wait strictly, so even a wait of 0 needs some time; any step above 0
    // is enough.
    e.ElapseTime(0.01f);
    EXPECT_EQ(e._fsm.GetState(), EnemyState::StepBack);
}

TEST(EnemyPresence, PhantomAndShadowMultiplyHpAndDefence) {
    struct Row {
        PresenceType type;
        int mhp, def;
        float pierceDef;
    };
    // From 1000 HP and 50 DEF, Phantom multiplies both by 4 and Shadow by 8, while the defence
    // piercing rate falls from 100 to 60 and 20. Beast changes none of them.
    for (const Row r :
         {Row{PresenceType::Phantom, 4000, 200, 60.0f}, Row{PresenceType::Shadow, 8000, 400, 20.0f},
          Row{PresenceType::Beast, 1000, 50, 100.0f}}) {
        EnemyAttr e;
        test::ShapeEnemy(e, 10, 1000, 50);
        e.SetPresence(r.type, true, 6.5f, false);
        EXPECT_EQ(e.MHP(), r.mhp) << EnumName(r.type);
        EXPECT_EQ(e.DEF(), r.def) << EnumName(r.type);
        EXPECT_FLOAT_EQ(e.pierceRateDef, r.pierceDef) << EnumName(r.type);
        EXPECT_EQ(e.CheckPresenceType(), r.type);
        EXPECT_FALSE(e.isPermanentPresence);
        EXPECT_FALSE(e.canEscape);
        if (r.type != PresenceType::Beast) {
            EXPECT_FLOAT_EQ(e.presenceTimer, 6.5f);
        }
    }
}

TEST(EnemyPresence, EventBossKeepsOnlyTheTypeAndFlag) {
    EnemyAttr e;
    test::ShapeEnemy(e, 10, 1000, 50);
    // With these flags the type is taken over without its effects: HP, DEF and piercing rate keep
    // their values, and the 5 s passed here do not reach the timer.
    e.SetPresence(PresenceType::Phantom, false, 5.0f, true);
    EXPECT_TRUE(e.IsPhantom());
    EXPECT_TRUE(e.CheckIsPermanentPresence());
    EXPECT_EQ(e.MHP(), 1000);
    EXPECT_EQ(e.DEF(), 50);
    EXPECT_FLOAT_EQ(e.pierceRateDef, 100.0f);
    EXPECT_FLOAT_EQ(e.presenceTimer, 1.0f);
}

TEST(EnemyPresence, TimedPresenceEscapesOnceBelowZero) {
    EnemyAttr e;
    test::TestHost host;
    e.SetEnemy(kRow, 10);
    e.HealHPAll();
    e.host = &host;
    e.SetPresence(PresenceType::Shadow, true, 1.0f, false);
    // Exactly 0 does not count as run out; the enemy escapes only when the timer falls below it.
    e.ElapseTime(1.0f);  // exactly 0 left
    EXPECT_FALSE(e.canEscape);
    e.ElapseTime(0.001f);
    EXPECT_TRUE(e.canEscape);
    EXPECT_EQ(host.escapes, 1);
    e.ElapseTime(1.0f);  // once only
    EXPECT_EQ(host.escapes, 1);
    // A boss's presence has no time limit.
    EnemyAttr boss;
    boss.SetEnemy(kRow, 10);
    boss.HealHPAll();
    boss.host = &host;
    // The second argument is false here, so the 0 s passed along do not make it leave, even after
    // 100 s.
    boss.SetPresence(PresenceType::Phantom, false, 0.0f, false);
    boss.ElapseTime(100.0f);
    EXPECT_FALSE(boss.canEscape);
}

TEST(EnemyPresence, StunnedPhantomEscapesLater) {
    // A power of two, so the frames add up without rounding: 320 of them are exactly 5 s, and the
    // 321st takes the timer below 0.
    const float dt = 1.0f / 64.0f;
    auto framesToEscape = [&](bool stunned) {
        EnemyAttr e;
        test::TestHost host;
        e.SetEnemy(kRow, 10);
        e.HealHPAll();
        e.host = &host;
        e.SetPresence(PresenceType::Phantom, true, 5.0f, false);
        if (stunned) e.AddCond(CondType::Stun, 100.0f, false);
        for (int n = 1; n < 10000; ++n) {
            e.ElapseTime(dt);
            if (host.escapes > 0) return n;
        }
        return -1;
    };
    EXPECT_EQ(framesToEscape(false), 321);
    // Stunned for 3 s (192 frames); in the frame the stun runs out the timer moves again.
    EXPECT_EQ(framesToEscape(true), 321 + 191);
}

}  // namespace
}  // namespace ad
