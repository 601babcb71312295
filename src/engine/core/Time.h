#pragma once
// Frame clocks.
//
// Time holds one frame's view of the clock, in exact microseconds underneath:
//   float dt = scene.time().deltaTime();          // scaled by timeScale
//   float real = scene.time().unscaledDeltaTime();
//   app.time().SetTimeScale(3.0f);                // the debug menu's fast mode; 0 freezes
// The scaled step of a frame is the unscaled step times the time scale, rounded to the
// microsecond, so scaled and unscaled time both add up exactly.
//
// FrameClock is what the app loop ticks once per frame:
//   FrameClock::Virtual()  fixed 33,333 us frames (headless, tests), plus AdvanceMicros/AdvanceSeconds
//   FrameClock::Real()     SDL's performance counter, each step capped at a third of a second
#include <cstdint>

namespace ad {

inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;
inline constexpr std::int64_t kFrameMicros = 33'333;      // 30 fps
inline constexpr std::int64_t kMaxFrameMicros = 333'333;  // a hitch never counts as more than this

// Seconds to whole microseconds, half to even; negative or NaN gives 0.
std::int64_t SecondsToMicros(double seconds);

class Time {
  public:
    float deltaTime() const { return ToSeconds(deltaMicros_); }
    float unscaledDeltaTime() const { return ToSeconds(unscaledDeltaMicros_); }
    float time() const { return ToSeconds(timeMicros_); }
    float unscaledTime() const { return ToSeconds(unscaledTimeMicros_); }
    double timeAsDouble() const { return static_cast<double>(timeMicros_) / kMicrosPerSecond; }
    double unscaledTimeAsDouble() const {
        return static_cast<double>(unscaledTimeMicros_) / kMicrosPerSecond;
    }

    std::int64_t deltaMicros() const { return deltaMicros_; }
    std::int64_t unscaledDeltaMicros() const { return unscaledDeltaMicros_; }
    std::int64_t timeMicros() const { return timeMicros_; }
    std::int64_t unscaledTimeMicros() const { return unscaledTimeMicros_; }

    // Frames begun so far; the first frame is frame 1.
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame. Negative or NaN scales are refused with a log line.
    void SetTimeScale(float scale);

    // Begins the next frame, `unscaledMicros` after the last one.
    void BeginFrame(std::int64_t unscaledMicros);

  private:
    static float ToSeconds(std::int64_t us) {
        return static_cast<float>(static_cast<double>(us) / kMicrosPerSecond);
    }

    float timeScale_ = 1.0f;
    std::int64_t deltaMicros_ = 0;
    std::int64_t unscaledDeltaMicros_ = 0;
    std::int64_t timeMicros_ = 0;
    std::int64_t unscaledTimeMicros_ = 0;
    std::int64_t frameCount_ = 0;
};

class FrameClock {
  public:
    static FrameClock Virtual(std::int64_t frameMicros = kFrameMicros);
    static FrameClock Real();

    bool isVirtual() const { return virtual_; }
    // Microseconds since the last tick (virtual: the fixed step plus anything advanced).
    std::int64_t Tick();
    // Clock reading in microseconds since the clock was made.
    std::int64_t nowMicros() const;

    // Virtual clock only: the next tick is longer by this much (a pause, a skipped wait).
    void AdvanceMicros(std::int64_t us);
    void AdvanceSeconds(double seconds) { AdvanceMicros(SecondsToMicros(seconds)); }

    std::int64_t frameMicros() const { return frameMicros_; }
    void SetFrameMicros(std::int64_t us);

  private:
    FrameClock() = default;
    std::int64_t ReadRealMicros() const;

    bool virtual_ = true;
    std::int64_t frameMicros_ = kFrameMicros;
    std::int64_t pendingMicros_ = 0;  // virtual: advanced since the last tick
    std::int64_t virtualNow_ = 0;
    std::int64_t realOrigin_ = 0;  // real: counter reading at creation, in us
    std::int64_t lastTick_ = 0;    // real: reading of the last tick, relative to origin
};

}  // namespace ad
