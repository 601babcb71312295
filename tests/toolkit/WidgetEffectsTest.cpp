// The fade, the bars, badges and the small screen components on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/Bars.h"
#include "toolkit/CamShake.h"
#include "toolkit/Fade.h"
#include "toolkit/UiKit.h"

namespace {

using namespace ad;

// Shared ground for the component tests: a live scene with one full-size canvas, moved on only by
// the frames a test runs. Between two frames nothing advances, so a test can call a component,
// check what changed inside the call, then step on to check what changes over time.
class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](Scene& s) {
            canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
        });
    }
    double Now() const { return scene.time().timeAsDouble(); }
    // The frame length is in microseconds, so one step is 10 ms. Tolerances such as 0.0101 below
    // are one such step plus a little slack.
    void Step() { scene.RunFrame(10'000); }
    // Takes an absolute scene time, not a duration, and stops on the first frame at or past it.
    // The slack keeps rounding in the summed clock from costing an extra frame.
    void RunTo(double t) {
        while (Now() < t - 1e-6) Step();
    }

    Scene scene{"Main"};
    Node* canvas = nullptr;
};

// --- Fade -----------------------------------------------------------------------------------

class FadeTest : public EffectsTest {
  protected:
    // The base set-up has to come first because it makes the canvas. The frame at the end is
    // needed before any fade, since the graphic is looked up only when the component starts.
    void SetUp() override {
        EffectsTest::SetUp();
        Node* n = canvas->CreateChild("Fade");
        image = n->AddComponent<FadeImage>();
        fade = n->AddComponent<Fade>();
        Step();  // Start finds the graphic
    }
    // Runs FadeInOut and records when each callback ran and the cover it saw.
    struct Seen {
        // Scene time is never negative, so -1 marks a callback that has not run. The tests check
        // for that with at < 0.
        double at = -1;
        float cover = -1;
    };
    // Both records are captured by reference and written frames later, so they must outlive the
    // fade. The first callback belongs to full cover, the second to the end of the uncovering.
    void Start(float time, float wait, Seen& a, Seen& b) {
        fade->FadeInOut(
            time, wait,
            [&] {
                // The cover is read inside the callback because the same frame may change it again
                // before the test gets control back.
                a = {Now(), fade->cutoutRange};
            },
            [&] {
                b = {Now(), fade->cutoutRange};
            });
    }
    FadeImage* image = nullptr;
    Fade* fade = nullptr;
};

TEST_F(FadeTest, CoversWaitsAndUncoversWithBothCallbacksOnTime) {
    ASSERT_EQ(fade->fade, image);
    // Each step is checked at the end of a frame: a callback is never early and at most a
    // frame late for each of the steps before it.
    for (const std::int64_t frame : {std::int64_t{1'000}, std::int64_t{10'000}, kFrameMicros}) {
        SCOPED_TRACE(frame);
        const double f = static_cast<double>(frame) / 1e6;
        // Replaces the fixture's RunTo, which is tied to 10 ms frames, with one that uses the
        // frame length under test.
        auto runTo = [&](double t) {
            while (Now() < t - 1e-9) scene.RunFrame(frame);
        };
        Seen a, b;
        const double t0 = Now();
        // The timeline from t0 is 0.4 s covering, 1.0 s held and 0.4 s uncovering, 1.8 s in all
        // when no step is late.
        Start(0.4f, 1.0f, a, b);
        runTo(t0 + 0.2);
        // Half of the covering time gives half cover. The tolerance is one frame's progress plus
        // 0.01: with 10 ms frames 0.5 x 0.01 / 0.2 = 0.025, so 0.035 in all.
        EXPECT_NEAR(fade->cutoutRange, 0.5f, 0.5f * static_cast<float>(f / 0.2) + 0.01f);
        // With 10 ms frames this stops at 0.4 s exactly, and the callback must still be waiting:
        // it belongs to the first frame strictly after the covering time.
        runTo(t0 + 0.4 - 1e-3);
        EXPECT_LT(a.at, 0.0);
        runTo(t0 + 0.4 + f);
        EXPECT_GT(a.at - t0, 0.4);
        EXPECT_LE(a.at - t0, 0.4 + f + 1e-6);
        EXPECT_FLOAT_EQ(a.cover, 1.0f);
        // The wait is counted from the moment the first callback ran, not from t0, so a late cover
        // does not shorten the hold.
        runTo(a.at + 1.0 - 1e-3);
        EXPECT_FLOAT_EQ(fade->cutoutRange, 1.0f);  // held covered for the wait
        runTo(t0 + 1.8 - 1e-3);
        EXPECT_LT(b.at, 0.0);
        runTo(t0 + 2.0);
        EXPECT_GT(b.at - t0, 1.8);
        // Covering, waiting and uncovering can each end up to a frame late, hence three frames:
        // 1.83 s at most with 10 ms frames.
        EXPECT_LE(b.at - t0, 1.8 + 3 * f + 1e-6);
        // What is left when the second callback runs is at most one frame's progress, 0.01 / 0.4 =
        // 0.025 with 10 ms frames.
        EXPECT_LE(b.cover, static_cast<float>(f / 0.4) + 1e-3f);  // just before fully clear
        EXPECT_FLOAT_EQ(fade->cutoutRange, 0.0f);
        EXPECT_FLOAT_EQ(image->Range(), 0.0f);
        EXPECT_FALSE(image->enabled());  // a clear screen draws nothing
    }
}

// A restart in the middle of uncovering must not jump: the cover goes on from where it stands, and
// covering takes only the share of the time that is still missing.
TEST_F(FadeTest, ASecondFadeDropsTheFirstsCallbacksAndGoesOnFromTheCover) {
    Seen a, b, c, d;
    const double t0 = Now();
    Start(0.4f, 1.0f, a, b);
    RunTo(t0 + 1.6);  // half uncovered
    // Read rather than taken as 0.5, because late steps leave a little more cover than the ideal.
    // The times expected below scale with it.
    const float from = fade->cutoutRange;
    EXPECT_NEAR(from, 0.5f, 0.06f);
    const double t1 = Now();
    Start(0.4f, 1.0f, c, d);
    RunTo(t1 + 3.0);
    EXPECT_LT(b.at, 0.0);  // never ran
    // From half cover only 0.4 x 0.5 = 0.2 s of covering remains. The tolerance is two frames here
    // and three for the second callback, which has more steps before it.
    EXPECT_NEAR(c.at - t1, 0.4 * (1.0 - from), 0.0201);
    EXPECT_NEAR(d.at - t1, 0.4 * (1.0 - from) + 1.0 + 0.4, 0.0301);
}

// With no covering time the first callback runs before FadeInOut returns, so only the wait is left
// to run on the clock.
TEST_F(FadeTest, ATimeAtOrBelowZeroCoversAndUncoversAtOnce) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        Seen a, b;
        const double t0 = Now();
        Start(time, 0.5f, a, b);
        EXPECT_NEAR(a.at, t0, 1e-9);  // inside the call
        EXPECT_FLOAT_EQ(a.cover, 1.0f);
        RunTo(t0 + 0.6);
        EXPECT_NEAR(b.at - t0, 0.5, 0.0101);
        // A progress worked out as elapsed / time would be 0 / 0 for a zero time, so NaN is ruled
        // out by name.
        EXPECT_FALSE(std::isnan(fade->cutoutRange));
        EXPECT_FLOAT_EQ(fade->cutoutRange, 0.0f);
    }
}

