#pragma once
// The player's party between runs: the player record, eight arm and weapon positions, ten
// shard slots filled from one of five saved shard sets, and the party's mod sums.
//
// Built so far: the state, what the save holds of it (the player level, the shard sets and
// the set index) and the start of the load. Equipping, shard sets, mod sums and equipment
// stats, slot capacities, DPS, auto-equip, level-up costs and supply amounts are added
// here with the loadout.
#include <array>
#include <memory>

#include "engine/core/Subject.h"
#include "model/EqpAttr.h"
#include "model/ModAttr.h"
#include "model/PlayerAttr.h"
#include "model/ShardSet.h"
#include "toolkit/Singleton.h"

namespace ad {

class PlayerMgr : public Singleton<PlayerMgr> {
  public:
    static constexpr int SetCount = 5;
    static constexpr int MAX_ARM_COUNT = 8;
    static constexpr int MAX_SHARD_COUNT = 10;

    std::array<std::shared_ptr<WpnAttr>, MAX_ARM_COUNT> wpnSlot{};
    std::array<std::shared_ptr<ArmAttr>, MAX_ARM_COUNT> armSlot{};
    std::array<std::shared_ptr<ShardAttr>, MAX_SHARD_COUNT> shardSlot{};
    std::array<ShardSet, SetCount> shardSet{};  // "SHARD_SET"
    int setIndex = 1;                           // "SHARD_SET_INDEX"
    int armCap = 2;
    int shardCap = 1;
    ModDict shardModDict;
    ModDict globalModDict;
    PlayerAttr _player;
    int loadedPlayerLv = 1;  // "PLAYER_LV" as loaded
    Subject<int> OnGetArmSlot;
    Subject<int> OnGetShardSlot;
    float dpsCoef = 4.0f;

    // Start-up, after the inventory and the map.
    virtual void OnLoad();
    // The level the save writes: the player's, or the loaded one before the player is set up.
    int PlayerLv() const;
};

}  // namespace ad
