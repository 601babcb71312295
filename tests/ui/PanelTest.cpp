// The panel base's life cycle under interruptions, and the button bases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace {

using namespace ad;

// Writes its hooks into a journal.
class ProbePnl : public PnlBase {
  public:
    // Null until Make sets it. Add drops entries while it is null, so a probe without a journal
    // still runs its hooks.
    std::vector<std::string>* journal = nullptr;
    using PnlBase::animSeq;

  protected:
    void OnStart() override { Add("OnStart"); }
    // The active flag is part of the entry because it tells the two openings apart: Show reaches
    // this hook with the node on, ShowImmediate with it off.
    void OnShow() override { Add("OnShow active=" + std::to_string(node()->activeSelf())); }
    void OnLateShow() override { Add("OnLateShow"); }
    void OnHide() override { Add("OnHide"); }
    void OnLateHide() override { Add("OnLateHide active=" + std::to_string(node()->activeSelf())); }
    void Add(const std::string& s) {
        if (journal) journal->push_back(s);
    }
};

// A panel with its own close, as the dialog and the result screen have.
class OwnHidePnl : public ProbePnl {
  public:
    int ownHides = 0;
    // Counts first and then hands over to the base, so the panel closes as usual and ownHides
    // tells whether the caller went through the override.
    void Hide() override {
        ++ownHides;
        PnlBase::Hide();
    }
};

class PanelTest : public ::testing::Test {
  protected:
    // Builds a panel with one close button and ties it to the shared journal. Each call adds
    // another node to the same scene, so the tests that loop over cases destroy their panel and
    // clear the journal themselves.
    template <class P = ProbePnl>
    P* Make(bool active) {
        P* p = nullptr;
        scene.Build([&](Scene& s) {
            Node* n = s.CreateNode("Pnl");
            p = n->AddComponent<P>();
            p->journal = &journal;
            Node* close = n->CreateChild("CloseBtn");
            p->closeBtn.push_back(close->AddComponent<ui::Button>());
            n->SetActive(active);
        });
        return p;
    }
    void RunFor(double s) {
        // Runs 10 ms frames up to the end time. The 1e-6 slack absorbs rounding in the summed
        // doubles, so RunFor(0.1) takes ten frames and not an eleventh.
        const double end = scene.time().timeAsDouble() + s;
        while (scene.time().timeAsDouble() < end - 1e-6) scene.RunFrame(10'000);
    }
    float Alpha(PnlBase* p) const { return p->GetComponent<ui::CanvasGroup>()->alpha; }

    Scene scene{"Main"};
    std::vector<std::string> journal;
};

TEST_F(PanelTest, ShowFadesInAndHideFadesOutWithTheHooksInOrder) {
    log::LogCapture cap;
    ProbePnl* p = Make(false);
    p->Show();
    EXPECT_TRUE(p->IsActive());
    EXPECT_TRUE(p->node()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
    EXPECT_TRUE(p->GetComponent<ui::CanvasGroup>()->interactable);
    // No frame has run yet, so Show itself did the first-time start, and did it before OnShow.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnStart", "OnShow active=1"}));
    // Half of the 0.2 s fade: 1 - (1 - 0.5)^2 = 0.75.
    RunFor(0.1);
    EXPECT_NEAR(Alpha(p), 0.75f, 0.01f);  // out-quad half way
    // 0.1 + 0.11 = 0.21 s, one frame past the end of the fade.
    RunFor(0.11);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_EQ(journal.back(), "OnLateShow");
    p->Hide();
    EXPECT_FALSE(p->IsActive());
    // The group stops taking input at the call, not at the end of the fade, although the panel can
    // still be seen.
    EXPECT_FALSE(p->GetComponent<ui::CanvasGroup>()->interactable);
    EXPECT_TRUE(p->node()->activeSelf());  // still fading
    EXPECT_EQ(journal.back(), "OnHide");
    RunFor(0.21);
    EXPECT_FALSE(p->node()->activeSelf());
    EXPECT_EQ(journal.back(), "OnLateHide active=0");
    // OnStart, OnShow, OnLateShow, OnHide, OnLateHide. The total catches a repeated hook that the
    // checks of back() would miss.
    EXPECT_EQ(journal.size(), 5u);
    for (const char* line : {"[PnlBase] Init", "[PnlBase] Show", "[PnlBase] Hide", "[PnlBase] Start"})
        EXPECT_TRUE(cap.Contains(line)) << line;
}

TEST_F(PanelTest, InitRunsOnceFromTheFirstShowOrFromTheStart) {
    struct Case {
        bool startActive;
        bool showFirst;
    };
    // Shown while inactive, left to the scene's own start, and shown before that start comes. The
    // last case meets both routes, so it is the one that would log OnStart twice if the start were
    // not guarded.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.startActive) + std::to_string(c.showFirst));
        journal.clear();
        ProbePnl* p = Make(c.startActive);
        if (c.showFirst) p->Show();
        RunFor(0.05);  // the start of the scene object
        if (!c.showFirst) {
            EXPECT_EQ(journal, (std::vector<std::string>{"OnStart"}));
            p->Show();
        }
        RunFor(0.3);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnStart"), 1);
        EXPECT_EQ(journal.front(), "OnStart");
        // The close button was bound once: one click, one close.
        p->closeBtn[0]->Click();
        // A second binding would make the single click call Hide twice and leave two OnHide
        // entries.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnHide"), 1);
        RunFor(0.3);
        Destroy(p->node());
        scene.RunFrame();
    }
}

TEST_F(PanelTest, HideDuringTheOpeningNeverRunsOnLateShow) {
    ProbePnl* p = Make(false);
    p->Show();
    RunFor(0.1);
    p->Hide();
    // Read after Hide with no frame in between, so a value above 0 shows that Hide did not jump
    // straight to the end.
    const float from = Alpha(p);
    EXPECT_GT(from, 0.0f);
    RunFor(0.05);
    EXPECT_LT(Alpha(p), from);  // from the current alpha down
    RunFor(0.2);
    EXPECT_FALSE(p->node()->activeSelf());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLateShow"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLateHide active=0"), 1);
    // Long enough for the interrupted opening to reach its end, were it still running.
    RunFor(1.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLateShow"), 0);
}

