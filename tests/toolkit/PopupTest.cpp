// Popups, notices, toasts and the battle log on the virtual clock (10 ms frames).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "masterdata/GameArt.h"
#include "toolkit/LogPnl.h"
#include "toolkit/MsgPnl.h"
#include "toolkit/NotifView.h"
#include "toolkit/Pool.h"
#include "toolkit/PopupView.h"

namespace {

using namespace ad;

constexpr std::int64_t kStep = 10'000;  // 10 ms: every timing of these views falls on a frame

// Base of the view tests: a scene with one stretched canvas, and helpers that advance its clock in
// fixed frames, so no result depends on real time.
class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](Scene& s) {
            canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
        });
    }
    double Now() const { return scene.time().timeAsDouble(); }
    void Step() { scene.RunFrame(kStep); }
    // Stops at the first frame end at or after t and does nothing if t has passed. The small
    // tolerance absorbs rounding in the summed frame times, which could otherwise cost one extra
    // frame. It reads scaled time, so it would never return with a time scale of 0.
    void RunTo(double t) {
        while (Now() < t - 1e-6) Step();
    }
    void RunFor(double s) { RunTo(Now() + s); }

    Scene scene{"Main"};
    Node* canvas = nullptr;
};

// --- PopupViewScreen ----------------------------------------------------------------------

class PopupTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The pool needs the canvas, which the base SetUp creates. That is why it is an optional
        // filled here and why the base call comes first.
        pool.emplace(canvas, PopupViewScreen::Template());
    }
    PopupViewScreen* Take() {
        PopupViewScreen* v = pool->Get();
        // The view reports its end and this callback does the return to the pool. It is set on
        // each Take because the same view comes back for later popups.
        v->onAutoDestroy = [this](PopupViewScreen* p) {
            pooledAt = Now();
            ++pooledCount;
            pool->PushToPool(p);
        };
        return v;
    }
    std::optional<Pool<PopupViewScreen>> pool;
    double pooledAt = -1.0;
    int pooledCount = 0;
};

TEST_F(PopupTest, EachMotionFadesAndReturnsToThePoolOnTime) {
    struct Case {
        PopupType type;
        float duration;
        const char* main;
        double fadeStart;  // the first moment the alpha is below 1
        double pooled;
    };
    // A jump takes 0.4 s per character and each starts 0.04 s after the one before. For "12345"
    // the last starts at 4 * 0.04 = 0.16 s and ends at 0.56 s, later than the 0.5 s wait; a 0.4 s
    // fade then ends at 0.96 s. For "123" the jumps end at 0.48 s, so the 1.0 s wait decides and
    // the end is 1.4 s.
    const Case cases[] = {
        {PopupType::Jump, 0.5f, "12345", 0.56, 0.96},  // the last character's jump outlasts the wait
        {PopupType::Jump, 1.0f, "123", 1.0, 1.4},      // the wait outlasts the jumps
        {PopupType::Jump, 0.0f, "", 0.0, 0.4},
        {PopupType::Stay, 0.0f, "99", 0.4, 1.0},  // punch 0.4 s, then a 0.6 s fade
        {PopupType::Upper, 0.0f, "+5", 0.0, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type) + " " + c.main);
        // These fields belong to the fixture and still hold the previous case's result.
        pooledAt = -1.0;
        pooledCount = 0;
        PopupViewScreen* v = Take();
        PopupInfo pi;
        pi.SetStr(c.main, "");
        pi.popupType = c.type;
        pi.duration = c.duration;
        const double t0 = Now();
        v->SetPopup(pi);
        double fadeAt = -1.0;
        // Runs 0.1 s past the expected end, so that a second callback would show up in
        // pooledCount.
        while (Now() - t0 < c.pooled + 0.1) {
            Step();
            if (fadeAt < 0 && v->_cg->alpha < 1.0f) fadeAt = Now() - t0;
        }
        // A fade that starts at t is first seen below 1 in the frame that ends after t.
        EXPECT_GT(fadeAt, c.fadeStart - 1e-6);
        // The upper bound is one 10 ms frame plus a little for rounding: a fade that starts at
        // 0.56 s may first show at 0.57 s.
        EXPECT_LE(fadeAt, c.fadeStart + 0.0101);
        EXPECT_EQ(pooledCount, 1);
        // Pooled in the frame that reaches the end, never a frame early.
        EXPECT_GT(pooledAt - t0, c.pooled - 1e-6);
        EXPECT_LE(pooledAt - t0, c.pooled + 0.0101);
        EXPECT_FALSE(v->node()->activeSelf());
        // The view goes back to the pool fully transparent. The next case reuses it, so SetPopup
        // has to restore the alpha, or the fade would seem to start in the first frame.
        EXPECT_FLOAT_EQ(v->_cg->alpha, 0.0f);
    }
}

