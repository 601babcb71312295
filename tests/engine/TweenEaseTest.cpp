/*
 * Checks the easing curves against known values at chosen points. Each row of the table becomes a
 * test of its own, evaluated for two durations to show that only the fraction matters. Two plain
 * tests cover the inputs where the usual formula does not apply: a zero duration and a flash
 * without a positive count.
 */
#include <gtest/gtest.h>

#include "engine/core/Ease.h"

namespace {

// One point on one curve. For the flash kinds overshoot carries the number of half blinks and
// period the fading; the other rows pass the default overshoot and a period of 0.
struct EaseCase {
    ad::Ease ease;
    float overshoot;
    float period;
    float t;  // fraction of a 1 s tween
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The second call scales time and duration alike: t = 0.5 becomes 0.2 s of 0.4 s. A curve that
// used the time without dividing by the duration would pass the first check and fail this one.
TEST_P(EaseValues, MatchesCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(ad::EvaluateEase(c.ease, c.t, 1.0f, c.overshoot, c.period), c.expected, 1e-5f)
        << ad::EnumName(c.ease) << " at " << c.t;
    // The curve depends on the fraction only, not on the duration.
    EXPECT_NEAR(ad::EvaluateEase(c.ease, c.t * 0.4f, 0.4f, c.overshoot, c.period), c.expected, 1e-5f)
        << ad::EnumName(c.ease) << " at " << c.t << " of 0.4 s";
}

// The InBack row at 0.5 depends on this value: with s = 1.70158, 0.25 * ((s + 1) * 0.5 - s) gives
// -0.0876975. A changed default breaks that row and its OutBack mirror, 1.0876975.
constexpr float kS = ad::kDefaultOvershoot;
using ad::Ease;

// With a count of 4 each half blink lasts a quarter of the tween, and every second one runs
// downwards: at 0.375 Flash is halfway down the second, so 0.5. InFlash and OutFlash bend each
// half blink by a quadratic curve, so OutFlash at 0.125 is 0.75. With period 0.8 that is scaled by
// 0.6 to 0.45, and at 0.625, halfway up the third, 0.75 * 0.2 gives 0.15. An odd count such as 3
// ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, kS, 0, 0, 0}, EaseCase{Ease::Linear, kS, 0, 0.5f, 0.5f},
        EaseCase{Ease::Linear, kS, 0, 1, 1}, EaseCase{Ease::InSine, kS, 0, 0, 0},
        EaseCase{Ease::InSine, kS, 0, 0.5f, 0.2928932f}, EaseCase{Ease::InSine, kS, 0, 1, 1},
        EaseCase{Ease::OutSine, kS, 0, 0, 0}, EaseCase{Ease::OutSine, kS, 0, 0.5f, 0.7071068f},
        EaseCase{Ease::OutSine, kS, 0, 1, 1}, EaseCase{Ease::InOutSine, kS, 0, 0, 0},
        EaseCase{Ease::InOutSine, kS, 0, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, kS, 0, 0.25f, 0.1464466f},
        EaseCase{Ease::InOutSine, kS, 0, 1, 1}, EaseCase{Ease::InQuad, kS, 0, 0, 0},
        EaseCase{Ease::InQuad, kS, 0, 0.5f, 0.25f}, EaseCase{Ease::InQuad, kS, 0, 1, 1},
        EaseCase{Ease::OutQuad, kS, 0, 0, 0}, EaseCase{Ease::OutQuad, kS, 0, 0.5f, 0.75f},
        EaseCase{Ease::OutQuad, kS, 0, 1, 1}, EaseCase{Ease::InOutQuad, kS, 0, 0, 0},
        EaseCase{Ease::InOutQuad, kS, 0, 0.5f, 0.5f}, EaseCase{Ease::InOutQuad, kS, 0, 0.75f, 0.875f},
        EaseCase{Ease::InOutQuad, kS, 0, 1, 1}, EaseCase{Ease::InCubic, kS, 0, 0, 0},
        EaseCase{Ease::InCubic, kS, 0, 0.5f, 0.125f}, EaseCase{Ease::InCubic, kS, 0, 1, 1},
        EaseCase{Ease::OutCubic, kS, 0, 0, 0}, EaseCase{Ease::OutCubic, kS, 0, 0.5f, 0.875f},
        EaseCase{Ease::OutCubic, kS, 0, 1, 1}, EaseCase{Ease::InOutCubic, kS, 0, 0, 0},
        EaseCase{Ease::InOutCubic, kS, 0, 0.5f, 0.5f}, EaseCase{Ease::InOutCubic, kS, 0, 0.25f, 0.0625f},
        EaseCase{Ease::InOutCubic, kS, 0, 1, 1}, EaseCase{Ease::InExpo, kS, 0, 0, 0},
        EaseCase{Ease::InExpo, kS, 0, 0.5f, 0.03125f}, EaseCase{Ease::InExpo, kS, 0, 1, 1},
        EaseCase{Ease::OutExpo, kS, 0, 0, 0}, EaseCase{Ease::OutExpo, kS, 0, 0.5f, 0.96875f},
        EaseCase{Ease::OutExpo, kS, 0, 1, 1}, EaseCase{Ease::OutCirc, kS, 0, 0, 0},
        EaseCase{Ease::OutCirc, kS, 0, 0.5f, 0.8660254f}, EaseCase{Ease::OutCirc, kS, 0, 1, 1},
        EaseCase{Ease::InBack, kS, 0, 0, 0}, EaseCase{Ease::InBack, kS, 0, 0.5f, -0.0876975f},
        EaseCase{Ease::InBack, kS, 0, 1, 1}, EaseCase{Ease::OutBack, kS, 0, 0, 0},
        EaseCase{Ease::OutBack, kS, 0, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, kS, 0, 1, 1},
        // Flash: the count is the number of half blinks; even counts return to the start.
        EaseCase{Ease::Flash, 4, 0, 0, 0}, EaseCase{Ease::Flash, 4, 0, 0.125f, 0.5f},
        EaseCase{Ease::Flash, 4, 0, 0.25f, 1}, EaseCase{Ease::Flash, 4, 0, 0.375f, 0.5f},
        EaseCase{Ease::Flash, 4, 0, 0.5f, 0}, EaseCase{Ease::Flash, 4, 0, 0.75f, 1},
        EaseCase{Ease::Flash, 4, 0, 1, 0}, EaseCase{Ease::Flash, 3, 0, 0.5f, 0.5f},
        EaseCase{Ease::Flash, 3, 0, 1, 1}, EaseCase{Ease::Flash, 1, 0, 0.5f, 0.5f},
        EaseCase{Ease::Flash, 1, 0, 1, 1}, EaseCase{Ease::InFlash, 2, 0, 0, 0},
        EaseCase{Ease::InFlash, 2, 0, 0.25f, 0.25f}, EaseCase{Ease::InFlash, 2, 0, 0.5f, 1},
        EaseCase{Ease::InFlash, 2, 0, 1, 0}, EaseCase{Ease::OutFlash, 4, 0, 0, 0},
        EaseCase{Ease::OutFlash, 4, 0, 0.125f, 0.75f}, EaseCase{Ease::OutFlash, 4, 0, 0.5f, 0},
        EaseCase{Ease::OutFlash, 4, 0, 1, 0},
        // A positive period shrinks the later flashes: 60 % then 20 % of the height.
        EaseCase{Ease::OutFlash, 4, 0.8f, 0.125f, 0.45f}, EaseCase{Ease::OutFlash, 4, 0.8f, 0.25f, 0.6f},
        EaseCase{Ease::OutFlash, 4, 0.8f, 0.625f, 0.15f}, EaseCase{Ease::OutFlash, 4, 0.8f, 0.75f, 0.2f},
        EaseCase{Ease::OutFlash, 4, 0.8f, 1, 0}, EaseCase{Ease::InOutFlash, 2, 0, 0, 0},
        EaseCase{Ease::InOutFlash, 2, 0, 0.125f, 0.125f}, EaseCase{Ease::InOutFlash, 2, 0, 0.5f, 1},
        EaseCase{Ease::InOutFlash, 2, 0, 1, 0}));

// Time and duration are both 0, so the fraction would be 0 / 0. The loop takes its list from the
// enum, so a newly added ease is held to this rule without a change here.
TEST(Ease, ZeroDurationIsAtTheEnd) {
    for (ad::Ease e : ad::EnumValues<ad::Ease>())
        EXPECT_EQ(ad::EvaluateEase(e, 0, 0), 1.0f) << ad::EnumName(e);
}

// A count of 0 or below leaves no blinks to divide the tween into. The result is then linear even
// for OutFlash, whose quadratic curve would give 0.51 at 0.3.
TEST(Ease, FlashWithoutACountIsLinear) {
    EXPECT_NEAR(ad::EvaluateEase(ad::Ease::Flash, 0.3f, 1.0f, 0.0f, 0.0f), 0.3f, 1e-6f);
    EXPECT_NEAR(ad::EvaluateEase(ad::Ease::OutFlash, 0.3f, 1.0f, -2.0f, 0.0f), 0.3f, 1e-6f);
}

}  // namespace
