#pragma once
// Network time: one SNTP query when the time manager starts, then the unscaled frame time
// counted on top of it, and the index of the current time window.
//
//   const Settings::TimeServer ts = settings.TimeServerFor(headless);     // before the scene
//   TimeMgr::SetServer(ts.host, ts.port);                                 // "": no query
//   TimeMgr::Inst()->OnTimeCheckDone.Subscribe([this] { OpenShop(); }).AddTo(lifetime());
//   int window = TimeMgr::Inst()->GetGroupTimeStamp(4);   // 0 while the time is unknown
//
// OnTimeCheckDone fires once, during the manager's start, and is not replayed. A failed
// query is logged and not retried.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Subject.h"
#include "engine/net/Sntp.h"
#include "toolkit/Singleton.h"

namespace ad {

AD_ENUM(PauseReason, None, Ad, IAP)

class TimeChecker {
  public:
    // Unix seconds (the fraction dropped) from the configured server; nothing (logged) on
    // any failure.
    static std::optional<std::int64_t> GetOnlineTime();
    // The last network time received, in Unix milliseconds (0 before any).
    static inline std::int64_t ntpTime = 0;

    // The four bytes of x in reverse order.
    static constexpr std::uint32_t SwapEndianness(std::uint32_t x) {
        return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
    }

    static void SetServer(std::string host, int port);
    static const std::string& host();
    static int port();
    // The name lookup the query uses; empty: the system's.
    static void SetResolver(net::Resolver resolve);
};

// The clock itself, without the scene object.
class OnlineClock {
  public:
    static constexpr int MAX_IDLETIME = 28800;

    std::int64_t onlineTime = 0;  // Unix seconds from the server; 0 until a query succeeds
    double gameTime = 0;          // seconds counted since then
    Subject<void> OnTimeCheckDone;

    // Queries the time (through `query`, the server by default); on success stores it and
    // fires OnTimeCheckDone (the first time only). False when the query failed.
    bool UpdateOnlineTime(
        const std::function<std::optional<std::int64_t>()>& query = TimeChecker::GetOnlineTime);
    std::int64_t GetCrntTime() const { return onlineTime + static_cast<std::int64_t>(gameTime); }
    // now / (hour x 3600); 0 (logged) for hour 0 or below; reduced modulo 2^31 - 1 past it.
    int GetGroupTimeStamp(int hour) const;
    void AddGameTime(double time) { gameTime += time; }
    bool ServerCheckIsDone() const { return onlineTime != 0; }
    // The last query failed (no server set, no network, no answer): the shop stays shut for
    // want of the network clock, not because the check is still under way.
    bool TimeCheckFailed() const { return checkFailed_; }
    double GameTime() const { return gameTime; }

  private:
    bool fired_ = false;
    bool checkFailed_ = false;
};

class NTPDate;

class TimeMgr : public Singleton<TimeMgr>, public OnlineClock {
  public:
    NTPDate* _ntpDate = nullptr;  // a threaded client placed beside it, if any; not asked

    static void SetServer(std::string host, int port) { TimeChecker::SetServer(std::move(host), port); }

  protected:
    void Start() override;
    void Update() override;
};

struct LongExt {
    // Local clock time "H:mm:ss" of Unix seconds.
    static std::string ToDateStr(std::int64_t seconds);
};

}  // namespace ad
