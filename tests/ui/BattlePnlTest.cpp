// The battle screen in a real run on the virtual clock: the attack's peak lands the enemy's
// blow at 0.1 / speed s of game time (also with the battle clock stopped), the view
// operations and the buttons.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../managers/RunTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"
#include "engine/storage/KvStore.h"
#include "engine/ui/PlayScript.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "managers/MainScene.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "services/UiLabels.h"
#include "masterdata/GameArt.h"
#include "ui/battle/BattlePnl.h"
#include "monetization/AdService.h"
#include "HeadlessUi.h"

using namespace ad;
using namespace ad::test;

namespace {

// Puts the real battle screen into the scene of the run tests, so that the managers drive it as
// they do in play. Tests start a fight, usually stop the battle clock to keep the numbers still,
// then call the screen and run frames to see its tweens arrive.
class BattlePnlTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Node* canvas = scene->CreateNode("Canvas");
        canvas->rect().StretchToParent();
        screen = BuildBattlePnl(*canvas);
        // The run reaches its screen through this override, so it has to be set before a dungeon
        // starts.
        RunPortOverrides().battlePnl = screen;
    }

    // Starts a run and goes on until the first fight. A failed ASSERT in here leaves only this
    // helper, and the calling test carries on.
    void StartFight() {
        StrongParty();
        dm->StartDngnByID("d1_1");
        ASSERT_TRUE(RunToFight());
        std::fill(dm->presenceIndexList.begin(), dm->presenceIndexList.end(), 0);
    }

    // Runs 1 ms frames until t seconds of game time have passed since `from`.
    void RunTo(double from, double t) {
        while (scene->time().timeAsDouble() - from < t - 1e-9) scene->RunFrame(1'000);
    }

    class BattlePnl* screen = nullptr;
};

// The blow is tied to the peak of the enemy's lunge, not to the call: 0.1 s at speed 1, 0.05 s at
// speed 2 and about 0.033 s at speed 3. A rise in the popup count is the sign that it landed.
TEST_F(BattlePnlTest, AttackPeakLandsTheBlowAtATenthOfASecondOverTheSpeed) {
    for (int speed : {1, 2, 3}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        StartFight();
        dm->crntSpeed = speed;
        bm->StopBattle();  // the blow still lands while the clock is stopped
        scene->RunFrame();
        const double peak = 0.1 / speed;
        const int popups = fx->popups;
        // Taken after the frame above, so the peak is measured from the very moment the attack is
        // called.
        const double t0 = scene->time().timeAsDouble();
        bm->DoEnemyAttackAction(bm->_enemy->GetMeleeActInfo(true));
        // Three 1 ms frames on either side of the peak bracket the blow. Ordinary frames of about
        // 33 ms would step right over the window at speed 3.
        RunTo(t0, peak - 0.003);
        EXPECT_EQ(fx->popups, popups);
        EXPECT_GT(screen->enmTrn->rect().localScale.x, 1.2f);
        RunTo(t0, peak + 0.003);
        EXPECT_GT(fx->popups, popups);
        const int landed = fx->popups;
        // The lunge and the way back take three peaks, 0.3 s at speed 1. The scale must then be
        // exactly 1 again, or the enemy would grow a little with each attack.
        RunTo(t0, 3 * peak + 0.01);
        EXPECT_FLOAT_EQ(screen->enmTrn->rect().localScale.x, 1.0f);
        EXPECT_EQ(fx->popups, landed);  // one blow, once
        // Ends this run and empties the results so that the next speed begins with a new one.
        dm->FleeDngn();
        RunToResult(400);
        screens->results.clear();
    }
}

// The attack is already moving when the enemy dies. The blow has to check for that at the peak,
// while the motion still has to finish, or the enemy would stay enlarged.
TEST_F(BattlePnlTest, AnEnemyDeadBeforeThePeakLandsNothingAndStillStepsBack) {
    StartFight();
    bm->StopBattle();
    const int popups = fx->popups;
    const int hp = loadout->player.CHP();
    const double t0 = scene->time().timeAsDouble();
    bm->DoEnemyAttackAction(bm->_enemy->GetMeleeActInfo(true));
    // Written straight into the status after the attack has begun, so no other part of the battle
    // reacts to the death first.
    bm->_enemy->GetStatus().chp = 0;
    // Well past both the peak at 0.1 s and the end of the motion at 0.3 s, the times for speed 1.
    RunTo(t0, 0.5);
    EXPECT_EQ(fx->popups, popups);
    EXPECT_EQ(loadout->player.CHP(), hp);
    EXPECT_FLOAT_EQ(screen->enmTrn->rect().localScale.x, 1.0f);
}

