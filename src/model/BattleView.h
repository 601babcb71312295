#pragma once
// What the damage resolution shows and asks of the battle around it. The battle manager
// implements it over the battle screen, the effects manager and the sound; tests record it.
#include <string>

#include "services/AudioMgr.h"
#include "toolkit/PopupInfo.h"

namespace ad {

class ActorAttr;

class BattleView {
  public:
    virtual ~BattleView() = default;
    // World positions of the battle screen's popup anchors: where a hit of the battler at
    // armPos shows on the enemy, and the enemy's and the player's popup points.
    virtual Vec3 GetEnemyPopupPos(int armPos) = 0;
    virtual Vec3 EnemyPopupPoint() = 0;
    virtual Vec3 PlayerPopupPoint() = 0;
    // A sideways drift in [-2, 2] for a stacked popup, from the view's own generator (visual
    // jitter never draws from the game's generator).
    virtual float PopupDrift() = 0;
    virtual void CreatePopupWorldToCanvas(const PopupInfo& popup) = 0;
    virtual void CreateFx(int fxIndex, Vec3 pos, float scale) = 0;
    virtual void DoEnemyShake() = 0;
    virtual void DoPlayerShake() = 0;
    virtual void DoGuardFx() = 0;
    virtual void RequestSfx(SfxType sfxType, bool withThrottle) = 0;
    virtual void UpdatePlayerHP() = 0;
    virtual void UpdateEnemyHP() = 0;
    virtual void UpdatePlayerCond() = 0;
    virtual void UpdateEnemyCond() = 0;
    virtual void UpdateWeakIcons(const ActorAttr& enm) = 0;
    // Adds to the run's stone total and gives the new total.
    virtual int AddRunStone(int amount) = 0;
    virtual void SetStoneCount(int total) = 0;
    // The battle's judgement after a landed hit.
    virtual void DoJudge() = 0;
};

}  // namespace ad
