/*
 * Keeps a network clock as a base time plus the scene time elapsed since. A request runs two
 * things side by side: a thread that queries the server and a routine that waits on the main
 * thread, takes the answer or falls back to device time, and fires the events. They share the
 * result under a mutex and an atomic running flag.
 */
#include "services/NTPDate.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Sntp.h"
#include "services/TimeMgr.h"

namespace ad {

NTPDate::~NTPDate() {
    Dispose();
}

void NTPDate::Dispose() {
    if (timeRequestThread_.joinable()) timeRequestThread_.join();
}

void NTPDate::GetNetworkTimeAsync() {
    if (threadRunning_) {
        log::Info("[NTPDate] Thread is running.");
        return;
    }
    Dispose();  // the last request's thread has ended
    // Set before the routine starts, or its wait loop would see no request and end at once.
    threadRunning_ = true;
    {
        std::lock_guard<std::mutex> lock(received_m_);
        receivedTime_.reset();
        requestError_.clear();
    }
    StartRoutine(WaitForTime());
    // Host and port are copied on the calling thread, so the worker does not read TimeChecker's
    // settings.
    timeRequestThread_ = std::thread([this, host = TimeChecker::host(), port = TimeChecker::port()] {
        const net::SntpResult r =
            net::QuerySntp(host, port, static_cast<int>(NTP_TIMEOUT * 1000), {}, kNtpVersion);
        {
            std::lock_guard<std::mutex> lock(received_m_);
            if (r.ok)
                receivedTime_ = r.unixMillis;
            else
                requestError_ =
                    (r.noSocket ? "Cannot open UDP port: " : "Cannot get time via NTP: ") + r.error;
        }
        // Cleared last: the routine reads the result as soon as this turns false.
        threadRunning_ = false;
    });
}

Routine NTPDate::WaitForTime() {
    const double begin = GetSystemUptime();
    while (threadRunning_ && GetSystemUptime() - begin < NTP_TIMEOUT) co_await NextFrame();
    std::optional<std::int64_t> got;
    if (!threadRunning_) {
        std::lock_guard<std::mutex> lock(received_m_);
        got = receivedTime_;
        if (!requestError_.empty()) log::Warn(requestError_);
    }
    if (got) {
        SetTime(*got);
        co_return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // This also marks the time as initialised, so OnTimeInitialized can fire before
    // OnTimeRequestError.
    SetTime(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    log::Warn("[NTPData] NTP is using device time.");
    OnTimeRequestError.OnNext();
}

void NTPDate::SetTime(std::int64_t unixMillis) {
    // Both base values are in place before the event, so a subscriber can call Date() straight
    // away.
    updateTime = GetSystemUptime();
    ntpDate = unixMillis;
    SetIsTimeInitialized(true);
}

void NTPDate::SetIsTimeInitialized(bool on) {
    const bool was = isTimeInitialized;
    isTimeInitialized = on;
    // Fires only on the change from off to on; a later refresh is silent.
    if (on && !was) OnTimeInitialized.OnNext();
}

std::int64_t NTPDate::Date() {
    lastSystemUptime = GetSystemUptime();
    // Both readings are whole microseconds of the scene's clock: round away the binary error.
    return ntpDate + std::llround((lastSystemUptime - updateTime) * 1000.0);
}

double NTPDate::GetSystemUptime() const {
    return time().unscaledTimeAsDouble();
}

void NTPDate::OnApplicationPause(bool paused) {
    if (paused || !isTimeInitialized || threadRunning_) return;
    if (GetSystemUptime() < lastSystemUptime) GetNetworkTimeAsync();
}

void NTPDate::Reset() {
    isTimeInitialized = false;
    GetNetworkTimeAsync();
}

}  // namespace ad
