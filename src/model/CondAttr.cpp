/*
 * Moves one slot from build-up to effect and back as time passes.
 */
#include "model/CondAttr.h"

namespace ad {

void CondAttr::ElapseTimer(float time) {
    // An automatic slot builds up only while idle: 20 per second reaches a threshold of 100 in
    // five seconds.
    if (isAutoBuildUp && !isEffective) {
        AddValue(buildupAmount * time);
        return;
    }
    // Comes before the permanent check, so that permanent effects tick too.
    if (hasInterval) intervalTimer -= time;
    if (isPermanent) return;
    timer -= time;
    if (timer <= 0.0f) isEffective = false;
}

void CondAttr::AddValue(float num) {
    value += num;
    if (value >= effectiveValue) {
        // Build-up beyond the threshold is dropped, not carried over.
        value = 0.0f;
        isEffective = true;
        timer = effectiveTime;
    }
}

void CondAttr::Reset() {
    value = 0.0f;
    timer = 0.0f;
    isEffective = false;
    isPermanent = false;
}

void CondAttr::SetToPermanent() {
    isPermanent = true;
    isEffective = true;
    timer = effectiveTime;
}

void CondAttr::SetToAutoBuildUp(float amount) {
    isAutoBuildUp = true;
    buildupAmount = amount;
    intervalTimer = period;
}

float CondAttr::GetFillAmount() const {
    return isEffective ? timer / effectiveTime : value / effectiveValue;
}

}  // namespace ad