// FadeImage hands its shader the complement of the cover (0.25 becomes 0.75, full cover becomes
// 0), while FadeUI passes the cover unchanged. A caller works in cover with both.
TEST_F(FadeTest, TheGraphicsPassTheRangeTheirOwnWay) {
    image->SetRange(1.0f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->shaderRange, 0.0f);
    image->SetRange(0.25f);
    EXPECT_FLOAT_EQ(image->shaderRange, 0.75f);
    image->SetRange(0.0f);
    EXPECT_FALSE(image->enabled());
    // Made outside the scene, so only the value passed on is checked here, not the drawing.
    FadeUI ui;
    ui.SetRange(0.25f);
    EXPECT_FLOAT_EQ(ui.shaderRange, 0.25f);
    EXPECT_FLOAT_EQ(ui.Range(), 0.25f);
}

TEST_F(EffectsTest, AFadeWithoutAGraphicSaysSo) {
    // The capture must exist before the frame runs, because the message is written when the
    // component starts, not when it is added.
    log::LogCapture cap;
    canvas->CreateChild("Bare")->AddComponent<Fade>();
    Step();
    EXPECT_TRUE(cap.ContainsPart("Fade: no fading graphic on Canvas/Bare"));
}

// --- Bars -----------------------------------------------------------------------------------

