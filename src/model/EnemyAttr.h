#pragma once
// The enemy of the current fight: built from an enemy-table row at a level, it plays its
// act pattern on a five-state machine, carries its drop and presence, and takes a task
// run's risks.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ActorAttr.h"
#include "model/ModAttr.h"
#include "toolkit/StateMachine.h"

namespace ad {

AD_ENUM(EnemyState, Init, SetAct, Wait, StepBack, Act)

// One phase of the act pattern: plays subIndexList's first entry, or a random one.
struct MainPattern {
    bool isRandom = false;
    std::vector<int> subIndexList;
};

// One act sequence: "m" is a plain blow, anything else a skill key.
struct SubPattern {
    std::string name;
    std::vector<std::string> actList;
};

class EnemyAttr;
struct MasterEnemyDBRow;

class FSMforEnemy : public StateMachine<EnemyState> {
  public:
    // Registers the five states on enm and forces Init.
    void initFSM(EnemyAttr* enm);
};

class EnemyAttr : public ActorAttr {
  public:
    int money = 0;
    int dropRate = 0;
    std::string drop;
    bool isBoss = false;
    PresenceType presenceType = PresenceType::Beast;
    float stepBackTime = 1.0f;
    bool isStepBack = false;
    FSMforEnemy _fsm;
    std::deque<std::shared_ptr<ActInfo>> actQueue;
    std::shared_ptr<ActInfo> nextAct;
    std::vector<MainPattern> mainPatterns;
    std::vector<SubPattern> subPatterns;
    std::vector<std::string> sklList;
    int mainIndex = 0;
    int subIndex = 0;
    int actIndex = 0;
    std::vector<float> waitList;
    float waitTime = 0.0f;
    std::array<int, 4> targetDmg{};  // plain blow by ElemType channel
    float presenceTimer = 1.0f;
    bool canEscape = false;
    bool isPermanentPresence = false;
    std::vector<CondType> permanentCond;
    int hardModeLv = 0;
    // The enemy's mods; its acts share the table. Nothing in the game fills it.
    std::shared_ptr<ModDict> enmModDict = std::make_shared<ModDict>();

    EnemyAttr();
    ~EnemyAttr() override;

    // The weapon key a kill of the row's enemy drops: a fully random one (rank 99), else the
    // row's own or a random type at the row's rank, even odds.
    static std::string RollDrop(const MasterEnemyDBRow& row);
    // Builds the enemy from its row; an unknown key is logged and builds nothing.
    void SetEnemy(std::string_view enmID, int lv);
    void AddExtraBattleStats(std::span<const int> stats) { status.AddExtraBattleStats(stats); }
    void AddExtraBattleStats(BattleStats st, int val) { status.AddExtraBattleStats(st, val); }
    void SetPresence(PresenceType type, bool hasTimeLimit, float duration, bool isEventBoss);
    void ElapsePresenceTimer(float time);
    // Applies the risks in list order; a value outside RiskType throws std::out_of_range.
    void ApplyRisk(const std::vector<RiskType>& riskTypes);
    void IncHardModeLv();
    // Makes the row's always-on buffs permanent and effective; the debuffs in the list stay
    // off. Building an enemy does not run it: a row's always-on list only names conditions.
    void CheckCondOnCreate();

    void ResetTimer(float time) override;
    void ElapseTime(float time) override;
    void ShowCondTick(CondType cond, int amount) override;
    void UpdateActorHp() override;
    void UpdateActorCond() override;
    bool CheckIsBeast() const override { return presenceType == PresenceType::Beast; }
    PresenceType CheckPresenceType() const override { return presenceType; }
    bool CheckIsPermanentPresence() const override { return isPermanentPresence; }
    bool HasMod(ModType kind) const override;
    int GetModValue(ModType kind) const override;
    float GetModValueNormRate(ModType kind) const override;
    float GetElemNormCoef(ElemType elemType) const override;
    void AddWeakElem(const std::vector<ElemType>& list) override;
    void AddWeakWeapon(const std::vector<WeaponType>& list) override;

    bool IsBeast() const { return presenceType == PresenceType::Beast; }
    bool IsPhantom() const { return presenceType == PresenceType::Phantom; }
    bool IsShadow() const { return presenceType == PresenceType::Shadow; }
    bool HasAct() const { return !actQueue.empty(); }

    std::shared_ptr<ActInfo> GetMeleeActInfo(bool withMod) const;
    std::shared_ptr<ActInfo> GetSklActInfo(const std::string& sklID) const;

    // Risk operations.
    void MultiplyBattleStats(BattleStats stat, float m);
    void MultiplyTargetDmg(int channel, float m);
    void ChangeMeleeElmRateTo(int rate);
    void SetHighSpeed(int rate);

    // The act cycle's state actions (bound by FSMforEnemy::initFSM).
    void OnInit();
    void OnSetAct();
    void OnWaitStart();
    void OnWaitUpdate();
    void OnStepBackStart();
    void OnStepBackUpdate();
    void OnAct();

  private:
    void ApplyEnemyMods(ActInfo& act) const;
    void MakePermanent(CondType type);
    // The wait clock: true (and back to 0) once it passes waitTime.
    bool AdvanceWaitClock();
    void QueueAct(const std::string& code);
    float frameStep_ = 0.0f;  // the current ElapseTime's step, for the wait clock
    std::string enmID_;       // the row's key, for log lines
};

}  // namespace ad
