// Seeded runs over every dungeon row at speeds 1 to 3 with forced random loadouts, random
// flights, auto skills and tutorial-style stops. Every run must give exactly one result,
// credit its money once and take no step after its end; HP stays within 0 and its maximum.
// One pass over the 173 dungeons at each speed by default; AD_SOAK=1 runs 10,000 runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEqpDB.h"

namespace ad::test {
namespace {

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
    const int runs = full ? 10000 : static_cast<int>(dngns.size()) * 3;

    int battleStarts = 0;
    dm->OnBattleStart.Subscribe([&](const std::string&) { ++battleStarts; });
    bm->OnMutation.Subscribe([&](int) {
        // Now and then the tutorial's stop, lifted a moment later.
        if (Random::Global().Range(0, 4) == 0) bm->StopBattle();
    });

    int wins = 0, losses = 0, flights = 0;
    for (int run = 0; run < runs; ++run) {
        Random rng(run + 1);
        const std::size_t di = static_cast<std::size_t>(run) % dngns.size();
        const std::string& id = dngns[di];
        const int speed = 1 + (run / static_cast<int>(dngns.size())) % 3;
        SCOPED_TRACE(id + " speed " + std::to_string(speed) + " run " + std::to_string(run));
        Random::Global().Seed(run + 7);

        const MasterDngnDBRow* row = MasterDngnDBData::Get(id);
        const int enmLv = row->_enmLv;
        const int lv = std::max(1, enmLv / 2 + rng.Range(0, enmLv + 20));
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
        const int fleeStep = rng.Range(0, 4) == 0 ? rng.Range(1, 11) : 99;
        const bool tutorialStop = rng.Range(0, 5) == 0;

        DataMgr* data = DataMgr::Inst();
        data->moneyNum = 0;
        screens->results.clear();
        const int startsBefore = battleStarts;
        if (id.rfind("zd", 0) == 0)
            dm->StartDngnByIDWithRisk(id, {RiskType::Hpx2});
        else
            dm->StartDngnByID(id);
        ASSERT_EQ(dm->runState(), RunState::Crawling);

        bool stopped = false;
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
            if (dm->RunIsOn() && dm->crntStep >= fleeStep && bm->FightIsOn()) dm->FleeDngn();
            if (tutorialStop && !stopped && bm->FightIsOn()) {
                bm->StopBattle();
                stopped = true;
            } else if (!bm->inBattle && bm->FightIsOn() && rng.Range(0, 20) == 0) {
                bm->ResumeBattle();
            }
            for (int b = 0; b < BattleMgr::BTLER_COUNT; ++b)
                if (rng.Range(0, 60) == 0) bm->DoActiveSkl(b);
        }
        if (screens->results.empty()) {
            // A fight that will not end: leave.
            dm->FleeDngn();
            RunSeconds(0.6);
        }
        ASSERT_EQ(screens->results.size(), 1u);
        const ResultCall result = screens->results[0];
        EXPECT_EQ(data->moneyNum, result.money);
        EXPECT_EQ(battleStarts, startsBefore + 1);

        // Nothing moves after the end.
        const int step = dm->crntStep;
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
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
    }
    std::printf("soak: %d runs, %d wins, %d losses, %d flights\n", runs, wins, losses, flights);
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(flights, 0);
}

}  // namespace
}  // namespace ad::test
