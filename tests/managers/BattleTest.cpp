// The battle clock on the virtual clock: speeds, skill cut-ins, mutations, pauses by reason,
// enemy blows at the attack's peak, and one result per battle and per run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RunTestSupport.h"
#include "services/UiLabels.h"

namespace ad::test {
namespace {

// The game time of one scene frame at speed 1, in seconds; the clock checks multiply it by the
// speed.
constexpr float kDt = 0.033333f;

// Adds shortcuts to the run fixture that put a battle into a known state by writing its fields
// directly, so a test need not play its way there.
class BattleTest : public RunTest {
  protected:
    // A fight of step 1 of a stage, every later step planned as a Beast.
    void StartFight(const char* dngnID = "d1_1") {
        StrongParty();
        dm->StartDngnByID(dngnID);
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(RunToFight());
        // Done once the fight is on, so it overwrites whatever the start of the run put in the
        // list. Tests that want a mutation set the current step afterwards.
        std::fill(dm->presenceIndexList.begin(), dm->presenceIndexList.end(), 0);
    }
    // The slot must be filled: in these tests only 0 and 1 hold a battler.
    Btler& B(int i) { return *bm->btlers[static_cast<std::size_t>(i)]; }
    void MakeSkillReady(int i) {
        B(i).sklGauge = 100.0f;
        B(i).sklCount = 1.0f;
    }
    // The interval timer starts at 0, so the first tick is due in the next frame; the one-frame
    // death tests below rely on that.
    void Poison(ActorAttr& a) {
        CondAttr& c = a.Cond(CondType::Poison);
        c.isEffective = true;
        c.timer = 10.0f;
        c.hasInterval = true;
        c.intervalTimer = 0.0f;
    }
    // Keeps stray hits from ending a fight while a test watches the clock. KillEnemy still brings
    // the enemy down under it.
    void Immortal() {
        bm->PLAYER_IMMORTAL_MODE = true;
        bm->ENEMY_IMMORTAL_MODE = true;
    }
};

TEST_F(BattleTest, ClockRunsAtTheDungeonSpeedAndCutInsDoNot) {
    for (int speed : {1, 2, 3}) {
        SCOPED_TRACE(speed);
        // Each pass plays a whole run and expects exactly one result.
        screens->results.clear();
        dm->crntSpeed = speed;
        StartFight();
        Immortal();
        pnl->calls.clear();
        // Set to 0 so that the three measured frames lie well inside the cooldown.
        for (int i = 0; i < 2; ++i) B(i).atkTimer = 0.0f;
        const float before = B(0).atkTimer;
        scene->RunFrames(3);
        // At speed 2, for example, the timers gain 3 * 0.033333 * 2, about 0.2.
        EXPECT_NEAR(B(0).atkTimer - before, 3 * kDt * static_cast<float>(speed), 1e-4f);

        // The cut-in takes 0.5 + 0.5 + 0.4 s of game time at every speed.
        MakeSkillReady(0);
        EXPECT_TRUE(bm->DoActiveSkl(0));
        EXPECT_FALSE(bm->inBattle);
        EXPECT_TRUE(bm->IsPaused(BattlePause::Skill));
        EXPECT_FALSE(bm->DoActiveSkl(1));  // a second skill during the cut-in does nothing
        const float frozen = B(1).atkTimer;
        // The cut-in lasts 1.4 s, so the clock is checked just before its end, at 1.3, and just
        // after, at 1.5. The bounds are the same at each speed.
        RunSeconds(1.3);
        EXPECT_FALSE(bm->inBattle);
        EXPECT_EQ(B(1).atkTimer, frozen);
        RunSeconds(0.2);
        EXPECT_TRUE(bm->inBattle);
        EXPECT_EQ(pnl->CountPrefix("CutScene on"), 1);
        EXPECT_EQ(pnl->CountPrefix("CutScene off"), 1);
        // Ends this run so that the next pass can start one; the wait gives the result time to
        // arrive.
        dm->FleeDngn();
        RunSeconds(0.7);
        ASSERT_EQ(screens->results.size(), 1u);
    }
}

// The saved counts of mutations may stand at the int range: one more holds there, and so does
// the total the tutorial hears.
TEST_F(BattleTest, MutationCountsAtTheIntRangeHoldThere) {
    dm->crntSpeed = 1;
    StartFight();
    Immortal();
    // Both counts are at the limit, so neither the increment nor the sum of the two may wrap.
    bm->phantomCount = std::numeric_limits<int>::max();
    bm->shadowCount = std::numeric_limits<int>::max();
    std::vector<int> mutations;
    Subscription sub = bm->OnMutation.Subscribe([&](int total) { mutations.push_back(total); });
    // Steps count from 1 and the list from 0.
    dm->presenceIndexList[static_cast<std::size_t>(dm->crntStep - 1)] =
        static_cast<int>(PresenceType::Phantom);
    KillEnemy();
    // Covers both pauses of the mutation, 2 s each at speed 1.
    RunSeconds(4.5);
    EXPECT_EQ(bm->phantomCount, std::numeric_limits<int>::max());
    EXPECT_EQ(mutations, std::vector<int>{std::numeric_limits<int>::max()});
    sub.Dispose();
}

TEST_F(BattleTest, PlannedPhantomMutatesWithPausesBySpeed) {
    for (int speed : {1, 2, 3}) {
        SCOPED_TRACE(speed);
        screens->results.clear();
        dm->crntSpeed = speed;
        StartFight();
        Immortal();
        std::vector<int> mutations;
        Subscription sub = bm->OnMutation.Subscribe([&](int total) { mutations.push_back(total); });
        const int countBefore = bm->phantomCount + bm->shadowCount;
        dm->presenceIndexList[static_cast<std::size_t>(dm->crntStep - 1)] =
            static_cast<int>(PresenceType::Phantom);
        KillEnemy();
        // The length of one of the mutation's two pauses: 2 s at speed 1, 1 s at the higher
        // speeds.
        const double w = speed == 1 ? 2.0 : 1.0;
        // The fight goes on although its clock is stopped: the kill became a mutation, not an end.
        EXPECT_TRUE(bm->FightIsOn());
        EXPECT_FALSE(bm->inBattle);
        EXPECT_EQ(pnl->calls.back(), "SklName " + UiText(UiMsg::MutationBanner));
        // The change of form falls between the pauses, so it is bracketed at w - 0.1 and w + 0.1.
        RunSeconds(w - 0.1);
        EXPECT_TRUE(bm->_enemy->IsBeast());
        RunSeconds(0.2);
        EXPECT_TRUE(bm->_enemy->IsPhantom());
        EXPECT_EQ(bm->_enemy->CHP(), bm->_enemy->MHP());
        EXPECT_FLOAT_EQ(bm->_enemy->presenceTimer, 5.0f);
        EXPECT_FALSE(bm->inBattle);
        // Now at 2w - 0.1, just before the second pause ends; the next step goes to 2w + 0.1.
        RunSeconds(w - 0.2);
        EXPECT_FALSE(bm->inBattle);
        RunSeconds(0.2);
        EXPECT_TRUE(bm->inBattle);
        EXPECT_EQ(mutations, std::vector<int>{countBefore + 1});
        // The Phantom's death ends the battle without a second mutation.
        KillEnemy();
        EXPECT_FALSE(bm->FightIsOn());
        // One loot for the whole fight: the first kill, which led to the mutation, gave none.
        EXPECT_EQ(dm->loots.size(), 1u);
        // Ends the subscription while the vector its handler writes to still exists.
        sub.Dispose();
        dm->FleeDngn();
        RunSeconds(0.7);
        ASSERT_EQ(screens->results.size(), 1u);
    }
}

// The base is 5 s and the mods are percentages that multiply: 5 * 1.4 * 1.5 = 10.5. ShadowDurUp
// lengthens a Phantom only together with PhantomDurUp, and PhantomDurUp does nothing for a Shadow.
TEST_F(BattleTest, PresenceDurationWithPartyMods) {
    struct Case {
        PresenceType type;
        std::map<ModType, int> mods;
        float duration;
    };
    const Case cases[] = {
        {PresenceType::Phantom, {}, 5.0f},
        {PresenceType::Phantom, {{ModType::PhantomDurUp, 40}, {ModType::ShadowDurUp, 50}}, 10.5f},
        {PresenceType::Phantom, {{ModType::ShadowDurUp, 50}}, 5.0f},
        {PresenceType::Shadow, {{ModType::ShadowDurUp, 50}}, 7.5f},
        {PresenceType::Shadow, {{ModType::PhantomDurUp, 40}}, 5.0f},
    };
    for (const Case& c : cases) {
        loadout->globalMods = c.mods;
        EXPECT_FLOAT_EQ(BattleMgr::GetPresenceDuration(c.type), c.duration) << EnumName(c.type);
    }
}

TEST_F(BattleTest, PausesHaveReasonsAndASequenceLiftsOnlyItsOwn) {
    StartFight();
    Immortal();
    // The tutorial stops the clock during a cut-in: the cut-in's end does not restart it.
    MakeSkillReady(0);
    ASSERT_TRUE(bm->DoActiveSkl(0));
    bm->StopBattle();
    // The cut-in is over and has lifted its own pause, but the one from StopBattle still holds the
    // clock.
    RunSeconds(2.0);
    EXPECT_FALSE(bm->IsPaused(BattlePause::Skill));
    EXPECT_FALSE(bm->inBattle);
    bm->ResumeBattle();
    EXPECT_TRUE(bm->inBattle);

    // The tutorial's dialog ends during a cut-in: the clock waits for the cut-in.
    MakeSkillReady(0);
    ASSERT_TRUE(bm->DoActiveSkl(0));
    bm->StopBattle();
    // Lifts only the pause StopBattle set; the cut-in's is left, so the clock stays off.
    bm->StartBattle();
    EXPECT_FALSE(bm->inBattle);
    RunSeconds(1.5);
    EXPECT_TRUE(bm->inBattle);

    // The tutorial stops the clock on the mutation event.
    Subscription sub = bm->OnMutation.Subscribe([&](int) { bm->StopBattle(); });
    dm->presenceIndexList[static_cast<std::size_t>(dm->crntStep - 1)] =
        static_cast<int>(PresenceType::Shadow);
    KillEnemy();
    // Longer than both pauses of the mutation, so only the handler's stop can still hold the
    // clock.
    RunSeconds(4.5);
    EXPECT_TRUE(bm->_enemy->IsShadow());
    EXPECT_FALSE(bm->IsPaused(BattlePause::Mutation));
    EXPECT_FALSE(bm->inBattle);
    bm->ResumeBattle();
    EXPECT_TRUE(bm->inBattle);
    sub.Dispose();
}

TEST_F(BattleTest, SkillThatStartsAMutationLeavesTheClockToTheMutation) {
    StartFight();
    Immortal();
    dm->presenceIndexList[static_cast<std::size_t>(dm->crntStep - 1)] =
        static_cast<int>(PresenceType::Phantom);
    MakeSkillReady(0);
    ASSERT_TRUE(bm->DoActiveSkl(0));
    KillEnemy();  // as the skill's own hit would, under the cut-in
    ASSERT_TRUE(bm->IsPaused(BattlePause::Mutation));
    RunSeconds(1.6);  // the cut-in is over
    EXPECT_FALSE(bm->IsPaused(BattlePause::Skill));
    EXPECT_FALSE(bm->inBattle);
    const float enemyTimer = bm->_enemy->actTimer;
    // 3.6 s after the kill, with the mutation ending at 4.0; the step after this reaches 4.2.
    RunSeconds(2.0);
    EXPECT_EQ(bm->_enemy->actTimer, enemyTimer);  // the enemy waits for the mutation
    RunSeconds(0.6);
    EXPECT_TRUE(bm->inBattle);
    EXPECT_TRUE(bm->_enemy->IsPhantom());
}

TEST_F(BattleTest, StunnedPlayerBattlersWaitAndHighSpeedSkillGauge) {
    StartFight();
    Immortal();
    for (int i = 0; i < 2; ++i) B(i).atkTimer = 0.0f;
    B(0).sklGauge = 0.0f;
    scene->RunFrames(3);
    // What three ordinary frames give, taken as the measure for the tenfold gain below.
    const float normalGain = B(0).sklGauge;
    ASSERT_GT(normalGain, 0.0f);
    bm->HIGHSPEED_SKILL_MODE = true;
    B(0).sklGauge = 0.0f;
    scene->RunFrames(3);
    EXPECT_NEAR(B(0).sklGauge, normalGain * 10.0f, normalGain * 0.01f);
    bm->HIGHSPEED_SKILL_MODE = false;

    // The stun sits on the player and halts the timers and gauges of the battlers. It lasts 100 s,
    // so it cannot lapse within the two frames.
    CondAttr& stun = loadout->player.Cond(CondType::Stun);
    stun.isEffective = true;
    stun.timer = 100.0f;
    const float atk = B(0).atkTimer;
    const float gauge = B(0).sklGauge;
    const float enemyTimer = bm->_enemy->actTimer;
    scene->RunFrames(2);
    EXPECT_EQ(B(0).atkTimer, atk);
    EXPECT_EQ(B(0).sklGauge, gauge);
    // Only asks that the enemy's timer moved, which shows the clock itself was running.
    EXPECT_NE(bm->_enemy->actTimer, enemyTimer);
}

TEST_F(BattleTest, BattleInfoLinesClampTheChances) {
    StartFight();
    struct Case {
        int enemyHit, playerEva;
        const char* evade;
    };
    // The rows agree with 100 - (enemy HIT - player EVA), held to 0 to 100: 150 against 200 would
    // give 150 and shows 100, 120 against 20 gives 0, 100 against 30 gives 30.
    const Case cases[] = {{150, 200, "100"}, {120, 20, "0"}, {100, 30, "30"}};
    for (const Case& c : cases) {
        // Adds the difference to the present value, so the stat lands on the wanted number
        // whatever the base and the rows before left.
        bm->_enemy->AddExtraBattleStats(BattleStats::HIT, c.enemyHit - bm->_enemy->HIT());
        loadout->player.status.AddExtraBattleStats(BattleStats::EVA, c.playerEva - loadout->player.EVA());
        pnl->calls.clear();
        bm->ShowBtlInfo();
        ASSERT_EQ(pnl->calls.size(), 1u);
        // A search that may match only at position 0, so it tests the prefix.
        EXPECT_EQ(pnl->calls[0].rfind(std::string("BtlInfo ") + c.evade + "|", 0), 0u) << pnl->calls[0];
    }
    // Two battlers and six empty slots.
    const std::string& line = pnl->calls[0];
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 8);
    EXPECT_NE(line.find("|100|"), std::string::npos);
    // Empty slots still write their separators, so the line ends in bare bars.
    EXPECT_EQ(line.substr(line.size() - 6), "||||||");
}

// --- one result per battle and per run ---------------------------------------------------------

TEST_F(BattleTest, BattleEndsOnceWhateverCallsFollow) {
    StartFight();
    Immortal();
    const int step = dm->crntStep;
    KillEnemy();
    const int money = dm->totalMoney;
    // Three more ways to end a battle that is already over. None may pay again or move the run on
    // a second step.
    bm->DoJudge();
    bm->EndBattle(true);
    // Allows the escape, so it is the ended fight and not this flag that has to stop it.
    bm->_enemy->canEscape = true;
    bm->EnemyEscape();
    EXPECT_EQ(dm->totalMoney, money);
    RunSeconds(0.7);
    EXPECT_EQ(dm->crntStep, step + 1);
    RunSeconds(1.0);
    EXPECT_EQ(dm->crntStep, step + 1);
}

TEST_F(BattleTest, PoisonDeathInTheFrameOfAReadyBattlerGivesOneLoss) {
    StartFight();
    // One hit would finish the enemy, so a battler acting after the loss would show at once.
    bm->_enemy->status.chp = 1;
    // Past the cooldown, so both battlers are due in the very frame in which the poison kills the
    // player.
    for (int i = 0; i < 2; ++i) B(i).atkTimer = B(i).atkCooldown + 1.0f;
    loadout->player.status.chp = 1;
    Poison(loadout->player);
    const int money = dm->totalMoney;
    scene->RunFrame();
    EXPECT_FALSE(bm->FightIsOn());
    EXPECT_EQ(bm->_enemy->CHP(), 1);  // no battler acted after the loss
    EXPECT_EQ(dm->totalMoney, money);
    RunSeconds(2.0);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Lose);
    EXPECT_EQ(screens->results[0].step, 1);
}