TEST_F(PopupTest, JumpCharactersStartFourHundredthsApartAndComeBackToRest) {
    PopupViewScreen* v = Take();
    PopupInfo pi;
    pi.SetStr("12345", "");
    pi.popupType = PopupType::Jump;
    pi.duration = 0.5f;
    v->SetPopup(pi);
    // -1 marks a character that has not moved yet.
    std::vector<double> firstMove(5, -1.0);
    // No frame has run before SetPopup, so Now() is also the time since the popup began. The last
    // character starts at 0.16 s, well inside this loop.
    while (Now() < 0.45) {
        Step();
        for (int i = 0; i < 5; ++i) {
            if (firstMove[static_cast<std::size_t>(i)] < 0 && v->animator->GetOffset(i).y != 0.0f)
                firstMove[static_cast<std::size_t>(i)] = Now();
        }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(firstMove[static_cast<std::size_t>(i)], 0.04 * i - 1e-6);
        EXPECT_LE(firstMove[static_cast<std::size_t>(i)], 0.04 * i + 0.0101);
    }
    RunTo(0.6);  // every jump has ended (the last at 0.56 s)
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(v->animator->GetOffset(i).y, 0.0f, 1e-4f) << i;
}

TEST_F(PopupTest, TextsColoursAndTheUpperRise) {
    PopupViewScreen* v = Take();
    PopupInfo pi;
    pi.SetStr("<b>128</b>", "Guard");
    pi.SetColor(gfx::Color::Rgb(0xF4B42A), gfx::Color::Rgb(0xA0938E));
    pi.popupType = PopupType::Upper;
    // Taken before SetPopup, because the rise is measured from wherever the view stood.
    const Vec2 start = v->node()->rect().anchoredPosition;
    v->SetPopup(pi);
    // The markup stays in the stored text as it was given.
    EXPECT_EQ(v->popupTMP->text(), "<b>128</b>");
    EXPECT_EQ(v->infoTMP->text(), "Guard");
    EXPECT_EQ(v->popupTMP->color, gfx::Color::Rgb(0xF4B42A));
    EXPECT_EQ(v->infoTMP->color, gfx::Color::Rgb(0xA0938E));
    EXPECT_FLOAT_EQ(v->_cg->alpha, 1.0f);
    // An Upper popup is over after 0.6 s, so the position is read from a view that is already back
    // in the pool; ending must not reset it.
    RunFor(0.7);
    EXPECT_NEAR(v->node()->rect().anchoredPosition.y - start.y, 4.0f, 1e-4f);  // by targetPos
}

TEST_F(PopupTest, ThePlateShowsOnlyWithABackgroundIndex) {
    // The plate is sized from the measured text, so this test needs a real font face, and with it
    // an SDL session.
    platform::SdlSession sdl(true);
    ASSERT_TRUE(sdl.ok());
    gfx::FontLibrary fonts;
    ASSERT_TRUE(fonts.SetFace(gfx::FontFace::JP));
    struct Case {
        bool hasBg;
        int bgId;
        bool shown;
    };
    // Both conditions must hold: HasBg set and an index that is not negative. Index 0 is a valid
    // plate.
    const Case cases[] = {{true, 0, true}, {true, -1, false}, {false, 0, false}, {false, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hasBg) + " " + std::to_string(c.bgId));
        PopupViewScreen* v = Take();
        v->fonts = &fonts;
        v->bgImg->node()->SetActive(!c.shown);  // whatever it was before
        PopupInfo pi;
        pi.SetStr("1234", "");
        pi.HasBg = c.hasBg;
        pi.bgId = c.bgId;
        // Kept to show that SetPopup fits the width alone and leaves the height as the template
        // has it.
        const float height = v->bgImg->node()->rect().sizeDelta.y;
        v->SetPopup(pi);
        EXPECT_EQ(v->bgImg->node()->activeSelf(), c.shown);
        if (c.shown) {
            // The plate is 20 units wider than the text.
            EXPECT_FLOAT_EQ(v->bgImg->node()->rect().sizeDelta.x, v->popupTMP->PreferredWidth(fonts) + 20.0f);
            EXPECT_FLOAT_EQ(v->bgImg->node()->rect().sizeDelta.y, height);
            EXPECT_EQ(v->bgImg->spriteList(), gfx::SpriteListId::DmgBg);
        }
        RunFor(1.1);
    }
}

