#pragma once
// The battle screen's parts the battle model shows through, one small port each. Every
// operation does nothing until a screen overrides it, so a battle without pictures (tests,
// tools, headless runs) needs no stand-in. The battle screen implements them all; the battle
// manager passes them on from the model (BattleView, ActorHost) to it.
//
//   class Bars : public IActorStatusView {
//       void UpdateEnemyHP() override { ... }   // the rest stays a no-op
//   };
#include <string>

#include "engine/core/Geometry.h"
#include "model/DmgOutcome.h"
#include "toolkit/PopupInfo.h"

namespace ad {

class ActorAttr;

// The actors' status on screen: HP bars, condition icons, the enemy's weakness icons.
class IActorStatusView {
  public:
    virtual ~IActorStatusView() = default;
    virtual void UpdatePlayerHP() {}
    virtual void UpdateEnemyHP() {}
    virtual void UpdatePlayerCond() {}
    virtual void UpdateEnemyCond() {}
    virtual void UpdateWeakIcons(const ActorAttr& /*enm*/) {}
};

// World positions of the popup anchors: where a hit of the battler at armPos shows on the
// enemy, and the enemy's and the player's popup points.
class IPopupAnchors {
  public:
    virtual ~IPopupAnchors() = default;
    virtual Vec3 GetEnemyPopupPos(int /*armPos*/) { return {}; }
    virtual Vec3 EnemyPopupPoint() { return {}; }
    virtual Vec3 PlayerPopupPoint() { return {}; }
};

// Popups and hit effects in the world.
class IPopupFx {
  public:
    virtual ~IPopupFx() = default;
    virtual void CreatePopupWorldToCanvas(const PopupInfo& /*popup*/) {}
    virtual void CreateFx(int /*fxIndex*/, Vec3 /*pos*/, float /*scale*/) {}
    // A sideways drift in [-2, 2] for a stacked popup, from the view's own generator (visual
    // jitter never draws from the game's generator).
    virtual float PopupDrift() { return 0.0f; }
};

// How the two sides take a hit.
class IHitReactions {
  public:
    virtual ~IHitReactions() = default;
    virtual void DoEnemyShake() {}
    virtual void DoPlayerShake() {}
    virtual void DoGuardFx() {}
};

// The enemy's act cycle as it shows before its blow.
class IEnemyCues {
  public:
    virtual ~IEnemyCues() = default;
    virtual void DoEnemyFlash() {}
    virtual void DoEnemyStepBackAction() {}
    virtual void SetEnemySklName(const std::string& /*name*/) {}
};

// The run's drop counters (equipment and stones found so far).
class IDropCounters {
  public:
    virtual ~IDropCounters() = default;
    virtual void InitDropCount() {}
    virtual void SetEqpCount(int /*count*/) {}
    virtual void SetStoneCount(int /*count*/) {}
};

// How the battle shows what its rules decided: the rules hand over plain values (an outcome,
// an amount) and the screen picks the texts, colours, popups, effects and sounds.
class IBattlePresenter : public virtual IActorStatusView {
  public:
    // One packet's outcome; `to` is the actor that was hit.
    virtual void ShowDmg(const DmgOutcome& /*o*/, const ActorAttr& /*to*/) {}
    // A heal that is already applied: the HP bar, and with withPopup a rising "+heal" with
    // info above it.
    virtual void ShowHeal(bool /*isEnemy*/, int /*heal*/, bool /*withPopup*/, const std::string& /*info*/) {}
    // A poison tick's damage or a regeneration's heal on one side.
    virtual void ShowCondTick(bool /*onEnemy*/, CondType /*cond*/, int /*amount*/) {}
};

// The battle's presenter, or one that shows nothing.
class IShowsBattle {
  public:
    virtual ~IShowsBattle() = default;
    virtual IBattlePresenter& Presenter() = 0;
};

// The battle's judgement after a change of HP: ends the fight or lets it go on.
class IBattleJudge {
  public:
    virtual ~IBattleJudge() = default;
    virtual void DoJudge() = 0;
};

}  // namespace ad
