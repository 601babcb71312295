/*
 * Draws the shop's offers from a seeded generator and keeps their sold flags in step with the
 * save. Start needs the saved flags read beforehand and waits for the time report, which opens the
 * screen. CheckGTS then compares the clock's window with shopGTS and leaves the drawing to
 * RefreshShopItemList. Buyers work on the shared items, and UpdateShopItemStockFlag copies their
 * state back into the flags.
 */
#include "managers/TimedShop.h"

#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/MapMgr.h"
#include "managers/SaveForms.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEqpDB.h"
#include "model/ModelHooks.h"
#include "services/TimeMgr.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {

void SaveCategory(SaveFileName f) {
    if (SaveMgr* s = SaveMgr::Inst()) s->Save(f, true);
}

int UnlockedArea() {
    MapMgr* map = MapMgr::Inst();
    return map ? map->unlockedArea : 1;
}

// A flag the save lacks (a short list) counts as in stock.
bool FlagAt(const std::vector<bool>& flags, std::size_t i) {
    return i < flags.size() ? flags[i] : true;
}

}  // namespace

void TimedShop::Start(const Lifetime& life) {
    // The time manager reports once, when it starts, and does not replay: this must run
    // before that (the game manager starts first).
    if (TimeMgr* time = TimeMgr::Inst()) {
        // Dropping an earlier subscription first keeps a second Start from having the report
        // handled twice.
        timeCheck.Dispose();
        timeCheck = time->OnTimeCheckDone.Subscribe([this] { OnTimeCheckDone(); });
        timeCheck.AddTo(life);
    }
    fixedItemList.clear();
    for (int i = 0; i < FIXED_ITEM_COUNT; ++i) {
        // Fixed arms are made at level 1 and rarity 0, with no random draw here.
        auto item = factory_->CreateEqp(FIXED_ITEM_IDS[i], 1, 0);
        if (!item) continue;
        item->isShopItem = true;
        item->hasStock = FlagAt(fixedItemStockFlag, static_cast<std::size_t>(i));
        fixedItemList.push_back(item);
    }
}

void TimedShop::OnTimeCheckDone() {
    timeCheckDone = true;
    static IBadgeViews noBadges;
    static IShopScreen noShop;
    (badges ? *badges : noBadges).ShowBadge(BadgeType::Shop);
    (screen ? *screen : noShop).OpenShop();
    // Ends the subscription last, after the work that runs inside its own callback.
    timeCheck.Dispose();
}

bool TimedShop::CheckGTS() {
    // Before the time is known the window would be 0: draw nothing until the shop opens.
    TimeMgr* time = timeCheckDone ? TimeMgr::Inst() : nullptr;
    if (!time) {
        log::Warn("[InvMgr] the shop is closed until the time check reports");
        return false;
    }
    // With shopGTS 100, a clock at 98 is raised to 100, while 101 draws a new lineup and returns
    // true.
    int gts = time->GetGroupTimeStamp(SHOP_WINDOW_HOURS);
    // The saved window is the latest the shop has seen: a clock set back opens it again, sold
    // flags and all, rather than an earlier window restocked.
    if (gts < shopGTS) {
        if (shopItemList.empty())
            log::Warn("[InvMgr] the clock is in shop window " + std::to_string(gts) + ", before window " +
                      std::to_string(shopGTS) + " seen already; the shop keeps window " +
                      std::to_string(shopGTS));
        gts = shopGTS;
    }
    if (gts == shopGTS) {
        // The lineup itself is not saved, so after a restart it is empty here and is drawn again
        // from the same seed with the saved flags. That still returns false, as the window is not
        // new.
        if (!shopItemList.empty()) return false;
        RefreshShopItemList(gts, false);
        return false;
    }
    RefreshShopItemList(gts, true);
    return true;
}