TEST_F(EffectsTest, BarSetsSliderAndLabel) {
    Bar* bar = Instantiate(Bar::Template(), *canvas)->GetComponent<Bar>();
    struct Case {
        float crnt, max;
        const char* label;
    };
    const Case cases[] = {
        {30, 120, "30 / 120"}, {0, 1, "0 / 1"}, {12.5f, 40, "12.5 / 40"}, {-3, 10, "0 / 10"}};
    for (const Case& c : cases) {
        bar->SetBar(c.crnt, c.max);
        EXPECT_FLOAT_EQ(bar->bar->maxValue(), c.max);
        // The slider stops at 0 for a negative value: -3 of 10 stands at 0.
        EXPECT_FLOAT_EQ(bar->bar->value(), std::max(c.crnt, 0.0f));
        // The negative case is left to the check after the loop, which relies on it being the last
        // case set.
        if (c.crnt >= 0) {
            EXPECT_EQ(bar->infoTMP->text(), c.label);
        }
    }
    EXPECT_EQ(bar->infoTMP->text(), "-3 / 10");  // the label shows what was asked
    // The animated form sets its label at once and without the maximum, while the slider may take
    // up to the second allowed below to arrive.
    bar->SetBarWithAnim(80, 100);
    EXPECT_EQ(bar->infoTMP->text(), "80");
    RunTo(Now() + 1.0);
    EXPECT_FLOAT_EQ(bar->bar->value(), 80.0f);
}

// Two sliders lie over each other. On a fall the front one jumps to the new value and the rear one
// drains after it; on a rise the rear one jumps and the front one fills up to it.
TEST_F(EffectsTest, StatsBarShowsAFallAsADrainingRedTrailAndARiseAsAGreenFill) {
    StatsBarCtrl* s = Instantiate(StatsBarCtrl::Template(), *canvas)->GetComponent<StatsBarCtrl>();
    ASSERT_TRUE(s->rearBar && s->frontBar && s->rearFill && s->infoTMP);
    s->setVal(80, 100);
    s->setCrntVal(50, true);
    EXPECT_FLOAT_EQ(s->frontBar->value(), 50.0f);
    EXPECT_FLOAT_EQ(s->rearBar->value(), 80.0f);
    EXPECT_EQ(s->rearFill->color, s->decCol);
    const double t0 = Now();
    RunTo(t0 + 0.2);
    // Cubic ease-in: an eighth of the way at half time.
    EXPECT_NEAR(s->rearBar->value(), 80.0f - 30.0f * 0.125f, 0.2f);
    RunTo(t0 + 0.39);
    EXPECT_GT(s->rearBar->value(), 50.0f);
    RunTo(t0 + 0.4);
    EXPECT_FLOAT_EQ(s->rearBar->value(), 50.0f);

    s->setCrntVal(90, true);
    EXPECT_FLOAT_EQ(s->rearBar->value(), 90.0f);
    EXPECT_FLOAT_EQ(s->frontBar->value(), 50.0f);
    EXPECT_EQ(s->rearFill->color, s->incCol);
    RunTo(Now() + 0.1);
    // Interrupts the rise after 0.1 s. The trail of the new fall therefore starts from the full
    // 90, not from wherever the front bar had got to.
    s->setCrntVal(20, true);  // the rise under way is completed first
    EXPECT_FLOAT_EQ(s->rearBar->value(), 90.0f);
    EXPECT_FLOAT_EQ(s->frontBar->value(), 20.0f);
    // Without animation both bars take the value inside the call, even though the last fall is
    // still draining.
    s->setCrntVal(70, false);
    EXPECT_FLOAT_EQ(s->rearBar->value(), 70.0f);
    EXPECT_FLOAT_EQ(s->frontBar->value(), 70.0f);
}

