#pragma once
// One dungeon (a map stage or a task layer) as the run sees it, rebuilt from its table row,
// with the three plans every run draws from it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"

namespace ad {

class DngnAttr {
  public:
    std::string dngnName;  // empty for stages, which the dungeon manager names itself
    std::string dngnID;
    int area = 0;
    int index = 0;
    int size = 0;  // steps of a run
    int sprID = 0;
    bool isSet = false;
    std::vector<std::string> enmIDList;
    std::string bossID;
    std::string bossSecondID;
    PresenceType bossType = PresenceType::Beast;
    int enmLv = 0;
    std::array<int, 3> enmExtraStats{};   // MHP, ATK, DEF
    std::array<int, 3> bossExtraStats{};  // MHP, ATK, DEF
    std::vector<float> presenceRate;      // Beast, Phantom, Shadow weights in percent
    int dropRate = 0;
    int rewardMoney = 0;
    std::vector<std::string> rewardList;
    bool hasRisk = false;
    std::vector<std::string> taskReturns;
    std::vector<RiskType> taskRisks;

    void SetAttr(std::string_view id);
    // False when the row is missing (logged; nothing changes).
    bool Restore();

    // Steps 1..size shuffled by fresh unique ids; the first 3 to 7 of them.
    std::vector<int> GetOwnedEnemyList() const;
    // The first k owned steps, k the successes of one drop roll per owned step.
    std::vector<int> GetDropEnemyList(const std::vector<int>& ownedEnemyList) const;
    // The planned presence per step (PresenceType values): at most one step not Beast.
    std::vector<int> GetPresenceIndexList() const;
    int GetDropCount() const;

  private:
    int DropRate() const;
    int CountDrops(int trials) const;
};

}  // namespace ad
