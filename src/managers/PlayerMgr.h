#pragma once
// The player's party between runs: the player record, eight arm and weapon positions, ten
// shard slots filled from one of five saved shard sets, the slot capacities won on the map,
// the party's mod sums and the equipment stats they give the player.
//
//   PlayerMgr* p = PlayerMgr::Inst();
//   p->SetEqp(weapon, 0, true, true);          // equip, save the weapon list, recompute stats
//   if (auto b = p->GetBtler(0)) ...            // a battler for the battle
//   p->ChangeSet(1);                            // the next shard set
//
// It is the dungeon run's loadout port (managers/RunPorts.h). The slots are not saved:
// start-up rebuilds them from the saved items' positions (the inventory's load) and from the
// current shard set (OnLoad). It installs the model's shardModDict and globalModValue hooks
// unless one is installed already.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subject.h"
#include "managers/InvPorts.h"
#include "managers/RunPorts.h"
#include "managers/SaveSections.h"
#include "model/Btler.h"
#include "model/EqpAttr.h"
#include "model/ModAttr.h"
#include "model/PlayerAttr.h"
#include "model/ShardSet.h"
#include "toolkit/Singleton.h"

namespace ad {

class PlayerMgr : public Singleton<PlayerMgr>, public IRunLoadout, public ISaveSections {
  public:
    static constexpr int SetCount = 5;
    static constexpr int MAX_ARM_COUNT = 8;
    static constexpr int MAX_SHARD_COUNT = 10;

    // The screens and the badges; null: none.
    ILoadoutScreens* screens = nullptr;
    IBadgeViews* badges = nullptr;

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

    PlayerAttr& Player() override { return _player; }
    // None when the position's arm or weapon is missing or unset.
    std::unique_ptr<Btler> GetBtler(int index) override;
    // Every weapon slot empty: the map refuses to enter a stage.
    bool BtlerIsNotReady() const;

    // Equips into the slot of the item's kind; the slot's previous item is released.
    void SetEqp(const std::shared_ptr<EqpAttr>& ea, int pos, bool withSave, bool withStatsUpdate);
    void RemoveEqp(const std::shared_ptr<EqpAttr>& ea, bool withSave);
    // The shard edit panel's versions: withSave saves the shard sets (and SetShard then
    // recomputes the stats).
    void SetShard(const std::shared_ptr<ShardAttr>& shard, int pos, bool withSave);
    void RemoveShard(const std::shared_ptr<ShardAttr>& shard, bool withSave);
    std::shared_ptr<EqpAttr> GetEqp(EqpType eqpType, int index) const;
    // Steps the shard set by num (0 reloads it); past either end it clamps and does nothing else.
    void ChangeSet(int num);

    void UpdateEqpStats();
    void UpdateGlobalAndShardMod();
    bool HasGlobalMod(ModType modType) const { return globalModDict.Has(modType); }
    int GetGlobalModValue(ModType modType) const { return globalModDict.Get(modType); }
    float GetGlobalModValueNormRate(ModType modType) const;
    bool HasShardMod(ModType modType) const { return shardModDict.Has(modType); }
    bool ShardHasMasteryMod(WeaponType weaponType) const;

    // armCap := 2 and shardCap := 1, plus one per cleared ArmSlot or ShardSlot node.
    void CheckSlot();
    bool UnlockArmSlot();
    bool UnlockShardSlot();

    int GetDPS(int index, bool withMasteryCoef) const;
    // The position's figure with one item tried on (a weapon or an arm; a shard changes nothing).
    int GetDPSIf(int index, const EqpAttr& tryOnEqp) const;
    int GetDPSTotal(bool withMasteryCoef) const;

    // The party's figures at its state now (model/PlayerRules.h has the rules).
    int GetLvUpCost() const;
    // One player level (callers ask CanLvUp and take the money first); the equipment stats
    // are worked out again, so the rate mods count on the new level's HP and DEF.
    void LvUpPlayer();
    void CheckIfPlayerCanLvUp();
    void OnReturnToBase() { CheckIfPlayerCanLvUp(); }
    int GetSupplyMoney() const;
    int GetSupplyStone() const;

    void AutoEquipBestWeapons();
    void AutoEquipShards(const std::vector<ModType>& modList);

    // Developer operations.
    void TestAutoLvUp();
    std::string TestAutoArmLvUp();
    std::string GetWeaponInfoStr() const;
    std::string GetShardInfoStr() const;

    // PlayerLv, ShardSet and ShardSetIndex.
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

  protected:
    void Init() override;
    void OnDestroy() override;

  private:
    ILoadoutScreens& Screens();
    IBadgeViews& Badges();
    void AddModToGlobalModDict(const ModAttr& mod);
    void AddModListToGlobalModDict(const std::vector<ModAttr>& mods);
    // Puts the shard in slot pos, releasing the slot's previous shard and writing the set id.
    void PlaceShard(const std::shared_ptr<ShardAttr>& shard, int pos);
    int DpsOf(const ArmAttr* arm, const WpnAttr* wpn, bool withMasteryCoef) const;

    bool ownsShardHook_ = false;
    bool ownsGlobalHook_ = false;
};

}  // namespace ad
