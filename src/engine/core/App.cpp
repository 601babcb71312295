/*
 * Runs the frame loop around a clock, a Time, hooks and a scene manager. RunFrame is the unit of
 * work; the loops repeat it and check the quit flag between frames, so a quit requested inside a
 * frame takes effect once that frame ends.
 */
#include "engine/core/App.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace ad {

namespace {
App* g_app = nullptr;
}

App::App(FrameClock clock) : clock_(clock), scenes_(time_, hooks_) {
    // The first App alive stays current; a second one neither replaces it nor clears it when
    // destroyed.
    if (!g_app) g_app = this;
}

App::~App() {
    if (g_app == this) g_app = nullptr;
}

App* App::Current() {
    return g_app;
}

void App::RunFrame() {
    if (inFrame_) {
        log::Error("RunFrame called from inside a frame");
        return;
    }
    inFrame_ = true;
    scenes_.SetInFrame(true);
    detail::RunFramePhases(time_, hooks_, scenes_.activeScene(), clock_.Tick(), [this] { scenes_.Step(); });
    scenes_.SetInFrame(false);
    inFrame_ = false;
}

void App::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) RunFrame();
}

int App::RunForSeconds(double seconds) {
    const std::int64_t until = clock_.nowMicros() + SecondsToMicros(seconds);
    int frames = 0;
    while (clock_.nowMicros() < until && !quit_) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void App::SetTargetFrameRate(int fps) {
    if (fps <= 0) {
        log::Warn(fmt::format("Frame rate {} refused; it stays {}", fps, targetFps_));
        return;
    }
    targetFps_ = fps;
}

void App::Run() {
    std::int64_t next = clock_.nowMicros();
    while (!quit_) {
        RunFrame();
        if (clock_.isVirtual()) continue;
        const std::int64_t period = kMicrosPerSecond / targetFps_;
        next += period;
        const std::int64_t now = clock_.nowMicros();
        // At 30 fps the period is 33333 microseconds; a frame 20000 late keeps its schedule and
        // the next one waits less, while one 40000 late restarts the schedule from now.
        if (next > now) {
            std::this_thread::sleep_for(std::chrono::microseconds(next - now));
        } else if (now - next > period) {
            next = now;  // far behind (a hitch): don't rush to catch up
        }
    }
}

}  // namespace ad
