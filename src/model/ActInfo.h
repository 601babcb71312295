#pragma once
// One attack or skill on its way from attacker to target (the packet the battle resolves).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/Enums.h"
#include "model/ModAttr.h"
#include "model/OrderedDict.h"

namespace ad {

class Skill;

using CondDict = OrderedDict<CondType, int>;

class ActInfo {
  public:
    std::string name;                  // the skill's name; empty for a plain attack
    std::array<float, 4> targetDmg{};  // by ElemType: 0 physical, 1 Heat, 2 Volt, 3 Cold
    std::array<float, 4> selfDmg{};
    float critRate = 0.0f;  // percent
    float critDmg = 0.0f;   // percent
    // The attacker's mods, shared with the attacker (null reads as no mods).
    std::shared_ptr<const ModDict> modDict;
    int pierceRateAtk = 0;
    int targetHeal = 0;
    int selfHeal = 0;
    int targetAbsorb = 0;
    int selfAbsorb = 0;
    float multiHit = 1.0f;
    int pos = 0;
    int atkCount = 0;
    bool hasIK = false;
    int ikRate100 = 0;
    int ikRate50 = 0;
    WeaponType weaponType = WeaponType::Sword;
    CondDict condToTarget;  // build-up per condition, in insertion order
    CondDict condToSelf;
    bool hasAddWeak = false;
    std::vector<WeaponType> addWeakWeapon;
    std::vector<ElemType> addWeakElem;
    bool isCrit = false;
    bool isSkl = false;
    bool isNoDmgSkl = false;
    ElemType sklElemType = ElemType::None;
    std::string info;
    float spd = 0.0f;

    float Dmg() const { return targetDmg[0]; }
    void SetDmg(float dmg) { targetDmg[0] = dmg; }
    void SetAtkDmg(float dmg, float heat, float volt, float cold);
    void SetSkl(const Skill& skl, int dmgOffset);
    void ResetTargetDmg();
    // A condition the packet already carries sums the two build-ups.
    void AddCondToTarget(CondType type, int value) { condToTarget.Add(type, value); }
    void AddCondToSelf(CondType type, int value) { condToSelf.Add(type, value); }
    void AddWeakElem(ElemType type);
    void AddWeakWeapon(WeaponType type);
    // floor(multiHit), plus one more with the chance of the fraction (one draw).
    int GetMultiHitCount() const;
    float GetCritDmgNormRate() const { return critDmg / 100.0f; }

    bool HasMod(ModType modType) const;
    int GetModValue(ModType modType) const;
    float GetModValueNormRate(ModType modType) const;

    bool HasTargetDmg() const;
    bool HasSelfDmg() const;
    bool HasTargetHeal() const { return targetHeal > 0; }
    bool HasSelfHeal() const { return selfHeal > 0; }
    bool HasTargetAbsorb() const { return targetAbsorb > 0; }
    bool HasSelfAbsorb() const { return selfAbsorb > 0; }
    bool HasCond() const { return !condToTarget.empty() || !condToSelf.empty(); }
    bool HasHeat() const { return targetDmg[1] > 0.0f; }
    bool HasVolt() const { return targetDmg[2] > 0.0f; }
    bool HasCold() const { return targetDmg[3] > 0.0f; }
    bool IsMultiHit() const { return multiHit > 1.0f; }

    void JudgeCrit();
    std::string GetElemStr() const { return "<size=50%></size>"; }
    int GetBgId() const { return -1; }
};

}  // namespace ad
