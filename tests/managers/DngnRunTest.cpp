// The dungeon run over the real table rows, on the virtual clock with recording stand-ins:
// steps, the boss, results, first clears, flights, losses, drops and task returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "RunTestSupport.h"
#include "engine/core/Log.h"
#include "managers/SaveMgr.h"

namespace ad::test {
namespace {

using DngnRunTest = RunTest;

// Plays the same dungeon twice without a reset between the runs, so whatever the first win leaves
// behind (the cleared node, the list of unlocks) is what the second run starts from.
TEST_F(DngnRunTest, StageRunMeetsBossOnLastStepAndWinsOnceWithFirstClear) {
    StrongParty();
    int battleStarts = 0;
    std::string startedWith;
    dm->OnBattleStart.Subscribe([&](const std::string& id) {
        ++battleStarts;
        startedWith = id;
    });
    // Read before the start, so that the balance at the end can be held against the money on the
    // result: the win has to credit that sum exactly once.
    const int moneyBefore = DataMgr::Inst()->moneyNum;
    std::vector<int> bossSteps;
    int lastStep = 0;
    dm->StartDngnByID("d1_0");
    EXPECT_EQ(dm->crntMapID, "m1_0");
    EXPECT_EQ(dm->crntStep, 1);
    ASSERT_TRUE(RunUntil([&] {
        // The predicate is called again and again, so lastStep lets each step be looked at once. A
        // boss fight that lasts many frames on step 10 still adds one 10 to bossSteps. The null
        // test on _enemy has to come before isBoss is read.
        if (bm->FightIsOn() && bm->_enemy && dm->crntStep != lastStep) {
            lastStep = dm->crntStep;
            if (bm->_enemy->isBoss) bossSteps.push_back(dm->crntStep);
        }
        return !screens->results.empty();
    }));
    // Three more seconds on the clock give a second result time to turn up; the size check that
    // follows would then fail.
    RunSeconds(3.0);
    ASSERT_EQ(screens->results.size(), 1u);
    const ResultCall& r = screens->results[0];
    EXPECT_EQ(r.result, BattleResultType::Win);
    EXPECT_EQ(r.step, 10);
    EXPECT_TRUE(r.firstClear);
    EXPECT_EQ(bossSteps, std::vector<int>{10});
    EXPECT_EQ(battleStarts, 1);
    EXPECT_EQ(startedWith, "d1_0");
    EXPECT_EQ(map->unlocked, std::vector<std::string>{"m1_0"});
    EXPECT_TRUE(MapMgr::Inst()->CheckMapIsCleared("m1_0"));
    EXPECT_GT(r.money, 0);
    EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + r.money);
    EXPECT_EQ(dm->runState(), RunState::Idle);
    EXPECT_EQ(pnl->Count("Log " + std::string("は逃走した")), 0);