// One long pass over the screen's operations, with the clock stopped so that only the calls below
// change it. The sections build on each other: the looks, views and cues carry over from one to
// the next.
TEST_F(BattlePnlTest, ViewOperationsShowTheBattle) {
    StartFight();
    bm->StopBattle();
    EXPECT_TRUE(screen->IsActive());

    // the enemy: name, HP bar, look
    EnemyAttr& e = *bm->_enemy;
    EXPECT_EQ(screen->enmNameTMP->text(), e.actorName);
    EXPECT_FLOAT_EQ(screen->eHPBar->maxValue(), static_cast<float>(e.MHP()));
    EXPECT_FLOAT_EQ(screen->eHPBar->value(), static_cast<float>(e.CHP()));
    // 15 frames are about 0.5 s, enough for the enemy to fade in fully.
    scene->RunFrames(15);
    EXPECT_FLOAT_EQ(screen->_enmCG->alpha, 1.0f);
    EXPECT_TRUE(screen->eHPBar->node()->activeSelf());

    // Half of the maximum, but at least 1, so the enemy stays alive. The value bypasses the
    // battle, so the bar learns of it only through UpdateEnemyHP.
    e.GetStatus().chp = std::max(1, e.MHP() / 2);
    screen->UpdateEnemyHP();
    EXPECT_FLOAT_EQ(screen->eHPBar->value(), static_cast<float>(e.CHP()));

    // the player's HP bar
    PlayerAttr& p = loadout->player;
    screen->UpdatePlayerHP();
    EXPECT_FLOAT_EQ(screen->pHPBar->bar->value(), static_cast<float>(p.CHP()));
    EXPECT_FLOAT_EQ(screen->pHPBar->bar->maxValue(), static_cast<float>(p.MHP()));

    // two elements and one weapon on four views: element, element, weapon, hidden
    e.weakElemList = {ElemType::Heat, ElemType::Cold};
    e.weakWeaponList = {WeaponType::Spear};
    // The views are filled from the front, elements before weapons, and a view with nothing to
    // show is hidden.
    screen->UpdateWeakIcons(e);
    const auto& w = screen->eWeakViews;
    EXPECT_EQ(w[0]->iconImg->spriteIndex(), gfx::icon::kElemFirst + static_cast<int>(ElemType::Heat));
    EXPECT_EQ(w[1]->iconImg->spriteIndex(), gfx::icon::kElemFirst + static_cast<int>(ElemType::Cold));
    EXPECT_EQ(w[2]->iconImg->spriteIndex(), 88 + static_cast<int>(WeaponType::Spear));
    EXPECT_TRUE(w[2]->node()->activeSelf());
    EXPECT_FALSE(w[3]->node()->activeSelf());

    // a Beast after a Shadow takes the Beast look and hides the presence bar
    e.presenceType = PresenceType::Shadow;
    e.isPermanentPresence = false;
    e.presenceTimer = 12.0f;
    screen->SetEnemyView(e);
    EXPECT_TRUE(screen->presenceBar->node()->activeSelf());
    // The bar's full length is the time the presence has left when the view is set, 12 here.
    EXPECT_FLOAT_EQ(screen->presenceBar->maxValue(), 12.0f);
    EXPECT_TRUE(screen->enmEffect->negative);
    EXPECT_TRUE(screen->shadowParticle->node()->activeSelf());
    e.presenceType = PresenceType::Beast;
    screen->SetEnemyView(e);
    EXPECT_FALSE(screen->presenceBar->node()->activeSelf());
    EXPECT_FALSE(screen->enmEffect->negative);
    EXPECT_FLOAT_EQ(screen->enmImg->color.r, screen->beastColor.r);

    // battler views: the two equipped pairs are set, the rest empty; gauges follow
    EXPECT_TRUE(screen->btlerViews[0]->isSet);
    EXPECT_TRUE(screen->btlerViews[1]->isSet);
    EXPECT_FALSE(screen->btlerViews[2]->isSet);
    EXPECT_FALSE(screen->btlerViews[2]->iconImg->node()->activeSelf());
    bm->btlers[0]->sklGauge = 50.0f;
    screen->UpdateBtlerViews();
    // The skill gauge counts to 100 and the fill to 1, so 50 fills half. The attack rate is passed
    // on as it is.
    EXPECT_FLOAT_EQ(screen->btlerViews[0]->sklFillImg->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(screen->btlerViews[0]->atkFillImg->fillAmount, bm->btlers[0]->GetAtkRate());
    // Called directly, although the gauge is only half full: the view shows the cue when told and
    // does not check the gauge itself.
    screen->OnSklReady(0);
    EXPECT_TRUE(screen->btlerViews[0]->sklReadyFx->activeSelf());
    EXPECT_EQ(screen->btlerViews[0]->animState, "BtlerView_ready");
    // The ready cue lights the whole slot and breathes while the skill waits.
    ui::Image* glow = screen->btlerViews[0]->sklReadyImg;
    EXPECT_TRUE(glow->node()->activeSelf());
    EXPECT_FLOAT_EQ(glow->node()->worldRect().width, screen->btlerViews[0]->node()->worldRect().width);
    EXPECT_FLOAT_EQ(glow->node()->worldRect().height, screen->btlerViews[0]->node()->worldRect().height);
    std::vector<float> alphas;
    // Samples the glow every 5 frames, 60 frames or about 2 s in all. The lowest and highest
    // samples must lie well apart, which a steady glow would fail.
    for (int i = 0; i < 12; ++i) {
        scene->RunFrames(5);
        alphas.push_back(glow->color.a);
    }
    const auto [lo, hi] = std::minmax_element(alphas.begin(), alphas.end());
    EXPECT_LT(*lo, 0.45f);
    EXPECT_GT(*hi, 0.6f);
    screen->OnUseSkl(0);
    EXPECT_FALSE(screen->btlerViews[0]->sklReadyFx->activeSelf());
    EXPECT_FALSE(glow->node()->activeSelf());
    EXPECT_EQ(screen->btlerViews[0]->animState, "BtlerView_use");
    // Frames after the cue has ended: a breathing tween left running would move the alpha off its
    // resting value.
    scene->RunFrames(20);
    EXPECT_FLOAT_EQ(glow->color.a, BtlerView::kGlowLow);  // the breath stopped with the cue

    // steps: the first shows dot 0 and the bar at 1
    screen->UpdateStepTMP(true);
    EXPECT_TRUE(screen->dots[0]->activeSelf());
    EXPECT_FALSE(screen->dots[1]->activeSelf());
    EXPECT_FLOAT_EQ(screen->progressBar->value(), 1.0f);
    // Searches for a part only, because the text also carries size and colour tags.
    EXPECT_NE(screen->stepTMP->text().find(" / " + std::to_string(dm->crntDngn.size)), std::string::npos);

    // the stone counter slides in on its first gain only
    const float hiddenX = screen->_stone->rect().anchoredPosition.x;
    EXPECT_FLOAT_EQ(hiddenX, BattlePnl::kDropCounterOut);
    EXPECT_FALSE(screen->_stone->activeSelf());
    // The first gain switches the counter on and slides it from its place outside to x = 0, which
    // 15 frames, about 0.5 s, are enough for.
    screen->SetStoneCount(3);
    EXPECT_TRUE(screen->_stone->activeSelf());
    scene->RunFrames(15);
    EXPECT_FLOAT_EQ(screen->_stone->rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(screen->stoneTMP->text(), "3");
    // The equipment counter has had no gain, so it must still be outside: the two slide
    // separately.
    EXPECT_FLOAT_EQ(screen->_eqp->rect().anchoredPosition.x, BattlePnl::kDropCounterOut);
}

// The setters work on the view alone, so no fight is started and an empty slot will do.
TEST_F(BattlePnlTest, BattlerViewSettersAndTheEnemyPlate) {
    BtlerView& v = *screen->btlerViews[3];
    const struct {
        float atk, skl, count;
        const char* countText;  // whole uses only
    } cases[] = {{0.0f, 1.0f, 3.0f, "3"}, {0.25f, 0.5f, 2.7f, "2"}, {1.0f, 0.0f, 0.0f, "0"}};
    for (const auto& c : cases) {
        v.SetAtkGauge(c.atk);
        v.SetSklGauge(c.skl);
        // A fractional count is cut, not rounded: 2.7 uses show as 2, since a part of a use cannot
        // be spent.
        v.SetSklCount(c.count);
        EXPECT_FLOAT_EQ(v.atkFillImg->fillAmount, c.atk);
        EXPECT_FLOAT_EQ(v.sklFillImg->fillAmount, c.skl);
        EXPECT_EQ(v.infoTMP->text(), c.countText);
    }

    Node* plate = scene->CreateNode("EnemyBtn");
    auto* btn = plate->AddComponent<EnemyBtn>();
    btn->enemyTMP = plate->CreateChild("enemyTMP")->AddComponent<ui::Text>();
    btn->shadow = plate->CreateChild("shadow")->AddComponent<ui::Image>();
    btn->Hide();
    EXPECT_FALSE(plate->activeSelf());
    btn->Show();
    EXPECT_TRUE(plate->activeSelf());
    // A half-transparent colour shows that the alpha is passed on with the rest.
    const gfx::Color red{1.0f, 0.0f, 0.0f, 0.5f};
    btn->SetColor(red);
    EXPECT_EQ(btn->enemyTMP->color, red);
    EXPECT_EQ(btn->shadow->color, red);
    // Without its parts it only shows and hides.
    btn->enemyTMP = nullptr;
    btn->shadow = nullptr;
    btn->SetColor(red);
}

TEST_F(BattlePnlTest, FleeButtonFleesOnceAndTheSpeedButtonCycles) {
    StartFight();
    scene->RunFrames(10);
    {
        log::LogCapture logs;
        EXPECT_TRUE(screen->fleeBtn->Click());
        // The second click comes before any frame has run, so the run is still ending. Its result
        // is not checked; what counts is that the log has one call.
        screen->fleeBtn->Click();
        EXPECT_EQ(logs.Count("FleeDngn called"), 1);
    }
    ASSERT_TRUE(RunToResult(400));
    EXPECT_EQ(screens->results.front().result, BattleResultType::Flee);

    struct Case {
        int maxSpeed;
        std::vector<int> shown;
    };
    // Each list goes once round from speed 1 and one step further: with a maximum of 3 it is 2, 3,
    // back to 1, then 2.
    for (const Case& c : {Case{2, {2, 1, 2}}, Case{3, {2, 3, 1, 2}}}) {
        SCOPED_TRACE("max speed " + std::to_string(c.maxSpeed));
        // The speed is held both by the screen and by the run. Both are reset so that each case
        // starts level, and the loop checks that they stay equal.
        screen->speed = 1;
        dm->crntSpeed = 1;
        dm->MAX_SPEED = c.maxSpeed;
        for (int s : c.shown) {
            screen->OnSpeedBtn();
            EXPECT_EQ(screen->speed, s);
            EXPECT_EQ(dm->crntSpeed, s);
            EXPECT_EQ(screen->speedTMP->text(), "×" + std::to_string(s));
        }
    }
}

TEST_F(BattlePnlTest, InfoButtonShowsTheBattleInformationAndTheRunsEndHidesIt) {
    StartFight();
    scene->RunFrames(10);
    EXPECT_FALSE(screen->BtlInfoIsActive());
    EXPECT_TRUE(screen->btlInfoBtn->Click());
    EXPECT_TRUE(screen->BtlInfoIsActive());
    // Looks only for the percent sign, so the check does not depend on the wording.
    EXPECT_NE(screen->btlInfoPnl->playerTMP->text().find("%"), std::string::npos);
    EXPECT_NE(screen->btlInfoPnl->armTMPs[0]->text().find("%"), std::string::npos);
    // The party has two equipped pairs, so the third slot has no battler and its line is blank.
    EXPECT_EQ(screen->btlInfoPnl->armTMPs[2]->text(), "");
    // The panel was left open on purpose: the end of the run has to close it without a click.
    dm->FleeDngn();
    scene->RunFrames(10);
    EXPECT_FALSE(screen->BtlInfoIsActive());
}

// The information panel's texts: a chance below 100 in the warning colour, an empty slot empty.
TEST(BattleInfoLines, ChancesBelowAHundredAreMarked) {
    // Slot 2 is left at its default, which stands for no battler. Slot 3 has a real chance of 0
    // and must still get a line.
    BtlInfoRates rates;
    rates.hit[0] = 100;
    rates.hit[1] = 99;
    rates.hit[3] = 0;
    rates.evade = 30;
    const auto [lines, evade] = BattlePnl::BtlInfoLines(rates);
    ASSERT_EQ(lines.size(), 8u);
    // The closing tag is added to every filled line; only the opening colour depends on the
    // chance. 100 gets none, 99 does.
    EXPECT_EQ(lines[0], UiFill(UiMsg::HitRate, "100") + "</color>");
    EXPECT_EQ(lines[1], "<#F47E22>" + UiFill(UiMsg::HitRate, "99") + "</color>");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "<#F47E22>" + UiFill(UiMsg::HitRate, "0") + "</color>");
    EXPECT_EQ(evade, UiFill(UiMsg::EvadeRate, "30"));
}

TEST_F(BattlePnlTest, SkillNamesAndTheCutInShowAndGo) {
    StartFight();
    // Skill names stay for 1.5 s divided by the speed, so 0.75 s here. The checks at 20 and 25
    // frames, about 0.67 and 0.83 s, lie on either side.
    dm->crntSpeed = 2;
    screen->SetEnemySklName("Bite");
    EXPECT_TRUE(screen->_eSkl->activeSelf());
    EXPECT_EQ(screen->eSklTMP->text(), "Bite");
    scene->RunFrames(20);  // 0.67 s: shown for 1.5 / 2 s
    EXPECT_TRUE(screen->_eSkl->activeSelf());
    scene->RunFrames(5);
    EXPECT_FALSE(screen->_eSkl->activeSelf());

    screen->SetSklCutScene(true, "Slash");
    EXPECT_TRUE(screen->_pSkl->activeSelf());
    EXPECT_EQ(screen->pSklTMP->text(), "Slash");
    scene->RunFrames(8);
    EXPECT_FLOAT_EQ(screen->_dimmer->alpha, 1.0f);
    // The name disappears inside the call, while the dimmer behind it needs time to fade, hence
    // the 14 frames before its alpha is read.
    screen->SetSklCutScene(false, "");
    EXPECT_FALSE(screen->_pSkl->activeSelf());
    scene->RunFrames(14);
    EXPECT_FLOAT_EQ(screen->_dimmer->alpha, 0.0f);
}

// The order is text at once, then the bar's tween, then the dot. A dot that appeared with the text
// would run ahead of the bar.
TEST_F(BattlePnlTest, ALaterStepGrowsTheNextDotAfterTheBarsTween) {
    StartFight();
    // Puts the bar at step 1 first, so that the update below has a distance to travel, from 1 to
    // 2.
    screen->SetProgressView(1);
    dm->crntStep = 2;
    screen->UpdateStepTMP(false);
    EXPECT_EQ(screen->stepTMP->text(), "2<size=60%><#A0938E> / " + std::to_string(dm->crntDngn.size));
    EXPECT_FALSE(screen->dots[1]->activeSelf());
    scene->RunFrames(6);  // 0.2 s: the bar is still moving
    EXPECT_LT(screen->progressBar->value(), 2.0f);
    EXPECT_FALSE(screen->dots[1]->activeSelf());
    // 13 frames in all, about 0.43 s: the bar has arrived and the dot has just been switched on.
    // The 12 after that let it grow to full size.
    scene->RunFrames(7);
    EXPECT_FLOAT_EQ(screen->progressBar->value(), 2.0f);
    EXPECT_TRUE(screen->dots[1]->activeSelf());
    scene->RunFrames(12);
    EXPECT_FLOAT_EQ(screen->dots[1]->rect().localScale.x, 1.0f);
    EXPECT_FALSE(screen->dots[2]->activeSelf());
}

TEST_F(BattlePnlTest, TappingAnEmptyBattlerSlotDoesNothing) {
    StartFight();
    // A full gauge and one use left make slot 0 ready to fire. The tap on it at the end shows that
    // a tap does work in this state, so the empty slot's silence is not due to something else.
    bm->btlers[0]->sklGauge = 100.0f;
    bm->btlers[0]->sklCount = 1.0f;
    scene->RunFrames(10);
    screen->btlerViews[5]->btn()->Click();
    EXPECT_FALSE(bm->IsPaused(BattlePause::Skill));
    screen->btlerViews[0]->btn()->Click();
    EXPECT_TRUE(bm->IsPaused(BattlePause::Skill));
}

// A real run of the new game's loadout on the drawn screen, as a script sees it.
TEST(BattlePnlPlayTest, ARunIsDrawnAndItsNodesAreReachedByPath) {
    test::HeadlessUi h{kBannerHeight};
    ASSERT_TRUE(h.ok());
    auto& ui = *h.ui;
    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / "battle-pnl-out";
    // Clears the output of earlier runs, so that the check for battle.png at the end can be met
    // only by this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Saves go below the test's own folder, and the language is fixed so that the texts do not
    // depend on the machine. Both are set before the app is made and put back at the end.
    storage::SetDataRoot((dir / "data").string());
    LangMgr::SetOverride("en");
    App app(FrameClock::Virtual());
    ui::UiFrame frame(app, ui, false);
    app.scenes().Register("Main", [](Scene& s) {
        Node* mgrs = CreateGameManagers(s);
        mgrs->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
        mgrs->CreateChild("TimeMgr")->AddComponent<test::FakeTimeMgr>();
        Node* canvas = s.CreateNode("Canvas");
        canvas->rect().StretchToParent();
        BuildBattlePnl(*canvas);
    });
    app.scenes().LoadScene("Main");

    // The script names its screenshots without a folder, so the working directory is moved to the
    // output folder while the scripts run.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ostringstream out;
    // A short first script lets the scene load and its managers start; the dungeon manager is
    // asked for only after that.
    ui::PlayScriptResult r = ui::RunPlayScript("wait 0.2\n", "start", app, ui, frame, out);
    ASSERT_TRUE(r.ok) << r.message;
    DngnMgr* dm = DngnMgr::Inst();
    ASSERT_NE(dm, nullptr);
    // The cast shows that the run has picked up the real panel from the scene, with no override
    // set in this test.
    ASSERT_NE(dynamic_cast<class BattlePnl*>(&ad::RunBattlePnl()), nullptr);  // found while hidden
    dm->StartDngnByID("d1_1");
    // The script reaches each node by its full path, so renaming or moving a node in the panel
    // breaks these lines. The speed button is read back right after its click, and the following
    // wait plays the fight at double speed.
    r = ui::RunPlayScript(
        "wait 2.5\n"
        "screenshot battle.png\n"
        "expect-active Canvas/BattlePnl/enmContainer/enmTrn/enmImgTrn/enmImg\n"
        "expect-active Canvas/BattlePnl/Btlers/BtlerView0/iconImg\n"
        "expect-active Canvas/BattlePnl/Footer/fleeBtn\n"
        "screenshot battle.png\n"
        "click Canvas/BattlePnl/Footer/speedBtn\n"
        "expect-text Canvas/BattlePnl/Footer/speedBtn/speedTMP \"×2\"\n"
        "wait 4\n"
        "screenshot battle-x2.png\n"
        "click Canvas/BattlePnl/Footer/btlInfoBtn\n"
        "wait 0.3\n"
        "expect-active Canvas/BattlePnl/btlInfoPnl/playerTMP\n"
        "screenshot battle-info.png\n",
        "battle", app, ui, frame, out);
    std::filesystem::current_path(old);
    LangMgr::SetOverride("");
    storage::SetDataRoot("");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(std::filesystem::exists(dir / "battle.png"));
}

}  // namespace
