/*
 * Adds up the caller's time steps and fires a callback once the sum reaches the interval.
 */
#include "toolkit/IntervalTimer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ad {

void IntervalTimer::SetTimer(float newInterval, Action callback) {
    interval = newInterval;
    OnTime = std::move(callback);
    ResetTimer();
}

void IntervalTimer::ResetTimer() {
    isFired = false;
    timer = 0.0f;
}

bool IntervalTimer::Elapse(float deltaTime) {
    timer += deltaTime;
    // At interval 0.2 with steps of 0.15, the second step fires. Later steps return false until a
    // reset.
    if (isFired || !(timer >= interval)) return false;
    // Set before the callback, so a callback that calls ResetTimer leaves the timer armed again.
    isFired = true;
    if (OnTime) OnTime();
    return true;
}

void IntervalTimer::SetRandomTimer() {
    timer = Random::Global().Range(0.0f, interval);
}

void IntervalTimer::Log() const {
    log::Info(fmt::format("interval:{} timer:{}", interval, timer));
}

void RandomTimer::SetTimer(float newMin, float newMax, Action callback) {
    min = newMin;
    max = newMax;
    OnTime = std::move(callback);
    ResetTimer();
}

void RandomTimer::ResetTimer() {
    isFired = false;
    timer = 0.0f;
    interval = Random::Global().Range(min, max);
}

void RandomTimer::Elapse(float deltaTime) {
    timer += deltaTime;
    if (isFired || !(timer >= interval)) return;
    if (OnTime) OnTime();
    // Runs after the callback, so a range changed there already counts for the next interval. One
    // long step fires once at most.
    ResetTimer();  // the excess over the interval is dropped
}

}  // namespace ad