// --- Small components -------------------------------------------------------------------------

TEST_F(EffectsTest, BadgesPulseInStepOnlyWhileShown) {
    auto* a = canvas->CreateChild("A")->AddComponent<AnimatorSync>();
    auto* b = canvas->CreateChild("B")->AddComponent<AnimatorSync>();
    b->Hide();
    a->Sync(0.25f);
    b->Sync(0.25f);
    EXPECT_FLOAT_EQ(a->motionTime, 0.25f);
    EXPECT_FLOAT_EQ(b->motionTime, 0.0f);
    b->Show();
    a->Sync(0.5f);
    b->Sync(0.5f);
    EXPECT_EQ(a->node()->rect().localScale, b->node()->rect().localScale);
    EXPECT_GT(a->node()->rect().localScale.x, 1.0f);
}

TEST_F(EffectsTest, BtnAnimEnlargesWhilePressed) {
    auto* anim = canvas->CreateChild("Btn")->AddComponent<BtnAnim>();
    anim->OnPointerDown({});
    EXPECT_FLOAT_EQ(anim->node()->rect().localScale.x, 1.05f);
    // Leaving the button ends the press too, so a finger that slides off before lifting does not
    // leave it enlarged.
    anim->OnPointerExit({});
    EXPECT_FLOAT_EQ(anim->node()->rect().localScale.x, 1.0f);
    anim->OnPointerDown({});
    anim->OnPointerUp({});
    EXPECT_FLOAT_EQ(anim->node()->rect().localScale.y, 1.0f);
}

// The anchors are the safe rectangle's edges divided by the 1000 x 2000 screen, with y counted
// from the bottom. For a region from 60 to 1900 they are 60 / 2000 = 0.03 and 1900 / 2000 = 0.95;
// ignoring the bottom puts the lower one back to 0.
TEST_F(EffectsTest, SafeAreaFitsTheRegionOnceWhenMade) {
    struct Case {
        Rect safe;
        bool ignoreBottom;
        Vec2 min, max;
    };
    const Case cases[] = {
        {{0, 0, 1000, 1900}, false, {0, 0}, {1, 0.95f}},  // a 100-pixel top notch
        {{0, 60, 1000, 1840}, true, {0, 0}, {1, 0.95f}},  // the bottom edge kept
        {{0, 60, 1000, 1840}, false, {0, 0.03f}, {1, 0.95f}},
        {{40, 0, 920, 2000}, false, {0.04f, 0}, {0.96f, 1}},
    };
    for (const Case& c : cases) {
        // The provider is shared by the class and holds a reference to this loop's case. It has to
        // be cleared after the loop, or a later test would read a case that no longer exists.
        SafeArea::provider = [&c] { return DeviceSafeArea{c.safe, {1000, 2000}}; };
        Node* n = canvas->CreateChild("Region");
        // The region is fitted once, as the component comes alive. Keeping the node inactive lets
        // ignoreBottom be set before that happens.
        n->SetActive(false);
        n->AddComponent<SafeArea>()->ignoreBottom = c.ignoreBottom;
        n->SetActive(true);
        EXPECT_FLOAT_EQ(n->rect().anchorMin.x, c.min.x);
        EXPECT_FLOAT_EQ(n->rect().anchorMin.y, c.min.y);
        EXPECT_FLOAT_EQ(n->rect().anchorMax.x, c.max.x);
        EXPECT_FLOAT_EQ(n->rect().anchorMax.y, c.max.y);
    }
    SafeArea::provider = nullptr;
}