    // A second clear is no first clear and pays no bonus.
    screens->results.clear();
    // The old result was cleared just before, so results[0] below belongs to this run and not to
    // the first one.
    dm->StartDngnByID("d1_0");
    ASSERT_TRUE(RunToResult());
    EXPECT_FALSE(screens->results[0].firstClear);
    // The list of unlocks was not cleared between the runs. One entry therefore means that the
    // second win unlocked nothing.
    EXPECT_EQ(map->unlocked.size(), 1u);
}

TEST_F(DngnRunTest, FirstClearPaysBonusMoneyAndRewardWeapons) {
    StrongParty();
    dm->StartDngnByID("d1_3");
    ASSERT_TRUE(RunToResult());
    const ResultCall& r = screens->results.at(0);
    ASSERT_TRUE(r.firstClear);
    // The bonus is a part of r.money and is not paid on top of it, which is why the total must be
    // at least 500 as well.
    EXPECT_EQ(r.bonusMoney, 500);
    EXPECT_GE(r.money, 500);
    // The recorded call is compared whole, arguments included, and counted instead of merely
    // searched for, so a reward weapon handed out twice would show as 2.
    const auto knives = std::count_if(inv->calls.begin(), inv->calls.end(),
                                      [](const std::string& c) { return c == "CreateWpn Knife0 4 0 1"; });
    EXPECT_EQ(knives, 1);
    // Making the weapon is not enough: it must also be listed among the run's loot.
    EXPECT_TRUE(
        std::any_of(dm->loots.begin(), dm->loots.end(), [](const auto& l) { return l->id == "Knife0"; }));
}

TEST_F(DngnRunTest, UnknownDungeonStartsNothing) {
    log::LogCapture logs;
    // An id without a row must be turned down before the run state changes. The name lookup does
    // not fail on such an id either, but falls back to question marks.
    dm->StartDngnByID("d99_9");
    EXPECT_TRUE(logs.Contains("dngnID:d99_9 not exists."));
    EXPECT_EQ(dm->runState(), RunState::Idle);
    EXPECT_EQ(dm->GetDngnName("d99_9"), "???");
}

TEST_F(DngnRunTest, FleeCreditsTheStepsSoFarAfterHalfASecond) {
    StrongParty();
    dm->StartDngnByID("d1_1");
    // By the fight of step 3 the earlier steps have paid, so there is money to lose or keep when
    // the party flees.
    ASSERT_TRUE(RunUntil([&] { return dm->crntStep == 3 && bm->FightIsOn(); }));
    const int earned = dm->totalMoney;
    EXPECT_GT(earned, 0);
    const int moneyBefore = DataMgr::Inst()->moneyNum;
    dm->FleeDngn();
    EXPECT_FALSE(bm->inBattle);
    EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + earned);  // credited at once
    // The two waits bracket the delay: at 0.4 s there must be no result yet, at 0.6 s exactly one.
    // The money was checked before them because the credit does not wait for the result.
    RunSeconds(0.4);
    EXPECT_TRUE(screens->results.empty());
    RunSeconds(0.2);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Flee);
    EXPECT_EQ(screens->results[0].money, earned);
    // A second press and late battle ends do nothing.
    dm->FleeDngn();
    // The enemy object has to outlive the flight, as it is dereferenced here. The two seconds that
    // follow are longer than the result's delay, so a second result or a second credit would be
    // seen.
    dm->OnBattleEnd(*bm->_enemy);
    dm->EndDngn(BattleResultType::Win);
    RunSeconds(2.0);
    EXPECT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + earned);
}

TEST_F(DngnRunTest, LossKeepsTheMoneyEarned) {
    StrongParty();
    dm->StartDngnByID("d1_1");
    ASSERT_TRUE(RunUntil([&] { return dm->crntStep == 4 && bm->FightIsOn(); }));
    const int earned = dm->totalMoney;
    ASSERT_GT(earned, 0);
    const int moneyBefore = DataMgr::Inst()->moneyNum;
    // Damage of the full maximum brings the player down whatever HP the fight has left. DoJudge is
    // then called by hand, so the outcome is decided here and not at some later point of the
    // fight.
    loadout->player.TakeDmg(loadout->player.MHP());
    bm->DoJudge();
    RunSeconds(1.2);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Lose);
    // A loss credits the whole sum, just as a flight does; nothing is held back.
    EXPECT_EQ(DataMgr::Inst()->moneyNum, moneyBefore + earned);
    EXPECT_TRUE(loadout->player.IsAlive());  // healed at the end
}

