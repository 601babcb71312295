/*
 * Checks single tweens, delayed calls and the punch, shake, jump and counter variants by stepping
 * a tween service by hand. A test starts tweens through getter and setter lambdas over its own
 * locals, advances time in known steps, and compares the values written and the callbacks logged
 * with numbers worked out from the ease. The event log holds names only, in the order they ran.
 * Handles, targets, ids and lifetimes are then used to end tweens early, also from inside
 * callbacks, to fix which callbacks each way of ending runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace {

// Plain value structs for the tests, to show that a tween moves each component on its own.
struct V2 {
    float x = 0, y = 0;
};
struct V3 {
    float x = 0, y = 0, z = 0;
};
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class TweenTest : public ::testing::Test {
  protected:
    // The argument seeds the generator behind Shake, so runs repeat exactly.
    ad::TweenService tw{1234};
    std::vector<std::string> events;
    double now = 0;

    // Passes one step as both scaled and unscaled time. Tests of the difference call Update
    // directly.
    void Frame(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            now += dt;
            tw.Update(dt, dt);
        }
    }
    std::function<void()> Rec(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // Leaves the ease at its default so that tests can set or check it. The tween refers to v,
    // which must outlive the updates that move it.
    ad::Tween FloatTo(float& v, float end, float d) {
        return tw.To([&v] { return v; }, [&v](float x) { v = x; }, end, d);
    }
};

TEST_F(TweenTest, FloatMovesOnFrameTimeWithTheDefaultEase) {
    float v = 0;
    FloatTo(v, 10, 1).SetEase(ad::Ease::Linear);
    float w = 0;
    FloatTo(w, 10, 1);  // OutQuad unless set
    Frame(0.25f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(v, 5);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_FLOAT_EQ(w, 7.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_FLOAT_EQ(w, 10);
    // Finished tweens leave the service without a Kill.
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, VectorAndColourTargets) {
    V2 p{0, 0};
    V3 q{1, 2, 3};
    Rgba c{1, 1, 1, 0};
    tw.To([&] { return p; }, [&](V2 v) { p = v; }, V2{4, -8}, 1).SetEase(ad::Ease::Linear);
    tw.To([&] { return q; }, [&](V3 v) { q = v; }, V3{3, 2, 1}, 1).SetEase(ad::Ease::Linear);
    tw.To([&] { return c; }, [&](Rgba v) { c = v; }, Rgba{0, 0.5f, 1, 1}, 1).SetEase(ad::Ease::Linear);
    // Halfway with a linear ease, so each component is the mean of its start and end; a component
    // with equal ends, such as q.y, stays put.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, -4);
    EXPECT_FLOAT_EQ(q.x, 2);
    EXPECT_FLOAT_EQ(q.y, 2);
    EXPECT_FLOAT_EQ(q.z, 2);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 1);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(TweenTest, IntegerTargetsRoundHalfToEven) {
    int v = 0;
    std::vector<int> seen;
    tw.To([&] { return v; },
          [&](int x) {
              v = x;
              seen.push_back(x);
          },
          5, 1)
        .SetEase(ad::Ease::Linear);
    Frame(0.1f, 10);  // 0.5, 1.0, 1.5, 2.0, 2.5, ...
    // The halves show the rule: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, 3.5 gives 4 and 4.5 gives
    // 4. The setter runs on each frame, also when the whole number has not changed.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4, 4, 5}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstMoves) {
    float v = 0;
    FloatTo(v, 10, 1).SetEase(ad::Ease::Linear).SetDelay(0.5f);
    Frame(0.25f);
    v = 6;  // changed during the delay
    // The delay is used up exactly, so the tween reads its start, 6, and writes it back.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(v, 6);
    Frame(0.5f);
    // From 6 to 10, halfway; a start read when the tween was made would have given 5.
    EXPECT_FLOAT_EQ(v, 8);
}

TEST_F(TweenTest, RelativeAndFrom) {
    float a = 5, b = 5, c = 5;
    // The end is an offset: 5 to 5 + 3 = 8.
    FloatTo(a, 3, 1).SetRelative().SetEase(ad::Ease::Linear);
    FloatTo(b, 10, 1).From().SetEase(ad::Ease::Linear);
    EXPECT_FLOAT_EQ(b, 10);  // From jumps to the given value at once
    // Here the given value is an offset as well, so c jumps to 5 + 10 = 15 and comes back to 5.
    FloatTo(c, 10, 1).From(true).SetEase(ad::Ease::Linear);
    EXPECT_FLOAT_EQ(c, 15);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 6.5f);
    EXPECT_FLOAT_EQ(b, 7.5f);
    EXPECT_FLOAT_EQ(c, 10);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 8);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_FLOAT_EQ(c, 5);
}

TEST_F(TweenTest, DelayCarriesTheRestOfTheFrameIntoTheTween) {
    float v = 0;
    FloatTo(v, 10, 1).SetEase(ad::Ease::Linear).SetDelay(0.3f).OnStart(Rec("start"));
    Frame(0.2f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(v, 0);
    // The clock reaches 0.4 with a delay of 0.3. The 0.1 s left over moves the tween at once, to
    // 10 * 0.1 = 1.
    Frame(0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_NEAR(v, 1, 1e-5f);
}

struct EndCase {
    const char* name;
    int how;  // 0 run out, 1 Kill(), 2 Kill(true), 3 Complete()
    // The full log in order. A tween taken to its end by Kill(true) or Complete() gets one more
    // update for the final value, then complete, then kill.
    std::vector<std::string> events;
    // Where v stays: 5 is halfway, left there by the plain Kill.
    float value;
};

TEST_F(TweenTest, KillRunsNothingCompleteRunsTheCompletion) {
    const std::vector<EndCase> cases = {
        {"run out", 0, {"start", "update", "update", "complete", "kill"}, 10},
        {"Kill()", 1, {"start", "update"}, 5},
        {"Kill(true)", 2, {"start", "update", "update", "complete", "kill"}, 10},
        {"Complete()", 3, {"start", "update", "update", "complete", "kill"}, 10},
    };
    for (const EndCase& c : cases) {
        // The log belongs to the fixture and would otherwise carry over from the case before.
        events.clear();
        float v = 0;
        ad::Tween t = FloatTo(v, 10, 1)
                          .SetEase(ad::Ease::Linear)
                          .OnStart(Rec("start"))
                          .OnUpdate(Rec("update"))
                          .OnComplete(Rec("complete"))
                          .OnKill(Rec("kill"));
        Frame(0.5f);
        if (c.how == 1) t.Kill();
        if (c.how == 2) t.Kill(true);
        if (c.how == 3) t.Complete();
        // Ends the tween that was left to run out; for the others it shows that nothing follows.
        Frame(0.5f);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FLOAT_EQ(v, c.value) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, LoopsRestartYoyoAndInfinite) {
    float r = 0, y = 0, inf = 0;
    FloatTo(r, 10, 1).SetEase(ad::Ease::Linear).SetLoops(2, ad::LoopType::Restart).OnComplete(Rec("r"));
    FloatTo(y, 10, 1).SetEase(ad::Ease::Linear).SetLoops(2, ad::LoopType::Yoyo).OnComplete(Rec("y"));
    ad::Tween t = FloatTo(inf, 10, 1).SetEase(ad::Ease::Linear).SetLoops(-1);
    // 1.5 s, halfway through the second loop: Restart climbs again from 0, Yoyo is coming down
    // from 10.
    Frame(0.5f, 3);
    EXPECT_FLOAT_EQ(r, 5);
    EXPECT_FLOAT_EQ(y, 5);  // on its way back
    EXPECT_TRUE(events.empty());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(r, 10);
    EXPECT_FLOAT_EQ(y, 0);
    // Each completion comes once, after the last loop, in the order the tweens were made.
    EXPECT_EQ(events, (std::vector<std::string>{"r", "y"}));
    // 33 * 0.25 = 8.25 s on top of the first 2 s, so the endless tween is a quarter into its
    // eleventh loop.
    Frame(0.25f, 33);  // 10.25 s in all
    EXPECT_FLOAT_EQ(inf, 2.5f);
    // -1 is the length of a tween that loops for ever.
    EXPECT_EQ(t.Duration(), -1);
    t.Complete();  // no end to jump to
    EXPECT_TRUE(t.IsActive());
}

// What a 1 s tween on scaled time shows after half a second of unscaled time: scale 3 gives 1.5 s
// and is done, scale 1 is halfway, scale 0 has not moved.
struct ScaleCase {
    float timeScale;
    float scaledValue;
    bool scaledDone;
};

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    for (const ScaleCase& c : {ScaleCase{0, 0, false}, ScaleCase{3, 10, true}, ScaleCase{1, 5, false}}) {
        float s = 0, u = 0;
        bool sDone = false, uDone = false;
        FloatTo(s, 10, 1).SetEase(ad::Ease::Linear).OnComplete([&] { sDone = true; });
        FloatTo(u, 10, 1).SetEase(ad::Ease::Linear).SetUpdate(true).OnComplete([&] { uDone = true; });
        for (int i = 0; i < 5; ++i) tw.Update(0.1f * c.timeScale, 0.1f);
        EXPECT_NEAR(s, c.scaledValue, 1e-4f) << "scale " << c.timeScale;
        EXPECT_EQ(sDone, c.scaledDone) << "scale " << c.timeScale;
        EXPECT_NEAR(u, 5, 1e-4f) << "scale " << c.timeScale;
        EXPECT_FALSE(uDone);
        // The unscaled tween is still halfway and refers to locals of this pass, so it must be
        // killed before they go out of scope.
        tw.KillAll();
        tw.Update(0, 0);
    }
}

TEST_F(TweenTest, LinkedTweenDiesSilentlyWithItsTarget) {
    auto life = std::make_unique<ad::Lifetime>();
    float v = 0;
    int writes = 0;
    ad::Tween t = tw.To([&] { return v; },
                        [&](float x) {
                            v = x;
                            ++writes;
                        },
                        10.0f, 1)
                      .SetLink(life->Token())
                      .OnComplete(Rec("complete"))
                      .OnKill(Rec("kill"));
    Frame(0.25f);
    EXPECT_EQ(writes, 1);
    life.reset();
    // Two seconds, past the tween's length, so a late write or completion would be counted.
    Frame(0.25f, 8);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, LinkedTweenInsideASequenceStopsWritingButTheSequenceGoesOn) {
    auto life = std::make_unique<ad::Lifetime>();
    float a = 0, b = 0;
    int aWrites = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(tw.To([&] { return a; },
                   [&](float x) {
                       a = x;
                       ++aWrites;
                   },
                   1.0f, 0.5f)
                 .SetLink(life->Token()));
    s.Append(FloatTo(b, 1, 0.5f));
    s.OnComplete(Rec("done"));
    Frame(0.25f);
    life.reset();
    // The dead tween keeps its place in time: b still runs from 0.5 to 1.0, and the sequence ends
    // on the last of these frames.
    Frame(0.25f, 3);
    EXPECT_EQ(aWrites, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, KillAndCompleteByTargetAndId) {
    // Only the addresses matter, as keys for the calls below.
    int owner = 0, other = 0;
    float a = 0, b = 0, c = 0;
    FloatTo(a, 10, 1).SetTarget(&owner).OnComplete(Rec("a"));
    FloatTo(b, 10, 1).SetTarget(&other).OnComplete(Rec("b"));
    tw.DelayedCall(30, Rec("retry")).SetId("RequestInterstitial");
    FloatTo(c, 10, 1).SetTarget(&owner).OnComplete(Rec("c"));
    Frame(0.5f);
    // Returns how many tweens it ended. Their completions run within the call, in the order the
    // tweens were made.
    EXPECT_EQ(tw.Complete(&owner), 2);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(c, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(tw.Kill(&other), 1);
    EXPECT_EQ(tw.KillById("RequestInterstitial"), 1);
    EXPECT_EQ(tw.KillById("nothing"), 0);
    // Past the 30 s of the delayed call, which must stay silent after KillById.
    Frame(40);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c"}));
    EXPECT_LT(b, 10);
}

TEST_F(TweenTest, DelayedCallOnScaledAndUnscaledTime) {
    tw.DelayedCall(0.4f, Rec("scaled"));
    tw.DelayedCall(0.4f, Rec("unscaled"), true);
    ad::Tween k = tw.DelayedCall(0.4f, Rec("killed"));
    ad::Tween c = tw.DelayedCall(0.4f, Rec("completed"));
    k.Kill();
    // Runs the callback inside the call, before any update, while the plain Kill above drops its
    // own.
    c.Kill(true);
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    // 0.3 s of unscaled time only, just short of the 0.4 s delay.
    for (int i = 0; i < 3; ++i) tw.Update(0, 0.1f);
    EXPECT_EQ(events.size(), 1u);
    tw.Update(0, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "unscaled"}));
    // Scaled time alone now, in one step of the full delay, as the four updates before gave this
    // call none.
    tw.Update(0.4f, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "unscaled", "scaled"}));
}

TEST_F(TweenTest, TweensMadeInACallbackMoveFromTheNextFrame) {
    float v = 0;
    // A delay of 0 does not run at once but in the next update. What the callback creates is not
    // moved in that same frame, so v is still 0 after it.
    tw.DelayedCall(0, [&] {
        events.push_back("first");
        FloatTo(v, 1, 0.5f).SetEase(ad::Ease::Linear);
        tw.DelayedCall(0, Rec("second"));
    });
    Frame(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(v, 0);
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    // The first full step of 0.25 s out of 0.5 s.
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillThemselvesAndOthers) {
    float a = 0, b = 0;
    // Declared empty before ta's callback so that the lambda can refer to it; it gets its tween
    // only later, still ahead of the first frame.
    ad::Tween tb;
    ad::Tween ta = FloatTo(a, 1, 1);
    ta.OnUpdate([&] {
        ta.Kill();
        tb.Kill();
    });
    tb = FloatTo(b, 1, 1).OnUpdate(Rec("b update"));
    Frame(0.1f, 3);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(events.empty());
    // ta was made first and is stepped first, so tb is killed before it has written anything.
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTest, CompleteAndKillAllFromInsideCallbacks) {
    int owner = 0;
    float a = 0, b = 0;
    // The tween completes itself from its own update through its target; the end value and one
    // completion must still come out of the same frame.
    FloatTo(a, 1, 1).SetTarget(&owner).OnUpdate([&] { tw.Complete(&owner); }).OnComplete(Rec("a done"));
    FloatTo(b, 1, 1).OnComplete(Rec("b done"));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(a, 1);  // completed once its own step returned
    EXPECT_EQ(events, std::vector<std::string>{"a done"});
    // Kills everything while one of the tweens is being run, the delayed call itself.
    tw.DelayedCall(0, [&] { tw.KillAll(); });
    Frame(0.1f);
    EXPECT_EQ(tw.ActiveCount(), 0);
    // Long enough for b to finish had it survived.
    Frame(1);
    EXPECT_EQ(events, std::vector<std::string>{"a done"});
}

TEST_F(TweenTest, TweenInsideASequenceKillingItsSequence) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(FloatTo(a, 1, 0.1f).OnComplete([&] { s.Kill(); })).Append(FloatTo(b, 1, 0.1f));
    s.OnComplete(Rec("seq done"));
    // The first frame leaves 0.05 s over after a's 0.1 s. The sequence is killed in a's
    // completion, so that rest must not reach b.
    Frame(0.15f, 3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_TRUE(events.empty());
}

// ---- punch, shake, jump, counter ------------------------------------------------------

TEST_F(TweenTest, PunchSwingsOutAndEndsWhereItStarted) {
    V3 scale{1, 1, 1};
    auto get = [&] { return scale; };
    auto set = [&](V3 v) { scale = v; };
    tw.Punch(get, set, V3{0.5f, 0.5f, 0.5f}, 0.4f, 1, 1).SetEase(ad::Ease::Linear).OnComplete(Rec("done"));
    // vibrato 1 over 0.4 s: two segments, out over 0.4/3 s and back over 0.8/3 s
    Frame(0.4f / 3);
    // The end of the outward segment: the start plus the full punch of 0.5.
    EXPECT_NEAR(scale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(scale.z, 1.5f, 1e-4f);
    Frame(0.4f / 3);
    // Halfway through the return of 0.8 / 3 s, so half the punch is left.
    EXPECT_NEAR(scale.y, 1.25f, 1e-4f);
    Frame(0.4f / 3);
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_FLOAT_EQ(scale.y, 1);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, PunchWithVibratoAlternatesAndDecays) {
    V2 pos{0, 0};
    float lowest = 0, highest = 0;
    tw.Punch([&] { return pos; },
             [&](V2 v) {
                 pos = v;
                 lowest = std::min(lowest, v.y);
                 highest = std::max(highest, v.y);
             },
             V2{0, -2}, 0.4f, 10, 1);
    Frame(0.01f, 40);
    // Sampled every 0.01 s, the frames may miss the exact peak, hence the wide tolerance.
    EXPECT_NEAR(lowest, -2, 0.05f);
    EXPECT_GT(highest, 0.5f);  // swung back the other way
    // The swing back must be weaker than the punch itself.
    EXPECT_LT(highest, 2);
    EXPECT_FLOAT_EQ(pos.y, 0);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturns) {
    V2 pos{10, 20};
    float maxOff = 0;
    bool moved = false;
    tw.Shake([&] { return pos; },
             [&](V2 v) {
                 pos = v;
                 // Distance from the resting point over both axes together, since the strength
                 // limits the length and not each axis.
                 const float off = std::hypot(v.x - 10, v.y - 20);
                 maxOff = std::max(maxOff, off);
                 moved = moved || off > 0.1f;
             },
             1.0f, 1.0f, 40, 90);
    // One frame more than the 30 that make a second, so rounding of 1 / 30 cannot leave the shake
    // unfinished.
    Frame(1 / 30.0f, 31);
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOff, 1.0f + 1e-4f);
    EXPECT_FLOAT_EQ(pos.x, 10);
    EXPECT_FLOAT_EQ(pos.y, 20);
}

TEST_F(TweenTest, ShakeAlongOneAxisNeverLeavesIt) {
    V3 pos{0, 5, 7};
    float maxX = 0;
    tw.Shake([&] { return pos; },
             [&](V3 v) {
                 pos = v;
                 maxX = std::max(maxX, std::abs(v.x));
                 // Checked inside the setter, so that each write is covered and not just the last.
                 EXPECT_FLOAT_EQ(v.y, 5);
                 EXPECT_FLOAT_EQ(v.z, 7);
             },
             0.2f, V3{6, 0, 0}, 20, 0);
    Frame(0.01f, 21);
    EXPECT_NEAR(maxX, 6, 0.5f);
    EXPECT_FLOAT_EQ(pos.x, 0);
}

TEST_F(TweenTest, ShakeUsesItsOwnSeededGenerator) {
    // Builds a service of its own for each run, so the generator starts from the given seed; 16
    // frames pass the 0.5 s length.
    auto path = [](std::uint64_t seed) {
        ad::TweenService s(seed);
        V2 p{};
        std::vector<float> xs;
        s.Shake([&] { return p; },
                [&](V2 v) {
                    p = v;
                    xs.push_back(v.x);
                },
                0.5f, 3.0f, 10, 90);
        for (int i = 0; i < 16; ++i) s.Update(1 / 30.0f, 1 / 30.0f);
        return xs;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

TEST_F(TweenTest, JumpArcsAndLands) {
    V2 pos{0, 0};
    tw.Jump([&] { return pos; }, [&](V2 v) { pos = v; }, V2{10, 0}, 12, 1, 0.3f).SetEase(ad::Ease::Linear);
    // Halfway in time is also the top of a single hop.
    Frame(0.15f);
    EXPECT_NEAR(pos.x, 5, 1e-4f);
    EXPECT_NEAR(pos.y, 12, 1e-4f);  // the top of the one hop
    Frame(0.15f);
    EXPECT_FLOAT_EQ(pos.x, 10);
    EXPECT_FLOAT_EQ(pos.y, 0);
}

TEST_F(TweenTest, JumpToAnotherHeightWithSeveralHops) {
    V3 pos{1, 2, 3};
    std::vector<float> ys;
    tw.Jump([&] { return pos; },
            [&](V3 v) {
                pos = v;
                ys.push_back(v.y);
            },
            V3{0, 0, 0}, 1.2f, 2, 1.0f)
        .SetEase(ad::Ease::Linear);
    // Two hops in 1 s, so each takes 0.5 s: index 1 is t = 0.25 and index 3 is t = 0.5.
    Frame(0.125f, 8);
    ASSERT_EQ(ys.size(), 8u);
    // Halfway the first hop has landed: only the eased drop from 2 to 0 remains (2 - 2 * 0.75).
    EXPECT_NEAR(ys[3], 0.5f, 1e-4f);
    // The drop follows OutQuad though the tween is linear: 1 - 0.75 * 0.75 = 0.4375, so y is 2 -
    // 0.875 + 1.2 = 2.325.
    EXPECT_NEAR(ys[1], 2 - 2 * 0.4375f + 1.2f, 1e-4f);  // top of the first hop at t = 0.25
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_FLOAT_EQ(pos.y, 0);
    EXPECT_FLOAT_EQ(pos.z, 0);
}

TEST_F(TweenTest, CounterCountsAndEndsExactly) {
    std::string text, plain, big;
    tw.Counter(0, 12345, 1, [&](const std::string& s) { text = s; }).SetEase(ad::Ease::Linear);
    tw.Counter(
          0, 12345, 1, [&](const std::string& s) { plain = s; }, false)
        .SetEase(ad::Ease::Linear);
    tw.Counter(0, INT_MAX, 1, [&](const std::string& s) { big = s; });
    Frame(0.5f);
    EXPECT_EQ(text, "6,172");  // 6172.5 rounds half to even
    EXPECT_EQ(plain, "6172");
    Frame(0.5f);
    EXPECT_EQ(text, "12,345");
    // A float cannot hold this number, the nearest being 2147483648, so the last value must come
    // out without passing through one.
    EXPECT_EQ(big, "2,147,483,647");
}

TEST_F(TweenTest, CounterDownwardsAndNegative) {
    std::string text;
    tw.Counter(1000, -1234, 0.5f, [&](const std::string& s) { text = s; });
    Frame(0.5f);
    // The minus sign is not counted as a digit when the comma is placed.
    EXPECT_EQ(text, "-1,234");
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
    float v = 0;
    std::vector<float> seen;
    tw.To([&] { return v; },
          [&](float x) {
              v = x;
              seen.push_back(x);
          },
          -18.0f, 0.2f)
        .SetSnapping()
        .SetEase(ad::Ease::Linear);
    // Unsnapped, the values would be -4.5, -9, -13.5 and -18, so two of the four depend on the
    // rounding.
    Frame(0.05f, 4);
    for (float x : seen) EXPECT_EQ(x, std::nearbyint(x));
    EXPECT_EQ(v, -18);
}

}  // namespace