TEST_F(PanelTest, ShowDuringTheClosingKeepsThePanelActive) {
    ProbePnl* p = Make(false);
    p->Show();
    RunFor(0.3);
    p->Hide();
    RunFor(0.1);
    // Hide fades on from the current alpha, but Show goes back to 0 even when the panel is half
    // faded.
    p->Show();
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);  // restarts from 0
    RunFor(1.0);
    EXPECT_TRUE(p->node()->activeSelf());
    EXPECT_TRUE(p->IsActive());
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLateHide active=0"), 0);
    // One from the first opening, which was over after 0.2 s of the 0.3 s run, and one from the
    // reopening.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLateShow"), 2);
}

// Every fade ends 0.2 s after the Show or Hide that started it, whatever it interrupted,
// and an interrupted fade never reaches its end.
TEST_F(PanelTest, EachFadeEndsTwoTenthsOfASecondAfterItsCall) {
    enum class Op { Show, Hide };
    struct Case {
        const char* name;
        bool shownFirst;
        Op first;
        double secondAt;  // < 0: no second call
        Op second;
        const char* end;    // the hook that ends the last call's fade
        const char* never;  // the hook of the interrupted fade
        bool activeAfter;
    };
    const Case cases[] = {
        {"show", false, Op::Show, -1, Op::Show, "OnLateShow", "OnLateHide active=0", true},
        {"hide", true, Op::Hide, -1, Op::Hide, "OnLateHide active=0", "OnLateShow", false},
        {"hide while opening", false, Op::Show, 0.1, Op::Hide, "OnLateHide active=0", "OnLateShow", false},
        {"show while closing", true, Op::Hide, 0.1, Op::Show, "OnLateShow", "OnLateHide active=0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        ProbePnl* p = Make(false);
        if (c.shownFirst) {
            p->Show();
            RunFor(0.3);
            // The opening above has already logged OnLateShow, which would spoil the counts below:
            // "hide" must not see that hook at all, and "show while closing" must not see it
            // before its last fade ends.
            journal.clear();
        }
        auto call = [p](Op op) { op == Op::Show ? p->Show() : p->Hide(); };
        auto count = [this](const char* hook) { return std::count(journal.begin(), journal.end(), hook); };
        const double t0 = scene.time().timeAsDouble();
        // Times count from t0, the moment of the first call. Frames are 1 ms because the checks
        // stand 1 ms either side of the fade's end, which RunFor's 10 ms frames would step over.
        auto runTo = [&](double t) {
            while (scene.time().timeAsDouble() < t0 + t - 1e-9) scene.RunFrame(1'000);
        };
        call(c.first);
        double last = 0.0;
        if (c.secondAt >= 0) {
            runTo(c.secondAt);
            call(c.second);
            last = c.secondAt;
        }
        // With a second call at 0.1 s the two checks fall at 0.299 and 0.301 s, with a single call
        // at 0.199 and 0.201 s. Just before the end the node is on in the closing cases too, since
        // it goes off only when the fade is done.
        runTo(last + 0.199);
        EXPECT_EQ(count(c.end), 0);
        EXPECT_TRUE(p->node()->activeSelf());
        runTo(last + 0.201);
        EXPECT_EQ(count(c.end), 1);
        EXPECT_EQ(p->node()->activeSelf(), c.activeAfter);
        EXPECT_EQ(p->IsActive(), c.activeAfter);
        EXPECT_FLOAT_EQ(Alpha(p), c.activeAfter ? 1.0f : 0.0f);
        // The extra time shows that the end hook does not repeat and that the interrupted fade
        // does not finish late.
        runTo(last + 1.0);
        EXPECT_EQ(count(c.end), 1);
        EXPECT_EQ(count(c.never), 0);
        EXPECT_EQ(p->node()->activeSelf(), c.activeAfter);
        Destroy(p->node());
        scene.RunFrame();
    }
}

TEST_F(PanelTest, HidingAHiddenPanelStillRunsItsHooks) {
    ProbePnl* p = Make(false);
    p->Hide();
    RunFor(0.3);
    // There is no OnStart: Hide does not start a panel that has not been shown. The fade still
    // runs out and calls OnLateHide.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHide", "OnLateHide active=0"}));
}

TEST_F(PanelTest, ImmediateFormsSkipTheFadeAndTheirOwnParts) {
    ProbePnl* p = Make(false);
    p->ShowImmediate();
    EXPECT_TRUE(p->IsActive());
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnShow active=0", "OnLateShow"}));  // no Init
    journal.clear();
    // Set by hand so that the check after HideImmediate can tell whether the flag was left alone.
    p->GetComponent<ui::CanvasGroup>()->interactable = true;
    p->HideImmediate();
    EXPECT_FALSE(p->node()->activeSelf());
    EXPECT_FALSE(p->IsActive());
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);  // untouched
    EXPECT_TRUE(p->GetComponent<ui::CanvasGroup>()->interactable);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHide"}));  // never OnLateHide
    p->Show();
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);  // the next opening still fades from 0
    RunFor(0.1);
    EXPECT_GT(Alpha(p), 0.0f);
    EXPECT_LT(Alpha(p), 1.0f);
}

