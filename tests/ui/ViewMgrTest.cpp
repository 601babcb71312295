// The view manager's feedback services and shell: toasts, the fade, badges, the currency
// counters, the settings panel, the end of the credits and the start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/MainScene.h"
#include "managers/MapMgr.h"
#include "managers/SaveMgr.h"
#include "ui/shell/EventPnl.h"
#include "ui/talk/TalkPnl.h"
#include "ui/shell/TownPnl.h"

namespace {

using namespace ad;

// The cases drive the view manager through a booted shell scene: each calls Boot for itself, acts
// through vm or a button's Click, then reads node state by path. Time moves where a test calls
// RunFor, so a check placed straight after a call shows what that call did at once, while one
// after RunFor shows what the animation had reached. Managers exist in the scene when the callback
// given to Boot creates them, so a case that needs saves, money or the map has to add them there.
class ViewMgrTest : public test::ShellTest {};

TEST_F(ViewMgrTest, AToastHoldsOneSecondAndANewOneReplacesIt) {
    Boot();
    const std::string toast = "Main/Canvas/MsgPnl";
    vm->ShowMsgByLangID("UI_NotEnoughMoney");
    EXPECT_EQ(TextAt(toast + "/bgImg/msgTMP"), "Not enough money");
    RunFor(1.5);
    vm->ShowMsg("second");
    EXPECT_EQ(TextAt(toast + "/bgImg/msgTMP"), "second");
    // The toast lasts 2.2 s in all. The first one, started 1.5 s earlier, would have gone 0.7 s
    // into this run, so finding the toast up at 2.15 s and gone at 2.25 s proves that the second
    // message restarted the clock.
    RunFor(0.2 + 1.0 + 1.0 - 0.05);
    EXPECT_TRUE(Active(toast));
    RunFor(0.1);
    EXPECT_FALSE(Active(toast));
    // The capture has to exist before the call, because the missing key is reported while the
    // message is being set. The key itself then serves as the text.
    log::LogCapture cap;
    vm->ShowMsgByLangID("UI_NoSuchKey");
    EXPECT_EQ(TextAt(toast + "/bgImg/msgTMP"), "UI_NoSuchKey");
    EXPECT_TRUE(cap.Contains("No Language data found : UI_NoSuchKey"));
}

TEST_F(ViewMgrTest, TheFadeCoversRunsTheChangeHoldsAndUncovers) {
    Boot();
    std::vector<std::string> journal;
    auto* cover = Find("Main/Canvas/Fade")->GetComponent<FadeUI>();
    const double t0 = scene->time().timeAsDouble();
    // Seconds since just before DoFade, read from scene time, so the limits below don't depend on
    // how fast the test machine runs.
    auto at = [&] { return scene->time().timeAsDouble() - t0; };
    vm->DoFade([&] { journal.push_back("covered " + std::to_string(cover->Range())); },
               [&] { journal.push_back("late"); });
    RunFor(0.2);
    // Half covered after 0.2 s means covering takes 0.4 s. That is why nothing has run at 0.38 s
    // and the first action has run by 0.43 s, with the range at exactly 1.
    EXPECT_NEAR(cover->Range(), 0.5f, 0.05f);
    RunFor(0.18);
    EXPECT_TRUE(journal.empty());  // not yet covered at 0.38 s
    RunFor(0.05);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "covered 1.000000");
    RunFor(1.3);
    // At 1.73 s the late action is still pending. The loop below then steps by 0.01 s to catch the
    // moment it runs, and its 3 s limit keeps a fade that never finishes from hanging the test.
    EXPECT_EQ(journal.size(), 1u);
    while (journal.size() < 2 && at() < 3.0) RunFor(0.01);
    // Never early; each of the three steps may end a 10 ms frame late.
    EXPECT_GT(at(), 1.8);
    EXPECT_LE(at(), 1.83 + 1e-6);
    RunFor(0.02);
    EXPECT_FLOAT_EQ(cover->Range(), 0.0f);

