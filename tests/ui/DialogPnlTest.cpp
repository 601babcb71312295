// The dialog queue: paging, the 0.4 s tap lock on unscaled time, the one-shot end action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "ui/shell/DialogPnl.h"

namespace {

using namespace ad;

class DialogPnlTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Boot();
        dialog = vm->dialogPnl;
        ASSERT_NE(dialog, nullptr);
    }
    // A press of the dialog's close button, as a tap would do it (refused while locked).
    bool Press() { return dialog->closeBtn.at(0)->Click(); }
    std::string Title() const { return TextAt("Main/Canvas/DialogPnl/Bg/titleTMP"); }
    std::string Msg() const { return TextAt("Main/Canvas/DialogPnl/Bg/msgTMP"); }
    float Alpha() const { return dialog->GetComponent<ui::CanvasGroup>()->alpha; }

    DialogPnl* dialog = nullptr;
};

TEST_F(DialogPnlTest, ThreePagesInOneFrameOpenOnceAndCloseOnTheFourthPress) {
    int ends = 0;
    vm->ShowDialogByLangID("UI_GameCleared", "UI_ThankYouForPlaying");
    vm->ShowDialogByLangID("UI_ClearReward", "UI_ClearReward1");
    vm->ShowDialog("Plain title", "Plain <#F4B42A>message</color>");
    dialog->SetCallback([&] { ++ends; });
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(Title(), "Game Cleared");
    EXPECT_EQ(dialog->dialogQueue.size(), 2u);
    RunFor(0.05);
    EXPECT_EQ(Played(SfxType::MenuOpen), 1);  // three requests in one frame: the throttle lets one through
    ClearPlayed();

    // Locked for 0.4 s after each page appears; each new page punches the frame.
    double sincePage = 0.05;
    const std::vector<std::string> titles = {"Clear Reward", "Plain title"};
    for (const std::string& next : titles) {
        RunFor(0.35 - sincePage);
        EXPECT_FALSE(Press());
        RunFor(0.07);
        EXPECT_TRUE(Press());
        EXPECT_EQ(Title(), next);
        RunFor(0.05);
        EXPECT_NE(dialog->_bg->rect().localScale.x, 1.0f);
        RunFor(0.2);
        EXPECT_FLOAT_EQ(dialog->_bg->rect().localScale.x, 1.0f);
        sincePage = 0.25;
    }
    EXPECT_EQ(Msg(), "Plain <#F4B42A>message</color>");
    EXPECT_EQ(Played(SfxType::CatTab), 2);

    RunFor(0.2);
    EXPECT_TRUE(Press());  // the fourth press closes
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(dialog->crntDialog.has_value());
    RunFor(0.15);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(Active("Main/Canvas/DialogPnl"));
    RunFor(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Active("Main/Canvas/DialogPnl"));
    RunFor(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogPnlTest, TheTapLockRunsOnUnscaledTime) {
    struct Case {
        float timeScale;
    };
    for (const Case c : {Case{1.0f}, Case{3.0f}, Case{0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        scene->time().SetTimeScale(c.timeScale);
        vm->ShowDialog("a", "1");
        vm->ShowDialog("b", "2");
        RunFor(0.38);
        EXPECT_FALSE(Press());
        EXPECT_EQ(Title(), "a");
        RunFor(0.04);
        EXPECT_TRUE(Press());
        EXPECT_EQ(Title(), "b");
        // The panel fades on game time; frozen time keeps it open until time runs again.
        scene->time().SetTimeScale(1.0f);
        RunFor(0.41);
        EXPECT_TRUE(Press());
        RunFor(0.3);
        EXPECT_FALSE(Active("Main/Canvas/DialogPnl"));
    }
}

TEST_F(DialogPnlTest, APageQueuedDuringTheClosingFadeReopensAndTheEndWaitsForTheNewChain) {
    int ends = 0;
    dialog->OnDialogEnd = [&] { ++ends; };
    vm->ShowDialog("first", "page");
    RunFor(0.45);
    EXPECT_TRUE(Press());
    RunFor(0.1);  // half way out
    EXPECT_LT(Alpha(), 1.0f);
    vm->ShowDialog("second", "page");
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(Title(), "second");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // the opening starts again from clear
    RunFor(0.3);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(Active("Main/Canvas/DialogPnl"));
    EXPECT_FALSE(Press());  // the new page has its own lock
    RunFor(0.15);
    EXPECT_TRUE(Press());
    RunFor(0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Active("Main/Canvas/DialogPnl"));
}

TEST_F(DialogPnlTest, AnEndActionThatSetsTheNextEndActionKeepsIt) {
    std::vector<std::string> journal;
    dialog->SetCallback([&] {
        journal.push_back("first end");
        // A tutorial chains its next step on the next dialog's end.
        dialog->SetCallback([&] { journal.push_back("second end"); });
        vm->ShowDialog("next", "step");
    });
    vm->ShowDialog("tutorial", "step 1");
    RunFor(0.45);
    Press();
    RunFor(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"first end"}));
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(Title(), "next");
    ASSERT_TRUE(static_cast<bool>(dialog->OnDialogEnd));
    RunFor(0.45);
    Press();
    RunFor(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"first end", "second end"}));
    EXPECT_FALSE(static_cast<bool>(dialog->OnDialogEnd));
}

TEST_F(DialogPnlTest, MissingKeysShowTheKeyAndLogIt) {
    log::LogCapture cap;
    vm->ShowDialogByLangID("No_Such_Title", "UI_ClearReward");
    EXPECT_EQ(Title(), "No_Such_Title");
    EXPECT_EQ(Msg(), "Clear Reward");
    EXPECT_TRUE(cap.Contains("No Language data found : No_Such_Title"));
}

}  // namespace
