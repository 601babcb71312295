#pragma once
// One player battler: an arm with its weapon and the equipped shard mods, with its attack
// timer and skill gauge. It builds the packets of its plain attacks and of its skill.
#include <memory>
#include <string>
#include <vector>

#include "model/ActInfo.h"
#include "model/EqpAttr.h"
#include "model/Enums.h"
#include "model/ModAttr.h"
#include "model/Skill.h"

namespace ad {

// What a battler reads of the running battle; the battle manager installs one in Hooks().
class BtlerEnv {
  public:
    virtual ~BtlerEnv() = default;
    // The player actor's conditions and HP share (chp / MHP).
    virtual bool PlayerHasSlow() const = 0;
    virtual bool PlayerHasFast() const = 0;
    virtual float PlayerHpRate() const = 0;
    // The current run's dungeon names a boss.
    virtual bool DngnHasBoss() const = 0;
    // The current enemy.
    virtual bool EnemyIsBoss() const = 0;
    virtual float EnemyHpRate() const = 0;
    virtual bool EnemyIsBeast() const = 0;
    // BattleMgr.DoActiveSkl: starts the skill sequence of the battler at pos.
    virtual void DoActiveSkl(int pos) = 0;
};

class Btler {
  public:
    std::string name;
    int pos = 0;
    float atkDmg = 0.0f;
    float critRate = 0.0f;
    float critDmg = 0.0f;
    float atkCooldown = 0.0f;
    float atkTimer = 0.0f;
    float sklGauge = 0.0f;
    float sklSpd = 75.0f;
    float sklCount = 0.0f;
    int sklIconSprID = 0;
    int sklIconSprID2 = 0;
    int sprID = 0;
    Skill activeSkl;
    bool hasASkl = false;
    bool isHighGrade = false;
    WeaponType weaponType = WeaponType::Sword;
    CondDict meleeCondList;
    std::vector<ElemType> meleeElemList;
    // Merged mods of arm, weapon and shards; every packet of this battler shares it.
    std::shared_ptr<ModDict> btlerModDict = std::make_shared<ModDict>();
    int atkCount = 0;
    float atkTimerBaseSpeed = 1.0f;
    float sklGaugeBaseSpeed = 1.0f;
    bool AIMode = false;
    bool sklIsHeal = false;
    float healHpRate = 0.0f;
    bool isSet = false;

    void SetBtler(int index, const ArmAttr& arm, const WpnAttr& wpn, const ModDict& shardModDict);
    bool AtkIsReady() const { return atkCooldown < atkTimer; }
    bool SklIsReady() const { return sklGauge >= 100.0f && sklCount > 0.0f; }
    void ElapseAtkTimer(float time);
    // True when the skill became ready in this step.
    bool ElapseSklGauge(float time);
    void CnsmSklCount();
    void ResetAtkTimer(float time) { atkTimer = time; }
    float GetAtkRate() const;
    float GetSklRate() const { return sklGauge / 100.0f; }
    ActInfo GetMeleeActInfo(bool withCheckMod);
    ActInfo GetSklActInfo();
    void CheckMod(ActInfo& act) const;

    bool HasMod(ModType modType) const { return btlerModDict->Has(modType); }
    int GetModValue(ModType modType) const { return btlerModDict->Get(modType); }
    float GetModValueNormRate(ModType modType) const;

  private:
    // 0.5 under Slow, else 2 under Fast, else 1.
    static float SpeedFactor();
};

}  // namespace ad
