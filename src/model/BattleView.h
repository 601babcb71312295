#pragma once
// What the damage resolution shows and asks of the battle around it: the screen's status,
// anchors, popups, hit reactions and drop counters (model/BattlePorts.h), the sound, the
// run's stone total and the judgement. The battle manager implements it over the battle
// screen, the effects manager and the sound; tests record it.
#include "model/BattlePorts.h"
#include "services/AudioMgr.h"

namespace ad {

class BattleView : public virtual IActorStatusView,
                   public virtual IPopupAnchors,
                   public virtual IPopupFx,
                   public virtual IHitReactions,
                   public virtual IDropCounters,
                   public virtual IBattleJudge {
  public:
    virtual void RequestSfx(SfxType sfxType, bool withThrottle) = 0;
    // Adds to the run's stone total and gives the new total.
    virtual int AddRunStone(int amount) = 0;
};

}  // namespace ad