void TimedShop::RefreshShopItemList(int gts, bool withFlagClear) {
    Random& rng = Random::Global();
    // The global generator is borrowed: its state is put back at the end, so the fixed seed does
    // not make later random results elsewhere predictable.
    const Random::State saved = rng.GetState();
    shopItemList.clear();
    rng.Seed(gts);
    // The level is taken when a window is first drawn. An area unlocked during the window does not
    // change the candidates, so a redraw gives the same offers.
    if (withFlagClear) shopLv = UnlockedArea();

    std::vector<const MasterEqpDBRow*> candidates;
    for (const MasterEqpDBRow& row : MasterEqpDBData::allData())
        if (row._shopLv <= shopLv) candidates.push_back(&row);
    // Shop level 3 looks up stage "d3_5" and takes its enemy level as the base for the offers'
    // levels.
    const std::string stageID = "d" + std::to_string(shopLv) + "_5";
    const MasterDngnDBRow* stage = MasterDngnDBData::Get(stageID);
    if (!stage) log::Error("[InvMgr] no stage " + stageID + " for the shop's levels; level 1 used");
    const int enmLv = stage ? stage->_enmLv : 1;

    if (candidates.empty()) {
        log::Error("[InvMgr] no shop candidates at shop level " + std::to_string(shopLv));
    } else {
        // The order of the steps in this loop is part of the result: an added, removed or moved
        // random draw changes what a seed yields, and saved sold flags would then sit on other
        // offers.
        for (int i = 0; i < SHOP_ITEM_COUNT; ++i) {
            const int lv = HookDropEqpLv(enmLv);
            const MasterEqpDBRow* row =
                candidates[static_cast<std::size_t>(rng.Range(0, static_cast<int>(candidates.size())))];
            const int rarity = UtilityMgr::GetWeightedIndex(shopItemRarityRate);
            auto item = factory_->CreateEqp(row->_key, lv, rarity);
            if (!item) continue;
            item->isShopItem = true;
            shopItemList.push_back(item);
        }
    }
    if (withFlagClear) {
        shopItemStockFlag.assign(SHOP_ITEM_COUNT, true);
    } else {
        for (std::size_t i = 0; i < shopItemList.size(); ++i)
            shopItemList[i]->hasStock = FlagAt(shopItemStockFlag, i);
    }
    // The window must be stored before the saves, because WriteSection reads it from this field.
    shopGTS = gts;
    SaveCategory(SaveFileName::GroupTimeStamp);
    SaveCategory(SaveFileName::ShopStock);
    rng.SetState(saved);
}

std::vector<std::shared_ptr<EqpAttr>> TimedShop::ReferShopItemList() {
    // Integer division: area 4 opens no fixed arm, area 5 opens one and area 25 opens all five.
    fixedItemCount = UnlockedArea() / 5;
    // Copies the pointers, not the items, so a sale marked through the returned list is seen by
    // UpdateShopItemStockFlag.
    std::vector<std::shared_ptr<EqpAttr>> list = shopItemList;
    for (std::size_t i = 0; i < fixedItemList.size() && static_cast<int>(i) < fixedItemCount; ++i)
        list.push_back(fixedItemList[i]);
    return list;
}

void TimedShop::UpdateShopItemStockFlag() {
    if (shopItemStockFlag.size() < shopItemList.size()) shopItemStockFlag.resize(shopItemList.size(), true);
    for (std::size_t i = 0; i < shopItemList.size(); ++i) shopItemStockFlag[i] = shopItemList[i]->hasStock;
    if (fixedItemStockFlag.size() < fixedItemList.size())
        fixedItemStockFlag.resize(fixedItemList.size(), true);
    for (std::size_t i = 0; i < fixedItemList.size(); ++i) fixedItemStockFlag[i] = fixedItemList[i]->hasStock;
    SaveCategory(SaveFileName::ShopStock);
}

void TimedShop::WriteSection(SaveFileName cat, SectionWriter& out) const {
    if (cat == SaveFileName::GroupTimeStamp) out.Put("SHOP_GTS", shopGTS);
    if (cat == SaveFileName::ShopStock) {
        out.Put("SHOP_LV", shopLv);
        out.Put("SHOP_STOCK", storage::Json(shopItemStockFlag));
        out.Put("FIXED_STOCK", storage::Json(fixedItemStockFlag));
    }
}

void TimedShop::ReadSection(SaveFileName cat, const SectionReader& in) {
    using saveform::ReadInt;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    if (cat == SaveFileName::GroupTimeStamp)
        shopGTS = ReadInt(in.Find("SHOP_GTS"), "SHOP_GTS", 0, 0, kIntMax);
    if (cat == SaveFileName::ShopStock) {
        shopLv = ReadInt(in.Find("SHOP_LV"), "SHOP_LV", 1, 1, saveform::kAreaCount);
        shopItemStockFlag = saveform::ReadStockFlags(in.Find("SHOP_STOCK"), "SHOP_STOCK");
        fixedItemStockFlag = saveform::ReadStockFlags(in.Find("FIXED_STOCK"), "FIXED_STOCK");
    }
}

}  // namespace ad
