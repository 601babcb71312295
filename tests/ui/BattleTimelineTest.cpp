// The battle screen's timed views on the virtual clock, each checked just before and just
// after its time: the ones scaled by the battle speed at speeds 1 to 3.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../managers/RunTestSupport.h"
#include "ui/battle/BattlePnl.h"

using namespace ad;
using namespace ad::test;

namespace {

// Steps the battle screen through 1 ms frames on the scene's clock and compares each view's state
// just before and just after its due time. Set-up builds the screen, hands it to the run ports,
// runs a dungeon to its first fight and stops the battle, so nothing else moves the views. One
// test walks a table of cases, each with its own preparation, action, due time and pair of checks.
// The other starts two enemy attacks half a peak apart and counts popups. Both set the battle
// speed in dm before acting and put it back to 1 at the end.
class BattleTimelineTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Node* canvas = scene->CreateNode("Canvas");
        canvas->rect().StretchToParent();
        screen = BuildBattlePnl(*canvas);
        RunPortOverrides().battlePnl = screen;
        StrongParty();
        dm->StartDngnByID("d1_1");
        // A failed assertion here ends SetUp, and gtest then skips the test body, so no case reads
        // bm->_enemy without a fight.
        ASSERT_TRUE(RunToFight());
        bm->StopBattle();  // nothing but the case itself touches the views
        RunFor(0.5);
    }
    double Now() const { return scene->time().unscaledTimeAsDouble(); }
    // 1 ms frames.
    void RunFor(double s) {
        // The end is a point on the clock, not a frame count, and the 1e-9 keeps a rounding error
        // from costing one more frame. A time between frames is rounded up: 61.7 ms runs 62
        // frames. Zero or less runs none.
        const double end = Now() + s;
        while (Now() < end - 1e-9) scene->RunFrame(1'000);
    }

    BattlePnl* screen = nullptr;
};

