#pragma once
// One condition slot of an actor: build-up towards a threshold, then an effect that
// runs for a duration (or for good), optionally ticking and building up by itself.
#include "model/Enums.h"

namespace ad {

class CondAttr {
  public:
    CondType condType = CondType::Bleed;
    float value = 0.0f;             // build-up so far
    float effectiveValue = 100.0f;  // threshold
    float effectiveTime = 5.0f;     // duration once effective
    bool isEffective = false;
    float timer = 0.0f;  // seconds of effect left
    bool isPermanent = false;
    bool isAutoBuildUp = false;
    float buildupAmount = 0.0f;  // per second while automatic
    float period = 1.0f;         // seconds between ticks
    bool hasInterval = false;    // Poison and Regen tick
    float intervalTimer = 0.0f;  // seconds to the next tick

    CondAttr() = default;
    CondAttr(CondType type, float buildUp) : condType(type), value(buildUp) {}

    void ElapseTimer(float time);
    // Adds build-up whatever the slot's state; reaching the threshold (re)starts the effect.
    void AddValue(float num);
    void RefillTimer() { timer = effectiveTime; }
    // Build-up 0, timer 0, not effective, not permanent; automatic settings stay.
    void Reset();
    void ResetInterval() { intervalTimer = period; }
    bool IsTriggered() const { return intervalTimer <= 0.0f; }
    void SetToPermanent();
    void SetToAutoBuildUp(float amount);

    bool isVisible() const { return value > 0.0f || timer > 0.0f || isAutoBuildUp; }
    float GetFillAmount() const;
};

}  // namespace ad
