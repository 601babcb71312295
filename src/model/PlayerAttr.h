#pragma once
// The player's whole party as one actor. It answers mod lookups with the loadout's
// party-wide ("global") mods (through the model's hooks) and shows its popups through the
// battle.
#include "model/ActorAttr.h"

namespace ad {

class PlayerAttr : public ActorAttr {
  public:
    static constexpr int PLAYER_MAX_LV = 99999;

    int blockRate = 0;
    int cutRate = 0;

    void SetPlayer(int lv);
    void SetEqpStats(std::span<const int> stats) { status.SetExtraBattleStats(stats); }
    bool CanLvUp() const { return status.crntLv < PLAYER_MAX_LV; }
    void DoLvUp();
    // Switches automatic build-up on for each Auto mod among the global mods.
    void CheckCondOnStartDngn();

    void ShowCondTick(CondType cond, int amount) override;
    void UpdateActorHp() override;
    void UpdateActorCond() override;
    bool HasMod(ModType modType) const override;
    int GetModValue(ModType modType) const override;
    float GetModValueNormRate(ModType modType) const override;
};

}  // namespace ad
