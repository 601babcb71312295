#pragma once
// Base of the two fighters, the player's party (PlayerAttr) and the current enemy
// (EnemyAttr): a Status, the attack timer, weaknesses, element and thirteen condition slots.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "model/BattlePorts.h"
#include "model/CondAttr.h"
#include "model/Enums.h"
#include "model/Status.h"
#include "toolkit/PopupInfo.h"

namespace ad {

class ActInfo;
class EnemyAttr;

// What an actor asks of the battle it fights in. The battle manager implements it and
// hands itself to its actors; an actor without a host shows nothing and judges nothing.
// What an actor shows goes to the battle's presenter.
class ActorHost : public virtual IShowsBattle, public virtual IEnemyCues, public virtual IBattleJudge {
  public:
    // The enemy's blow: the battle keeps the packet until it lands at the attack's peak
    // (DoEnemyStepBackAction before it sets the enemy's isStepBack, this clears it).
    virtual void DoEnemyAttackAction(const std::shared_ptr<ActInfo>& act) = 0;
    virtual void EnemyEscape() = 0;
};

class ActorAttr {
  public:
    static constexpr int kCondCount = 13;

    std::string actorName;
    int actorID = 0;
    int sprID = 0;
    Status status;
    float cooldown = 3.0f;
    float actTimer = 0.0f;
    int pierceRateAtk = 0;
    float pierceRateDef = 100.0f;
    std::vector<WeaponType> weakWeaponList;
    std::vector<ElemType> weakElemList;
    ElemType elem = ElemType::None;
    float poisonDmgNormRate = 0.05f;
    float regenHpNormRate = 0.05f;
    std::array<CondAttr, kCondCount> conditions;  // by CondType
    std::array<float, kCondCount> condResist{};   // threshold = 100 + resistance
    std::vector<CondType> condImmune;
    ActorHost* host = nullptr;  // not owned

    ActorAttr();
    virtual ~ActorAttr() = default;
    ActorAttr(const ActorAttr&) = delete;
    ActorAttr& operator=(const ActorAttr&) = delete;

    virtual void SetTimer(float cd) { cooldown = cd; }
    virtual void ResetTimer(float time) { actTimer = time; }
    virtual void ElapseTime(float time);
    // A poison or regeneration tick of amount on this actor.
    virtual void ShowCondTick(CondType /*cond*/, int /*amount*/) {}
    virtual void UpdateActorHp() {}
    virtual void UpdateActorCond() {}
    virtual bool CheckIsBeast() const { return false; }
    virtual PresenceType CheckPresenceType() const { return PresenceType::Beast; }
    virtual bool CheckIsPermanentPresence() const { return false; }
    virtual bool HasMod(ModType) const { return false; }
    virtual int GetModValue(ModType) const { return 0; }
    virtual float GetModValueNormRate(ModType) const { return 0.0f; }
    virtual float GetElemNormCoef(ElemType) const { return 1.0f; }
    virtual void AddWeakElem(const std::vector<ElemType>&) {}
    virtual void AddWeakWeapon(const std::vector<WeaponType>&) {}

    Status& GetStatus() { return status; }
    const Status& GetStatus() const { return status; }
    bool IsAlive() const { return status.chp > 0; }
    bool IsReadyToAttack() const { return cooldown < actTimer; }
    bool IsPlayer() const { return status.actorType == ActorType::Player; }
    int LV() const { return status.crntLv; }
    int CHP() const { return status.chp; }
    int MHP() const { return status.MHP(); }
    int ATK() const { return status.ATK(); }
    int DEF() const { return status.DEF(); }
    int EVA() const { return status.EVA(); }
    int HIT() const { return status.HIT(); }
    int GetBattleStats(BattleStats st, int lvDiff, bool withExtra) const {
        return status.GetBattleStats(st, status.crntLv + lvDiff, withExtra);
    }
    void TakeDmg(int total) { status.TakeDmg(total); }
    void HealHPAll() { status.HealHPAll(); }

    const CondAttr& Cond(CondType type) const { return conditions[static_cast<std::size_t>(type)]; }
    CondAttr& Cond(CondType type) { return conditions[static_cast<std::size_t>(type)]; }
    bool HasCond(CondType type) const { return Cond(type).isEffective; }
    bool HasBleed() const { return HasCond(CondType::Bleed); }
    bool HasPoison() const { return HasCond(CondType::Poison); }
    bool HasStun() const { return HasCond(CondType::Stun); }
    bool HasSlow() const { return HasCond(CondType::Slow); }
    bool HasBlind() const { return HasCond(CondType::Blind); }
    bool HasPowerless() const { return HasCond(CondType::AtkDown); }
    bool HasFragile() const { return HasCond(CondType::DefDown); }
    bool HasExcite() const { return HasCond(CondType::Excite); }
    bool HasFast() const { return HasCond(CondType::Fast); }
    bool HasHawkeye() const { return HasCond(CondType::Hawkeye); }
    bool HasMight() const { return HasCond(CondType::Might); }
    bool HasSolid() const { return HasCond(CondType::Solid); }
    bool HasRegen() const { return HasCond(CondType::Regen); }
    bool HasDebuff() const;
    bool HasBuff() const;

    // New slots with the durations of this actor's type (read at the call).
    void InitCond();
    void UpdateCondEffectiveValue();
    void ResetCondValue();
    void ClearCond();
    void AddCond(CondType condType, float value, bool force);
    void ElapseCondTimer(float time);
};

}  // namespace ad
