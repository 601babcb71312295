// The screenshot audit's measure of contrast: the guidelines' ratio, and a letter's ink and
// ground read from a frame drawn with and without it.
#include <gtest/gtest.h>

#include "Contrast.h"

namespace {

using ad::test::ContrastRatio;
using ad::test::Frame;
using ad::test::MeasureInk;
using ad::test::RequiredContrast;
using ad::test::Rgb;

TEST(ContrastTest, RatiosAreTheGuidelinesOnes) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {{255, 255, 255}, {0, 0, 0}, 21.0},        // the most there is
        {{0, 0, 0}, {255, 255, 255}, 21.0},        // either way round
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // #777 on white: just under body text's bar
        {{0x5A, 0x53, 0x53}, {0, 0, 0}, 2.80},     // the slots' grey, even on black
        {{0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, 1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_EQ(RequiredContrast(20.0f, false), 4.5);
    EXPECT_EQ(RequiredContrast(24.0f, false), 3.0);
    EXPECT_EQ(RequiredContrast(19.0f, true), 3.0);
    EXPECT_EQ(RequiredContrast(18.0f, true), 4.5);
}

// A 4 x 2 frame: a grey ground on the left half, white on the right.
Frame Ground() {
    constexpr std::uint32_t g = 0xFF202020u, w = 0xFFFFFFFFu;
    return Frame{4, 2, {g, g, w, w, g, g, w, w}};
}

TEST(ContrastTest, ALettersGroundIsWhatItsInkCoversAndAHiddenLetterIsNotSeen) {
    const Frame bare = Ground();
    Frame shown = bare;
    // A dark letter's stroke over the white half only (one pixel full, one at a quarter).
    shown.px[2] = 0xFF000000u;
    shown.px[6] = 0xFFBFBFBFu;
    const auto c = MeasureInk(shown, bare, 0, 0, 4, 2, {0, 0, 0}, 1.0);
    ASSERT_TRUE(c.seen);
    EXPECT_EQ(c.ground.r, 255.0);  // the ink's pixels, not the grey beside it
    EXPECT_NEAR(c.ratio, 21.0, 0.01);
    // Drawn at half alpha, the letter is half way to its ground.
    EXPECT_NEAR(MeasureInk(shown, bare, 0, 0, 4, 2, {0, 0, 0}, 0.5).ink.r, 127.5, 0.01);
    // Under something opaque (or clipped) the frames do not differ: nothing to measure.
    EXPECT_FALSE(MeasureInk(bare, bare, 0, 0, 4, 2, {0, 0, 0}, 1.0).seen);
    // A box past the frame's edges is cut to the frame.
    EXPECT_TRUE(MeasureInk(shown, bare, -3, -3, 9, 9, {0, 0, 0}, 1.0).seen);
}

}  // namespace
