// The result screen on the virtual clock: the count-up's steps, a tap that finishes it, the
// one way back to town and the result events after the fade, the three outcomes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "managers/DngnMgr.h"
#include "managers/RunPorts.h"
#include "managers/SprMgr.h"
#include "model/EqpAttr.h"
#include "services/ColorMgr.h"
#include "ui/battle/ResultPnl.h"

namespace {

using namespace ad;

class ResultPnlTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The first callback adds the managers to the scene, the second fetches the panel the
        // shell has built. A missing node leaves pnl null, and the fatal check below then keeps
        // the test body from running.
        Boot(
            [](Scene& s) {
                Node* m = s.CreateNode("Managers");
                m->CreateChild("DngnMgr")->AddComponent<DngnMgr>();
                m->CreateChild("SprMgr")->AddComponent<SprMgr>();
                m->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
            },
            [this] {  // the shell builds the result screen
                Node* n = Find("Main/Canvas/ResultPnl");
                pnl = n ? n->GetComponent<ResultPnl>() : nullptr;
            });
        ASSERT_NE(pnl, nullptr);
        dngn = DngnMgr::Inst();
        ASSERT_NE(dngn, nullptr);
        // The id comes back in the events, as in "hide d1_3". Both subscriptions write to one
        // list, so the order between them can be checked too.
        dngn->crntDngn.dngnID = "d1_3";
        dngn->OnResultHide.Subscribe([this](const std::string& id) { events.push_back("hide " + id); })
            .AddTo(life);
        dngn->OnResultHideFirstClear
            .Subscribe([this](const std::string& id) { events.push_back("first " + id); })
            .AddTo(life);
    }

    // Makes n weapons that differ by index, so a row's texts tell which item it shows. Each call
    // builds new objects with the same values; tests therefore compare names and levels, not
    // pointers.
    static std::vector<std::shared_ptr<EqpAttr>> Loots(int n) {
        std::vector<std::shared_ptr<EqpAttr>> out;
        for (int i = 0; i < n; ++i) {
            auto w = std::make_shared<WpnAttr>();
            w->eqpType = EqpType::Weapon;
            w->eqpName = "Blade" + std::to_string(i);
            w->lv = 10 + i;
            w->isNew = true;
            out.push_back(w);
        }
        return out;
    }

    std::string Path(const std::string& rel) const { return "Main/Canvas/ResultPnl/" + rel; }
    std::string Money() const { return TextAt(Path("Bg/resultViews/MoneyView/resultTMP")); }
    std::string Stone() const { return TextAt(Path("Bg/resultViews/StoneView/resultTMP")); }
    std::string Bonus() const { return TextAt(Path("Bg/bonusTMP")); }
    std::string Title() const { return TextAt(Path("Bg/battleResultTMP")); }
    bool Prompt() const { return Active(Path("Bg/pressBtnTMP")); }
    ResultLootRow* Row(int i) const { return dynamic_cast<ResultLootRow*>(pnl->invBtnList.at(i)); }
    float IconScale(int i) const { return Row(i)->iconImg->node()->rect().localScale.x; }
    // Returns what Click reports, which is false when the button does not take the tap, as during
    // the way back to town.
    bool Tap() { return pnl->_pnlBtn->Click(); }
    // How many times the track has been asked to play.
    int Music(int track) {
        auto* null = dynamic_cast<audio::NullAudioBackend*>(&AudioMgr::Inst()->backend());
        // With another backend the plays cannot be counted. -1 makes an expected count fail, where
        // 0 could pass for silence.
        if (!null) return -1;
        int n = 0;
        for (const audio::PlayedSound& p : null->played())
            if (p.kind == audio::PlayedSound::Music && p.index == track) ++n;
        return n;
    }
    // Runs the frames up to the time since SetResult, noting whether any icon left its size.
    void RunTo(double t) {
        // The time is absolute, counted from start_ on the unscaled clock: RunTo(1.05) after
        // RunTo(0.95) adds ten frames of 10 ms, and a time already passed adds none.
        while (scene->time().unscaledTimeMicros() - start_ < SecondsToMicros(t)) {
            scene->RunFrame(10'000);
            // Looked at after every frame, because the punch swings back to 1 and a check between
            // two RunTo calls could miss it. The flag is only raised here; a test that runs
            // several cases resets it.
            for (int i = 0; i < static_cast<int>(pnl->invBtnList.size()); ++i)
                if (IconScale(i) != 1.0f) punched = true;
        }
    }
    void Set(BattleResultType r, int money, int stone, int loots, bool first, int bonus) {
        // Taken before SetResult, so 0 is the moment of the call. A test that wants to count from
        // a later moment sets start_ again.
        start_ = scene->time().unscaledTimeMicros();
        pnl->SetResult(r, money, stone, Loots(loots), first, bonus);
    }

    ResultPnl* pnl = nullptr;
    DngnMgr* dngn = nullptr;
    std::vector<std::string> events;
    bool punched = false;
    Lifetime life;
    std::int64_t start_ = 0;
};