    // A second fade during the uncovering drops the first's late action.
    journal.clear();
    // An empty first action is allowed; the fade still runs its course.
    vm->DoFade({}, [&] { journal.push_back("first late"); });
    RunFor(1.6);  // uncovering
    vm->DoFade([&] { journal.push_back("second covered"); }, [&] { journal.push_back("second late"); });
    // Long enough for both endings: the first fade's late action would have been due about 0.2 s
    // in and the second's comes at about 1.8 s, so a surviving "first late" would show up in the
    // journal.
    RunFor(2.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"second covered", "second late"}));
}

TEST_F(ViewMgrTest, BadgesShowAndHideByTypeAndPulseInStep) {
    Boot();
    const std::string reward = "Main/Canvas/SupplyBtn/Badge";
    EXPECT_TRUE(Active(reward));  // shown when the view manager starts
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/LvUpBtn/Badge"));
    vm->ShowBadge(BadgeType::LvUp);
    vm->ShowBadge(BadgeType::Shop);
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/LvUpBtn/Badge"));
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/EqpBtn/Badge"));
    vm->HideBadge(BadgeType::Shop);
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
    RunFor(0.37);
    const float a = Find("Main/Canvas/FooterPnl/LvUpBtn/Badge")->rect().localScale.x;
    const float b = Find(reward)->rect().localScale.x;
    // Being above 1 shows that the pulse is under way; two badges resting at scale 1 would pass
    // the equality check without pulsing at all.
    EXPECT_GT(a, 1.0f);
    // The two badges were shown by separate calls, so equal scales mean that the phase doesn't
    // hang on when a badge was shown.
    EXPECT_FLOAT_EQ(a, b);
    vm->HideSupplyBtn();
    EXPECT_FALSE(Active("Main/Canvas/SupplyBtn"));
    // The badge comes back with its button, without another ShowBadge call.
    vm->ShowSupplyBtn();
    EXPECT_TRUE(Active(reward));
}

