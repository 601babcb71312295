#pragma once
// Easing curves of the tween service. Evaluate(ease, t, d, overshoot, period) maps the
// elapsed time t of a tween of duration d to the eased fraction (0 at t = 0, 1 at t = d
// for every curve except the Flash family with an even count, which returns to 0).
//
//   float f = ad::EvaluateEase(ad::Ease::OutBack, 0.2f, 0.4f);          // overshoot 1.70158
//   float g = ad::EvaluateEase(ad::Ease::OutFlash, t, 0.4f, 4.0f, 0.8f); // 4 flashes, period 0.8
//
// Flash eases read the overshoot as the number of flashes and the period as the decay:
// 0 keeps every flash at full height, a positive period shrinks later flashes towards 0,
// a negative one makes them grow.
#include "engine/core/Enum.h"

namespace ad {

AD_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InExpo, OutExpo, OutCirc, InBack, OutBack, Flash, InFlash, OutFlash, InOutFlash)

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.0f;
// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float time, float duration, float overshoot = kDefaultOvershoot,
                   float period = kDefaultPeriod);

}  // namespace ad
