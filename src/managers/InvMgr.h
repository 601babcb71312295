#pragma once
// Everything the player owns: arms, weapons, shards and the shard dictionary behind them;
// breaking weapons into shards; high-grade arms; the starter kit of a new game. It holds the
// item factory (model/ItemFactory.h) that makes every item and the timed shop
// (managers/TimedShop.h).
//
//   InvMgr* inv = InvMgr::Inst();
//   auto w = inv->AddWpnToInvByID("Sword3", 12, 2, true);   // made, listed, saved
//   inv->DoBreakWpn(w, true, true);                          // into a shard, notice, saved
//   if (inv->shop.CheckGTS()) ...                            // the shop drew a new lineup
//
// It is the dungeon run's inventory port (managers/RunPorts.h): drops and rewards land here,
// in the list's order. Installs the model's createRandomMod hook unless one is installed
// already. Every random draw comes from the global generator in a fixed order (the shop's
// lineup depends on it); uids and shuffles use GUIDs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subject.h"
#include "managers/InvPorts.h"
#include "managers/RunPorts.h"
#include "managers/SaveSections.h"
#include "managers/TimedShop.h"
#include "model/EqpAttr.h"
#include "model/ItemFactory.h"
#include "model/OrderedDict.h"
#include "toolkit/Singleton.h"

namespace ad {

class InvMgr : public Singleton<InvMgr>, public IRunInventory, public ISaveSections {
  public:
    // The screens and the badges; null: none. The shop's are shop.screen and shop.badges.
    IInvScreens* screens = nullptr;
    IBadgeViews* badges = nullptr;

    ItemFactory factory{Random::Global()};
    TimedShop shop{factory};

    std::vector<std::shared_ptr<ArmAttr>> armList;  // "ARM_LIST"
    std::vector<std::shared_ptr<WpnAttr>> wpnList;  // "WPN_LIST"
    std::vector<std::shared_ptr<ShardAttr>> shardList;
    OrderedDict<std::string, int> shardDict;  // "SHARD_DICT": mod kind -> best value
    int breakCount = 0;                       // "BREAK_COUNT"
    Subject<int> OnBreak;
    // The inventory screen's current weapon order (a SortType value); new weapons land by it.
    int sortIndex = static_cast<int>(SortType::Lv);

    // Start-up, after the dungeon list and the view, before the map and the loadout.
    virtual void OnLoad();

    // The run's port, made by the factory.
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override { return factory.CreateArm(eqpID); }
    std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity,
                                       int modRank) override {
        return factory.CreateWpn(eqpID, lv, wpnRarity, modRank);
    }

    // ---- lists ----
    bool CanAddToInv(bool /*withAlart*/) const { return true; }
    bool AddEqpToInv(const std::shared_ptr<EqpAttr>& ea, bool withSave);
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override;
    bool AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) override;
    std::shared_ptr<ArmAttr> AddArmToInvByID(const std::string& eqpID, bool withSave);
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string& eqpID, int lv, int rarity, bool withSave);
    bool RemoveWpnFromInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave);
    void SortWpnList(SortType sortType);
    std::vector<std::shared_ptr<EqpAttr>> ReferEqpList(EqpType eqpType) const;
    std::vector<std::shared_ptr<EqpAttr>> ReferAllEqpList(EqpType eqpType) const;
    std::vector<std::shared_ptr<ShardAttr>> ReferShardList() const;
    bool HasNewEqp() const;

    // ---- shards and breaking ----
    ShardResult AddShard(const ShardAttr& shard);
    void UpdateShardList();
    std::shared_ptr<ShardAttr> GetShard(const std::string& modID) const;
    // Breaks one weapon into a shard; withNotif: the screens show the notice of it.
    WpnBreak DoBreakWpn(const std::shared_ptr<WpnAttr>& wpn, bool withNotif, bool withSave);
    // Every free, non-favourite weapon, in list order; each one's break.
    std::vector<WpnBreak> DoBulkBreakWpn();
    void DoBreakAllWpn();

    // ---- arms ----
    void GetHighGradeArm(const std::string& hgArmID, bool withSave) override;
    bool CheckArmIsOwned(const std::string& armID) const;
    bool CheckLowGradeArmIsOwned(const std::vector<std::string>& hgArmIDs) const;
    void DebugRollbackToLowGradeArm(const std::string& hgArmID, bool withSave);
    void DebugRollbackAllToLowGradeArm(bool withSave);

    // ArmList, WpnList, ShardDict and the break count of Statistics; the shop's categories
    // are the shop's.
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

  protected:
    void Init() override;
    void OnDestroy() override;

  private:
    IInvScreens& Screens();
    // Whether the loaded lists are a new game's starter kit cut short (nothing beyond it).
    bool ListsAreAStarterKitAtMost() const;
    void CreateStarterKit();
    // The starter kit's arm for loadout position pos, made, owned and equipped there.
    std::shared_ptr<ArmAttr> AddStarterArm(int pos);
    bool ArmIsOwned(const std::string& id) const;
    std::shared_ptr<ArmAttr> FindArm(const std::string& id) const;

    bool ownsModHook_ = false;
};

}  // namespace ad
