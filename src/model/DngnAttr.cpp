/*
 * Copies a dungeon's table row into plain fields and draws the random plans of a run from them.
 * SetAttr stores the id and Restore rereads the row by that id. The plans use the global generator
 * and add global mod bonuses at the time of the call, so calling one twice can give different
 * results. GetDropEnemyList expects the list that GetOwnedEnemyList made.
 */
#include "model/DngnAttr.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "masterdata/MasterDngnDB.h"
#include "model/ModelHooks.h"
#include "model/Texts.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {
// Missing entries read as 0 and extra ones are ignored.
std::array<int, 3> FirstThree(const std::vector<int>& v) {
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < out.size() && i < v.size(); ++i) out[i] = v[i];
    return out;
}
}  // namespace

void DngnAttr::SetAttr(std::string_view id) {
    dngnID = std::string(id);
    Restore();
}

// Needs only dngnID to be set. The name is taken in the current language, so a new call also
// refreshes it. The risk fields do not come from the row and keep their values.
bool DngnAttr::Restore() {
    const MasterDngnDBRow* row = MasterDngnDBData::Get(dngnID);
    if (!row) {
        log::Error("dngnID:" + dngnID + " not found.");
        return false;
    }
    dngnName = row->_name.At(texts::CrntLang());
    dngnID = row->_key;
    area = row->_area;
    index = row->_index;
    size = row->_floor;
    sprID = row->_sprID;
    enmIDList = row->_enm;
    bossID = row->_boss;
    bossSecondID = row->_bossSecond;
    bossType = UtilityMgr::StrToEnum<PresenceType>(row->_bossType);
    enmLv = row->_enmLv;
    enmExtraStats = FirstThree(row->_enmExStats);
    bossExtraStats = FirstThree(row->_bossExStats);
    // Emptied first, or a repeated call would append a second set of weights.
    presenceRate.clear();
    for (int r : row->_presenceRate) presenceRate.push_back(static_cast<float>(r));
    dropRate = row->_dropRate;
    rewardMoney = row->_rewardMoney;
    rewardList = row->_rewardEqp;
    taskReturns = row->_taskReturn;
    isSet = true;
    return true;
}

std::vector<int> DngnAttr::GetOwnedEnemyList() const {
    // Shuffle by sorting on fresh unique ids (their own source, not the game's generator).
    std::vector<std::pair<std::string, int>> keyed;
    for (int step = 1; step <= size; ++step) keyed.emplace_back(NewGuid(), step);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The upper bound is exclusive, giving 3 to 7. A dungeon with fewer steps than n returns them
    // all, without repeats.
    const int n = Random::Global().Range(3, 8);
    std::vector<int> owned;
    for (int i = 0; i < n && i < static_cast<int>(keyed.size()); ++i) owned.push_back(keyed[i].second);
    return owned;
}

// The bonus is in percentage points: 30 with 10 more gives 40.
int DngnAttr::DropRate() const {
    int rate = dropRate;
    if (auto up = HookGlobalModValue(ModType::ItemDropUp)) rate = UtilityMgr::SumInt(rate, *up);
    return rate;
}

int DngnAttr::CountDrops(int trials) const {
    const int rate = DropRate();
    int k = 0;
    for (int i = 0; i < trials; ++i)
        if (Random::Global().Range(0, 100) < rate) ++k;
    // When all trials fail, one drop is still granted on 80 of 100 draws. This holds for zero
    // trials too, so the result can exceed trials by one.
    if (k == 0 && Random::Global().Range(0, 100) < 80) k = 1;
    return k;
}

std::vector<int> DngnAttr::GetDropEnemyList(const std::vector<int>& ownedEnemyList) const {
    const int k = CountDrops(static_cast<int>(ownedEnemyList.size()));
    // The bound matters for an empty list, where CountDrops may still return 1. Taking the front
    // is fair because the owned steps are already shuffled.
    const std::size_t n = std::min(static_cast<std::size_t>(k), ownedEnemyList.size());
    return std::vector<int>(ownedEnemyList.begin(), ownedEnemyList.begin() + static_cast<std::ptrdiff_t>(n));
}

int DngnAttr::GetDropCount() const {
    return CountDrops(size);
}

std::vector<int> DngnAttr::GetPresenceIndexList() const {
    std::vector<int> list(static_cast<std::size_t>(std::max(size, 0)), 0);
    // A row with fewer than three weights reads the missing ones as 0.
    std::vector<float> rate = presenceRate;
    rate.resize(3, 0.0f);
    // Bonuses raise Phantom and Shadow, and Beast takes what remains: 80, 15, 5 with 10 more
    // Phantom becomes 70, 25, 5. If the two exceed 100 together, Beast drops to 0.
    if (auto up = HookGlobalModValue(ModType::PhantomRateUp)) rate[1] += static_cast<float>(*up);
    if (auto up = HookGlobalModValue(ModType::ShadowRateUp)) rate[2] += static_cast<float>(*up);
    if (rate[0] + rate[1] + rate[2] != 100.0f) {
        const float others = rate[1] + rate[2];
        rate[0] = others > 100.0f ? 0.0f : 100.0f - others;
    }
    log::Info(fmt::format("modPresenceRate:{}:{}:{}", rate[0], rate[1], rate[2]));
    const int presence = UtilityMgr::GetWeightedIndex(rate);
    // The drawn index doubles as the PresenceType value. The emptiness test keeps a dungeon
    // without steps from being indexed.
    if (presence != 0 && !list.empty())
        list[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(list.size())))] = presence;
    return list;
}

}  // namespace ad
