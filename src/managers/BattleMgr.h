#pragma once
// The automatic battle of one encounter.
//
// Built so far: the mutation statistics that are saved with the game and the debug switches.
// The battle itself (the clock, both sides' steps, skills, judgement, mutations, the
// damage pipeline) is added here with the battle.
#include "engine/core/Subject.h"
#include "toolkit/Singleton.h"

namespace ad {

class BattleMgr : public Singleton<BattleMgr> {
  public:
    bool inBattle = false;
    bool AIMode = false;
    bool HIGHSPEED_SKILL_MODE = false;
    bool PLAYER_IMMORTAL_MODE = false;
    bool ENEMY_IMMORTAL_MODE = false;
    int phantomCount = 0;  // "PHANTOM_COUNT"
    int shadowCount = 0;   // "SHADOW_COUNT"
    // Raised after each mutation with phantomCount + shadowCount.
    Subject<int> OnMutation;

    void StartBattle() { inBattle = true; }
    void ResumeBattle() { inBattle = true; }
    void StopBattle() { inBattle = false; }
};

}  // namespace ad