TEST_F(EffectsTest, SelfDestructAndFxObjEndThemselves) {
    Node* doomed = canvas->CreateChild("Doomed");
    doomed->AddComponent<SelfDestruct>()->selfdestruct_in = 0.8f;
    Node* kept = canvas->CreateChild("Kept");
    // A time of 0 means no removal at all, not removal at once: this node is still found at the
    // end.
    kept->AddComponent<SelfDestruct>()->selfdestruct_in = 0.0f;
    // The raw pointer would dangle once the node is gone, while the reference then reads as null.
    NodeRef ref(doomed);
    auto* fx = canvas->CreateChild("Fx")->AddComponent<FxObj>();
    int ended = 0;
    fx->OnFxEnd = [&](FxObj* f) {
        EXPECT_EQ(f, fx);
        ++ended;
    };
    // At half speed the 0.8 s of game time take 1.6 s of real time, and the effect's one second
    // stays one real second, so mixing up the clocks would show.
    scene.time().SetTimeScale(0.5f);  // the effect runs on real time, the removal on game time
    Step();
    fx->SetFx();
    const double t0 = scene.time().unscaledTimeAsDouble();
    // Counts real time from t0. The fixture's RunTo follows game time, which runs at half speed
    // here.
    auto runReal = [&](double t) {
        while (scene.time().unscaledTimeAsDouble() - t0 < t - 1e-6) Step();
    };
    runReal(0.98);
    EXPECT_EQ(ended, 0);
    runReal(1.02);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ref.get());
    runReal(1.5);
    EXPECT_TRUE(ref.get());  // 0.75 s of game time
    runReal(1.7);
    EXPECT_FALSE(ref.get());
    EXPECT_TRUE(scene.Find("Canvas/Kept"));
    EXPECT_EQ(ended, 1);
}

TEST_F(EffectsTest, UVScrollWrapsTheTextureRectangle) {
    auto* uv = canvas->CreateChild("Sky")->AddComponent<UVScrollScreen>();
    // Speeds are in texture widths per second, and a negative one scrolls the other way but still
    // wraps into 0 to 1.
    uv->scrollSpeedX = 0.5f;
    uv->scrollSpeedY = -0.25f;
    RunTo(3.0);
    EXPECT_NEAR(uv->uvRect.x, 0.5f, 1e-3f);   // 1.5 widths
    EXPECT_NEAR(uv->uvRect.y, 0.25f, 1e-3f);  // -0.75 wraps to 0.25
    EXPECT_FLOAT_EQ(uv->uvRect.width, 1.0f);
}

// --- CamShake -------------------------------------------------------------------------------

TEST(CamShakeTest, SwingsAlongUpWithAShrinkingStrengthAndRestoresAfterEveryDraw) {
    Scene scene("Shake");
    scene.MakeCurrent();
    Node* cam = nullptr;
    CamShake* shake = nullptr;
    scene.Build([&](Scene& s) {
        cam = s.CreateNode("Cam");
        cam->rect().anchoredPosition = {10.0f, 20.0f};
        shake = s.CreateNode("Shaker")->AddComponent<CamShake>();
    });
    // Nobody assigned the target; the component found the camera node itself.
    EXPECT_EQ(shake->targetCam.get(), cam);
    CamShake::lastFrame = -1;  // class-wide; this scene counts its frames from 0
    std::vector<Vec2> drawn;   // where the camera is while the frame is drawn
    // The hook runs inside the render phase, the one moment when the push can be seen from a test.
    scene.hooks().Add(FramePhase::Render,
                      [&](const Time&) { drawn.push_back(cam->rect().anchoredPosition); });
    shake->StartCameraShake();
    const float dt = static_cast<float>(kFrameMicros) / 1e6f;
    for (int k = 0; k < 20; ++k) {
        scene.RunFrame();
        EXPECT_EQ(cam->rect().anchoredPosition, (Vec2{10.0f, 20.0f})) << k;  // put back after drawing
    }
    ASSERT_EQ(drawn.size(), 20u);
    // Every frame is longer than the 0.03 s step: the sign flips each frame.
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const float t = static_cast<float>(k) * dt;
        // Even frames push up and odd ones down, fading to nothing over 0.5 s. Frame 3, at 0.1 s,
        // expects -0.1 x (1 - 0.2) = -0.08.
        const float expect = t < 0.5f ? (k % 2 == 0 ? 1.0f : -1.0f) * 0.1f * (1.0f - t / 0.5f) : 0.0f;
        EXPECT_NEAR(drawn[static_cast<std::size_t>(k)].y - 20.0f, expect, 1e-4f);
        EXPECT_NEAR(drawn[static_cast<std::size_t>(k)].x - 10.0f, 0.0f, 1e-6f);
    }
    EXPECT_FALSE(shake->camIsShaking);
}

