/*
 * Fills in one attack's numbers and answers questions about them. The attack damage has to be set
 * before SetSkl, which scales the physical part already there and then lays the skill's effects on
 * top; SetAtkDmg called later would overwrite that result. The hit count and the critical hit are
 * drawn from battle_random.
 */
#include "model/ActInfo.h"

#include <cmath>

#include "model/BattleRandom.h"
#include "model/Skill.h"

namespace ad {

namespace {
// SklFxType values 1..13 carry the condition names in CondType order.
bool IsCondFx(SklFxType type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(SklFxType::Bleed) && v <= static_cast<int>(SklFxType::Regen);
}
// Valid only for types that IsCondFx accepts: Bleed gives 0 and the rest follow by distance, so
// both enums must keep the same order.
CondType CondOf(SklFxType type) {
    return static_cast<CondType>(static_cast<int>(type) - static_cast<int>(SklFxType::Bleed));
}
}  // namespace

void ActInfo::SetAtkDmg(float dmg, float heat, float volt, float cold) {
    targetDmg = {dmg, heat, volt, cold};
}

void ActInfo::ResetTargetDmg() {
    targetDmg.fill(0.0f);
}

void ActInfo::SetSkl(const Skill& skl, int dmgOffset) {
    isSkl = true;
    // Looks at the skill's own power without `dmgOffset`.
    isNoDmgSkl = skl.dmg == 0;
    name = skl.name;
    spd = skl.spd;
    sklElemType = skl.elemType;
    // Only the physical part scales; Heat, Volt and Cold stay as they were. With 50 damage, power
    // 120 and offset 30 it becomes 50 * 150 / 100 = 75. A second call would scale the scaled value
    // again.
    targetDmg[0] = targetDmg[0] * static_cast<float>(skl.dmg + dmgOffset) / 100.0f;

    // A condition met twice (two effects, or an effect and an Add mod) sums its build-ups.
    for (const SklFx& fx : skl.targetFx) {
        if (IsCondFx(fx.sklFxType)) {
            AddCondToTarget(CondOf(fx.sklFxType), fx.value);
        } else if (fx.sklFxType == SklFxType::Pierce) {
            pierceRateAtk = fx.value;
        } else if (fx.sklFxType == SklFxType::Absorb) {
            targetAbsorb = fx.value;
        } else if (fx.sklFxType == SklFxType::Heal) {
            // A heal clears all four damage parts, the elemental ones included.
            ResetTargetDmg();
            targetHeal = fx.value;
        }
    }
    for (const SklFx& fx : skl.selfFx) {
        if (IsCondFx(fx.sklFxType)) {
            AddCondToSelf(CondOf(fx.sklFxType), fx.value);
        } else if (fx.sklFxType == SklFxType::Pierce) {
            // Writes the same field as a Pierce among the target effects. Values replace each
            // other here, and this loop runs second, so the self effect wins.
            pierceRateAtk = fx.value;
        } else if (fx.sklFxType == SklFxType::Absorb) {
            selfAbsorb = fx.value;
        } else if (fx.sklFxType == SklFxType::Heal) {
            ResetTargetDmg();
            selfHeal = fx.value;
        }
    }
}

void ActInfo::AddWeakElem(ElemType type) {
    // Duplicates are kept. The flag is shared with AddWeakWeapon, so it tells that some weakness
    // was added but not which kind.
    addWeakElem.push_back(type);
    hasAddWeak = true;
}

void ActInfo::AddWeakWeapon(WeaponType type) {
    addWeakWeapon.push_back(type);
    hasAddWeak = true;
}

int ActInfo::GetMultiHitCount() const {
    const float whole = std::floor(multiHit);
    const float frac = multiHit - whole;
    // Clamped before the cast, since converting a float outside int's range is undefined
    // behaviour.
    int count = whole >= 2147483647.0f ? 2147483647 : whole <= 0.0f ? 0 : static_cast<int>(whole);
    // The draw stands first in the condition, so each call uses one random value even when the
    // fraction is 0. A multiHit of 2.3 gives 2 hits, or 3 when the draw is below about 0.3.
    if (battle_random::Value() < frac && count < 2147483647) ++count;
    return count;
}

bool ActInfo::HasMod(ModType modType) const {
    return modDict && modDict->Has(modType);
}

int ActInfo::GetModValue(ModType modType) const {
    return modDict ? modDict->Get(modType) : 0;
}

float ActInfo::GetModValueNormRate(ModType modType) const {
    return static_cast<float>(GetModValue(modType)) / 100.0f;
}

bool ActInfo::HasTargetDmg() const {
    return targetDmg[0] + targetDmg[1] + targetDmg[2] + targetDmg[3] > 0.0f;
}

bool ActInfo::HasSelfDmg() const {
    return selfDmg[0] + selfDmg[1] + selfDmg[2] + selfDmg[3] > 0.0f;
}

void ActInfo::JudgeCrit() {
    // Each call draws anew and replaces the earlier verdict; a critRate of 25 needs a draw below
    // 0.25.
    isCrit = battle_random::Value() < critRate / 100.0f;
}

}  // namespace ad
