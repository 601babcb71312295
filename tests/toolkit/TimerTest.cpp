/*
 * Checks two timers that are driven by explicit time steps. IntervalTimer fires once and then
 * stays silent until it is reset, while RandomTimer restarts itself with a newly drawn interval.
 * Tests with random draws seed the global generator first, so their runs repeat.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "toolkit/IntervalTimer.h"

namespace {

TEST(IntervalTimer, FiresOnceUntilReset) {
    ad::IntervalTimer t;
    int fired = 0;
    t.SetTimer(1.0f, [&] { ++fired; });
    const std::vector<float> steps = {0.4f, 0.4f, 0.4f, 0.4f, 5.0f};
    std::vector<bool> results;
    for (float s : steps) results.push_back(t.Elapse(s));
    // The timer reads 0.4, 0.8, 1.2, 1.6 and 6.6. It passes 1.0 at the third step, and isFired
    // holds back the later ones.
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t.isFired);
    EXPECT_FLOAT_EQ(t.timer, 6.6f);  // it keeps counting after firing
    t.ResetTimer();
    EXPECT_FALSE(t.isFired);
    EXPECT_EQ(t.timer, 0.0f);
    EXPECT_TRUE(t.Elapse(1.0f));  // >= the interval fires
    EXPECT_EQ(fired, 2);
}

TEST(IntervalTimer, FillTimerFiresOnAZeroStep) {
    ad::IntervalTimer t;
    t.SetTimer(0.5f, nullptr);
    t.FillTimer();
    EXPECT_TRUE(t.Elapse(0.0f));  // no callback set: still fires
    EXPECT_FALSE(t.Elapse(0.0f));
}

TEST(IntervalTimer, SetRandomTimerScattersWithinTheInterval) {
    ad::Random::Global().Seed(3);
    ad::IntervalTimer t;
    t.SetInterval(2.0f);
    for (int n = 0; n < 500; ++n) {
        t.SetRandomTimer();
        ASSERT_GE(t.timer, 0.0f);
        ASSERT_LE(t.timer, 2.0f);
    }
}

TEST(IntervalTimer, LogLine) {
    ad::log::LogCapture cap;
    ad::IntervalTimer t;
    t.timer = 1.5f;
    t.Log();
    // No interval was set, so 0.2 is what a new timer starts with.
    EXPECT_TRUE(cap.Contains("interval:0.2 timer:1.5"));
}

TEST(RandomTimer, RepeatsAndDropsTheExcess) {
    ad::RandomTimer t;
    std::vector<int> firedAt;
    int step = 0;
    t.SetTimer(1.0f, 1.0f, [&] { firedAt.push_back(step); });
    for (step = 1; step <= 6; ++step) t.Elapse(0.6f);
    // Equal bounds fix the interval at 1.0. Steps of 0.6 reach 1.2 at step 2 and restart from 0.
    // Carrying the excess over would bring step 5 to about 1.0 and fire too early.
    EXPECT_EQ(firedAt, (std::vector<int>{2, 4, 6}));
    EXPECT_FALSE(t.isFired);
    EXPECT_EQ(t.timer, 0.0f);
}

TEST(RandomTimer, DrawsEachIntervalWithinBounds) {
    ad::Random::Global().Seed(5);
    ad::RandomTimer t;
    t.SetTimer(0.5f, 1.5f, nullptr);
    for (int n = 0; n < 200; ++n) {
        ASSERT_GE(t.interval, 0.5f);
        ASSERT_LE(t.interval, 1.5f);
        // A step of 2.0 exceeds the upper bound of 1.5, so it fires whatever was drawn.
        t.Elapse(2.0f);  // fires every step and draws again
        ASSERT_EQ(t.timer, 0.0f);
    }
}

}  // namespace