// On frames shorter than the 0.03 s step: nothing until the step timer first passes 0.03 s,
// then each push held for the frames that take the timer past 0.03 s again, alternating and
// shrinking as 0.1 x (1 - t / 0.5) with t the step's time, and nothing from 0.5 s on.
TEST(CamShakeTest, EachPushWaitsForTheStepTimerToPassThreeHundredths) {
    struct Case {
        std::int64_t frame;
        int firstStep;  // the first frame that pushes
        int held;       // frames per push
    };
    // The timer counts the current frame too and starts again from 0 after a push. At 7 ms the
    // fifth frame, index 4, brings it to 35 ms, and each later push needs five frames again; at 12
    // ms three frames make 36 ms.
    for (const Case c : {Case{7'000, 4, 5}, Case{12'000, 2, 3}}) {
        SCOPED_TRACE(c.frame);
        Scene scene("Shake");
        scene.MakeCurrent();
        Node* cam = nullptr;
        CamShake* shake = nullptr;
        scene.Build([&](Scene& s) {
            cam = s.CreateNode("Cam");
            shake = s.CreateNode("Shaker")->AddComponent<CamShake>();
        });
        // Class-wide, and every test scene counts its frames from 0 again.
        CamShake::lastFrame = -1;
        std::vector<float> drawn;
        scene.hooks().Add(FramePhase::Render,
                          [&](const Time&) { drawn.push_back(cam->rect().anchoredPosition.y); });
        shake->StartCameraShake();
        const float dt = static_cast<float>(c.frame) / 1e6f;
        // Runs 0.6 s, past the 0.5 s shake, so the still camera afterwards is checked as well.
        const int frames = static_cast<int>(0.6f / dt);
        for (int k = 0; k < frames; ++k) scene.RunFrame(c.frame);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(frames));
        EXPECT_FALSE(shake->camIsShaking);
        for (int k = 0; k < frames; ++k) {
            SCOPED_TRACE(k);
            float expect = 0.0f;
            if (k >= c.firstStep) {
                const int step = (k - c.firstStep) / c.held;  // which push is on
                // The strength is fixed when a push begins, not on each frame. Frame 12 at 7 ms is
                // in push 1, which began on frame 9 at 0.063 s: -0.1 x (1 - 0.126) = -0.0874.
                const float t = static_cast<float>(c.firstStep + step * c.held) * dt;
                // A push still being held is cut off at 0.5 s. At 7 ms the one begun on frame 69
                // would last to frame 73, but frame 72, at 0.504 s, already draws nothing.
                if (static_cast<float>(k) * dt < 0.5f && t < 0.5f)
                    expect = (step % 2 == 0 ? 1.0f : -1.0f) * 0.1f * (1.0f - t / 0.5f);
            }
            EXPECT_NEAR(drawn[static_cast<std::size_t>(k)], expect, 1e-4f);
        }
    }
}

}  // namespace