TEST_F(BattleTimelineTest, EachViewEndsOnTime) {
    // Captured by reference in the lambdas below and still null while the table is built, so it
    // has to be filled before the first case runs.
    BattlePnl* s = nullptr;
    auto alpha = [&s](ui::CanvasGroup* BattlePnl::*cg) { return (s->*cg)->alpha; };
    struct Case {
        const char* name;
        int speed;
        std::function<void()> setup;  // run, then 0.5 s of frames, before the clock starts
        std::function<void()> act;
        double at;  // seconds after `act`
        std::function<bool()> before, after;
    };
    const std::function<void()> none = [] {};
    // The stored lambdas run after this helper has returned. They may refer to the test's locals,
    // but not to `speed`, which is gone by then; that is why the due time is worked out here: 1.5,
    // 0.75 and 0.5 s.
    auto sklName = [&](int speed) {
        return Case{"enemy skill name",
                    speed,
                    none,
                    [&] { s->SetEnemySklName("Bite"); },
                    1.5 / speed,
                    [&] { return s->_eSkl->activeSelf(); },
                    [&] { return !s->_eSkl->activeSelf(); }};
    };
    auto stepBack = [&](int speed) {
        return Case{"enemy step back",
                    speed,
                    [&] {
                        // The run before was last seen at 0.9, where the check for more than 0.9
                        // could not hold, so each run starts from full scale.
                        s->enmTrn->rect().localScale = {1.0f, 1.0f};
                    },
                    [&] { s->DoEnemyStepBackAction(); },
                    0.2 / speed,
                    [&] { return s->enmTrn->rect().localScale.x > 0.9f; },
                    [&] { return s->enmTrn->rect().localScale.x == 0.9f; }};
    };
    // Written by the setup and read by both checks, so it must outlive the helper; each shake case
    // takes its own rest position.
    float restX = 0.0f;
    auto enemyShake = [&](int speed) {
        return Case{"enemy shake",
                    speed,
                    [&] { restX = s->enmImgTrn->rect().anchoredPosition.x; },
                    [&] { s->DoEnemyShake(); },
                    0.2 / speed,
                    [&] { return s->enmImgTrn->rect().anchoredPosition.x != restX; },
                    [&] { return s->enmImgTrn->rect().anchoredPosition.x == restX; }};
    };
    // The cases share one screen and run in this order, so a case that needs a certain start state
    // sets it up itself.
    const Case cases[] = {
        sklName(1),
        sklName(2),
        sklName(3),
        stepBack(1),
        stepBack(2),
        stepBack(3),
        enemyShake(1),
        enemyShake(3),
        {"cut-in dimmer on", 1, none, [&] { s->SetSklCutScene(true, "Slash"); }, 0.2,
         [&] { return alpha(&BattlePnl::_dimmer) < 1.0f; },
         [&] { return alpha(&BattlePnl::_dimmer) == 1.0f; }},
        {"cut-in dimmer off", 1, [&] { s->SetSklCutScene(true, "Slash"); },
         [&] { s->SetSklCutScene(false, ""); }, 0.4, [&] { return alpha(&BattlePnl::_dimmer) > 0.0f; },
         [&] { return alpha(&BattlePnl::_dimmer) == 0.0f; }},
        {"guard flash", 1, none, [&] { s->DoGuardFx(); }, 1.0,
         [&] { return alpha(&BattlePnl::guardFx) > 0.0f; },
         [&] { return alpha(&BattlePnl::guardFx) == 0.0f; }},
        {"hit overlay", 1, [&] { loadout->player.GetStatus().chp = loadout->player.MHP() / 2; },
         [&] { s->DoPlayerShake(); }, 1.0, [&] { return alpha(&BattlePnl::dmgFx) > 0.0f; },
         [&] { return alpha(&BattlePnl::dmgFx) == 0.0f; }},
        {"enemy appears, then its HP bar", 1, [&] { s->HideEnemy(); }, [&] { s->SetEnemyView(*bm->_enemy); },
         0.4, [&] { return alpha(&BattlePnl::_enmCG) < 1.0f && !s->eHPBar->node()->activeSelf(); },
         [&] { return alpha(&BattlePnl::_enmCG) == 1.0f && s->eHPBar->node()->activeSelf(); }},
        {"enemy leaves, then its HP bar", 1, [&] { s->SetEnemyView(*bm->_enemy); }, [&] { s->HideEnemy(); },
         0.4, [&] { return alpha(&BattlePnl::_enmCG) > 0.0f && s->eHPBar->node()->activeSelf(); },
         [&] { return alpha(&BattlePnl::_enmCG) == 0.0f && !s->eHPBar->node()->activeSelf(); }},
        {"the bar moves to the next step, then its dot shows", 1,
         [&] {
             s->SetProgressView(1);
             dm->crntStep = 2;
         },
         [&] { s->UpdateStepTMP(false); }, 0.4,
         [&] { return s->progressBar->value() < 2.0f && !s->dots[1]->activeSelf(); },
         [&] { return s->progressBar->value() == 2.0f && s->dots[1]->activeSelf(); }},
        {"the new dot grows in 0.3 s", 1,
         [&] {
             // The dot appears once the bar has arrived at 0.4 s and then grows for 0.3 s, hence
             // 0.7 s in all.
             s->SetProgressView(1);
             dm->crntStep = 2;
         },
         [&] { s->UpdateStepTMP(false); }, 0.7, [&] { return s->dots[1]->rect().localScale.x != 1.0f; },
         [&] { return s->dots[1]->rect().localScale.x == 1.0f; }},
        {"the stone counter slides in on its first gain", 1, [&] { s->InitDropCount(); },
         [&] { s->SetStoneCount(3); }, 0.4, [&] { return s->_stone->rect().anchoredPosition.x > 0.0f; },
         [&] { return s->_stone->rect().anchoredPosition.x == 0.0f; }},
    };
    s = screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at speed " + std::to_string(c.speed));
        dm->crntSpeed = c.speed;
        c.setup();
        RunFor(0.5);
        c.act();
        RunFor(c.at - 0.005);
        EXPECT_TRUE(c.before()) << "not yet at " << c.at - 0.005 << " s";
        // Ten frames carry the clock from 5 ms before the due time to 5 ms after it.
        RunFor(0.01);
        EXPECT_TRUE(c.after()) << "done at " << c.at + 0.005 << " s";
        RunFor(1.5);  // every tween of the case has ended
    }
    dm->crntSpeed = 1;
}

// Attacks that overlap are not cut short: each lands at its own peak, 0.1 / speed s after
// it started, also with the battle clock stopped.
TEST_F(BattleTimelineTest, OverlappingAttacksEachLandAtTheirOwnPeak) {
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        dm->crntSpeed = speed;
        const double peak = 0.1 / speed;
        const int before = fx->popups;
        const double t0 = Now();
        bm->DoEnemyAttackAction(bm->_enemy->GetMeleeActInfo(true));
        RunFor(peak / 2);
        // Started at half a peak, this one lands at 1.5 peaks: at speed 1 the two blows land at
        // 100 and 150 ms.
        bm->DoEnemyAttackAction(bm->_enemy->GetMeleeActInfo(true));  // half way up
        // Waits are counted from t0, so the rounding of earlier waits to whole frames does not add
        // up.
        RunFor(t0 + peak - 0.003 - Now());
        EXPECT_EQ(fx->popups, before);
        RunFor(0.006);
        const int first = fx->popups;
        EXPECT_GT(first, before);
        RunFor(t0 + 1.5 * peak - 0.003 - Now());
        EXPECT_EQ(fx->popups, first);
        RunFor(0.006);
        EXPECT_GT(fx->popups, first);
        RunFor(1.0);
        EXPECT_FLOAT_EQ(screen->enmTrn->rect().localScale.x, 1.0f);
        // The blows cost real HP, and a dead player would get no more popups to count.
        if (loadout->player.CHP() <= 0) break;
    }
    dm->crntSpeed = 1;
}

}  // namespace