// Feeds enemies made by hand straight into OnBattleEnd within a single run, so the drop rule can
// be tried for each kind of presence without waiting for such an enemy to appear.
TEST_F(DngnRunTest, DropsFollowThePlanAndPresence) {
    StrongParty();
    dm->StartDngnByID("d1_1");
    ASSERT_TRUE(RunToFight());
    bm->StopAllSequences();  // the step's own fight stays out of the way
    struct Case {
        const char* name;
        PresenceType presence;
        bool onDropStep;
        int rarityOffset;
        int modRank;
        bool drops;
    };
    // A Beast drops only if the current step is on the plan. Phantom and Shadow drop with an empty
    // plan too, and their weapons are asked for with mod rank 2 and 3 where the Beast's has 1.
    const Case cases[] = {
        {"beast off plan", PresenceType::Beast, false, 0, 1, false},
        {"beast on plan", PresenceType::Beast, true, 0, 1, true},
        {"phantom", PresenceType::Phantom, false, 1, 2, true},
        {"shadow", PresenceType::Shadow, false, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyAttr enm;
        enm.SetEnemy("enm1_0", 5);
        enm.SetPresence(c.presence, false, 0.0f, false);
        // Brought to zero HP first, so that the enemy is handed over as a beaten one.
        enm.TakeDmg(enm.MHP());
        // The plan is a list of step numbers. Holding just the current step makes this kill a
        // planned drop, and an empty list means that no step has one.
        dm->dropEnemyList = c.onDropStep ? std::vector<int>{dm->crntStep} : std::vector<int>{};
        // The cases share one run and its loot keeps growing, so each case is measured against the
        // size just before it.
        const std::size_t before = dm->loots.size();
        inv->calls.clear();
        dm->OnBattleEnd(enm);
        EXPECT_EQ(dm->loots.size(), before + (c.drops ? 1u : 0u));
        if (c.drops) {
            ASSERT_FALSE(inv->calls.empty());
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test: the first recorded call must create the weapon named in the enemy's drop.
            EXPECT_EQ(inv->calls[0].rfind("CreateWpn " + enm.drop, 0), 0u) << inv->calls[0];
            EXPECT_NE(inv->calls[0].find(" " + std::to_string(c.modRank)), std::string::npos);
            // The panel is sent the running total and not the gain. The total differs after each
            // drop, so each such line is expected once.
            EXPECT_EQ(pnl->Count("EqpCount " + std::to_string(dm->loots.size())), 1);
        }
    }
}

// Calls OnBattleEnd with enemies of known worth, so that the effect of the party's mods on money
// and healing can be read off as plain differences.
TEST_F(DngnRunTest, KillBonusesFromPartyMods) {
    StrongParty();
    dm->StartDngnByID("d1_1");
    ASSERT_TRUE(RunToFight());
    bm->StopAllSequences();
    struct Case {
        int money;
        std::map<ModType, int> mods;
        bool boss;
        int gain;
        bool healed;
    };
    // With MoneyDropUp 10, a kill worth 100 pays 100 + 10 = 110. The heal mod brings a popup on an
    // ordinary kill but none on the boss, whose 600 is 100 for the kill plus 500.
    const Case cases[] = {
        {100, {}, false, 100, false},
        {100, {{ModType::MoneyDropUp, 10}}, false, 110, false},
        {7, {{ModType::MoneyDropUp, 10}}, false, 8, false},  // 0.7 rounds to 1
        {3, {{ModType::MoneyDropUp, 10}}, false, 4, false},  // 0.3 rounds to 0, at least 1
        {100, {{ModType::KillHealUp, 10}}, false, 100, true},
        {100, {{ModType::KillHealUp, 10}}, true, 600, false},  // with the first clear's 500
    };
    // The boss case has to stay last: the loop is left after it, so rows added below it would not
    // be run.
    for (const Case& c : cases) {
        // The whole map is replaced, so no mod of the previous case is carried over.
        loadout->globalMods = c.mods;
        PlayerAttr& p = loadout->player;
        // Half HP leaves the kill heal something to restore; this has to be set again for each
        // case, as an earlier heal changes it.
        p.status.chp = p.MHP() / 2;
        EnemyAttr enm;
        enm.SetEnemy("enm1_0", 5);
        // Written after SetEnemy, so that the case's money and boss mark have the last word over
        // the row's.
        enm.money = c.money;
        enm.isBoss = c.boss;
        const int before = dm->totalMoney;
        fx->popups = 0;
        dm->OnBattleEnd(enm);
        EXPECT_EQ(dm->totalMoney - before, c.gain) << c.money;
        EXPECT_EQ(fx->popups > 0, c.healed) << c.money;  // the "Kill Heal" popup
        if (c.boss) break;                               // the boss ends the run
        // An ordinary kill leads on to the next fight. It is awaited and then halted, so that its
        // own end cannot add money in the middle of the next case.
        RunUntil([&] { return bm->FightIsOn(); }, 100);
        bm->StopAllSequences();
    }
}

// Uses one enemy twice, first as an ordinary escape and then marked as the boss, to show that the
// same escape leaves the run going in one case and wins it in the other.
TEST_F(DngnRunTest, EscapedEnemyGivesNothingAndEscapedBossStillWins) {
    StrongParty();
    dm->StartDngnByID("d1_5");
    ASSERT_TRUE(RunToFight());
    bm->StopAllSequences();
    const int moneyBefore = dm->totalMoney;
    EnemyAttr enm;
    enm.SetEnemy("enm1_0", 5);
    enm.SetPresence(PresenceType::Phantom, true, 0.1f, false);
    // Full HP together with canEscape makes OnBattleEnd take the enemy as fled. It is a Phantom on
    // purpose: a beaten one drops without a plan, so the empty loot below comes from the escape.
    enm.HealHPAll();
    enm.canEscape = true;
    dm->OnBattleEnd(enm);
    EXPECT_EQ(dm->totalMoney, moneyBefore);
    EXPECT_TRUE(dm->loots.empty());
    EXPECT_EQ(pnl->Count("Log " + enm.actorName + " は逃走した"), 1);
    // Reaching another fight shows that the run went on after the escape.
    ASSERT_TRUE(RunToFight());
    bm->StopAllSequences();
    // The enemy is still at full HP and still able to escape; the boss mark is the one thing that
    // changes.
    enm.isBoss = true;
    dm->OnBattleEnd(enm);
    RunSeconds(1.2);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].result, BattleResultType::Win);
}

