/*
 * Turns clock readings into whole-microsecond frame steps and sums them into scaled and unscaled
 * time. Tick gives a frame's length, either a fixed step or the measured gap since the tick
 * before, and BeginFrame takes such a length, scales it and advances both totals. A bad scale or
 * step size is refused with a log line and the old value stays.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace ad {

std::int64_t SecondsToMicros(double seconds) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(seconds > 0.0)) return 0;
    constexpr double kMax = 9.0e12;  // about 104 days; keeps the product in range
    if (seconds > kMax) seconds = kMax;
    return static_cast<std::int64_t>(std::nearbyint(seconds * static_cast<double>(kMicrosPerSecond)));
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        log::Warn(fmt::format("Time scale {} refused; it stays {}", scale, timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(std::int64_t unscaledMicros) {
    if (unscaledMicros < 0) unscaledMicros = 0;
    std::int64_t scaled;
    if (timeScale_ == 1.0f) {
        scaled = unscaledMicros;
    } else {
        // 33,333 us at scale 0.5 is 16,666.5, which rounds half to even to 16,666.
        scaled = static_cast<std::int64_t>(
            std::nearbyint(static_cast<double>(unscaledMicros) * static_cast<double>(timeScale_)));
    }
    unscaledDeltaMicros_ = unscaledMicros;
    deltaMicros_ = scaled;
    unscaledTimeMicros_ += unscaledMicros;
    timeMicros_ += scaled;
    ++frameCount_;
}

FrameClock FrameClock::Virtual(std::int64_t frameMicros) {
    FrameClock c;
    c.virtual_ = true;
    c.SetFrameMicros(frameMicros);
    return c;
}

FrameClock FrameClock::Real() {
    FrameClock c;
    c.virtual_ = false;
    // ReadRealMicros subtracts the origin, so it must be zero while the origin itself is read.
    c.realOrigin_ = 0;
    c.realOrigin_ = c.ReadRealMicros();
    c.lastTick_ = 0;
    return c;
}

std::int64_t FrameClock::ReadRealMicros() const {
    const std::uint64_t count = SDL_GetPerformanceCounter();
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    if (freq == 0) return 0;
    // Split the division so the product never overflows.
    const std::uint64_t whole = count / freq;
    const std::uint64_t rest = count % freq;
    const std::uint64_t us = whole * 1'000'000u + rest * 1'000'000u / freq;
    return static_cast<std::int64_t>(us) - realOrigin_;
}

std::int64_t FrameClock::Tick() {
    if (virtual_) {
        // Advanced time goes into one tick, uncapped: 33,333 plus 500,000 pending steps by
        // 533,333.
        const std::int64_t step = frameMicros_ + pendingMicros_;
        pendingMicros_ = 0;
        virtualNow_ += step;
        return step;
    }
    const std::int64_t now = ReadRealMicros();
    std::int64_t step = now - lastTick_;
    // Stored before the cap, so the time cut from a hitch is dropped, not carried over.
    lastTick_ = now;
    if (step < 0) step = 0;
    if (step > kMaxFrameMicros) step = kMaxFrameMicros;
    return step;
}

std::int64_t FrameClock::nowMicros() const {
    return virtual_ ? virtualNow_ : ReadRealMicros();
}

void FrameClock::AdvanceMicros(std::int64_t us) {
    if (!virtual_) {
        log::Warn("Only a virtual clock can be advanced");
        return;
    }
    if (us > 0) pendingMicros_ += us;
}

void FrameClock::SetFrameMicros(std::int64_t us) {
    if (us <= 0) {
        log::Warn(fmt::format("Frame step {} us refused; it stays {} us", us, frameMicros_));
        return;
    }
    frameMicros_ = us;
}

}  // namespace ad