TEST_F(PopupTest, WorldPopupFadesItsTextsAndHandsItselfBack) {
    Pool<PopupView> world(canvas, PopupView::Template());
    struct Case {
        PopupType type;
        float duration;
        double pooled;
    };
    // Jump: the move, then a 0.4 s hold joined by the 0.6 s fade.
    const Case cases[] = {
        {PopupType::Stay, 0.0f, 1.0}, {PopupType::Jump, 0.3f, 0.9}, {PopupType::Upper, 0.8f, 0.8}};
    // A Jump of 0.3 s ends at 0.3 + 0.6 = 0.9 s, the hold being shorter than the fade. Upper lasts
    // for its duration, 0.8 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        PopupView* v = world.Get();
        double at = -1;
        // Refers to at, which lives for one pass of the loop, so the popup must end within the
        // pass. The RunFor below goes 0.05 s past the expected end for that reason.
        v->onAutoDestroy = [&](PopupView* p) {
            at = Now();
            world.PushToPool(p);
        };
        PopupInfo pi;
        pi.SetStr("7", "x");
        pi.popupType = c.type;
        pi.duration = c.duration;
        const double t0 = Now();
        v->SetPopup(pi);
        // This view fades the colours of its two texts rather than a group alpha. A reused one
        // arrives with both at 0, so SetPopup must make them opaque again.
        EXPECT_FLOAT_EQ(v->popupTMP->color.a, 1.0f);
        RunFor(c.pooled + 0.05);
        EXPECT_GT(at - t0, c.pooled - 1e-6);
        EXPECT_LE(at - t0, c.pooled + 0.0101);
        EXPECT_FLOAT_EQ(v->popupTMP->color.a, 0.0f);
        EXPECT_FLOAT_EQ(v->infoTMP->color.a, 0.0f);
    }
}

// --- NotifView ------------------------------------------------------------------------------

class NotifTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        pool.emplace(canvas, NotifView::Template());
    }
    // What the effects manager does for a new notice.
    NotifView* Notify(const std::string& text) {
        // Runs before Get, so that a new notice is not pushed down by its own arrival. A reference
        // whose notice was destroyed gives null and is passed over.
        for (const Ref<NotifView>& r : pool->allObjects())
            if (NotifView* n = r.get()) n->MovePos();
        NotifView* v = pool->Get();
        v->onEnd = [this](NotifView* n) {
            // Unscaled time, because the notices run on it and would otherwise seem to end at a
            // standstill when the game is paused.
            ended.push_back(scene.time().unscaledTimeAsDouble());
            pool->PushToPool(n);
        };
        v->SetView({gfx::SpriteListId::Asset, 21}, text, "");
        return v;
    }
    float Y(NotifView* v) const { return v->node()->rect().anchoredPosition.y; }
    std::optional<Pool<NotifView>> pool;
    std::vector<double> ended;
};

TEST_F(NotifTest, NewerNoticesPushHoldingOnesDownOnePlaceEach) {
    NotifView* a = Notify("first");
    RunFor(0.4);
    NotifView* b = Notify("second");
    RunFor(0.4);
    NotifView* c = Notify("third");
    RunFor(0.3);
    // One place is 18 units. The first notice was pushed twice, 2 * 18 = 36 down, the second once,
    // and the third not at all.
    EXPECT_FLOAT_EQ(Y(a), -36.0f);
    EXPECT_FLOAT_EQ(Y(b), -18.0f);
    EXPECT_FLOAT_EQ(Y(c), 0.0f);
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(a->notifTMP->text(), "first");
    EXPECT_EQ(a->iconImg->spriteIndex(), 21);
}

