// Seeded runs over every dungeon row at speeds 1 to 3 with forced random loadouts, random
// flights, auto skills and tutorial-style stops; the task layers with random risks. Every run
// must give exactly one result, credit its money once and take no step after its end; HP stays
// within 0 and its maximum.
// One pass over the 173 dungeons at each speed by default; AD_SOAK=1 runs 10,000 runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEqpDB.h"

namespace ad::test {
namespace {

// Adds nothing to RunTest. The runs of one test share the scene and managers that SetUp booted
// once, so whatever a run leaves behind reaches the next one unless the loop resets it.
class RunSoakTest : public RunTest {};

TEST_F(RunSoakTest, EveryRunEndsOnceAndCreditsOnce) {
    std::vector<std::string> dngns, arms, wpns;
    for (const auto& row : MasterDngnDBData::allData()) dngns.push_back(row._key);
    for (const auto& row : MasterEqpDBData::allData()) {
        if (row._tag == "Weapon")
            wpns.push_back(row._key);
        else
            arms.push_back(row._key);
    }
    ASSERT_EQ(dngns.size(), 173u);
    ASSERT_FALSE(arms.empty());
    ASSERT_FALSE(wpns.empty());
    const char* soak = std::getenv("AD_SOAK");
    const bool full = soak && std::string(soak) == "1";
    // With 173 rows the default is 519 runs. The speed goes up after each full pass: runs 0 to 172
    // at speed 1, 173 to 345 at 2, 346 to 518 at 3; a longer soak then starts again at 1.
    const int runs = full ? 10000 : static_cast<int>(dngns.size()) * 3;

    int battleStarts = 0;
    // Counts over the whole soak, so each run compares with the count taken just before it
    // started.
    dm->OnBattleStart.Subscribe([&](const std::string&) { ++battleStarts; });
    // One mutation in four stops the battle. The frame loop below lifts the stop; this handler
    // does not.
    bm->OnMutation.Subscribe([&](int) {
        // Now and then the tutorial's stop, lifted a moment later.
        if (Random::Global().Range(0, 4) == 0) bm->StopBattle();
    });

    int wins = 0, losses = 0, flights = 0;
    for (int run = 0; run < runs; ++run) {
        // The test's own choices come from this generator and the game's rolls from the global
        // one. Both are seeded from the run number, so a failing run's loadout and flight can be
        // drawn again from the number in its trace.
        Random rng(run + 1);
        const std::size_t di = static_cast<std::size_t>(run) % dngns.size();
        const std::string& id = dngns[di];
        const int speed = 1 + (run / static_cast<int>(dngns.size())) % 3;
        SCOPED_TRACE(id + " speed " + std::to_string(speed) + " run " + std::to_string(run));
        Random::Global().Seed(run + 7);

        const MasterDngnDBRow* row = MasterDngnDBData::Get(id);
        const int enmLv = row->_enmLv;
        // From half the enemy's level up to about one and a half times it plus 19, so that both
        // wins and losses turn up. An enemy level of 10 gives 5 + 0..29, so 5 to 34.
        const int lv = std::max(1, enmLv / 2 + rng.Range(0, enmLv + 20));
        // SetPair replaces only the position it is given. Without the clear, a run with 2 pairs
        // after one with 8 would still field positions 2 to 7 of the old party.
        loadout->pairs.clear();
        loadout->player.SetPlayer(lv);
        const int count = rng.Range(1, 9);
        for (int p = 0; p < count; ++p)
            loadout->SetPair(p, arms[static_cast<std::size_t>(rng.Range(0, static_cast<int>(arms.size())))],
                             std::max(1, lv + rng.Range(-10, 10)),
                             wpns[static_cast<std::size_t>(rng.Range(0, static_cast<int>(wpns.size())))],
                             std::max(1, lv + rng.Range(-10, 10)));
        bm->AIMode = rng.Range(0, 2) == 0;
        dm->crntSpeed = speed;
        // One run in four plans to flee at a step from 1 to 10. The others get 99, which the step
        // would have to reach before the loop flees.
        const int fleeStep = rng.Range(0, 4) == 0 ? rng.Range(1, 11) : 99;
        const bool tutorialStop = rng.Range(0, 5) == 0;

        DataMgr* data = DataMgr::Inst();
        // Starting from zero makes the final balance equal to what this run credited.
        data->moneyNum = 0;
        // The frame loop takes a non-empty list as the end of the run, so an old result would end
        // the next run before its first frame.
        screens->results.clear();
        const int startsBefore = battleStarts;
        if (id.rfind("zd", 0) == 0) {
            std::vector<RiskType> risks;  // some of the layer's own, in order
            for (const std::string& r : row->_taskRisk)
                if (rng.Range(0, 2) == 0) risks.push_back(*EnumFromName<RiskType>(r));
            dm->StartDngnByIDWithRisk(id, risks);
        } else
            dm->StartDngnByID(id);
        ASSERT_EQ(dm->runState(), RunState::Crawling);

        bool stopped = false;
        // At most 4000 frames, about 133 seconds at the 30 frames a second that RunSeconds counts
        // with. A run still going then is fled below.
        for (int frame = 0; frame < 4000 && screens->results.empty(); ++frame) {
            scene->RunFrame();
            const PlayerAttr& p = loadout->player;
            ASSERT_GE(p.CHP(), 0);
            ASSERT_LE(p.CHP(), p.MHP());
            if (bm->_enemy) {
                ASSERT_GE(bm->_enemy->CHP(), 0);
                ASSERT_LE(bm->_enemy->CHP(), bm->_enemy->MHP());
            }
            ASSERT_LE(dm->crntStep, dm->crntDngn.size);
            // At or past the planned step, not just on it: if no fight comes up on step 4, a
            // flight planned for step 4 happens in the next fight instead.
            if (dm->RunIsOn() && dm->crntStep >= fleeStep && bm->FightIsOn()) dm->FleeDngn();
            // The planned stop comes once, on the first frame seen with a fight on. As the resume
            // is in the else branch, the same frame cannot stop and resume.
            if (tutorialStop && !stopped && bm->FightIsOn()) {
                bm->StopBattle();
                stopped = true;
            } else if (!bm->inBattle && bm->FightIsOn() && rng.Range(0, 20) == 0) {
                // A stopped fight is still on but not in battle. It resumes with a chance of 1 in
                // 20 a frame, about 20 frames on average, whether this loop or the mutation
                // handler stopped it.
                bm->ResumeBattle();
            }
            // Skills are asked for on each frame, also outside a fight and for positions without a
            // pair, so the battle has to cope with such calls.
            for (int b = 0; b < BattleMgr::BTLER_COUNT; ++b)
                if (rng.Range(0, 60) == 0) bm->DoActiveSkl(b);
        }
        if (screens->results.empty()) {
            // A fight that will not end: leave.
            dm->FleeDngn();
            RunSeconds(0.6);
        }
        ASSERT_EQ(screens->results.size(), 1u);
        // A copy, since a late second result would grow the vector and could leave a reference
        // dangling.
        const ResultCall result = screens->results[0];
        // A second credit would show here: a result of 120 credited twice leaves 240.
        EXPECT_EQ(data->moneyNum, result.money);
        EXPECT_EQ(battleStarts, startsBefore + 1);

        // Nothing moves after the end.
        const int step = dm->crntStep;
        // The three ways a run can end are called again on a finished run, and then 45 frames pass
        // for anything delayed. Step, result count and money must stay as they were.
        if (bm->_enemy) dm->OnBattleEnd(*bm->_enemy);
        dm->FleeDngn();
        dm->EndDngn(BattleResultType::Win);
        RunSeconds(1.5);
        EXPECT_EQ(dm->crntStep, step);
        EXPECT_FALSE(bm->inBattle);
        EXPECT_EQ(screens->results.size(), 1u);
        EXPECT_EQ(data->moneyNum, result.money);
        EXPECT_EQ(dm->runState(), RunState::Idle);
        switch (result.result) {
            case BattleResultType::Win:
                ++wins;
                break;
            case BattleResultType::Lose:
                ++losses;
                break;
            case BattleResultType::Flee:
                ++flights;
                break;
        }
        // Stops at the first run that failed a check, since later runs would start from its state
        // and bury its trace. The totals below are then not checked either.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
    }
    std::printf("soak: %d runs, %d wins, %d losses, %d flights\n", runs, wins, losses, flights);
    // Each outcome has to turn up at least once, or the soak did not exercise that ending.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(flights, 0);
}

// Seeded runs of the ten task layers with random risks from each layer's own four, the flags
// kept from run to run; half the runs fell each foe as it shows. A win pays the returns in
// play that were not paid before, each at most once over the whole soak; any other result
// pays nothing; no step is taken after the end. 30 runs by default; AD_SOAK=1 runs 2,000.
TEST_F(RunSoakTest, TaskReturnsArePaidOnceOverManyRuns) {
    const char* soak = std::getenv("AD_SOAK");
    const bool full = soak && std::string(soak) == "1";
    const int runs = full ? 2000 : DngnMgr::TASK_LAYER_COUNT * 3;
    // Set once, before the loop: the flags carry over between runs, which is how a return paid
    // twice would be caught.
    dm->taskClearFlags = DngnMgr::DefaultTaskClearFlags();
    // One set for each layer, holding the indexes of the returns paid so far in the soak.
    std::vector<std::set<int>> paidEver(static_cast<std::size_t>(DngnMgr::TASK_LAYER_COUNT));
    int wins = 0;
    for (int run = 0; run < runs; ++run) {
        Random rng(run + 500);
        Random::Global().Seed(run + 900);
        const int layer = run % DngnMgr::TASK_LAYER_COUNT;
        // Layer 0 is "zd101_0" and layer 9 is "zd110_9".
        const std::string id = "zd" + std::to_string(101 + layer) + "_" + std::to_string(layer);
        const MasterDngnDBRow* row = MasterDngnDBData::Get(id);
        ASSERT_NE(row, nullptr);
        std::vector<RiskType> risks;
        for (const std::string& r : row->_taskRisk)
            if (rng.Range(0, 2) == 0) risks.push_back(*EnumFromName<RiskType>(r));
        SCOPED_TRACE(id + " run " + std::to_string(run) + " risks " + std::to_string(risks.size()));
        const bool fell = rng.Range(0, 2) == 0;
        const int fleeStep = rng.Range(0, 5) == 0 ? rng.Range(1, 11) : 99;
        StrongParty(200 + rng.Range(0, 60));
        // The runs that fell their foes also keep the player from dying, so they reach a win
        // unless they flee first.
        bm->PLAYER_IMMORTAL_MODE = fell;
        bm->AIMode = rng.Range(0, 2) == 0;
        dm->crntSpeed = 1 + rng.Range(0, 3);

        const std::vector<int> before = dm->taskClearFlags;
        inv->calls.clear();
        screens->results.clear();
        dm->StartExDngnByID(id, risks);
        ASSERT_EQ(dm->runState(), RunState::Crawling);
        for (int frame = 0; frame < 6000 && screens->results.empty(); ++frame) {
            scene->RunFrame();
            if (dm->RunIsOn() && dm->crntStep >= fleeStep && bm->FightIsOn()) dm->FleeDngn();
            // The alive check keeps a foe from being killed twice, and the kill waits while a
            // mutation pause holds the battle.
            if (fell && bm->FightIsOn() && bm->_enemy && bm->_enemy->IsAlive() &&
                !bm->IsPaused(BattlePause::Mutation))
                KillEnemy();
        }
        if (screens->results.empty()) {
            dm->FleeDngn();
            RunSeconds(0.6);
        }
        ASSERT_EQ(screens->results.size(), 1u);
        const BattleResultType result = screens->results[0].result;

        // Nothing moves after the end, and nothing more is paid.
        const int step = dm->crntStep;
        const std::vector<int> after = dm->taskClearFlags;
        const std::size_t calls = inv->calls.size();
        if (bm->_enemy) dm->OnBattleEnd(*bm->_enemy);
        dm->FleeDngn();
        dm->EndDngn(BattleResultType::Win);
        RunSeconds(1.5);
        EXPECT_EQ(dm->crntStep, step);
        EXPECT_EQ(screens->results.size(), 1u);
        EXPECT_EQ(dm->taskClearFlags, after);
        EXPECT_EQ(inv->calls.size(), calls);

        // What this result should have paid.
        std::vector<int> want = before;
        int armsWanted = 0;
        if (result == BattleResultType::Win) {
            ++wins;
            // One return more than the risks taken, up to the limit. With 2 risks and a flag of 1,
            // indexes 1 and 2 are due and the flag becomes 3. A later win without risks has 1 in
            // play, pays nothing and leaves the flag at 3. A flag of -1 counts as nothing paid.
            const int inPlay = std::min(static_cast<int>(risks.size()) + 1, DngnMgr::TASK_RETURN_COUNT);
            for (int i = std::max(before[static_cast<std::size_t>(layer)], 0); i < inPlay; ++i) {
                const std::string& entry = row->_taskReturn[static_cast<std::size_t>(i)];
                // An empty entry pays nothing, but the flag still moves past it.
                if (entry.empty()) continue;
                EXPECT_TRUE(paidEver[static_cast<std::size_t>(layer)].insert(i).second)
                    << "return " << i << " twice";
                // "Next" opens the following layer only if it is still at -1, so progress made
                // there is not set back to 0. The last layer has none to open.
                if (entry == "Next") {
                    if (layer + 1 < DngnMgr::TASK_LAYER_COUNT &&
                        want[static_cast<std::size_t>(layer) + 1] == -1)
                        want[static_cast<std::size_t>(layer) + 1] = 0;
                } else {
                    ++armsWanted;
                }
            }
            want[static_cast<std::size_t>(layer)] = std::max(before[static_cast<std::size_t>(layer)], inPlay);
        }
        // Compares the flags of all layers, so a change to a layer that was not played fails too.
        EXPECT_EQ(after, want);
        // An arm may arrive by either inventory call, and both count. CreateArm leaves no line in
        // the calls, so a made and added arm counts once.
        int armCalls = 0;
        for (const std::string& c : inv->calls)
            armCalls += c.rfind("HighGrade", 0) == 0 || c.rfind("AddArm", 0) == 0 ? 1 : 0;
        EXPECT_EQ(armCalls, armsWanted);
        for (int f : after) {
            EXPECT_GE(f, -1);
            EXPECT_LE(f, DngnMgr::TASK_RETURN_COUNT);
        }
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
    }
    std::printf("task soak: %d runs, %d wins\n", runs, wins);
    EXPECT_GT(wins, 0);
}

}  // namespace
}  // namespace ad::test