TEST_F(BattleTest, PhantomDyingToPoisonAsItsTimeRunsOutCountsOnce) {
    StartFight();
    for (int i = 0; i < 2; ++i) B(i).atkTimer = 0.0f;
    // The presence runs out within the next frame, in which the poison also kills. The death must
    // win: money and loot once, and no escape banner.
    bm->_enemy->SetPresence(PresenceType::Phantom, true, 0.001f, false);
    bm->_enemy->status.chp = 1;
    Poison(*bm->_enemy);
    const int money = dm->totalMoney;
    const int step = dm->crntStep;
    scene->RunFrame();
    EXPECT_FALSE(bm->FightIsOn());
    EXPECT_EQ(dm->totalMoney, money + bm->_enemy->money);
    EXPECT_EQ(dm->loots.size(), 1u);
    EXPECT_EQ(pnl->CountPrefix("SklName " + UiText(UiMsg::EscapeBanner)), 0);
    EXPECT_EQ(dm->crntStep, step + 1);
    // A second ending would show here as another step.
    RunSeconds(0.4);
    EXPECT_EQ(dm->crntStep, step + 1);
}

TEST_F(BattleTest, EnemyBlowLandsDuringPausesButNotAfterItsFight) {
    StartFight();
    bm->ENEMY_IMMORTAL_MODE = true;
    // Makes the panel keep the blows it is given, so the test decides when they land.
    pnl->holdBlows = true;
    ASSERT_TRUE(RunUntil([&] { return !pnl->heldBlows.empty(); }, 600));
    EnemyBlow first = pnl->heldBlows.back();
    first.act->targetDmg = {50.0f, 0.0f, 0.0f, 0.0f};

    // A blow in flight when a cut-in starts still lands.
    MakeSkillReady(0);
    ASSERT_TRUE(bm->DoActiveSkl(0));
    int popups = fx->popups;
    int hpUpdates = pnl->playerHpUpdates;
    bm->LandEnemyBlow(first);
    // The blow may show as a popup or as a change of HP; either counts as landed.
    EXPECT_GT(fx->popups + pnl->playerHpUpdates, popups + hpUpdates);
    RunSeconds(1.5);

    // After the fight ended, and from an enemy that is no longer current, nothing lands.
    ASSERT_TRUE(RunUntil([&] { return pnl->heldBlows.size() >= 2; }, 600));
    const EnemyBlow second = pnl->heldBlows.back();
    bm->ENEMY_IMMORTAL_MODE = false;
    KillEnemy();
    ASSERT_FALSE(bm->FightIsOn());
    const int hp = loadout->player.CHP();
    popups = fx->popups;
    hpUpdates = pnl->playerHpUpdates;
    bm->LandEnemyBlow(second);
    ASSERT_TRUE(RunToFight());
    bm->ENEMY_IMMORTAL_MODE = true;
    // A new enemy is up, and this blow belongs to the one before it. The counters were read after
    // the first fight ended, so they cover both attempts.
    bm->LandEnemyBlow(second);
    EXPECT_EQ(fx->popups, popups);
    EXPECT_EQ(pnl->playerHpUpdates, hpUpdates);
    EXPECT_EQ(loadout->player.CHP(), hp);
}