// Three notices within a second: each newer one pushes the holding ones down one place over
// 0.2 s, in whole units; each leaves 3.4 s after its own start.
TEST_F(NotifTest, ThreeNoticesWithinASecondStackAndLeaveInTurn) {
    std::vector<NotifView*> v;
    struct Mark {
        double at;
        std::vector<float> ys;  // a, b, c so far
    };
    // An empty list of heights marks a moment in the middle of a move, where a range is checked
    // instead of exact values.
    const Mark marks[] = {
        {0.29, {0}},
        {0.3, {0}},  // b enters
        {0.4, {}},   // a on its way down
        {0.51, {-18, 0}},
        {0.6, {-18, 0}},  // c enters
        {0.81, {-36, -18, 0}},
        {3.39, {-36, -18, 0}},  // a has been leaving since 3.2 s, in its place
    };
    const double t0 = scene.time().unscaledTimeAsDouble();
    auto runTo = [&](double t) {
        while (scene.time().unscaledTimeAsDouble() - t0 < t - 1e-6) Step();
    };
    v.push_back(Notify("a"));
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        runTo(m.at);
        // Exact comparison is fine here, since both sides come from the same literals. The new
        // notice is added before the heights are checked, and the older ones have not moved yet
        // because no frame has run since.
        if (m.at == 0.3 || m.at == 0.6)
            v.push_back(Notify(std::string(1, static_cast<char>('a' + v.size()))));
        for (std::size_t i = 0; i < m.ys.size(); ++i) EXPECT_FLOAT_EQ(Y(v[i]), m.ys[i]) << i;
        if (m.ys.empty()) {
            EXPECT_LT(Y(v[0]), 0.0f);
            EXPECT_GT(Y(v[0]), -18.0f);
            // Even in the middle of the move the height is a whole number of units.
            EXPECT_FLOAT_EQ(Y(v[0]), std::round(Y(v[0])));
        }
    }
    EXPECT_TRUE(ended.empty());
    runTo(4.1);
    ASSERT_EQ(ended.size(), 3u);
    // Each notice lasts 0.2 s in, 3.0 s held and 0.2 s out, 3.4 s in all. With starts at 0, 0.3
    // and 0.6 s they end at 3.4, 3.7 and 4.0 s; being pushed down does not lengthen the stay.
    const double left[] = {3.4, 3.7, 4.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(ended[i] - t0, left[i], 0.0101) << i;
}

TEST_F(NotifTest, SlidesInHoldsThreeSecondsSlidesOutOnUnscaledTime) {
    scene.time().SetTimeScale(0.0f);  // a paused game still shows its notices
    NotifView* a = Notify("x");
    // A notice enters from 8 units to the right, transparent, and leaves to 8 units on the left.
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.x, 8.0f);
    EXPECT_FLOAT_EQ(a->cg->alpha, 0.0f);
    const double t0 = scene.time().unscaledTimeAsDouble();
    // The fixture's RunTo cannot be used here: with a time scale of 0 its clock stands still and
    // the loop would not end.
    auto runTo = [&](double t) {
        while (scene.time().unscaledTimeAsDouble() - t0 < t - 1e-6) Step();
    };
    runTo(0.2);
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(a->cg->alpha, 1.0f);
    runTo(3.19);
    EXPECT_TRUE(a->isMovable);
    runTo(3.3);
    EXPECT_FALSE(a->isMovable);  // leaving: a newer notice no longer moves it
    NotifView* b = Notify("y");
    // The first notice is still sliding out and not yet back in the pool, so the second has to be
    // another object.
    EXPECT_NE(a, b);
    runTo(3.35);
    EXPECT_FLOAT_EQ(Y(a), 0.0f);
    runTo(3.45);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0] - t0, 3.4, 0.0101);
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.x, -8.0f);
}

// --- MsgPnl ---------------------------------------------------------------------------------

class ToastTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // A single panel serves all toasts, so each SetPnl must undo what the last one left.
        msg = Instantiate(MsgPnl::Template(), *canvas)->GetComponent<MsgPnl>();
    }
    bool Shown() const { return msg->node()->activeSelf(); }
    MsgPnl* msg = nullptr;
};