TEST_F(ViewMgrTest, ShellButtonsOpenSettingsTheStoneShopAndSupply) {
    std::vector<std::string> opened;
    Boot({}, [&] {
        vm->hooks.openStoneShop = [&] { opened.push_back("stones"); };
        vm->hooks.openSupply = [&] { opened.push_back("supply"); };
    });
    for (const char* b : {"MoneyBtn", "StoneBtn"}) {
        ASSERT_TRUE(Find(std::string("Main/Canvas/HeaderPnl/") + b)->GetComponent<ui::Button>()->Click());
    }
    Find("Main/Canvas/SupplyBtn")->GetComponent<ui::Button>()->Click();
    // The money button leads to the stone shop as well, hence two "stones" entries.
    EXPECT_EQ(opened, (std::vector<std::string>{"stones", "stones", "supply"}));

    // The sliders show the sound levels and hand their moves to the sound manager.
    AudioMgr::Inst()->SetBars(0.25f, 0.75f);
    vm->cogBtn->Click();
    EXPECT_TRUE(vm->settingsPnl->IsActive());
    EXPECT_FLOAT_EQ(vm->settingsPnl->bgmSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(vm->settingsPnl->sfxSlider->value(), 0.75f);
    vm->settingsPnl->bgmSlider->SetValue(0.6f);
    // The bar is optional; -1 lies outside the slider values used here, so a level that was never
    // handed over fails the comparison.
    EXPECT_FLOAT_EQ(AudioMgr::Inst()->bgmBar.value_or(-1.0f), 0.6f);
    vm->settingsPnl->sfxSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(AudioMgr::Inst()->sfxBar.value_or(-1.0f), 0.3f);
    RunFor(0.05);
    // Drops whatever the earlier clicks played, so the count of 1 below belongs to the slider's
    // release alone.
    ClearPlayed();
    vm->settingsPnl->sfxSlider->OnPointerUp({});  // letting go plays a click at the new level
    RunFor(0.05);
    EXPECT_EQ(Played(SfxType::BtnClick), 1);
    int tutorials = 0;
    // This hook is static and outlives the test, while the lambda refers to a local counter. It
    // must be cleared before the function returns, or a later click would call into a dead stack
    // frame.
    SettingsPnl::openTutorialList = [&] { ++tutorials; };
    vm->settingsPnl->showTutorialBtn->Click();
    SettingsPnl::openTutorialList = nullptr;
    EXPECT_EQ(tutorials, 1);
    RunFor(0.3);
    vm->settingsPnl->closeBtn.at(0)->Click();
    RunFor(0.3);
    EXPECT_FALSE(Active("Main/Canvas/SettingsPnl"));
}

TEST_F(ViewMgrTest, TheEndOfTheCreditsClearsTheGameOnceAndShowsTheFourDialogsEveryTime) {
    Boot([](Scene& s) {
        Node* m = s.CreateNode("Managers");
        m->CreateChild("SaveMgr")->AddComponent<SaveMgr>();
        m->CreateChild("DngnMgr")->AddComponent<DngnMgr>();
    });
    std::vector<std::string> hidden;
    vm->hooks.hideMapPnl = [&] { hidden.push_back("map"); };
    DngnMgr* dngn = DngnMgr::Inst();
    SaveMgr* save = SaveMgr::Inst();
    const std::vector<std::string> pages = {"Game Cleared", "Clear Reward", "Clear Reward", "Clear Reward"};

    // Both rounds use the same scene and managers, so gameClearFlag stays set from round 0 and
    // round 1 plays the end of an already cleared game.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hidden.clear();
        vm->talkPnl->ShowImmediate();  // the credits come at the end of a talk
        vm->creditPnl->rollTime = 1.0f;
        vm->ShowCredit();
        RunFor(0.9);
        EXPECT_FALSE(vm->dialogPnl->IsActive());
        RunFor(0.2);  // the roll ends: the talk and map close, the credits fade out
        EXPECT_EQ(hidden, (std::vector<std::string>{"map"}));
        EXPECT_FALSE(Active("Main/Canvas/TalkPnl"));
        EXPECT_TRUE(dngn->gameClearFlag);
        // Round 0 raises MAX_SPEED to 3 and writes the save. Round 1 must leave the 2 and the
        // deleted folder from the bottom of the loop as they are.
        EXPECT_EQ(dngn->MAX_SPEED, round == 0 ? 3 : 2);
        EXPECT_EQ(save->FileExists(SaveFileName::GameClear, "GAME_CLEAR"), round == 0);
        EXPECT_FALSE(vm->dialogPnl->IsActive());
        RunFor(0.25);
        EXPECT_FALSE(Active("Main/Canvas/CreditPnl"));
        ASSERT_TRUE(vm->dialogPnl->IsActive());
        std::vector<std::string> titles;
        for (int i = 0; i < 4; ++i) {
            // Each title is read straight after the previous close, with no time run in between,
            // so the next page must be in place by the time Click returns.
            titles.push_back(TextAt("Main/Canvas/DialogPnl/Bg/titleTMP"));
            RunFor(0.45);
            vm->dialogPnl->closeBtn.at(0)->Click();
        }
        EXPECT_EQ(titles, pages);
        RunFor(0.3);
        EXPECT_FALSE(Active("Main/Canvas/DialogPnl"));
        // Nothing is saved or unlocked again: a second end would not rewrite these.
        dngn->MAX_SPEED = 2;
        std::error_code ec;
        // The error_code overload reports failure without throwing. Removing the folder means that
        // a GameClear file found in round 1 could only have been written in that round.
        std::filesystem::remove_all(root_ + "/DATA", ec);
    }
}

TEST_F(ViewMgrTest, TheGameStartUpLoadsTheShellOnANewGame) {
    // Set ahead of Boot, since this case uses the real MapMgr made by CreateGameManagers.
    mapStandIn = false;
    Boot([](Scene& s) { CreateGameManagers(s); });
    // A new game: nothing cleared, every tab locked, the opening story plays over the town.
    for (FooterBtn* f : vm->footerBtnList) EXPECT_FALSE(f->isUnlocked);
    EXPECT_FALSE(Active("Main/Canvas/LoadingPnl"));
    EXPECT_TRUE(vm->talkPnl->IsActive());
    EXPECT_EQ(TextAt("Main/Canvas/TalkPnl/_trn/_title/talkTitleTMP"), "Prologue");
    EXPECT_EQ(TextAt("Main/Canvas/HeaderPnl/MoneyBtn/MoneyTMP"), "<#F4B42A>0</color>");
    DataMgr::Inst()->AddMoney(1250, false);
    // No frame runs after AddMoney, so the counter has to be refreshed within the call; thousands
    // are grouped with a comma.
    EXPECT_EQ(TextAt("Main/Canvas/HeaderPnl/MoneyBtn/MoneyTMP"), "<#F4B42A>1,250</color>");
    DataMgr::Inst()->AddPaidStone(30, true);
    // Paid stones appear in the brackets and leave the number before them alone.
    EXPECT_EQ(TextAt("Main/Canvas/HeaderPnl/StoneBtn/StoneTMP"), "0[30]");

    // The map reaches the shell for its fades, badges and footer passes.
    MapMgr* map = MapMgr::Inst();
    // An ASSERT, because the lines below call through views. The cast compares the interface
    // pointer the map holds with the same view manager.
    ASSERT_EQ(map->views, static_cast<IMapViews*>(vm));
    map->views->ShowBadge(BadgeType::Eqp);
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/EqpBtn/Badge"));
    map->GetMapInfo("m1_1")->DoClear();
    map->views->CheckAndUnlockFooter();
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/LvUpBtn") && !Active("Main/Canvas/FooterPnl/LvUpBtn/Lock"));
}

