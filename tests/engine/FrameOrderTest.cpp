/*
 * Pins down the order of work within a frame and what happens to hooks that come and go. Hooks,
 * probes, routines and tweens all write to one Journal, and the tests compare its lines with the
 * expected sequence. Frames are run either through an App, which can switch scenes, or on a Scene
 * alone.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Tween.h"

using namespace ad;
using adtest::Journal;
using adtest::Probe;
using adtest::V;

namespace {

// One frame, phase by phase: hooks of the other layers, the scene's updates, routines and
// end-of-frame routines, the deferred destroy, the scene switch and the render.
TEST(FrameOrder, OneFrameRunsThePhasesInOrder) {
    App app;
    Journal j;
    app.scenes().Register("One", [&](Scene& s) {
        Probe* p = s.CreateNode("P")->AddComponent<Probe>(j, "p");
        p->onStart = [&](Probe& self) {
            self.StartRoutine([&]() -> Routine {
                for (;;) {
                    co_await NextFrame();
                    j.Add("routine");
                }
            });
            self.StartRoutine([&]() -> Routine {
                for (;;) {
                    co_await EndOfFrame();
                    j.Add("end of frame");
                }
            });
        };
        Probe* doomed = s.CreateNode("Doomed")->AddComponent<Probe>(j, "doomed");
        // Keeps its updates out of the journal, so that only its disable and destroy lines show.
        doomed->logUpdates = false;
    });
    app.scenes().Register("Two", [](Scene&) {});
    ASSERT_TRUE(app.scenes().LoadScene("One"));
    const FramePhase phases[] = {FramePhase::Input, FramePhase::Dispatch, FramePhase::UpdateStream,
                                 FramePhase::Tweens, FramePhase::Render};
    const char* names[] = {"input", "dispatch", "update stream", "tweens", "render"};
    for (int i = 0; i < 5; ++i) {
        app.hooks().Add(phases[i], [&j, name = names[i]](const Time&) { j.Add(name); });
    }
    // A warm-up frame in which the probe starts its routines. Its lines are cleared so that the
    // journal holds the second frame alone.
    app.RunFrame();
    j.Clear();
    // Asked for before the frame, yet carried out only after the end-of-frame routines.
    Destroy(app.activeScene()->Find("Doomed"));
    // The flag lives in the mutable lambda, so the switch is requested once. Scene One still
    // finishes its tweens and end-of-frame routines and is torn down before the render.
    app.hooks().Add(FramePhase::UpdateStream, [&, once = true](const Time&) mutable {
        if (once) app.scenes().LoadScene("Two");
        once = false;
    });
    // Even with no delay the call waits for the frame's tween step, after the routines and before
    // the Tweens hooks.
    TweenService::Main().DelayedCall(0.0f, [&] { j.Add("delayed call"); });
    app.RunFrame();
    EXPECT_EQ(j.lines,
              V({"input", "dispatch", "Update p", "update stream", "routine", "delayed call", "tweens",
                 "end of frame", "Disable doomed", "Destroy doomed", "Disable p", "Destroy p", "render"}));
    // The service outlives this app, so nothing may be left in it for later tests.
    TweenService::Main().KillAll();
    EXPECT_EQ(app.activeScene()->name(), "Two");
}

TEST(FrameOrder, HooksFollowLifetimesAndMayChangeWhileRunning) {
    Scene scene("S");
    Journal j;
    FrameHooks& hooks = scene.hooks();
    auto life = std::make_unique<Lifetime>();
    hooks.Add(
        FramePhase::Tweens, [&](const Time&) { j.Add("bound"); }, life->Token());
    FrameHooks::HookId self = 0;
    // The id is known only once Add has returned, so the lambda captures it by reference to remove
    // itself.
    self = hooks.Add(FramePhase::Tweens, [&](const Time&) {
        j.Add("once");
        hooks.Remove(self);
        hooks.Add(FramePhase::Tweens, [&](const Time&) { j.Add("added"); });
    });
    scene.RunFrame();
    // The hook added during the phase does not run in the same frame.
    EXPECT_EQ(j.lines, V({"bound", "once"}));
    life.reset();
    scene.RunFrame();
    // The first hook ended with its lifetime and the second removed itself, which leaves one.
    EXPECT_EQ(j.lines, V({"bound", "once", "added"}));
    EXPECT_EQ(hooks.Count(FramePhase::Tweens), 1);
}

TEST(FrameOrder, HooksSeeTheFramesClock) {
    Scene scene("S");
    // Starting at -1 shows that the hook really ran, since a scaled delta of 0 is the expected
    // result.
    float scaled = -1.0f, unscaled = -1.0f;
    scene.hooks().Add(FramePhase::Tweens, [&](const Time& t) {
        scaled = t.deltaTime();
        unscaled = t.unscaledDeltaTime();
    });
    scene.time().SetTimeScale(0.0f);
    scene.RunFrame();
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.033333f);
}

}  // namespace
