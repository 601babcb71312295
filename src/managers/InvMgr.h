#pragma once
// Everything the player owns: arms, weapons, shards and the shard dictionary behind them,
// the break statistics and the timed shop's saved state.
//
// Built so far: the state the save holds, and the start-up subscription to the network
// time check. The item factory, the mod pools, restoring the saved items, the starter kit,
// lists and sorting, breaking, high-grade arms and the shop are added here with the
// inventory and the shop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subject.h"
#include "model/EqpAttr.h"
#include "model/OrderedDict.h"
#include "toolkit/Singleton.h"

namespace ad {

class InvMgr : public Singleton<InvMgr> {
  public:
    static constexpr int SHOP_ITEM_COUNT = 5;
    static constexpr int FIXED_ITEM_COUNT = 5;

    std::vector<std::shared_ptr<ArmAttr>> armList;  // "ARM_LIST"
    std::vector<std::shared_ptr<WpnAttr>> wpnList;  // "WPN_LIST"
    std::vector<std::shared_ptr<ShardAttr>> shardList;
    OrderedDict<std::string, int> shardDict;  // "SHARD_DICT": mod kind -> best value
    int breakCount = 0;                       // "BREAK_COUNT"
    Subject<int> OnBreak;

    int shopLv = 1;                                                                    // "SHOP_LV"
    int shopGTS = 0;                                                                   // "SHOP_GTS"
    std::vector<bool> shopItemStockFlag;                                               // "SHOP_STOCK"
    std::vector<bool> fixedItemStockFlag = std::vector<bool>(FIXED_ITEM_COUNT, true);  // "FIXED_STOCK"
    std::vector<float> shopItemRarityRate{10.0f, 30.0f, 30.0f, 30.0f};
    Subscription timeCheck;
    // The network time check has reported; the shop may open.
    bool timeCheckDone = false;

    // Start-up, after the dungeon list and the view, before the map and the loadout.
    virtual void OnLoad();

  protected:
    // The one report of the time check.
    virtual void OnTimeCheckDone();
};

}  // namespace ad