TEST_F(BattleTest, EscapedEnemyActsNoMore) {
    StartFight();
    Immortal();
    bm->_enemy->SetPresence(PresenceType::Phantom, true, 0.001f, false);
    scene->RunFrame();
    ASSERT_FALSE(bm->FightIsOn());
    EXPECT_EQ(pnl->Count("SklName " + UiText(UiMsg::EscapeBanner)), 1);
    EXPECT_EQ(pnl->Count("Log " + UiFill(UiMsg::Fled, bm->_enemy->actorName)), 1);
    const int sent = pnl->blowsSent;
    // The enemy object still exists, so late calls can reach it; they must send no blow and show
    // no name.
    bm->DoEnemyAttackAction(bm->_enemy->GetMeleeActInfo(true));
    bm->SetEnemySklName("Bite");
    EXPECT_EQ(pnl->blowsSent, sent);
    EXPECT_EQ(pnl->Count("SklName Bite"), 0);
}

TEST_F(BattleTest, HeadlessScreenLandsBlowsAtThePeakOfGameTime) {
    StartFight();
    Immortal();
    dm->crntSpeed = 2;
    ASSERT_TRUE(RunUntil([&] { return pnl->blowsSent > 0; }, 600));
    const int popups = fx->popups;
    const int hpUpdates = pnl->playerHpUpdates;
    bm->StopBattle();  // the blow still lands while the clock is stopped
    scene->RunFrames(2);
    EXPECT_GT(fx->popups + pnl->playerHpUpdates, popups + hpUpdates);
}

