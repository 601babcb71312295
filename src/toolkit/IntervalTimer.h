#pragma once
// Countdowns driven by the caller's frame time: IntervalTimer fires once until reset,
// RandomTimer fires over and over, each time after a fresh random interval.
#include <functional>

namespace ad {

class IntervalTimer {
  public:
    using Action = std::function<void()>;

    float interval = 0.2f;
    float timer = 0.0f;
    bool isFired = false;
    Action OnTime;

    void SetTimer(float newInterval, Action callback);
    void ResetTimer();
    void SetInterval(float newInterval) { interval = newInterval; }
    void SetCallback(Action callback) { OnTime = std::move(callback); }
    // True on the one step that fires.
    bool Elapse(float deltaTime);
    void FillTimer() { timer = interval; }
    // Scatters the first firing: timer in [0, interval] from the global generator.
    void SetRandomTimer();
    void Log() const;
};

class RandomTimer {
  public:
    using Action = std::function<void()>;

    float min = 0.0f;
    float max = 1.0f;
    float interval = 0.2f;
    float timer = 0.0f;
    bool isFired = false;
    Action OnTime;

    void SetTimer(float newMin, float newMax, Action callback);
    void ResetTimer();
    void Elapse(float deltaTime);
};

}  // namespace ad