TEST_F(ResultPnlTest, TheRunFindsTheScreenAsItsPort) {
    // Found while the panel is hidden, as the run's end finds it.
    ASSERT_FALSE(Active("Main/Canvas/ResultPnl"));
    auto* port = dynamic_cast<ResultScreensPort*>(&RunScreens());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->pnl, pnl);
    EXPECT_FALSE(dngn->ResultPnlIsActive());
    // Goes through the port and not through pnl, which shows that the run's own call opens the
    // panel and that DngnMgr then reports it as active.
    RunScreens().SetResult(BattleResultType::Win, 1, 1, Loots(1), false, 0);
    EXPECT_TRUE(dngn->ResultPnlIsActive());
    EXPECT_TRUE(Active("Main/Canvas/ResultPnl"));
    // Under the cover, so the fade hides the screen change.
    EXPECT_LT(Find("Main/Canvas/ResultPnl")->siblingIndex(), Find("Main/Canvas/Fade")->siblingIndex());
}

TEST_F(ResultPnlTest, OutcomesSetTitleAndLossOverlayAndStillCount) {
    struct Case {
        BattleResultType result;
        const char* title;
        bool overlay;
    };
    // One panel serves all three cases. Flee comes after Lose, so it also proves that a new result
    // takes the loss overlay away again.
    for (const Case c :
         {Case{BattleResultType::Win, "Stage Complete", false},
          Case{BattleResultType::Lose, "Defeated", true}, Case{BattleResultType::Flee, "Retreat", false}}) {
        SCOPED_TRACE(c.title);
        Set(c.result, 4321, 17, 0, false, 0);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Active(Path("_defeatedUI")), c.overlay);
        EXPECT_EQ(pnl->battleResultType, c.result);
        // Just past the prompt at 4 s. A loss or a retreat still counts up the full rewards.
        RunTo(4.05);
        EXPECT_EQ(Money(), "4,321");
        EXPECT_EQ(Stone(), "17");
        EXPECT_TRUE(Prompt());
    }
}

TEST_F(ResultPnlTest, CountUpStepsOnTheClock) {
    // The steps checked below: the bonus line at 1 s, the money until 2 s, the stones until 3 s,
    // then the icons' punch, and the prompt at 4 s. Most checks stand 50 ms either side of a step.
    Set(BattleResultType::Win, 123456, 789, 3, true, 12345);
    EXPECT_EQ(pnl->state(), ResultState::Counting);
    EXPECT_TRUE(Active(Path("_pnlBtn")));
    // Three items and five rows: rows 3 and 4 are cleared and not drawn.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->HasItem(), i < 3);
        EXPECT_EQ(Row(i)->node()->activeSelf(), i < 3);
        EXPECT_EQ(Row(i)->iconImg->node()->activeSelf(), i < 3);
        // The condition also guards the index: Loots(3) has no entry for rows 3 and 4.
        EXPECT_EQ(Row(i)->nameTMP->text(), i < 3 ? Loots(3)[i]->GetName() : "");
        EXPECT_EQ(Row(i)->lvTMP->text(), i < 3 ? std::to_string(10 + i) : "");
        EXPECT_EQ(Row(i)->brTMP->text(), i < 3 ? "New" : "");
    }

    RunTo(0.95);
    // The texts are empty before their step, not "0".
    EXPECT_EQ(Money(), "");
    EXPECT_EQ(Stone(), "");
    EXPECT_EQ(Bonus(), "");
    EXPECT_FALSE(Prompt());

    RunTo(1.05);
    EXPECT_EQ(Bonus(), "+ 12,345");

    RunTo(1.5);
    // Neither empty nor final at 1.5 s, so the number is really climbing and was not set in one
    // go.
    const std::string midMoney = Money();
    EXPECT_NE(midMoney, "");
    EXPECT_NE(midMoney, "123,456");
    EXPECT_EQ(Stone(), "");
    RunTo(1.95);
    EXPECT_NE(Money(), "123,456");  // still counting until 2 s
    EXPECT_EQ(Stone(), "");         // the stones wait for the money

    RunTo(2.05);
    EXPECT_EQ(Money(), "123,456");
    RunTo(2.5);
    EXPECT_NE(Stone(), "");
    EXPECT_NE(Stone(), "789");

    // One frame short of 3 s: the stones already show their total while no icon has moved yet.
    RunTo(2.99);
    EXPECT_EQ(Stone(), "789");
    EXPECT_FALSE(punched);
    RunTo(3.1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i < 3) {
            // Only rows that hold an item punch; the empty ones keep their size.
            EXPECT_NE(IconScale(i), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(IconScale(i), 1.0f);
        }
    }
    RunTo(3.5);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(IconScale(i), 1.0f);

    RunTo(3.95);
    EXPECT_FALSE(Prompt());
    EXPECT_EQ(pnl->state(), ResultState::Counting);
    RunTo(4.05);
    EXPECT_TRUE(Prompt());
    EXPECT_EQ(pnl->state(), ResultState::Ready);
    EXPECT_EQ(Bonus(), "+ 12,345");
    // Reaching Ready does not close the screen. That takes a tap or a close button.
    EXPECT_TRUE(events.empty());
}