TEST_F(BattleTest, SequencesOfAnEndedRunLeaveTheClockOff) {
    StartFight();
    bm->ENEMY_IMMORTAL_MODE = true;
    MakeSkillReady(0);
    ASSERT_TRUE(bm->DoActiveSkl(0));
    // The player falls while the cut-in is running. The cut-in still closes its picture, but must
    // not start the clock again or add a second result.
    loadout->player.TakeDmg(loadout->player.MHP());
    bm->DoJudge();
    RunSeconds(3.0);
    EXPECT_FALSE(bm->inBattle);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Lose);
    EXPECT_EQ(pnl->CountPrefix("CutScene off"), 1);

    // A mutation under way when the player falls to a blow in its pause stops there.
    screens->results.clear();
    StartFight();
    Immortal();
    pnl->holdBlows = true;
    ASSERT_TRUE(RunUntil([&] { return !pnl->heldBlows.empty(); }, 600));
    dm->presenceIndexList[static_cast<std::size_t>(dm->crntStep - 1)] =
        static_cast<int>(PresenceType::Phantom);
    const int mutationsBefore = bm->phantomCount;
    KillEnemy();
    RunSeconds(2.1);  // the enemy is a Phantom at full HP; the second pause holds
    ASSERT_TRUE(bm->_enemy->IsPhantom());
    ASSERT_FALSE(bm->inBattle);
    bm->PLAYER_IMMORTAL_MODE = false;
    loadout->player.status.chp = 1;
    // Held since before the mutation, yet it still counts as the current enemy's and lands.
    EnemyBlow blow = pnl->heldBlows.back();
    blow.act->targetDmg = {100000.0f, 0.0f, 0.0f, 0.0f};
    blow.act->hasIK = true;
    blow.act->ikRate100 = 100;
    blow.act->ikRate50 = 100;
    // A single blow may fail to bring the player down, so it is repeated, at most 20 times, and
    // stops as soon as the fight is over.
    for (int i = 0; i < 20 && bm->FightIsOn(); ++i) bm->LandEnemyBlow(blow);
    ASSERT_FALSE(bm->FightIsOn());
    EXPECT_TRUE(loadout->player.IsAlive());  // healed by the run's end
    RunSeconds(5.0);
    // The count goes up only when a mutation runs to its end, and this one was cut off in its
    // second pause.
    EXPECT_EQ(bm->phantomCount, mutationsBefore);
    EXPECT_FALSE(bm->inBattle);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Lose);
}

}  // namespace
}  // namespace ad::test
