/*
 * Gathers stateless helpers that mostly turn bad input into a defined result instead of failing:
 * sums saturate, damage is clamped, and a missing grid neighbour is -1. The dice and weighted
 * picks draw from the shared global generator, so each call advances the sequence that other users
 * of it see.
 */
#include "toolkit/UtilityMgr.h"

#include <cmath>
#include <limits>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fmt/format.h>

#include "engine/core/App.h"
#include "engine/core/Guid.h"

namespace ad {

int UtilityMgr::CalcDmg(float ATK, float DEF) {
    // Not attacking, or no number at all: no damage.
    if (!(ATK > 0.0f)) return 0;
    // 100 ATK against 40 DEF gives 90; a negative DEF adds to the damage.
    const float base = ATK + DEF * (-0.25f);
    if (std::isnan(base)) return 0;  // a NaN defence
    float floor = base;
    if (DEF > 0.0f && DEF >= 3.0f * ATK) {
        // Equals ATK * ATK / (ATK + DEF), which meets the straight line where it takes over: 100
        // against 300 gives 25 both ways. At 400 the line is down to 0 while this still gives 20.
        floor = ATK * ATK / ((ATK / DEF + 1.0f) * DEF);
        // Only overflow makes this non-finite; the same quotient in double cannot overflow.
        if (!std::isfinite(floor)) {
            const double a = ATK, d = DEF;
            floor = static_cast<float>(std::fmin(a * a / (a + d), static_cast<double>(maxDmgNum)));
        }
    }
    // A float cannot hold 999999999 and rounds it to 1000000000, so the capped case below returns
    // the int constant and not this value converted back.
    const float maxDmg = static_cast<float>(maxDmgNum);
    const float value = base < floor ? floor : (base < maxDmg ? base : maxDmg);
    if (!(value > 0.0f)) return 0;
    // Clamp before converting: a float at or past the maximum is the maximum.
    if (value >= maxDmg) return maxDmgNum;
    return static_cast<int>(std::nearbyint(value));
}

int UtilityMgr::RollDice(int maxValue) {
    if (maxValue < 1) return 1;
    // Range leaves out its upper bound: for 6 it gives 0..5, moved up to 1..6.
    return 1 + Random::Global().Range(0, maxValue);
}

int UtilityMgr::GetWeightedIndex(const std::vector<float>& probs, int offset) {
    float total = 0.0f;
    for (float p : probs) total += p;
    // Weights {1, 3} and r = 2.5: 2.5 is not below 1, so r becomes 1.5, which is below 3 and picks
    // index 1. The weights need not add up to 1, and the walk steps over a weight of 0.
    float r = total * Random::Global().Value();
    const int count = static_cast<int>(probs.size());
    for (int i = 0; i < count; ++i) {
        if (r < probs[static_cast<std::size_t>(i)]) return offset + i;
        r -= probs[static_cast<std::size_t>(i)];
    }
    return offset + count - 1;
}

int UtilityMgr::SumInt(int val1, int val2) {
    // Widened before adding, since an int overflow would be undefined.
    const std::int64_t sum = static_cast<std::int64_t>(val1) + val2;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::int64_t UtilityMgr::SumLong(std::int64_t val1, std::int64_t val2) {
    std::int64_t sum;
    // A sum overflows only when both values have the same sign, so the sign of val2 alone tells
    // which limit was passed.
    if (__builtin_add_overflow(val1, val2, &sum))
        return val2 > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::vector<std::string> UtilityMgr::SplitStr(std::string_view str) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = str.find('_', start);
        // The rest after the last "_" is a part too, so "a__b" gives "a", "", "b" and an empty
        // text gives one empty part.
        if (cut == std::string_view::npos) {
            parts.emplace_back(str.substr(start));
            return parts;
        }
        parts.emplace_back(str.substr(start, cut - start));
        start = cut + 1;
    }
}

bool UtilityMgr::CheckInternet() {
    // Reachable when a network interface other than loopback is up with an address; this
    // asks the system only and sends nothing.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* it = list; it != nullptr && !reachable; it = it->ifa_next) {
        // An interface without an address is listed with a null pointer here.
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

std::string UtilityMgr::CreateGUID() {
    return NewGuid();
}

std::string UtilityMgr::GetTimeStr(int time, bool withSec) {
    // Hours are not wrapped into days: 3725 gives "1h 02m" and 90000 gives "25h 00m".
    std::string s = fmt::format("{}h {:02}m", time / 3600, (time % 3600) / 60);
    if (withSec) s += fmt::format(" {:02}s", time % 60);
    return s;
}

int UtilityMgr::GetNeighborTile(int row, int clm, int originIndex, DirType dirType) {
    if (clm <= 0) return -1;  // no columns, no neighbours (and no division by zero)
    switch (dirType) {
        case DirType::Up:
            return originIndex - clm >= 0 ? originIndex - clm : -1;
        case DirType::Right:
            // The column test keeps a step from wrapping into the next row. In a 3 x 4 grid tile 7
            // ends its row, so Right is -1 although tile 8 exists, while Down is 11.
            return originIndex % clm < clm - 1 ? originIndex + 1 : -1;
        case DirType::Down:
            return originIndex + clm < row * clm ? originIndex + clm : -1;
        case DirType::Left:
            return originIndex % clm > 0 ? originIndex - 1 : -1;
    }
    return -1;
}

void UtilityMgr::QuitApp() {
    if (App* app = App::Current()) {
        app->RequestQuit();
        return;
    }
    log::Warn("QuitApp: no app is running");
}

Node* UtilityMgr::FindDeep(Node* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (parent->name() == name) return parent;
    for (const auto& child : parent->children())
        if (Node* found = FindDeep(child.get(), name)) return found;
    return nullptr;
}

}  // namespace ad
