#pragma once
// A fighter's numbers: level, experience, HP and the stat formulas shared by the
// player and every enemy.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/Enums.h"

namespace ad {

class Status {
  public:
    // Main-stat weights in MainStats order (VIT, STR, INT, DEX).
    static constexpr std::array<int, 4> weightLight{2, 4, 2, 2};
    static constexpr std::array<int, 4> weightMid{3, 4, 2, 1};
    static constexpr std::array<int, 4> weightHeavy{4, 4, 2, 0};

    ActorType actorType = ActorType::Player;
    std::array<int, 4> mainStats{};   // by MainStats
    std::array<int, 8> exBtlStats{};  // by BattleStats, added on top of the formulas
    int chp = 0;
    int cmp = 0;
    int crntLv = 0;
    // 64 bits: a level's need (10 lv (lv + 1)) passes the int range at high levels.
    std::int64_t crntExp = 0;
    std::int64_t nextExp = 0;
    int ikRes = 0;  // instant-kill resistance in percent, 100 immune

    // The formula of st at level lv, plus its extra when withExtra (saturating).
    int GetBattleStats(BattleStats st, int lv, bool withExtra) const;
    int GetBattleStats(BattleStats st) const { return GetBattleStats(st, crntLv, true); }
    int GetBattleStatsRaw(BattleStats st) const { return GetBattleStats(st, crntLv, false); }
    int GetBattleStatsRawIf(BattleStats st, int lvDiff) const;
    int GetBattleStatsDiff(BattleStats st, int lvDiff) const;

    int MHP() const { return GetBattleStats(BattleStats::MHP); }
    int ATK() const { return GetBattleStats(BattleStats::ATK); }
    int DEF() const { return GetBattleStats(BattleStats::DEF); }
    int CRI() const { return GetBattleStats(BattleStats::CRI); }
    int EVA() const { return GetBattleStats(BattleStats::EVA); }
    int HIT() const { return GetBattleStats(BattleStats::HIT); }
    int GRD() const { return GetBattleStats(BattleStats::GRD); }
    int DMC() const { return GetBattleStats(BattleStats::DMC); }
    int VIT() const { return GetMainStats(MainStats::VIT); }
    int STR() const { return GetMainStats(MainStats::STR); }
    int INT() const { return GetMainStats(MainStats::INT); }
    int DEX() const { return GetMainStats(MainStats::DEX); }
    int GetMainStats(MainStats st) const { return mainStats[static_cast<std::size_t>(st)]; }
    int CalcEVA(int lv) const;
    int CalcHIT(int lv) const;

    bool IsAlive() const { return chp > 0; }
    float GetHPRate() const;
    float GetDmgRate(int dmg) const;
    // MHP x rate in single precision, halves to even.
    int GetHPByRate(float rate) const;

    void TakeDmg(int dmg);
    void HealHP(int num);
    void HealHPAll();

    void SetLv(int lv);
    // Light, Mid and Heavy copy their weights; any other value changes nothing.
    void SetStatusType(StatusType type);
    void SetMainStats(std::span<const int> stats);
    void InitExtraBattleStats();
    void SetExtraBattleStats(std::span<const int> stats);
    void AddExtraBattleStats(std::span<const int> stats);
    void AddExtraBattleStats(BattleStats st, int val);

    void AddExp(std::int64_t num);
    void CheckLvUp();
    static std::int64_t CalcNextExp(int lv);

    bool CheckMP(int cost) const { return cmp >= cost; }
    bool CnsmMP(int cost);

    // "LV {0}\nHP {1}/{2}\nATK {3}\nDEF {4}\n"
    std::string DebugGetStatusStr() const;
};

}  // namespace ad