TEST_F(ToastTest, FadesInHoldsAndFadesOut) {
    struct Case {
        float lifeTime, delay;
        double gone;
    };
    // The end is the larger of the delay and the 0.2 s fade-in, plus the lifetime, plus a fixed
    // 1.0 s. A delay of 0.5 s gives 0.5 + 1.0 + 1.0 = 2.5 s, while one of 0.1 s is swallowed by
    // the fade-in and gives 2.2 s, as with no delay.
    const Case cases[] = {{1.0f, 0.0f, 2.2}, {0.5f, 0.0f, 1.7}, {1.0f, 0.5f, 2.5}, {1.0f, 0.1f, 2.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lifeTime) + " " + std::to_string(c.delay));
        EXPECT_FALSE(Shown());
        const double t0 = Now();
        msg->SetPnl("Saved", c.lifeTime, c.delay);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(msg->msgTMP->text(), "Saved");
        EXPECT_FLOAT_EQ(msg->thisCG->alpha, 0.0f);
        RunTo(t0 + 0.2);
        EXPECT_FLOAT_EQ(msg->thisCG->alpha, 1.0f);  // the fade-in runs alongside the delay
        // Two frames before the end the toast must still be faintly visible, which pins the end
        // from below; the check one frame after pins it from above.
        RunTo(t0 + c.gone - 0.02);
        EXPECT_TRUE(Shown());
        EXPECT_GT(msg->thisCG->alpha, 0.0f);
        RunTo(t0 + c.gone + 0.01);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(ToastTest, ANewerToastReplacesTheOneOnScreenAtOnce) {
    msg->SetPnl("first", 1.0f, 0.0f);
    RunFor(0.5);
    const double t0 = Now();
    msg->SetPnl("second", 1.0f, 0.0f);
    EXPECT_EQ(msg->msgTMP->text(), "second");
    // The first toast was fully opaque by now. The second starts its own fade-in from 0 rather
    // than carrying on from there.
    EXPECT_FLOAT_EQ(msg->thisCG->alpha, 0.0f);
    EXPECT_TRUE(Shown());
    RunTo(t0 + 2.18);  // the first's end (1.7 s after it) does not hide the second
    EXPECT_TRUE(Shown());
    RunTo(t0 + 2.21);
    EXPECT_FALSE(Shown());
}

TEST_F(ToastTest, APressOrHidePnlEndsItAtOnce) {
    msg->SetPnl("a", 1.0f, 0.0f);
    RunFor(0.3);
    msg->hidePnl();
    EXPECT_FALSE(Shown());
    msg->SetPnl("b", 1.0f, 0.0f);
    RunFor(0.1);
    msg->OnPointerDown({});
    EXPECT_FALSE(Shown());
    // Longer than a whole toast of 2.2 s, so a timer or fade left running by either one would have
    // shown itself.
    RunFor(3.0);
    EXPECT_FALSE(Shown());
}

// --- LogPnl ---------------------------------------------------------------------------------

class LogTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        log = Instantiate(LogPnl::Template(10), *canvas)->GetComponent<LogPnl>();
    }
    LogPnl* log = nullptr;
};

TEST_F(LogTest, ABurstIsWrittenFastThenAtTheNormalPace) {
    // All ten lines are queued at the same moment, before any frame, so the pace depends on the
    // backlog alone.
    for (int i = 1; i <= 10; ++i) log->Log("line " + std::to_string(i));
    std::vector<double> written;
    std::string last;
    while (Now() < 2.0) {
        Step();
        // A write is noticed by a change of the newest entry, which works because no two
        // neighbouring lines are equal.
        if (log->logStr[0] != last) {
            last = log->logStr[0];
            written.push_back(Now());
        }
    }
    const double expected[] = {0, 0.05, 0.10, 0.15, 0.20, 0.25, 0.45, 0.65, 0.85, 1.05};
    ASSERT_EQ(written.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(written[i] - written[0], expected[i], 1e-4) << i;
    EXPECT_EQ(log->logStr[0], "line 10");
    EXPECT_EQ(log->logStr[7], "line 3");
    EXPECT_FALSE(log->isWorking);
    EXPECT_EQ(log->logTMPList[0]->text(), "line 10");
    EXPECT_EQ(log->logTMPList[7]->text(), "line 3");
    EXPECT_EQ(log->logTMPList[8]->text(), "---");  // past the eighth line
    EXPECT_EQ(log->logTMPList[9]->text(), "---");
}

TEST_F(LogTest, AnEntryNeverWrittenShowsEmptyAndAHiddenLogDropsLines) {
    // UpdateLog writes at once, without the queue: the text is there although no frame has run.
    log->UpdateLog("one");
    EXPECT_EQ(log->logTMPList[0]->text(), "one");
    EXPECT_EQ(log->logTMPList[1]->text(), "");
    log->node()->SetActive(false);
    log->Log("dropped");
    EXPECT_TRUE(log->logQueue.empty());
    EXPECT_FALSE(log->isWorking);
}

TEST_F(LogTest, ClearLogStopsWritingAndEmptiesEverything) {
    for (int i = 1; i <= 4; ++i) log->Log("l" + std::to_string(i));
    // At the normal pace two of the four lines are written by now and two still wait, so ClearLog
    // interrupts work in progress.
    RunFor(0.25);
    EXPECT_EQ(log->logStr[1], "l1");
    log->ClearLog();
    EXPECT_FALSE(log->isWorking);
    EXPECT_TRUE(log->logQueue.empty());
    for (const std::string& s : log->logStr) EXPECT_EQ(s, "");
    for (ui::Text* t : log->logTMPList) EXPECT_EQ(t->text(), "");
    // Time enough for several writes at 0.2 s each, so a line that survived the clearing would
    // appear.
    RunFor(1.0);
    EXPECT_EQ(log->logStr[0], "");  // nothing more is written
    // Clearing must leave the log ready to start again, not just stopped.
    log->Log("fresh");
    RunFor(0.05);
    EXPECT_EQ(log->logStr[0], "fresh");
}

}  // namespace