TEST_F(PanelTest, ACloseButtonCallsThePanelsOwnHide) {
    OwnHidePnl* p = Make<OwnHidePnl>(false);
    // The first Show also binds the close button, so it has to come before the click.
    p->Show();
    RunFor(0.3);
    p->closeBtn[0]->Click();
    // A button bound to PnlBase::Hide directly would close the panel but leave this count at 0.
    EXPECT_EQ(p->ownHides, 1);
    EXPECT_FALSE(p->IsActive());
}

TEST_F(PanelTest, TempShowAndHideTouchOnlyTheGroup) {
    ProbePnl* p = Make(false);
    p->TempShow();
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_FALSE(p->node()->activeSelf());
    EXPECT_FALSE(p->IsActive());
    p->TempHide();
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
    EXPECT_FALSE(p->GetComponent<ui::CanvasGroup>()->interactable);
    // Neither the hooks nor the first-time start ran.
    EXPECT_TRUE(journal.empty());
}

TEST_F(PanelTest, StatusViewShowsTheOldValueSmallAndGrey) {
    StatusView* v = nullptr;
    scene.Build([&](Scene& s) {
        Node* n = s.CreateNode("Status");
        n->AddComponent<ui::Button>();
        v = n->AddComponent<StatusView>();
        v->valTMP = n->CreateChild("valTMP")->AddComponent<ui::Text>();
    });
    v->SetValue(5, 6);
    // The old value and the arrow sit inside the colour and size tags, the new value after them.
    // The > behind the 5 is plain text, so stripping must keep it while dropping the tags.
    EXPECT_EQ(v->valTMP->text(), "<#564064><size=80%>5 ></size></color> 6");
    EXPECT_EQ(gfx::StripRichText(v->valTMP->text()), "5 > 6");
}

TEST_F(PanelTest, SampleListStoresTheClickedModel) {
    BtnListCreatorSample* list = nullptr;
    SampleModel a, b;
    std::vector<SampleModel*> models{&a, &b};
    scene.Build([&](Scene& s) {
        Node* n = s.CreateNode("List");
        list = n->AddComponent<BtnListCreatorSample>();
        list->btnContainer = n->CreateChild("Content");
        list->btnTemplate = [](Node& parent) {
            Node* row = parent.CreateChild("Row");
            row->AddComponent<ui::Button>();
            row->AddComponent<SampleBtn>();
            return row;
        };
    });
    int clicked = 0;
    list->OnButtonClick = [&] { ++clicked; };
    list->SetModelList(models);
    list->UpdateBtns();
    scene.RunFrames(3);
    // Fatal on purpose: the next line reads btnList[1].
    ASSERT_EQ(list->btnList.size(), 2u);
    SampleBtn* row = list->btnList[1].get();
    EXPECT_FALSE(row->node()->activeSelf());  // the sample's SetBtn shows nothing
    // The row is switched on and given its model by hand, so the check covers just the click: it
    // must copy the row's model to the list and raise OnButtonClick once.
    row->node()->SetActive(true);
    row->model = &b;
    row->btn()->Click();
    EXPECT_EQ(list->model, &b);
    EXPECT_EQ(clicked, 1);
}

}  // namespace