// Plays up to the boss to see it in its place, then asks GetEnemy for bosses directly, since the
// rule depends on the node's state and not on the fight.
TEST_F(DngnRunTest, SecondBossAfterTheStageIsCleared) {
    StrongParty();
    dm->StartDngnByID("d1_5");
    ASSERT_TRUE(RunUntil([&] { return dm->crntStep == 10 && bm->FightIsOn(); }));
    EXPECT_TRUE(bm->_enemy->isBoss);
    const DngnAttr& d = dm->crntDngn;
    const std::shared_ptr<EnemyAttr> first = dm->GetEnemy(true);
    // The clear is written straight to the node while the run is still on step 10. Nothing else
    // changes between the two GetEnemy calls, so the difference in presence comes from this.
    MapMgr::Inst()->GetMapInfo("m1_5")->DoClear();
    const std::shared_ptr<EnemyAttr> second = dm->GetEnemy(true);
    EXPECT_EQ(first->presenceType, d.bossType);
    EXPECT_EQ(second->presenceType, PresenceType::Beast);
    EXPECT_TRUE(second->isBoss);
    EXPECT_GT(second->money, 0);
}

TEST_F(DngnRunTest, RunUsesTheNodeRecordedAtItsStart) {
    StrongParty();
    MapMgr* mapMgr = MapMgr::Inst();
    // The selection points at a node other than the dungeon's own, both before the start and again
    // during the run. The win must still be booked on m1_2 and leave m1_0 uncleared.
    mapMgr->crntInfo = mapMgr->GetMapInfo("m1_0");
    dm->StartDngnByID("d1_2");
    // The map screen's selection moves on during the run.
    mapMgr->crntInfo = mapMgr->GetMapInfo("m1_0");
    ASSERT_TRUE(RunToResult());
    EXPECT_EQ(map->unlocked, std::vector<std::string>{"m1_2"});
    EXPECT_FALSE(mapMgr->CheckMapIsCleared("m1_0"));
}

