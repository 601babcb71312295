#pragma once
// Everything the player owns: arms, weapons, shards and the shard dictionary behind them;
// the item factory and its four mod pools; breaking weapons into shards; high-grade arms;
// the starter kit of a new game; and the timed shop (InvMgrShop.cpp).
//
//   InvMgr* inv = InvMgr::Inst();
//   auto w = inv->AddWpnToInvByID("Sword3", 12, 2, true);   // made, listed, saved
//   inv->DoBreakWpn(w, true, true);                          // into a shard, notice, saved
//   if (inv->CheckGTS()) ...                                 // the shop drew a new lineup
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
#include "model/EqpAttr.h"
#include "model/OrderedDict.h"
#include "toolkit/Singleton.h"

namespace ad {

class InvMgr : public Singleton<InvMgr>, public IRunInventory {
  public:
    static constexpr int SHOP_ITEM_COUNT = 5;
    static constexpr int FIXED_ITEM_COUNT = 5;
    static constexpr int SHOP_WINDOW_HOURS = 4;
    static constexpr const char* FIXED_ITEM_IDS[FIXED_ITEM_COUNT] = {"Arm27", "Arm28", "Arm29", "Arm30",
                                                                     "Arm31"};

    // The screens, the badges and the shop panel; null: none.
    IInvScreens* screens = nullptr;
    IBadgeViews* badges = nullptr;
    IShopScreen* shop = nullptr;

    std::vector<std::shared_ptr<ArmAttr>> armList;  // "ARM_LIST"
    std::vector<std::shared_ptr<WpnAttr>> wpnList;  // "WPN_LIST"
    std::vector<std::shared_ptr<ShardAttr>> shardList;
    OrderedDict<std::string, int> shardDict;  // "SHARD_DICT": mod kind -> best value
    std::vector<ModType> normalMod;
    std::vector<ModType> phantomMod;
    std::vector<ModType> normalAndPhantomMod;
    std::vector<ModType> shadowMod;
    int breakCount = 0;  // "BREAK_COUNT"
    Subject<int> OnBreak;
    // The inventory screen's current weapon order (a SortType value); new weapons land by it.
    int sortIndex = static_cast<int>(SortType::Lv);

    int shopLv = 1;                                       // "SHOP_LV"
    int shopGTS = 0;                                      // "SHOP_GTS"
    std::vector<std::shared_ptr<EqpAttr>> shopItemList;   // the five drawn offers
    std::vector<bool> shopItemStockFlag;                  // "SHOP_STOCK"
    std::vector<std::shared_ptr<EqpAttr>> fixedItemList;  // Arm27 to Arm31
    int fixedItemCount = 0;
    std::vector<bool> fixedItemStockFlag = std::vector<bool>(FIXED_ITEM_COUNT, true);  // "FIXED_STOCK"
    std::vector<float> shopItemRarityRate{10.0f, 30.0f, 30.0f, 30.0f};
    Subscription timeCheck;
    // The network time check has reported; the shop may open.
    bool timeCheckDone = false;

    // Start-up, after the dungeon list and the view, before the map and the loadout.
    virtual void OnLoad();

    // ---- factory ----
    void InitModLists();
    // A weapon or an arm by the row's tag; none (logged) without a row.
    std::shared_ptr<EqpAttr> CreateEqp(const std::string& eqpID, int lv, int rarity);
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override;
    std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity, int modRank) override;
    std::shared_ptr<ShardAttr> CreateShard(const ModAttr& mod);
    ModAttr CreateMod(const std::string& modID, int lv);
    // A mod of the mode's pool without the excluded kinds, picked uniformly, rolled at lv.
    std::optional<ModAttr> CreateRandomMod(int lv, ModCreationMode mode,
                                           const std::vector<ModType>& excludeList);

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
    // None (logged) without a row: "<sprite=n>name".
    std::optional<std::string> GetEqpNameWithIcon(const std::string& eqpID) const;

    // ---- shards and breaking ----
    ShardResult AddShard(const ShardAttr& shard);
    void UpdateShardList();
    std::shared_ptr<ShardAttr> GetShard(const std::string& modID) const;
    // Breaks one weapon; returns its notice line ("" when it gave nothing).
    std::string DoBreakWpn(const std::shared_ptr<WpnAttr>& wpn, bool withNotif, bool withSave);
    // Every free, non-favourite weapon; returns the count, and the notice lines in `text`.
    int DoBulkBreakWpn(std::string* text = nullptr);
    void DoBreakAllWpn();

    // ---- arms ----
    void GetHighGradeArm(const std::string& hgArmID, bool withSave) override;
    bool CheckArmIsOwned(const std::string& armID) const;
    bool CheckLowGradeArmIsOwned(const std::vector<std::string>& hgArmIDs) const;
    void DebugRollbackToLowGradeArm(const std::string& hgArmID, bool withSave);
    void DebugRollbackAllToLowGradeArm(bool withSave);

    // ---- shop ----
    // Brings the lineup up to the current four-hour window; true when a new window was drawn.
    bool CheckGTS();
    void RefreshShopItemList(int gts, bool withFlagClear);
    std::vector<std::shared_ptr<EqpAttr>> ReferShopItemList();
    void UpdateShopItemStockFlag();

  protected:
    void Init() override;
    void OnDestroy() override;
    // The one report of the time check.
    virtual void OnTimeCheckDone();

  private:
    IInvScreens& Screens();
    // Whether the loaded lists are a new game's starter kit cut short (nothing beyond it).
    bool ListsAreAStarterKitAtMost() const;
    void CreateStarterKit();
    // The starter kit's arm for loadout position pos, made, owned and equipped there.
    std::shared_ptr<ArmAttr> AddStarterArm(int pos);
    void StartShop();
    bool ArmIsOwned(const std::string& id) const;
    std::shared_ptr<ArmAttr> FindArm(const std::string& id) const;

    bool ownsModHook_ = false;
};

}  // namespace ad