TEST_F(ResultPnlTest, NoBonusLeavesTheBonusLineEmpty) {
    Set(BattleResultType::Win, 500, 2, 0, false, 0);
    RunTo(1.05);
    // The moment the bonus line would appear. A bonus of 0 leaves it empty and does not print "+
    // 0".
    EXPECT_EQ(Bonus(), "");
    RunTo(4.05);
    EXPECT_EQ(Bonus(), "");
    EXPECT_TRUE(Prompt());
}

TEST_F(ResultPnlTest, ATapDuringTheCountUpCompletesItWithoutThePunch) {
    struct Case {
        double tapAt;
        bool punchedBefore;
    };
    // One tap in each stretch: before the bonus line, during the money, during the stones, and
    // during the punch, which has begun by 3.2 s.
    for (const Case c : {Case{0.5, false}, Case{1.5, false}, Case{2.5, false}, Case{3.2, true}}) {
        SCOPED_TRACE(c.tapAt);
        punched = false;
        Set(BattleResultType::Win, 98765, 4321, 2, false, 12345);
        RunTo(c.tapAt);
        EXPECT_EQ(punched, c.punchedBefore);
        EXPECT_FALSE(Prompt());
        EXPECT_TRUE(Tap());
        EXPECT_EQ(Money(), "98,765");
        EXPECT_EQ(Stone(), "4,321");
        EXPECT_TRUE(Prompt());
        // For the tap at 0.5 s the bonus line was not due until 1 s, so the tap itself has to fill
        // it in.
        EXPECT_EQ(Bonus(), "+ 12,345");
        EXPECT_EQ(pnl->state(), ResultState::Ready);
        EXPECT_FALSE(pnl->resultSeq.IsActive());
        // The skipped steps never come: no punch (one already swinging just ends), the
        // totals stay.
        punched = false;
        // Four more seconds cover the whole count-up, so any step still queued would show. For the
        // tap at 3.2 s the icons are still swinging, which raises the flag again after its reset.
        RunTo(c.tapAt + 4.0);
        EXPECT_EQ(punched, c.punchedBefore);
        EXPECT_FLOAT_EQ(IconScale(0), 1.0f);
        EXPECT_EQ(Money(), "98,765");
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(pnl->IsActive());
    }
    // The next tap closes.
    EXPECT_TRUE(Tap());
    EXPECT_EQ(pnl->state(), ResultState::Returning);
}