TEST_F(DngnRunTest, GetDropEqpLvStaysAtLeastOneAndNearTheLevel) {
    // The level is drawn at random, so many draws are taken and the bounds must hold for each. At
    // level 1 the floor leaves a single possible value; at level 100 a drop may lie up to 20 below
    // or 5 above.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(DngnMgr::GetDropEqpLv(1), 1);
    for (int i = 0; i < 500; ++i) {
        const int lv = DngnMgr::GetDropEqpLv(100);
        EXPECT_GE(lv, 80);
        EXPECT_LE(lv, 105);
    }
    EXPECT_EQ(HookDropEqpLv(1), 1);  // installed as the model's hook
}

// Wins a task layer by killing every enemy the moment its fight starts.
class TaskRunTest : public RunTest {
  protected:
    // Plays one layer from start to win. The old results go first, since both the exit condition
    // and the final check look at the same list. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void WinTask(const std::vector<RiskType>& risks, const std::string& layer = "zd101_0") {
        screens->results.clear();
        bm->PLAYER_IMMORTAL_MODE = true;
        dm->StartExDngnByID(layer, risks);
        ASSERT_TRUE(RunUntil([&] {
            // This condition also acts: it kills the enemy as it is polled. The tests before the
            // kill keep it from touching a missing enemy, killing a dead one again or striking
            // during the Mutation pause.
            if (bm->FightIsOn() && bm->_enemy && bm->_enemy->IsAlive() &&
                !bm->IsPaused(BattlePause::Mutation))
                KillEnemy();
            return !screens->results.empty();
        }));
        ASSERT_EQ(screens->results.back().result, BattleResultType::Win);
    }
    // Filters the recorded inventory calls by prefix and keeps their order. Calls such as weapon
    // creation also land in that list and would otherwise upset the comparisons.
    std::vector<std::string> ArmCalls() const {
        std::vector<std::string> out;
        for (const auto& c : inv->calls)
            if (c.rfind("HighGrade", 0) == 0 || c.rfind("AddArm", 0) == 0) out.push_back(c);
        return out;
    }
    // Keeps the "info " prefix on the lines it returns, so expected values have to be written with
    // it.
    std::vector<std::string> InfoNotifs() const {
        std::vector<std::string> out;
        for (const auto& n : fx->notifs)
            if (n.rfind("info ", 0) == 0) out.push_back(n);
        return out;
    }
};

TEST_F(TaskRunTest, ReturnsArePaidOnceAndOneMoreRiskPaysOnlyTheNewReturn) {
    StrongParty();
    WinTask({RiskType::Hpx2});
    // Two returns in play: the next layer and the first high-grade arm.
    EXPECT_EQ(dm->taskClearFlags[0], 2);
    // A flag is the number of returns already paid for its layer. Layer 1 has just been opened and
    // has paid none, so it stands at 0.
    EXPECT_EQ(dm->taskClearFlags[1], 0);
    EXPECT_EQ(ArmCalls(), std::vector<std::string>{"HighGrade zArm0 save"});
    // The notices are queued at the win and wait for the result screen to close.
    EXPECT_TRUE(dm->checkNotifQueue);
    EXPECT_EQ(dm->notifQueue.size(), 2u);

    // The result screen closes: the notices show once, in order.
    dm->OnResultHide.OnNext("zd101_0");
    EXPECT_EQ(InfoNotifs(), (std::vector<std::string>{"info got Next", "info got zArm0"}));
    dm->OnResultHide.OnNext("zd101_0");
    EXPECT_EQ(InfoNotifs().size(), 2u);

    inv->calls.clear();
    // The same risk puts the same two returns in play, and the flag already stands at 2, so
    // nothing is left to pay.
    WinTask({RiskType::Hpx2});
    EXPECT_TRUE(ArmCalls().empty());
    EXPECT_EQ(dm->taskClearFlags[0], 2);

    // A second risk raises the returns in play from two to three. With two of them paid, only the
    // third, zArm8, is handed out and the flag moves from 2 to 3.
    WinTask({RiskType::Hpx2, RiskType::Atkx2});
    EXPECT_EQ(ArmCalls(), std::vector<std::string>{"HighGrade zArm8 save"});
    EXPECT_EQ(dm->taskClearFlags[0], 3);
    EXPECT_EQ(dm->taskClearFlags[1], 0);
    auto saved = ReadFile("TaskClearFlags");
    EXPECT_FALSE(saved.is_null());
}

