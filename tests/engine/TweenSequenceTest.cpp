/*
 * Feeds hand-made frames to a tween service and checks when the parts of a sequence run, in what
 * order and with which values. The fixture keeps a clock that moves on before the service is
 * updated, and its recorder stamps callbacks with that clock, so a test can compare names and
 * times with the timeline it built. The tests build a sequence, step frames, then read the log,
 * the animated floats or the handle. Tweens write into the test's locals by reference, so frames
 * are stepped only while those locals live.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    ad::TweenService tw{99};
    // Kept in the order the callbacks ran. Repeats stay in, so a callback that runs twice shows up
    // in Count and in the size of the list.
    std::vector<std::pair<std::string, double>> events;  // what, when
    // A double, so that summing float steps drifts far less than the 1e-6 the time checks allow.
    double now = 0;

    void Frame(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so a callback run by this update is stamped with the frame's
            // end: the first 0.05 s frame records 0.05, not 0.
            now += dt;
            // The same step goes in as scaled and as unscaled time. Tests that need the two to
            // differ call Update themselves.
            tw.Update(dt, dt);
        }
    }
    // The name is copied into the callback, but the clock is read when it runs, not when it is
    // made.
    std::function<void()> Rec(std::string what) {
        return [this, what] { events.emplace_back(what, now); };
    }
    // Linear, so a value is simply elapsed time over d. The tween holds a reference to v, which
    // must outlive the last update that can move it.
    ad::Tween Timed(std::string name, float& v, float end, float d) {
        return tw.To([&v] { return v; }, [&v](float x) { v = x; }, end, d)
            .SetEase(ad::Ease::Linear)
            .OnStart(Rec(name + " start"))
            .OnComplete(Rec(name + " end"));
    }
    // Gives the first match only, so for a looping tween it is the time of the first loop. -1
    // means it never ran, a time the clock cannot show.
    double When(const std::string& what) const {
        for (const auto& [w, t] : events) {
            if (w == what) return t;
        }
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e.first == what;
        return n;
    }
};

struct Placement {
    const char* what;
    double at;
};

// On the timeline a runs 0 to 0.2, b 0 to 0.4, d 0.1 to 0.2 and c 0.4 to 0.6. What is due at 0
// shows at 0.05, the end of the first frame.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksLandOnTheirFrames) {
    float a = 0, b = 0, c = 0, d = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.2f))
        .Join(Timed("b", b, 1, 0.4f))     // with a, at 0
        .Append(Timed("c", c, 1, 0.2f))   // after the longer of the two: 0.4
        .AppendInterval(0.1f)             // 0.6 .. 0.7
        .AppendCallback(Rec("callback"))  // 0.7
        .Insert(0.1f, Timed("d", d, 1, 0.1f))
        .InsertCallback(0.25f, Rec("inserted"));
    // The sequence's own callbacks go into the same log, which pins them as well: its start comes
    // before that of its first tween, its end after the last callback.
    s.OnStart(Rec("seq start")).OnComplete(Rec("seq end"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    // One second in all, well past the end at 0.7, so anything run a second time would break the
    // size check below.
    Frame(0.05f, 20);
    const std::vector<Placement> expected = {
        {"seq start", 0.05}, {"a start", 0.05}, {"b start", 0.05},  {"d start", 0.1},
        {"a end", 0.2},      {"d end", 0.2},    {"inserted", 0.25}, {"b end", 0.4},
        {"c start", 0.4},    {"c end", 0.6},    {"callback", 0.7},  {"seq end", 0.7},
    };
    // Due in one frame, elements run in the order of their start times.
    ASSERT_EQ(events.size(), expected.size());
    // The size was asserted first, so indexing both lists by i stays in range.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].what) << i;
        EXPECT_NEAR(events[i].second, expected[i].at, 1e-6) << expected[i].what;
    }
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FLOAT_EQ(d, 1);
}

TEST_F(SequenceTest, ValuesAtExactFrameTimes) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.3f)).AppendInterval(0.3f).Append(Timed("b", b, 1, 0.3f));
    Frame(0.1f, 3);
    EXPECT_FLOAT_EQ(a, 1);  // three frames of 0.1 reach 0.3
    EXPECT_EQ(Count("a end"), 1);
    Frame(0.1f, 3);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(Count("b start"), 1);  // started at 0.6, at its first value
    // The clock is at 0.7, so b is 0.1 s into its 0.3 s.
    Frame(0.1f);
    EXPECT_NEAR(b, 1 / 3.0f, 1e-5f);
    Frame(0.1f, 2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(s.IsActive());
}

// Join takes the start of the element appended last, here the interval at 0. So "in" runs 0 to
// 0.2, the hold 0.5 to 1.5 and "out" 1.5 to 2.5.
TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
    // A toast: a wait, the fade-in alongside it, a hold, the fade-out.
    float alpha = 0;
    ad::Sequence s = tw.MakeSequence();
    s.AppendInterval(0.5f)
        .Join(Timed("in", alpha, 1, 0.2f))
        .AppendInterval(1)
        .Append(Timed("out", alpha, 0, 1));
    s.OnComplete(Rec("hidden"));
    Frame(0.1f, 2);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // 25 frames of 0.1 s in all, which is exactly the length of 2.5 s.
    Frame(0.1f, 23);
    EXPECT_NEAR(When("hidden"), 2.5, 1e-6);
    EXPECT_FLOAT_EQ(alpha, 0);
}

// Prepending shifts what is already there: a starts at 0, moves to 0.3 behind b, then to 0.4 when
// the interval goes in front, and b moves to 0.1.
TEST_F(SequenceTest, PrependAndPrependIntervalPushEverythingLater) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.2f)).Prepend(Timed("b", b, 1, 0.3f)).PrependInterval(0.1f);
    s.PrependCallback(Rec("first"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    Frame(0.1f, 6);
    // The callback sits at 0 and b at 0.1, but the first frame ends at 0.1, so both carry that
    // time.
    EXPECT_NEAR(When("first"), 0.1, 1e-6);
    EXPECT_NEAR(When("b start"), 0.1, 1e-6);
    EXPECT_NEAR(When("b end"), 0.4, 1e-6);
    EXPECT_NEAR(When("a start"), 0.4, 1e-6);
    EXPECT_NEAR(When("a end"), 0.6, 1e-6);
}

// The delay counts as part of the added tween's length: b is placed at 0.2, starts at 0.3 and ends
// at 0.5.
TEST_F(SequenceTest, DelayOfAnAddedTweenMovesItsPlace) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.2f)).Append(Timed("b", b, 1, 0.2f).SetDelay(0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frame(0.1f, 5);
    EXPECT_NEAR(When("b start"), 0.3, 1e-6);
    EXPECT_NEAR(When("b end"), 0.5, 1e-6);
}

// A popup of n characters: each character hops from i * 0.04 s alongside a wait, then
// the fade starts after the later of the wait and the last hop, and the popup is pooled.
struct PopupCase {
    int chars;
    float wait;
    // The later of the wait and the last hop's end. For 5 characters the last hop ends at 4 * 0.04
    // + 0.4 = 0.56, after the 0.5 wait; for 3 it ends at 0.48, before the 1.0 wait.
    double fadeStart;
    // The fade start plus the 0.4 s of the fade.
    double pooled;
};

TEST_F(SequenceTest, CharacterJumpPopupTimings) {
    for (const PopupCase& pc : {PopupCase{5, 0.5f, 0.56, 0.96}, PopupCase{3, 1.0f, 1.0, 1.4}}) {
        // Both cases share the fixture, so the log and clock start afresh; otherwise When would
        // find the first case's times.
        events.clear();
        now = 0;
        // Sized once and never grown, because the tweens keep references to its elements.
        std::vector<float> offsets(static_cast<std::size_t>(pc.chars), 0.0f);
        float alpha = 1;
        ad::Sequence s = tw.MakeSequence();
        s.AppendInterval(pc.wait);
        for (int i = 0; i < pc.chars; ++i) {
            float& off = offsets[static_cast<std::size_t>(i)];
            // Insert places a hop at a fixed time whatever the sequence holds, and a hop that runs
            // past the wait makes the sequence longer. The end value is an offset of 20 from the
            // start, and the ease must bring it back to 0, as checked below.
            s.Insert(static_cast<float>(i) * 0.04f,
                     tw.To([&off] { return off; }, [&off](float x) { off = x; }, 20.0f, 0.4f)
                         .SetRelative()
                         .SetEase(ad::Ease::OutFlash, 4, 0.8f)
                         .OnStart(Rec("hop " + std::to_string(i))));
        }
        // Append goes behind the longest element so far, which may be the wait or the last hop.
        s.Append(tw.To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.0f, 0.4f).OnStart(Rec("fade")));
        s.OnComplete(Rec("pooled"));
        // 1.6 s, past the longer case's end at 1.4, so the sequence is finished before the locals
        // it writes to go away.
        Frame(0.04f, 40);
        for (int i = 0; i < pc.chars; ++i) {
            // Frames of 0.04 s: hop i starts on the frame at i * 0.04 s (hop 0 on the first).
            EXPECT_NEAR(When("hop " + std::to_string(i)), std::max(0.04, 0.04 * i), 1e-6) << "hop " << i;
            EXPECT_FLOAT_EQ(offsets[static_cast<std::size_t>(i)], 0) << "hop " << i << " returns";
        }
        EXPECT_NEAR(When("fade"), pc.fadeStart, 0.04 + 1e-6) << pc.chars;
        EXPECT_NEAR(When("pooled"), pc.pooled, 1e-6) << pc.chars;
        EXPECT_EQ(Count("pooled"), 1);
        EXPECT_FLOAT_EQ(alpha, 0);
    }
}

// The same layout as the first popup case in steps of 0.01 s, so a completion even one small frame
// early would show.
TEST_F(SequenceTest, PopupPooledNotBeforeItsTime) {
    float alpha = 1;
    ad::Sequence s = tw.MakeSequence();
    s.AppendInterval(0.5f);
    for (int i = 0; i < 5; ++i) {
        // A delayed call without a callback stands in for a hop: it only takes up its 0.4 s.
        s.Insert(static_cast<float>(i) * 0.04f, tw.DelayedCall(0.4f, nullptr));
    }
    s.Append(tw.To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.0f, 0.4f));
    s.OnComplete(Rec("pooled"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.96f);
    Frame(0.01f, 95);
    EXPECT_EQ(Count("pooled"), 0);
    Frame(0.01f);
    EXPECT_EQ(Count("pooled"), 1);
}

// The result screen: counters inside a timed sequence; a tap completes it.
struct ResultScreen {
    ad::Sequence seq;
    std::string money, stone;
    int bonusShown = 0, punched = 0, prompt = 0;

    // The timeline is a wait to 1, money 1 to 2, stone 2 to 3, a wait to 4, with callbacks at 1
    // and 3 and the prompt at the end. The callbacks capture this, so the object must stay where
    // it is while the sequence runs.
    void Start(ad::TweenService& tw) {
        money.clear();
        stone.clear();
        seq = tw.MakeSequence();
        seq.AppendInterval(1)
            .InsertCallback(1, [this] { ++bonusShown; })
            .Append(tw.Counter(0, 12345, 1, [this](const std::string& s) { money = s; }))
            .Append(tw.Counter(0, 987, 1, [this](const std::string& s) { stone = s; }))
            .InsertCallback(3, [this] { ++punched; })
            .AppendInterval(1);
        seq.OnComplete([this] { ++prompt; });
    }
};

// Complete at 0.5 s writes the last value of counters that have not begun, but steps over the
// callbacks at 1 and 3.
TEST_F(SequenceTest, CompleteJumpsToTheEndSkipsInsertedCallbacksAndRunsTheCompletion) {
    ResultScreen r;
    r.Start(tw);
    Frame(0.5f);
    r.seq.Complete();
    EXPECT_EQ(r.money, "12,345");
    EXPECT_EQ(r.stone, "987");
    EXPECT_EQ(r.bonusShown, 0);
    EXPECT_EQ(r.punched, 0);
    EXPECT_EQ(r.prompt, 1);
    // Five more seconds would reach both skipped callbacks and the normal end if the sequence were
    // still running.
    Frame(0.5f, 10);
    EXPECT_EQ(r.prompt, 1);
    EXPECT_EQ(r.punched, 0);
}

TEST_F(SequenceTest, ResultSequenceRunsEveryStepWhenLeftAlone) {
    ResultScreen r;
    r.Start(tw);
    Frame(0.5f, 2);
    EXPECT_EQ(r.bonusShown, 1);
    // The counter starts exactly at 1 s and writes its first value in that frame.
    EXPECT_EQ(r.money, "0");
    Frame(0.5f, 2);
    EXPECT_EQ(r.money, "12,345");
    Frame(0.5f, 2);
    EXPECT_EQ(r.punched, 1);
    EXPECT_EQ(r.prompt, 0);
    Frame(0.5f, 2);
    EXPECT_EQ(r.prompt, 1);
}

TEST_F(SequenceTest, CompleteRunsTheCompletionOfTweensInsideButNotTheirStart) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.5f)).Append(Timed("b", b, 1, 0.5f));
    Frame(0.25f);
    // At 0.25 s a is halfway and b has not begun. Both are taken to their ends and report
    // completion, b without a start.
    s.Complete();
    EXPECT_EQ(Count("a start"), 1);
    EXPECT_EQ(Count("a end"), 1);
    EXPECT_EQ(Count("b start"), 0);  // never moved in an update
    EXPECT_EQ(Count("b end"), 1);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, TargetKillsAndLinksActOnTheSequenceNotOnTweensInside) {
    int target = 0;
    float a = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.5f).SetTarget(&target));
    s.OnComplete(Rec("seq end"));
    // A tween inside a sequence is not found by its target, so nothing is killed and a runs on to
    // 1.
    EXPECT_EQ(tw.Kill(&target), 0);
    Frame(0.25f, 2);
    EXPECT_FLOAT_EQ(a, 1);

    auto life = std::make_unique<ad::Lifetime>();
    float b = 0;
    ad::Sequence linked = tw.MakeSequence();
    // The link and the completion follow Append, so they belong to the sequence and not to b.
    linked.Append(Timed("b", b, 1, 0.5f)).SetLink(life->Token()).OnComplete(Rec("linked end"));
    Frame(0.25f);
    // Ending the lifetime stops the sequence at half of b's 0.5 s, without any completion.
    life.reset();
    Frame(0.25f, 2);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(Count("linked end"), 0);
    EXPECT_EQ(Count("b end"), 0);
}

TEST_F(SequenceTest, KillRunsNothing) {
    float a = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 1)).InsertCallback(0.5f, Rec("inserted"));
    s.OnComplete(Rec("seq end")).OnKill(Rec("seq kill"));
    Frame(0.25f);
    s.Kill();
    // Two seconds more, past the inserted callback at 0.5 and the end at 1. A plain Kill does not
    // run OnKill either.
    Frame(0.25f, 8);
    EXPECT_EQ(Count("inserted"), 0);
    EXPECT_EQ(Count("seq end"), 0);
    EXPECT_EQ(Count("seq kill"), 0);
    EXPECT_EQ(Count("a end"), 0);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PanelShowThenQuickHide) {
    // Show: fade in 0.2 s then OnLateShow; a Hide at 0.1 s kills it and fades out from there.
    float alpha = 0;
    // Makes a new tween on each call. No ease is set, so the default OutQuad applies: halfway it
    // is at 1 - 0.5 * 0.5 = 0.75.
    auto fade = [&](float to) { return tw.To([&] { return alpha; }, [&](float x) { alpha = x; }, to, 0.2f); };
    ad::Sequence anim = tw.MakeSequence();
    anim.Append(fade(1)).OnComplete(Rec("late show"));
    Frame(0.1f);
    anim.Kill();
    // The handle is reused for a new sequence. Its fade reads alpha when it first moves, so it
    // leaves from 0.75 and does not jump.
    anim = tw.MakeSequence();
    anim.Append(fade(0)).OnComplete(Rec("late hide"));
    const float fromAlpha = alpha;
    EXPECT_GT(fromAlpha, 0.5f);
    Frame(0.1f);
    EXPECT_LT(alpha, fromAlpha);
    Frame(0.1f);
    EXPECT_EQ(Count("late show"), 0);
    // The hide takes its full 0.2 s from the kill at 0.1.
    EXPECT_NEAR(When("late hide"), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(alpha, 0);
}

TEST_F(SequenceTest, SequencesDueInTheSameFrameRunInTheOrderTheyStarted) {
    ad::Sequence first = tw.MakeSequence();
    ad::Sequence second = tw.MakeSequence();
    // Filled in the reverse of the order they were made, to show that the order of the
    // MakeSequence calls decides.
    second.AppendInterval(0.3f).AppendCallback(Rec("second"));
    first.AppendInterval(0.3f).AppendCallback(Rec("first"));
    tw.DelayedCall(0.3f, Rec("third"));
    Frame(0.1f, 3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "first");
    EXPECT_EQ(events[1].first, "second");
    EXPECT_EQ(events[2].first, "third");
}

TEST_F(SequenceTest, CallbackCompletingItsOwnSequence) {
    float a = 0;
    ad::Sequence s = tw.MakeSequence();
    // Completes the sequence from inside its own update. The end must still be reported once, and
    // the later callback skipped.
    s.InsertCallback(0.1f, [&] { s.Complete(); })
        .Append(Timed("a", a, 1, 1))
        .InsertCallback(0.5f, Rec("late"));
    s.OnComplete(Rec("seq end"));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(Count("seq end"), 1);
    EXPECT_EQ(Count("late"), 0);
    Frame(0.1f, 10);
    EXPECT_EQ(Count("seq end"), 1);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
    ad::Sequence s = tw.MakeSequence();
    s.OnComplete(Rec("done"));
    EXPECT_EQ(Count("done"), 0);
    // A frame of no length is enough, but it takes an update: nothing runs while the sequence is
    // being built.
    Frame(0);
    EXPECT_EQ(Count("done"), 1);
}

// One pass of the outer sequence is 0.4 s, so two passes take 0.8 s. The inner callback runs once
// in each pass, the outer completion only after the last.
TEST_F(SequenceTest, NestedSequenceAndLoops) {
    float a = 0, b = 0;
    ad::Sequence inner = tw.MakeSequence();
    inner.Append(Timed("a", a, 1, 0.2f)).AppendCallback(Rec("inner cb"));
    ad::Sequence outer = tw.MakeSequence();
    outer.Append(inner).Append(Timed("b", b, 1, 0.2f)).SetLoops(2, ad::LoopType::Restart);
    outer.OnComplete(Rec("outer end"));
    Frame(0.1f, 3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Frame(0.1f, 2);  // 0.5: second loop restarted from the start values
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b, 0);
    Frame(0.1f, 3);
    EXPECT_EQ(Count("inner cb"), 2);
    EXPECT_EQ(Count("outer end"), 1);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    float a = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.4f)).SetLoops(2, ad::LoopType::Yoyo);
    // 0.6 s is 0.2 s into the way back, halfway from 1 to 0.
    Frame(0.1f, 6);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Frame(0.1f, 2);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceAndDelayedSequence) {
    float a = 0, b = 0;
    ad::Sequence u = tw.MakeSequence();
    u.Append(Timed("a", a, 1, 0.2f)).SetUpdate(true);
    ad::Sequence d = tw.MakeSequence();
    d.Append(Timed("b", b, 1, 0.2f)).SetDelay(0.2f);
    // Scaled time stands still here, so only the unscaled sequence moves; the other has not even
    // begun its delay.
    for (int i = 0; i < 2; ++i) tw.Update(0, 0.1f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
    // 0.4 s of scaled time covers the 0.2 s delay and the 0.2 s of b.
    for (int i = 0; i < 4; ++i) tw.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTest, AStartedSequenceTakesNothingNew) {
    float a = 0, b = 0;
    ad::Sequence s = tw.MakeSequence();
    s.Append(Timed("a", a, 1, 0.2f));
    Frame(0.1f);
    ad::Tween late = Timed("b", b, 1, 0.2f);
    // Ignored, as the sequence has already moved: its length stays 0.2 and the tween remains a
    // free one.
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
    Frame(0.1f, 2);
    EXPECT_FLOAT_EQ(b, 1);  // ran on its own
}

}  // namespace