TEST_F(ResultPnlTest, TheCloseRunsOnceAndTheEventsFollowTheFade) {
    struct Case {
        bool firstClear;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{true, {"hide d1_3", "first d1_3"}}, Case{false, {"hide d1_3"}}}) {
        SCOPED_TRACE(c.firstClear);
        events.clear();
        Set(BattleResultType::Win, 10, 1, 1, c.firstClear, 0);
        RunTo(4.05);
        ASSERT_TRUE(Prompt());
        // Restarts the clock, so the times below count from the closing tap and not from
        // SetResult.
        start_ = scene->time().unscaledTimeMicros();
        EXPECT_TRUE(Tap());
        EXPECT_EQ(pnl->state(), ResultState::Returning);
        EXPECT_FALSE(Active(Path("_pnlBtn")));
        // A second tap and a close button during the fade change nothing.
        EXPECT_FALSE(Tap());
        // Both calls arrive in Returning and must be ignored. If either started another return,
        // the event list at the end would hold extra entries.
        pnl->Hide();
        pnl->OnPnlBtn();

        RunTo(0.35);
        EXPECT_TRUE(Active("Main/Canvas/ResultPnl"));
        EXPECT_TRUE(dngn->ResultPnlIsActive());
        RunTo(0.45);  // covered: the town is rebuilt underneath
        EXPECT_FALSE(Active("Main/Canvas/ResultPnl"));
        EXPECT_FALSE(dngn->ResultPnlIsActive());
        // The panel is already gone here, but the events wait for the end of the fade, between
        // 1.75 and 1.9 s after the tap.
        EXPECT_TRUE(events.empty());
        RunTo(1.75);
        EXPECT_TRUE(events.empty());
        RunTo(1.9);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(pnl->state(), ResultState::Hidden);
        // Runs on well past the end to show that the events do not come a second time.
        RunTo(4.0);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ResultPnlTest, ACloseButtonDuringTheCountUpReturnsOnceAndStartsTheTownMusic) {
    Set(BattleResultType::Flee, 300, 4, 1, true, 0);
    RunTo(0.5);
    // Hide goes straight from Counting to Returning, without the stop at Ready that a tap makes.
    // The second call finds the return under way and does nothing.
    pnl->Hide();
    pnl->Hide();
    EXPECT_EQ(pnl->state(), ResultState::Returning);
    EXPECT_FALSE(Tap());
    RunTo(2.5);
    // The first-clear event follows the flag passed to SetResult, not the outcome: it comes after
    // a retreat too.
    EXPECT_EQ(events, (std::vector<std::string>{"hide d1_3", "first d1_3"}));
    // Exactly one request to play, although Hide was called twice.
    EXPECT_EQ(Music(0), 1);
    // The count-up left running underneath does not reopen anything.
    RunTo(5.0);
    EXPECT_EQ(pnl->state(), ResultState::Hidden);
    EXPECT_FALSE(Active("Main/Canvas/ResultPnl"));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ResultPnlTest, TheSupplyButtonShowsOnTheWayBackOnlyWithAnAdReady) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        // Puts the button away before each case, so its state afterwards comes from this return
        // alone.
        vm->HideSupplyBtn();
        pnl->rewardAdIsReady = [ready] { return ready; };
        Set(BattleResultType::Lose, 0, 0, 0, false, 0);
        // The first tap only takes the panel from Counting to Ready; the second starts the return.
        // No frame runs in between, so 1.9 s from SetResult is also 1.9 s from the close.
        ASSERT_TRUE(Tap());  // finish the count-up
        ASSERT_TRUE(Tap());  // back to town
        RunTo(1.9);
        EXPECT_EQ(Active("Main/Canvas/SupplyBtn"), ready);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "hide d1_3");
    }
}

TEST_F(ResultPnlTest, ANewResultClearsTheLastOnesRows) {
    Set(BattleResultType::Win, 1, 1, 7, false, 0);  // seven items, five rows: two not shown
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(i)->nameTMP->text(), Loots(5)[i]->GetName());
    // Leaves the first count-up unfinished, so the next result arrives in the middle of it and has
    // to start over with empty texts.
    RunTo(2.0);
    // A null entry is an empty row, not a crash.
    pnl->SetResult(BattleResultType::Flee, 0, 0, {Loots(1)[0], nullptr}, false, 0);
    EXPECT_EQ(pnl->state(), ResultState::Counting);
    EXPECT_FALSE(Prompt());
    EXPECT_EQ(Money(), "");
    EXPECT_TRUE(Row(0)->HasItem());
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Row(i)->HasItem());
        EXPECT_FALSE(Row(i)->node()->activeSelf());
        EXPECT_EQ(Row(i)->nameTMP->text(), "");
    }
    // Rows hidden by a short list come back for a long one.
    Set(BattleResultType::Win, 1, 1, 5, false, 0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)->node()->activeSelf());
}

}  // namespace
