#pragma once
// The automatic battle of one encounter: the player's party as one actor with up to eight
// battlers against one enemy. While its clock runs it advances, every frame, the player's
// side and then the enemy's by the frame time times the dungeon speed; skills and
// mutations are timed sequences that pause the clock; every hit goes through the resolver.
//
//   bm->InitBattle(dngn);          // run start: the screen and the battlers
//   bm->SetEnemyView(enemy);       // each step: the new enemy...
//   bm->BeginBattle();             // ...and its fight (the clock starts)
//
// A fight ends once: after EndBattle neither side, nor a sequence of that fight, nor an enemy
// blow still in flight does anything more. The clock runs while the fight is on and no pause
// holds (skill cut-in, mutation, tutorial); a sequence that ends lifts only its own pause.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Subject.h"
#include "managers/RunPorts.h"
#include "managers/SaveSections.h"
#include "model/ActInfo.h"
#include "model/ActorAttr.h"
#include "model/BattleView.h"
#include "model/Btler.h"
#include "model/DmgResolver.h"
#include "model/EnemyAttr.h"
#include "model/PlayerAttr.h"
#include "toolkit/Singleton.h"

namespace ad {

class DngnAttr;

AD_ENUM(BattlePause, Skill, Mutation, Tutorial)

class BattleMgr : public Singleton<BattleMgr>, public ActorHost, public BattleView, public ISaveSections {
  public:
    // The mutation counts of Statistics ("PHANTOM_COUNT", "SHADOW_COUNT").
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

    static constexpr int BTLER_COUNT = 8;

    bool inBattle = false;  // the clock runs (read only; set through the operations below)
    bool AIMode = false;
    bool HIGHSPEED_SKILL_MODE = false;
    bool PLAYER_IMMORTAL_MODE = false;
    bool ENEMY_IMMORTAL_MODE = false;
    int phantomCount = 0;  // "PHANTOM_COUNT"
    int shadowCount = 0;   // "SHADOW_COUNT"
    // Raised after each mutation with phantomCount + shadowCount.
    Subject<int> OnMutation;

    PlayerAttr* _player = nullptr;
    std::shared_ptr<EnemyAttr> _enemy;
    std::array<std::unique_ptr<Btler>, BTLER_COUNT> btlers{};
    DmgResolver resolver;

    ~BattleMgr() override;

    // Run start: the screen, the player actor and the battlers of the equipped pairs.
    void InitBattle(const DngnAttr& dngn);
    // ea becomes the current enemy and is shown.
    void SetEnemyView(std::shared_ptr<EnemyAttr> ea);
    // The crawl's start of a step's fight: a new fight, no pauses, the clock on.
    void BeginBattle();
    // The tutorial's dialogs: StopBattle pauses, StartBattle and ResumeBattle lift that pause.
    void StartBattle() { SetPause(BattlePause::Tutorial, false); }
    void ResumeBattle() { SetPause(BattlePause::Tutorial, false); }
    void StopBattle() { SetPause(BattlePause::Tutorial, true); }
    // Ends the fight once and reports it to the dungeon run; later calls do nothing.
    void EndBattle(bool win);
    // Stops the fight without a report and every sequence (the end of a run).
    void StopAllSequences();
    bool FightIsOn() const { return fightOn_; }
    bool IsPaused(BattlePause reason) const { return paused_[static_cast<std::size_t>(reason)]; }
    std::uint64_t battleSerial() const { return battleSerial_; }

    void ElapsePlayerTime(float time);
    void ElapseEnemyTime(float time);
    bool DoActiveSkl(int index);
    void DoJudge() override;
    void EnemyEscape() override;
    void ChangeCrntEnemyPresenceTo(PresenceType type);
    void SetBtlerAIModeTo(bool isOn) { AIMode = isOn; }
    void ShowBtlInfo();
    // The mutation's duration for type with the party's mods.
    static float GetPresenceDuration(PresenceType type);

    // The enemy's act cycle.
    void DoEnemyFlash() override;
    void DoEnemyStepBackAction() override;
    void DoEnemyAttackAction(const std::shared_ptr<ActInfo>& act) override;
    void SetEnemySklName(const std::string& name) override;
    // The battle screen at the attack's peak: the act's self heal and its blow, only while
    // that enemy is current, alive and its fight on (pauses do not matter).
    void LandEnemyBlow(const EnemyBlow& blow);

    // Damage and heals (the resolver's).
    DamageFailedReason DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    DamageFailedReason DoDmgFromPlayerToEnemy(ActInfo& act);
    DamageFailedReason DoDmgFromEnemyToPlayer(ActInfo& act);
    void HealEnemy(int heal, bool withPopup, const std::string& info);
    void HealPlayer(int heal, bool withPopup, const std::string& info);

    // What the resolver and the actors show goes to the run's presenter (RunBattlePresenter).
    IBattlePresenter& Presenter() override;
    int AddRunStone(int amount) override;

  protected:
    void Init() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // What the battlers read of the battle; BtlerEnv's DoActiveSkl returns nothing.
    class Env final : public BtlerEnv {
      public:
        explicit Env(BattleMgr& bm) : bm_(bm) {}
        bool PlayerHasSlow() const override;
        bool PlayerHasFast() const override;
        float PlayerHpRate() const override;
        bool DngnHasBoss() const override;
        bool EnemyIsBoss() const override;
        float EnemyHpRate() const override;
        bool EnemyIsBeast() const override;
        void DoActiveSkl(int pos) override { bm_.DoActiveSkl(pos); }

      private:
        BattleMgr& bm_;
    };

    void SetPause(BattlePause reason, bool on);
    void RefreshClock();
    bool SameFight(std::uint64_t serial) const { return fightOn_ && battleSerial_ == serial; }
    Routine SklCo(ActInfo packet, std::uint64_t serial);
    Routine ChangePresenceCo(PresenceType type, std::uint64_t serial);

    Env env_{*this};
    bool fightOn_ = false;
    bool mutating_ = false;
    std::array<bool, 3> paused_{};
    std::uint64_t battleSerial_ = 0;
};

}  // namespace ad
