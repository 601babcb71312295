/*
 * Turns elapsed time into an eased fraction, with no state kept between calls. The plain curves
 * are formulas on t / d inside EvaluateEase. The four flash curves take three stages: FoldFlash
 * finds the current step and the position in it, the case shapes that position, and WeightedFlash
 * applies the decay or growth.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace ad {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

// Shared by the four Flash curves: folds time into the current flash and gives the
// flash number, its direction (+1 rising, -1 falling) and the position x (0..1) inside it.
// Double precision keeps the step boundaries exact, so a tween lands on its end value.
struct FlashStep {
    int index;
    double dir;
    double x;
};

// With time 0.125, duration 0.4 and count 4 the product is 1.25, so index is 2, a falling step; t
// becomes 0.025 - 0.1 = -0.075 and x is 0.75. Time 0 gives index 0, which counts as falling and
// folds to x = 0.
FlashStep FoldFlash(float timeF, float durationF, float countF) {
    const double time = timeF, duration = durationF, count = countF;
    FlashStep s{};
    s.index = static_cast<int>(std::ceil((time / duration) * count));
    const double stepDuration = duration / count;
    double t = time - stepDuration * (s.index - 1);
    s.dir = (s.index % 2 != 0) ? 1.0 : -1.0;
    if (s.dir < 0) t -= stepDuration;
    s.x = t * s.dir / stepDuration;
    if (std::abs(s.x) < 1e-9) s.x = 0;
    if (std::abs(s.x - 1) < 1e-9) s.x = 1;
    return s;
}

// Scales a step's height by its number. With count 4 and period 0.8 the steps are weighed as 2, 2,
// 4, 4, so the peaks reach 0.6 and then 0.2; with period -0.8 they reach 0.6 and then 1. Period 0
// leaves res as it is.
float WeightedFlash(double count, double period, int stepIndex, double dir, double res) {
    double easedRes = 0;
    double finalDecimals = 0;
    // Count from the next step on odd turns so that the way back is not cut short.
    const int whole = static_cast<int>(count);
    if (dir > 0 && whole % 2 == 0) {
        ++stepIndex;
    } else if (dir < 0 && whole % 2 != 0) {
        ++stepIndex;
    }
    if (period > 0) {
        const double truncated = std::trunc(count);
        finalDecimals = count - truncated;
        // An odd whole count ends on a rising step, so height is added back: with count 3 and a
        // period up to 1, the last step gains 3/3 and the clamp below ends it at 1.
        if (std::fmod(truncated, 2.0) > 0) finalDecimals = 1 - finalDecimals;
        finalDecimals = (finalDecimals * stepIndex) / count;
        easedRes = (res * (count - stepIndex)) / count;
    } else if (period < 0) {
        period = -period;
        easedRes = (res * stepIndex) / count;
    }
    const double diff = easedRes - res;
    res += (diff * period) + finalDecimals;
    if (res > 1) res = 1;
    return static_cast<float>(res);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float d, float s, float period) {
    if (d <= 0) return 1.0f;
    // A flash count of zero or less has no steps to fold into.
    const bool flash =
        ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
    if (flash && !(s > 0)) return t / d;
    switch (ease) {
        case Ease::Linear:
            return t / d;
        case Ease::InSine:
            return -std::cos(t / d * kHalfPi) + 1;
        case Ease::OutSine:
            return std::sin(t / d * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t / d) - 1);
        case Ease::InQuad:
            t /= d;
            return t * t;
        case Ease::OutQuad:
            t /= d;
            return -t * (t - 2);
        case Ease::InOutQuad:
            // t now runs from 0 to 2 and the halves meet at 1: t = 0.3 with d = 0.4 becomes 1.5,
            // then 0.5, and gives 0.875.
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            t /= d;
            return t * t * t;
        case Ease::OutCubic:
            t = t / d - 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at the start, so zero is returned
            // exactly; OutExpo does the same for 1 at its end.
            return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t / d - 1));
        case Ease::OutExpo:
            return t == d ? 1.0f : (-std::pow(2.0f, -10 * t / d) + 1);
        case Ease::OutCirc:
            t = t / d - 1;
            return std::sqrt(1 - t * t);
        case Ease::InBack:
            t /= d;
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t = t / d - 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::Flash: {
            const FlashStep f = FoldFlash(t, d, s);
            return WeightedFlash(s, period, f.index, f.dir, f.x);
        }
        case Ease::InFlash: {
            const FlashStep f = FoldFlash(t, d, s);
            return WeightedFlash(s, period, f.index, f.dir, f.x * f.x);
        }
        case Ease::OutFlash: {
            const FlashStep f = FoldFlash(t, d, s);
            return WeightedFlash(s, period, f.index, f.dir, -f.x * (f.x - 2));
        }
        case Ease::InOutFlash: {
            const FlashStep f = FoldFlash(t, d, s);
            double x = f.x * 2;
            double res;
            if (x < 1) {
                res = 0.5 * x * x;
            } else {
                x -= 1;
                res = -0.5 * (x * (x - 2) - 1);
            }
            return WeightedFlash(s, period, f.index, f.dir, res);
        }
    }
    return t / d;
}

}  // namespace ad
