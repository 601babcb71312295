/*
 * Works out each figure from its arguments alone and keeps no state; level prices are multiplied
 * in 64 bits, so a high level cannot overflow before the result is brought back to int.
 */
#include "model/PlayerRules.h"

#include <cstdint>

#include "engine/core/Numeric.h"

namespace ad::rules {

int CalcLvUpCost(int lv) {
    return ClampToInt(std::int64_t{lv} * 200);
}

int CalcDPS(const ArmAttr& arm, const WpnAttr& wpn, float dpsCoef, const ModDict* masteryShards) {
    if (arm.spd <= 0.0f) return 0;
    float dps = dpsCoef * arm.GetPow() * static_cast<float>(wpn.dmg) * 0.01f / arm.spd;
    if (masteryShards) dps *= arm.GetMasteryCoef(wpn, *masteryShards);
    return RoundToInt(dps);
}

int CalcSupplyMoney(int lv) {
    const float money = static_cast<float>(std::int64_t{lv} * 200) * 1.1f;
    return RoundToInt(money);
}

int CalcSupplyStone(int lv) {
    // Integer division drops the rest: level 7 gives 7 / 3 + 60 = 62.
    return lv / 3 + 60;
}

}  // namespace ad::rules
