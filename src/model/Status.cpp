/*
 * Derives the battle stats on demand from level, main stats and extras; the derived values are not
 * stored, so a change of any of them shows in the next read. HP, MP and experience are the running
 * values, and raising the level or MHP leaves chp as it is until HealHP or HealHPAll is called.
 * Main stats and level should be set before HP is filled, since MHP depends on both. Sums that may
 * pass the int range are clamped rather than wrapped.
 */
#include "model/Status.h"
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/UtilityMgr.h"

namespace ad {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

}  // namespace

int Status::CalcEVA(int lv) const {
    const std::int64_t dex = DEX();
    // Below level 100 the factor on DEX grows by 1 every 20 levels; from 100 on it stays 10 and
    // each 2 levels add 1. With DEX 2, level 45 gives 2 * (2 + 5) = 14 and level 150 gives 20 + 25
    // = 45.
    const std::int64_t eva =
        lv < 100 ? dex * (lv / 20 + 5) : dex * 10 + (static_cast<std::int64_t>(lv) - 100) / 2;
    return ClampToInt(eva);
}

int Status::CalcHIT(int lv) const {
    return UtilityMgr::SumInt(CalcEVA(lv), 100);
}

int Status::GetBattleStats(BattleStats st, int lv, bool withExtra) const {
    int value = 0;
    switch (st) {
        case BattleStats::MHP:
            // VIT 3 at level 10 gives 3 * (300 + 20) = 960.
            value = ClampToInt(static_cast<std::int64_t>(VIT()) * (30 * static_cast<std::int64_t>(lv) + 20));
            break;
        case BattleStats::ATK:
            value = RoundToInt(static_cast<float>(lv) * 3.2f);
            break;
        case BattleStats::DEF:
            value = RoundToInt(static_cast<float>(lv) * 1.6f);
            break;
        case BattleStats::CRI:
            value = 0;
            break;
        case BattleStats::EVA:
            value = CalcEVA(lv);
            break;
        case BattleStats::HIT:
            value = CalcHIT(lv);
            break;
        case BattleStats::GRD:
            value = 0;
            break;
        case BattleStats::DMC:
            value = 40;
            break;
    }
    if (withExtra) value = UtilityMgr::SumInt(value, exBtlStats[static_cast<std::size_t>(st)]);
    return value;
}

int Status::GetBattleStatsRawIf(BattleStats st, int lvDiff) const {
    return GetBattleStats(st, crntLv + lvDiff, false);
}

int Status::GetBattleStatsDiff(BattleStats st, int lvDiff) const {
    // The same extra is in both terms and cancels out, unless one of the sums saturates.
    return GetBattleStats(st, crntLv + lvDiff, true) - GetBattleStats(st, crntLv, true);
}

float Status::GetHPRate() const {
    // Needs MHP above 0; with VIT 0 and no MHP extra it is 0, so the main stats come first.
    return static_cast<float>(chp) / static_cast<float>(MHP());
}

float Status::GetDmgRate(int dmg) const {
    return static_cast<float>(dmg) / static_cast<float>(MHP());
}

int Status::GetHPByRate(float rate) const {
    return RoundToInt(static_cast<float>(MHP()) * rate);
}

void Status::TakeDmg(int dmg) {
    chp = ClampToInt(std::max<std::int64_t>(static_cast<std::int64_t>(chp) - dmg, 0));
}

void Status::HealHP(int num) {
    // The cap is the current MHP, so HP left above it after MHP fell is pulled down here too.
    chp = ClampToInt(std::min<std::int64_t>(static_cast<std::int64_t>(chp) + num, MHP()));
}

void Status::HealHPAll() {
    chp = MHP();
}

void Status::SetLv(int lv) {
    crntLv = lv < 2 ? 1 : lv;
    nextExp = CalcNextExp(crntLv);
}

void Status::SetStatusType(StatusType type) {
    switch (type) {
        case StatusType::Light:
            SetMainStats(weightLight);
            break;
        case StatusType::Mid:
            SetMainStats(weightMid);
            break;
        case StatusType::Heavy:
            SetMainStats(weightHeavy);
            break;
        default:
            break;
    }
}

void Status::SetMainStats(std::span<const int> stats) {
    // A short list sets the remaining main stats to 0, unlike the extras below, whose slots past
    // the end of the list keep their values.
    for (std::size_t i = 0; i < mainStats.size(); ++i) mainStats[i] = i < stats.size() ? stats[i] : 0;
}

void Status::InitExtraBattleStats() {
    exBtlStats.fill(0);
}

void Status::SetExtraBattleStats(std::span<const int> stats) {
    for (std::size_t i = 0; i < exBtlStats.size() && i < stats.size(); ++i) exBtlStats[i] = stats[i];
}

void Status::AddExtraBattleStats(std::span<const int> stats) {
    for (std::size_t i = 0; i < exBtlStats.size() && i < stats.size(); ++i)
        exBtlStats[i] = UtilityMgr::SumInt(exBtlStats[i], stats[i]);
}

void Status::AddExtraBattleStats(BattleStats st, int val) {
    auto& slot = exBtlStats[static_cast<std::size_t>(st)];
    slot = UtilityMgr::SumInt(slot, val);
}

void Status::AddExp(std::int64_t num) {
    crntExp = UtilityMgr::SumLong(crntExp, num);
    CheckLvUp();
}

void Status::CheckLvUp() {
    // One gain can pass several levels, and the rest carries over: 100 points at level 1 pay 20,
    // then 60, and leave 20 of the 120 needed at level 3.
    while (crntExp >= nextExp) {
        crntExp -= nextExp;
        if (crntLv == kIntMax) break;
        ++crntLv;
        nextExp = CalcNextExp(crntLv);
    }
}

std::int64_t Status::CalcNextExp(int lv) {
    return 10 * static_cast<std::int64_t>(lv) * (static_cast<std::int64_t>(lv) + 1);
}

bool Status::CnsmMP(int cost) {
    if (cmp < cost) return false;
    cmp -= cost;
    return true;
}

std::string Status::DebugGetStatusStr() const {
    return "LV " + std::to_string(crntLv) + "\nHP " + std::to_string(chp) + "/" + std::to_string(MHP()) +
           "\nATK " + std::to_string(ATK()) + "\nDEF " + std::to_string(DEF()) + "\n";
}

}  // namespace ad
