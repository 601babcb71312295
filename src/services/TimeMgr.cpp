/*
 * Asks a network server for the time once and keeps that time running by counting frames.
 * TimeMgr's start calls UpdateOnlineTime, which by default asks TimeChecker::GetOnlineTime; the
 * seconds it gives become onlineTime, and each later frame adds to gameTime, so the current time
 * is the sum of the two. The server's address and resolver live in one setting shared by the whole
 * process, so they must be set before the query that is to use them.
 */
#include "services/TimeMgr.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Sntp.h"

namespace ad {
namespace {

struct Server {
    std::string host = "pool.ntp.org";
    int port = 123;
    net::Resolver resolve;
};

Server& ServerSetting() {
    static Server s;
    return s;
}

}  // namespace

void TimeChecker::SetServer(std::string host, int port) {
    ServerSetting().host = std::move(host);
    ServerSetting().port = port;
}
const std::string& TimeChecker::host() {
    return ServerSetting().host;
}
int TimeChecker::port() {
    return ServerSetting().port;
}
void TimeChecker::SetResolver(net::Resolver resolve) {
    ServerSetting().resolve = std::move(resolve);
}

std::optional<std::int64_t> TimeChecker::GetOnlineTime() {
    const net::SntpResult r = net::QuerySntp(host(), port(), net::kSntpTimeoutMs, ServerSetting().resolve);
    if (!r.ok) {
        // A query turned off (headless, or "host": "") is no fault: the console stays quiet.
        log::Write(host().empty() ? log::Level::Info : log::Level::Error,
                   "[TimeChecker] Network time failed: " + r.error);
        return std::nullopt;
    }
    // A failed query leaves the earlier value standing. Below, 1500 ms gives 1 and -1500 ms gives
    // -(2499 / 1000) = -2.
    ntpTime = r.unixMillis;
    // Whole seconds, rounded down also before 1970.
    return r.unixMillis >= 0 ? r.unixMillis / 1000 : -((-r.unixMillis + 999) / 1000);
}

bool OnlineClock::UpdateOnlineTime(const std::function<std::optional<std::int64_t>()>& query) {
    const std::optional<std::int64_t> t = query ? query() : std::nullopt;
    checkFailed_ = !t;
    if (!t) return false;
    onlineTime = *t;
    // The flag is set before the event goes out, so a subscriber that queries again cannot make it
    // fire twice.
    if (!fired_) {
        fired_ = true;
        OnTimeCheckDone.OnNext();
    }
    return true;
}

int OnlineClock::GetGroupTimeStamp(int hour) const {
    if (hour <= 0) {
        log::Error("GetGroupTimeStamp: hour must be above 0, got " + std::to_string(hour));
        return 0;
    }
    // With hour 4 a window lasts 14400 s, so second 1700000000 falls in window 118055.
    const std::int64_t index = GetCrntTime() / (std::int64_t{hour} * 3600);
    if (index >= (std::int64_t{1} << 31)) return static_cast<int>(index % 2147483647);
    return static_cast<int>(index);
}

void TimeMgr::Start() {
    UpdateOnlineTime();
}

void TimeMgr::Update() {
    // Frames before the first answer are not counted, since gameTime is added to the server's
    // time.
    if (onlineTime == 0) return;
    gameTime += static_cast<double>(time().unscaledDeltaMicros()) / kMicrosPerSecond;
}

std::string LongExt::ToDateStr(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fmt::format("{}:{:02}:{:02}", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace ad
