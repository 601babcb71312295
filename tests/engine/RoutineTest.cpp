/*
 * Checks when routines, the coroutines that a component starts, run, wait, stop and are freed.
 * Each test starts routines on a Probe, runs a scene for some frames, and compares the recorded
 * lines or counters with what is expected. The frame number is written into many of the lines, so
 * a resume that is one frame early or late shows up. Stopping is tried from outside, through the
 * owner and its node, and from inside a running routine.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"

using namespace ad;
using adtest::FreeCounter;
using adtest::Journal;
using adtest::Probe;
using adtest::V;

namespace {

class Routines : public ::testing::Test {
  protected:
    // The journals are declared before the scene and so outlive it; whatever is written while the
    // scene is torn down still has a place to go.
    Journal j;
    Journal hooks;  // the owner's own hooks
    Scene scene{"Routines"};
    Probe* owner = nullptr;

    void SetUp() override {
        owner = scene.CreateNode("Owner")->AddComponent<Probe>(hooks, "owner");
        owner->logUpdates = false;
    }
    std::string Frame() const { return std::to_string(scene.time().frameCount()); }
};

// Records a line, waits a frame, and does so n times; with n = 2 from frame 0 that gives steps at
// 0 and 1 and "done" at 2. The coroutine keeps only copies of the pointers, so the journal and the
// scene must outlive it.
Routine Steps(Journal* j, const Scene* s, int n) {
    for (int i = 0; i < n; ++i) {
        j->Add("step " + std::to_string(i) + " @" + std::to_string(s->time().frameCount()));
        co_await NextFrame();
    }
    j->Add("done @" + std::to_string(s->time().frameCount()));
}

TEST_F(Routines, FirstSegmentRunsInsideStart) {
    RoutineHandle h = owner->StartRoutine(Steps(&j, &scene, 2));
    // Checked before any frame has run: the code up to the first wait is executed by StartRoutine
    // itself.
    EXPECT_EQ(j.lines, V({"step 0 @0"}));
    EXPECT_TRUE(h.running());
    scene.RunFrames(3);
    EXPECT_EQ(j.lines, V({"step 0 @0", "step 1 @1", "done @2"}));
    EXPECT_FALSE(h.running());

    // A routine without a wait ends inside the call.
    RoutineHandle quick = owner->StartRoutine([]() -> Routine { co_return; });
    EXPECT_FALSE(quick.running());
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(Routines, NextFrameStartedInUpdateResumesNextFrame) {
    owner->onUpdate = [&](Probe& p) {
        // Update is called every frame, so the test on the count keeps it to one routine. Started
        // in frame 1, it must not resume later in that same frame.
        if (p.updates == 1) p.StartRoutine(Steps(&j, &scene, 1));
    };
    scene.RunFrames(3);
    EXPECT_EQ(j.lines, V({"step 0 @1", "done @2"}));
}

// Frames after the wait begins until it resumes, at 30 fps (33,333 us a frame).
TEST_F(Routines, ScaledAndRealtimeWaitsAtTimeScales) {
    struct Case {
        float scale;
        int scaledFrames;    // WaitSeconds(1): ceil(1e6 / (33,333 * scale)), never at scale 0
        int realtimeFrames;  // WaitSecondsRealtime(1): 31 at every scale
    };
    // Thirty frames of 33,333 us make 999,990 us, just short of a second, so the wait ends in
    // frame 31. At scale 3 a frame counts as 99,999 us, ten are again 10 us short, and it ends in
    // frame 11. The -1 is the starting value and means the wait never ended.
    for (const Case& c : {Case{1.0f, 31, 31}, Case{3.0f, 11, 31}, Case{0.0f, -1, 31}}) {
        SCOPED_TRACE(c.scale);
        Journal jj;
        // Each scale gets a new scene, so that the frame count starts at 0 again.
        Scene s("S");
        Probe* p = s.CreateNode("P")->AddComponent<Probe>(jj, "p");
        s.time().SetTimeScale(c.scale);
        int scaledAt = -1, realAt = -1;
        p->StartRoutine([&]() -> Routine {
            co_await WaitSeconds(1.0);
            scaledAt = static_cast<int>(s.time().frameCount());
        });
        p->StartRoutine([&]() -> Routine {
            co_await WaitSecondsRealtime(1.0);
            realAt = static_cast<int>(s.time().frameCount());
        });
        s.RunFrames(100);
        EXPECT_EQ(scaledAt, c.scaledFrames);
        EXPECT_EQ(realAt, c.realtimeFrames);
    }
}

TEST_F(Routines, ZeroWaitsTakeOneFrameAndTrueConditionsNone) {
    std::vector<std::string> seen;
    owner->StartRoutine([&]() -> Routine {
        co_await WaitSeconds(0.0);
        seen.push_back("seconds @" + Frame());
        // A wait of zero or less still gives up the rest of the frame, so the routine goes on in
        // frame 2.
        co_await WaitSecondsRealtime(-5.0);
        seen.push_back("realtime @" + Frame());
        co_await WaitUntil([] { return true; });
        seen.push_back("until-true @" + Frame());
        int polls = 0;
        // The condition is tried at once in frame 2 and then once a frame, so the third try falls
        // in frame 4.
        co_await WaitUntil([&] { return ++polls == 3; });
        seen.push_back("until @" + Frame() + " after " + std::to_string(polls));
    });
    scene.RunFrames(6);
    EXPECT_EQ(seen, V({"seconds @1", "realtime @2", "until-true @2", "until @4 after 3"}));
}

TEST_F(Routines, SameFrameResumesInStartOrder) {
    Probe* other = scene.CreateNode("Other")->AddComponent<Probe>(hooks, "other");
    auto make = [&](const char* tag, double wait) {
        return [this, tag, wait]() -> Routine {
            co_await WaitSeconds(wait);
            j.Add(tag);
        };
    };
    // Three frames come to 99,999 us, 1 us short of the 100,000 that a waits for, so it needs the
    // fourth. For b, two frames are enough: 66,666 us against 50,000.
    owner->StartRoutine(make("a", 0.1));   // due at frame 4 (133,332 us)
    other->StartRoutine(make("b", 0.05));  // due at frame 2
    owner->StartRoutine(make("c", 0.12));  // due at frame 4, though later than d
    other->StartRoutine(make("d", 0.1));   // due at frame 4
    scene.RunFrames(5);
    // The last three resume in frame 4 in the order they were started, even though they belong to
    // two owners.
    EXPECT_EQ(j.lines, V({"b", "a", "c", "d"}));
}

TEST_F(Routines, StopByHandleOwnerDestroyAndDeactivation) {
    struct Case {
        const char* how;
        bool stops;
        int ticks;  // a destroy waits for the frame's end, so the routine runs once more
    };
    for (const Case& c :
         {Case{"handle", true, 2}, Case{"owner", true, 2}, Case{"destroy", true, 3},
          Case{"deactivate", true, 2}, Case{"deactivate parent", true, 2}, Case{"disable", false, 4}}) {
        SCOPED_TRACE(c.how);
        Journal jj;
        Scene s("S");
        Node* parent = s.CreateNode("Parent");
        Probe* p = parent->CreateChild("P")->AddComponent<Probe>(jj, "p");
        p->logUpdates = false;
        int freed = 0, ticks = 0;
        RoutineHandle h = p->StartRoutine([&]() -> Routine {
            // Lives in the coroutine's frame, so freed goes up only when that frame is destroyed.
            FreeCounter guard(&freed);
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        });
        // A second routine of the same owner, to tell a stop of one handle from a stop of them
        // all.
        RoutineHandle spare = p->StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame();
        });
        s.RunFrame();
        // One tick came from StartRoutine and one from the first frame. A stop that works at once
        // leaves it at 2, a destroy lets one more through, and a disabled component gets both
        // later frames, which makes 4.
        ASSERT_EQ(ticks, 2);
        const std::string how = c.how;
        if (how == "handle") p->StopRoutine(h);
        if (how == "owner") p->StopAllRoutines();
        if (how == "destroy") Destroy(p->node());
        if (how == "deactivate") p->node()->SetActive(false);
        if (how == "deactivate parent") parent->SetActive(false);
        if (how == "disable") p->SetEnabled(false);
        s.RunFrames(2);
        EXPECT_EQ(h.running(), !c.stops);
        EXPECT_EQ(freed, c.stops ? 1 : 0) << "a stopped routine's frame is freed";
        EXPECT_EQ(ticks, c.ticks);
        // Only stopping by handle leaves the other routine alone; disabling the component stops
        // neither.
        EXPECT_EQ(spare.running(), how == "handle" || how == "disable");
    }
}

TEST_F(Routines, StopOnDestroyWaitsForTheFramesEnd) {
    int ticks = 0;
    owner->StartRoutine([&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    });
    Destroy(owner->node());
    scene.RunFrame();
    // The first tick came when the routine was started, the second in the frame that carries out
    // the destroy.
    EXPECT_EQ(ticks, 2) << "still runs in the frame of the Destroy call";
    scene.RunFrame();
    EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, AwaitingAnotherRoutine) {
    owner->StartRoutine([&]() -> Routine {
        j.Add("outer @" + Frame());
        // The child runs its first segment at once, in the same frame, and the outer routine goes
        // on in the very frame in which the child ends.
        co_await Steps(&j, &scene, 2);
        j.Add("outer resumed @" + Frame());
        // The temporary lambda lives until this co_await is finished, so the child can use its
        // captures throughout.
        co_await [&]() -> Routine {
            j.Add("instant child");
            co_return;
        }();
        j.Add("outer after instant @" + Frame());
    });
    scene.RunFrames(4);
    EXPECT_EQ(j.lines, V({"outer @0", "step 0 @0", "step 1 @1", "done @2", "outer resumed @2",
                          "instant child", "outer after instant @2"}));
}

TEST_F(Routines, StoppingAParentStopsItsChild) {
    int freed = 0;
    RoutineHandle parent = owner->StartRoutine([&]() -> Routine {
        co_await [&]() -> Routine {
            FreeCounter guard(&freed);
            for (;;) co_await NextFrame();
        }();
        j.Add("never");
    });
    // The awaited child counts as a routine of its own, hence 2.
    EXPECT_EQ(scene.routines().runningCount(), 2);
    owner->StopRoutine(parent);
    // Only the parent's handle was given, yet the child's frame is freed as well.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(scene.routines().runningCount(), 0);
    scene.RunFrames(2);
    EXPECT_TRUE(j.lines.empty());
}

TEST_F(Routines, ARoutineMayStopItsOwnOwner) {
    // Like a list builder restarting its pass from inside a running pass.
    RoutineHandle second;
    owner->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        j.Add("restart");
        // The routine that is running is among those stopped. It is not cut off here, but ends at
        // its next wait, so "never" is not reached.
        owner->StopAllRoutines();
        // Started after the stop, so the stop does not touch it. It runs only to its first wait,
        // which is why "rest of segment" comes before "second pass".
        second = owner->StartRoutine([&]() -> Routine {
            co_await NextFrame();
            j.Add("second pass");
        });
        j.Add("rest of segment");  // runs on, as far as its next wait
        co_await NextFrame();
        j.Add("never");
    });
    scene.RunFrames(3);
    EXPECT_EQ(j.lines, V({"restart", "rest of segment", "second pass"}));
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(Routines, EndOfFrameRunsAfterTweensBeforeDestroys) {
    // Writes one line in the tween phase of each frame, as a mark to place the other lines
    // against.
    scene.hooks().Add(FramePhase::Tweens, [&](const Time&) { j.Add("tweens"); });
    owner->onDestroy = [&](Probe&) { j.Add("destroyed"); };
    j.Clear();
    owner->onUpdate = [&](Probe& p) {
        if (p.updates != 1) return;
        p.StartRoutine([&]() -> Routine {
            co_await EndOfFrame();
            j.Add("end of frame @" + Frame());
            // Waiting for the end of the frame while already there means the next frame's end, so
            // a "tweens" line falls in between.
            co_await EndOfFrame();
            j.Add("end of next frame @" + Frame());
            // A destroy asked for this late is still carried out in frame 2, before the third
            // "tweens".
            Destroy(owner->node());
        });
    };
    scene.RunFrames(3);
    EXPECT_EQ(j.lines,
              V({"tweens", "end of frame @1", "tweens", "end of next frame @2", "destroyed", "tweens"}));
}

TEST_F(Routines, RefusedOnInactiveNodesAndLoggedOnThrow) {
    // Collects what is logged from here on, so it has to exist before the refused start.
    log::LogCapture logs;
    owner->node()->SetActive(false);
    bool ran = false;
    RoutineHandle h = owner->StartRoutine([&]() -> Routine {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    // A refused start still returns a handle, one that is not running.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(logs.Contains("Routine not started: Owner is inactive"));

    owner->node()->SetActive(true);
    owner->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so it arises inside RunFrame. It must be logged and end only this
        // routine, without reaching the test.
        throw std::runtime_error("boom");
    });
    scene.RunFrame();
    EXPECT_TRUE(logs.Contains("Routine ended by an exception: boom"));
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(Routines, LambdaCapturesLiveAsLongAsTheRoutine) {
    // The pointer is moved into the lambda, so its captures are the sole owner, and watch tells
    // when they are gone.
    auto big = std::make_shared<int>(7);
    std::weak_ptr<int> watch = big;
    int seen = 0;
    RoutineHandle h = owner->StartRoutine([big = std::move(big), &seen]() -> Routine {
        co_await NextFrame();
        // The lambda was a temporary in the call above. Reading the capture a frame later works
        // only because the routine keeps the lambda.
        seen = *big;
        co_await NextFrame();
    });
    scene.RunFrame();
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(watch.expired());
    owner->StopRoutine(h);
    // Stopping at the second wait must release the captures at once, though the routine never
    // reached its end.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
