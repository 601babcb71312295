#pragma once
// What the damage resolution asks of the battle around it besides the rules: the run's stone
// total, the judgement, and the presenter that shows each outcome. The battle manager
// implements it; tests record it.
#include "model/BattlePorts.h"

namespace ad {

class BattleView : public virtual IShowsBattle, public virtual IBattleJudge {
  public:
    // Adds to the run's stone total and gives the new total.
    virtual int AddRunStone(int amount) = 0;
};

}  // namespace ad
