/*
 * Tests the frame clock, the scaled and unscaled time fed by its ticks, and the app's frame loop.
 * A virtual clock gives steps of a known size, so totals can be compared to the microsecond. Only
 * the test of the real clock has to settle for bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace ad;

namespace {

TEST(Clock, VirtualClockIsExactOverAnHour) {
    FrameClock clock = FrameClock::Virtual();
    Time time;
    time.SetTimeScale(3.0f);
    const int frames = 108'000;  // an hour at 30 fps
    for (int i = 0; i < frames; ++i) time.BeginFrame(clock.Tick());
    // 108,000 frames of 33,333 us each: 36 ms short of a full hour, because the frame step is a
    // whole number of microseconds.
    EXPECT_EQ(clock.nowMicros(), 3'599'964'000);
    EXPECT_EQ(time.unscaledTimeMicros(), 3'599'964'000);
    EXPECT_EQ(time.timeMicros(), 3 * 3'599'964'000LL);
    EXPECT_EQ(time.frameCount(), frames);
    EXPECT_EQ(time.deltaMicros(), 99'999);
    EXPECT_DOUBLE_EQ(time.unscaledTimeAsDouble(), 3599.964);
}

TEST(Clock, TimeScaleSetsTheScaledStep) {
    struct Case {
        float scale;
        std::int64_t step;
        std::int64_t scaled;
    };
    const Case cases[] = {
        {1.0f, 33'333, 33'333}, {3.0f, 33'333, 99'999},
        {0.0f, 33'333, 0},      {0.5f, 33'333, 16'666},  // 16,666.5 rounds half to even
        {0.5f, 33'335, 16'668},                          // 16,667.5 rounds half to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time t;
        t.SetTimeScale(c.scale);
        t.BeginFrame(c.step);
        // The second frame tells the step from the total: the delta is replaced, the time adds up.
        // Rounding happens per frame, so 33,333 at scale 0.5 totals 2 * 16,666 = 33,332, not
        // 33,333.
        t.BeginFrame(c.step);
        EXPECT_EQ(t.deltaMicros(), c.scaled);
        EXPECT_EQ(t.timeMicros(), 2 * c.scaled);
        EXPECT_EQ(t.unscaledDeltaMicros(), c.step);
        EXPECT_FLOAT_EQ(t.deltaTime(), static_cast<float>(c.scaled) / 1e6f);
    }
}

TEST(Clock, BadValuesAreRefusedWithALogLine) {
    log::LogCapture logs;
    Time t;
    t.SetTimeScale(3.0f);
    t.SetTimeScale(-1.0f);
    t.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    // Neither the negative scale nor NaN has replaced the last good value.
    EXPECT_EQ(t.timeScale(), 3.0f);
    EXPECT_TRUE(logs.Contains("Time scale -1 refused; it stays 3"));
    EXPECT_EQ(logs.Count("Time scale nan refused; it stays 3"), 1);

    FrameClock real = FrameClock::Real();
    real.AdvanceSeconds(1.0);
    EXPECT_TRUE(logs.Contains("Only a virtual clock can be advanced"));
    FrameClock v = FrameClock::Virtual();
    // A frame length of 0 is refused too, and the default stays.
    v.SetFrameMicros(0);
    EXPECT_EQ(v.frameMicros(), kFrameMicros);
}

TEST(Clock, SecondsToMicros) {
    struct Case {
        double seconds;
        std::int64_t micros;
    };
    // Negative and NaN seconds give 0. Halves of a microsecond go to the even neighbour: 0.5 us
    // becomes 0 and 1.5 us becomes 2.
    const Case cases[] = {{0.0, 0},        {-1.0, 0},      {std::numeric_limits<double>::quiet_NaN(), 0},
                          {0.2, 200'000},  {0.0000005, 0}, {0.0000015, 2},
                          {1.5, 1'500'000}};
    for (const Case& c : cases) EXPECT_EQ(SecondsToMicros(c.seconds), c.micros) << c.seconds;
}

TEST(Clock, AdvanceAddsToTheNextTickOnly) {
    FrameClock c = FrameClock::Virtual();
    c.AdvanceSeconds(2.5);
    // The 2,500,000 us are added to the usual 33,333 once; the next tick is a plain frame again.
    EXPECT_EQ(c.Tick(), 2'533'333);
    EXPECT_EQ(c.Tick(), 33'333);
    EXPECT_EQ(c.nowMicros(), 2'566'666);
}

TEST(Clock, RealClockMovesForwardAndIsCapped) {
    FrameClock c = FrameClock::Real();
    EXPECT_FALSE(c.isVirtual());
    const std::int64_t a = c.nowMicros();
    const std::int64_t step = c.Tick();
    // The real step depends on the machine, so only its limits can be checked.
    EXPECT_GE(step, 0);
    EXPECT_LE(step, kMaxFrameMicros);
    EXPECT_GE(c.nowMicros(), a);
}

TEST(Clock, AppRunsFramesOnItsClock) {
    App app(FrameClock::Virtual());
    EXPECT_EQ(App::Current(), &app);
    EXPECT_EQ(app.RunForSeconds(1.0), 31);  // 30 frames are 999,990 us
    EXPECT_EQ(app.time().frameCount(), 31);
    app.RunFrames(4);
    // The 31 frames from above and these 4.
    EXPECT_EQ(app.time().unscaledTimeMicros(), 35 * kFrameMicros);
    int frames = 0;
    app.hooks().Add(FramePhase::Render, [&](const Time&) {
        if (++frames == 3) app.RequestQuit();
    });
    app.Run();
    // The quit is asked for during the third frame's render, and Run returns without starting a
    // fourth.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
