#pragma once
// The party's priced and measured figures, as plain functions of what they depend on: the
// price of a player level, a position's damage per second, the supply gift's amounts.
//
//   int cost = rules::CalcLvUpCost(player.status.crntLv);           // 200 a level
//   int dps = rules::CalcDPS(arm, wpn, 4.0f, &shardModDict);         // with the mastery
//   int money = rules::CalcSupplyMoney(lv), stones = rules::CalcSupplyStone(lv);
#include "model/EqpAttr.h"
#include "model/ModAttr.h"

namespace ad::rules {

// The money a level-up from level lv costs: lv x 200, held at the int maximum.
int CalcLvUpCost(int lv);
// dpsCoef x the arm's power x the weapon's damage / 100 / the arm's speed, rounded; times the
// arm's mastery of the weapon (with the equipped shards' mods) when masteryShards is given. 0 for
// an arm of no speed.
int CalcDPS(const ArmAttr& arm, const WpnAttr& wpn, float dpsCoef, const ModDict* masteryShards);
// The supply gift at player level lv: money lv x 200 x 1.1 rounded, stones lv / 3 + 60.
int CalcSupplyMoney(int lv);
int CalcSupplyStone(int lv);

}  // namespace ad::rules