TEST_F(TaskRunTest, ANextReturnOfTheLastLayerOpensNothingAndIsLogged) {
    StrongParty();
    for (DngnAttr& d : dm->dngnList)
        if (d.dngnID == "zd110_9") d.taskReturns = {"Next", "zArm32", "", "", "Arm33"};
    // Set before the copy below is taken, so that the win is the one thing that can make the flags
    // differ from it.
    dm->taskClearFlags[9] = 0;
    const std::vector<int> before = dm->taskClearFlags;
    log::LogCapture cap;
    WinTask({RiskType::HardMode}, "zd110_9");
    EXPECT_TRUE(cap.Contains("task layer 9: no layer after the last to open"));
    std::vector<int> want = before;
    // The Next return counts as paid although there is no layer to open: two returns in play move
    // the flag from 0 to 2. Only the arm gets a notice.
    want[9] = 2;
    EXPECT_EQ(dm->taskClearFlags, want);  // layer 8's flag and every other untouched
    EXPECT_EQ(ArmCalls(), std::vector<std::string>{"HighGrade zArm32 save"});
    EXPECT_EQ(dm->notifQueue, std::deque<std::string>{"got zArm32"});
}

// A screen that offers more returns than a layer has.
class ManyReturns : public IRunTasks {
  public:
    int count = 0;
    // Ignores its argument and names the arms Arm0, Arm1 and so on, so the number of arm calls
    // equals the number of returns paid.
    std::vector<TaskReturn> GetTaskReturns(int) override {
        std::vector<TaskReturn> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)].armID = "Arm" + std::to_string(i);
        return out;
    }
};

TEST_F(TaskRunTest, AFlagNeverCountsMorePaidReturnsThanTheLayerHas) {
    struct Case {
        int offered;
        int flagBefore;
        int flagAfter;
        std::size_t paid;
    };
    StrongParty();
    ManyReturns many;
    RunPortOverrides().tasks = &many;
    // Seven offered with none paid stop at the limit of five; seven offered with five paid give
    // nothing more; three offered with one paid give the two that are left and a flag of 3.
    for (const Case c : {Case{7, 0, 5, 5}, Case{7, 5, 5, 0}, Case{3, 1, 3, 2}}) {
        SCOPED_TRACE(c.offered);
        many.count = c.offered;
        // The layer is won again in each case, so the flag left by the previous win has to be
        // overwritten first.
        dm->taskClearFlags[0] = c.flagBefore;
        inv->calls.clear();
        WinTask({RiskType::Hpx2});
        EXPECT_EQ(dm->taskClearFlags[0], c.flagAfter);
        EXPECT_EQ(ArmCalls().size(), c.paid);
    }
    // The port holds a pointer to a local of this test, so it has to be set back before that
    // object is destroyed.
    RunPortOverrides().tasks = screens;
}

TEST_F(TaskRunTest, TaskBossIsAPlainBeastWithRisksApplied) {
    StrongParty();
    bm->PLAYER_IMMORTAL_MODE = true;
    dm->StartDngnByIDWithRisk("zd101_0", {RiskType::Hpx2});
    ASSERT_TRUE(RunToFight());
    EXPECT_EQ(dm->dngnMode, DngnMode::Task);
    EXPECT_TRUE(dm->crntDngn.hasRisk);
    // Asks for the boss directly, so the layer need not be played up to it.
    const std::shared_ptr<EnemyAttr> boss = dm->GetEnemy(true);
    EXPECT_EQ(boss->presenceType, PresenceType::Beast);
    EXPECT_TRUE(boss->isBoss);
    // A task run belongs to no map node, so the id stays empty where a stage run would hold one
    // such as m1_0.
    EXPECT_TRUE(dm->crntMapID.empty());
}

}  // namespace
}  // namespace ad::test