TEST_F(ViewMgrTest, AnOpenTalkHidesTheMapsStageBoxThatWouldShowThroughItsDim) {
    mapStandIn = false;
    Boot([](Scene& s) { CreateGameManagers(s); });
    Node* box = Find("Main/Canvas/MapPnl/_hud/InfoBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(vm->talkPnl->IsActive());  // the opening story
    // activeSelf reads the box's own switch, so a hidden parent can't make this pass.
    EXPECT_FALSE(box->activeSelf());
    vm->talkPnl->Hide();
    RunFor(0.3);
    EXPECT_TRUE(box->activeSelf());
    // A story node of the map plays its talk over the map.
    MapMgr::Inst()->StartTalk(1);
    RunFor(0.3);
    ASSERT_TRUE(vm->talkPnl->IsActive());
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ViewMgrTest, TheEventTownInnAndSmithPanelsAreBoundButNothingOpensThem) {
    Boot([](Scene& s) {
        Node* m = s.CreateNode("Managers");
        m->CreateChild("SaveMgr")->AddComponent<SaveMgr>();
        m->CreateChild("DataMgr")->AddComponent<DataMgr>();
    });
    for (const char* p : {"EventPnl", "TownPnl", "InnPnl", "SmithPnl"})
        EXPECT_FALSE(Active(std::string("Main/Canvas/") + p)) << p;
    log::LogCapture cap;

    auto* events = Find("Main/Canvas/EventPnl")->GetComponent<EventPnl>();
    events->Show();
    RunFor(0.3);
    EXPECT_TRUE(events->eventBtnList.at(1)->btn()->Click());
    // The logged number is the button's index in the list, counted from 0.
    EXPECT_TRUE(cap.Contains("eventBtnが押された:1"));

    // The text table has no town keys: the keys themselves show.
    auto* town = Find("Main/Canvas/TownPnl")->GetComponent<TownPnl>();
    town->Show();
    RunFor(0.3);
    EXPECT_EQ(TextAt("Main/Canvas/TownPnl/Bg/TownBtn_Inn/townMenuTMP"), "Town_Inn");
    EXPECT_TRUE(cap.Contains("No Language data found : Town_Dngn"));

    // The inn only takes its price.
    DataMgr* data = DataMgr::Inst();
    data->moneyNum = 150;
    auto* inn = Find("Main/Canvas/InnPnl")->GetComponent<InnPnl>();
    inn->Show();
    EXPECT_EQ(TextAt("Main/Canvas/InnPnl/Bg/priceTMP"), "100 G");
    RunFor(0.3);
    EXPECT_TRUE(inn->innBtn->Click());
    // 150 less the price of 100 leaves 50, which is too little for a second stay. The next click
    // is still accepted by the button, but the money stays at 50, no further "success" is logged
    // and the toast explains why.
    EXPECT_EQ(data->moneyNum, 50);
    EXPECT_TRUE(cap.Contains("回復するはず"));
    EXPECT_EQ(cap.Count("success"), 1);
    EXPECT_TRUE(inn->innBtn->Click());
    EXPECT_EQ(data->moneyNum, 50);
    EXPECT_EQ(cap.Count("success"), 1);
    EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "Not enough money");
}

}  // namespace
