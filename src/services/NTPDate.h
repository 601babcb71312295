#pragma once
// A second network clock that asks the time server on a thread of its own and falls back to
// the device clock. The game's shop uses TimeMgr; nothing in the game starts this one.
//
//   ntp->OnTimeInitialized.Subscribe([&] { use(ntp->Date()); }).AddTo(lifetime());
//   ntp->OnTimeRequestError.Subscribe([&] { warn(); }).AddTo(lifetime());
//   ntp->GetNetworkTimeAsync();   // answered, or the device time after 3 s of real time
//
// The server is TimeChecker's (TimeMgr::SetServer). A request sends a version 4 client
// packet (first byte 0x23). An answer that comes after the wait is ignored.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Subject.h"

namespace ad {

class NTPDate : public Component {
  public:
    static constexpr double NTP_TIMEOUT = 3.0;  // seconds of real time
    static constexpr int kNtpVersion = 4;

    Subject<void> OnTimeInitialized;
    Subject<void> OnTimeRequestError;
    bool isTimeInitialized = false;
    std::int64_t ntpDate = 0;     // Unix milliseconds at updateTime
    double updateTime = 0;        // real time since start when ntpDate was set
    double lastSystemUptime = 0;  // real time since start at the last Date()

    ~NTPDate() override;

    // Starts a request unless one is under way (logged).
    void GetNetworkTimeAsync();
    // The time now, in Unix milliseconds.
    std::int64_t Date();
    bool IsTimeInitialized() const { return isTimeInitialized; }
    void SetIsTimeInitialized(bool on);
    // Real time since the app started (the scene's unscaled clock).
    double GetSystemUptime() const;
    bool ThreadRunning() const { return threadRunning_; }
    // Back from a pause with the clock gone back: asks again.
    void OnApplicationPause(bool paused);
    // Forgets the time and asks again.
    void Reset();
    // Waits for a request still under way.
    void Dispose();

  protected:
    void OnDestroy() override { Dispose(); }

  private:
    void Request();
    Routine WaitForTime();
    void SetTime(std::int64_t unixMillis);

    std::thread timeRequestThread_;
    std::atomic<bool> threadRunning_{false};
    std::mutex received_m_;
    std::optional<std::int64_t> receivedTime_;  // the last answer, Unix milliseconds
    std::string requestError_;                  // why the last request failed, logged on the main thread
};

}  // namespace ad
