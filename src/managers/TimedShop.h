#pragma once
// The timed shop: five weapons drawn per four-hour window from the global generator seeded
// with the window's index (so a window always draws the same lineup and only the window, the
// shop level and the sold flags are saved), and five fixed arms that open with the map.
//
//   TimedShop& shop = InvMgr::Inst()->shop;
//   if (shop.CheckGTS()) ...                          // a new window drew a new lineup
//   for (auto& offer : shop.ReferShopItemList()) ...  // the lineup, then the open fixed arms
//   shop.UpdateShopItemStockFlag();                   // the sold flags copied and saved
//
// It opens once the network time check has reported (Start subscribes to it). The inventory
// owns it and makes its items with its factory.
#include <memory>
#include <vector>

#include "engine/core/Subject.h"
#include "managers/InvPorts.h"
#include "managers/SaveSections.h"
#include "model/EqpAttr.h"
#include "model/ItemFactory.h"

namespace ad {

class TimedShop : public ISaveSections {
  public:
    static constexpr int SHOP_ITEM_COUNT = 5;
    static constexpr int FIXED_ITEM_COUNT = 5;
    static constexpr int SHOP_WINDOW_HOURS = 4;
    static constexpr const char* FIXED_ITEM_IDS[FIXED_ITEM_COUNT] = {"Arm27", "Arm28", "Arm29", "Arm30",
                                                                     "Arm31"};

    explicit TimedShop(const ItemFactory& factory) : factory_(&factory) {}

    // The footer's badge and the shop panel; null: none.
    IBadgeViews* badges = nullptr;
    IShopScreen* screen = nullptr;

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

    // The last steps of the inventory's start-up: the time check's subscription, which ends
    // with life, and the fixed items with their saved flags.
    void Start(const Lifetime& life);
    // Brings the lineup up to the current four-hour window; true when a new window was drawn.
    bool CheckGTS();
    void RefreshShopItemList(int gts, bool withFlagClear);
    std::vector<std::shared_ptr<EqpAttr>> ReferShopItemList();
    void UpdateShopItemStockFlag();

    // GroupTimeStamp ("SHOP_GTS") and ShopStock ("SHOP_LV", "SHOP_STOCK", "FIXED_STOCK").
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

  private:
    // The one report of the time check.
    void OnTimeCheckDone();

    const ItemFactory* factory_;
};

}  // namespace ad
