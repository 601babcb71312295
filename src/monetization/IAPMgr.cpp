/*
 * Sells the stone packs: it starts the store, forwards buy requests and turns finished purchases
 * into credited stones. Purchaser is the side that talks to the store service; IAPMgr holds the
 * product list, the delivery and the messages to the player. A finished purchase goes from
 * Purchaser::ProcessPurchase to CreditOrHold, then to Deliver at once if the save is loaded, or
 * later from Update. Answering Complete, or listing a purchase in ConfirmPendingPurchases, tells
 * the store it may consume it, so that is done only for purchases whose stones are already
 * credited.
 */
#include "monetization/IAPMgr.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/SaveMgr.h"
#include "managers/ViewPorts.h"
#include "monetization/IAPPnl.h"
#include "monetization/MonetizationSettings.h"
#include "services/LangMgr.h"
#include "services/UiLabels.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

struct Pack {
    int base, bonus;
};
// In the order of the settings' product ids and of the shop rows, so an index means the same pack
// in all three. The stones credited are base plus bonus: index 4 gives 2450 + 250 = 2700.
constexpr Pack kPacks[IAPMgr::kProductCount] = {{160, 10},   {240, 20},   {500, 50},
                                                {1000, 100}, {2450, 250}, {5000, 500}};

std::string Lang(std::string_view id) {
    if (LangMgr* l = LangMgr::Inst()) return l->GetLang(id, true);
    return std::string(id);
}

// A missing scene or SaveMgr counts as not loaded, so purchases wait rather than being credited
// early.
bool SaveIsLoaded() {
    Scene* s = Scene::Current();
    SaveMgr* save = s ? s->FindObjectOfType<SaveMgr>() : nullptr;
    return save && save->allDataLoaded();
}

}  // namespace

std::vector<ProductInfo> IAPMgr::MakeProducts() {
    std::vector<ProductInfo> out;
    const auto& ids = MonetizationSettings::Current().stonePackProductIds;
    for (std::size_t i = 0; i < kProductCount; ++i) {
        const Pack p = kPacks[i];
        out.emplace_back(ids[i], fmt::format("{0}  <size=80%><#70A933>+ {1}</color></size>", p.base, p.bonus),
                         p.base + p.bonus);
    }
    return out;
}

// Subscribes before InitializePurchasing because the answer can come inside that call: with no
// service set, it fires OnInitFailed at once. Only success uncovers the shop rows.
void IAPMgr::Init() {
    log::Info("IAPMgr Init....");
    if (iapPnl) iapPnl->SetIAPViewsName();
    if (!_purchaser) {
        log::Error("[IAPMgr] no purchaser: the store stays shut");
        return;
    }
    _purchaser->OnInitSuccess
        .Subscribe([this] {
            if (!iapPnl) return;
            iapPnl->SetIAPViewsPrice();
            iapPnl->HideLoadingPnl();
        })
        .AddTo(lifetime());
    _purchaser->OnInitFailed.Subscribe([] { log::Info("[IAPMgr] Purchaser初期化失敗"); }).AddTo(lifetime());
    _purchaser->InitializePurchasing();
}

void IAPMgr::BuyProduct(int index) {
    if (index < 0 || index >= static_cast<int>(products.size()) || !_purchaser) return;
    _purchaser->BuyProduct(products[static_cast<std::size_t>(index)].productID);
}

// The pointer leads into products and holds only while that vector is unchanged. Null for an
// unknown id.
const ProductInfo* IAPMgr::FindProduct(const std::string& productID) const {
    for (const ProductInfo& p : products)
        if (p.productID == productID) return &p;
    return nullptr;
}

// Deliver gets a single purchase here, so an empty result means it was not credited and has to
// stay Pending.
PurchaseProcessingResult IAPMgr::CreditOrHold(const StoreProduct& purchase) {
    if (SaveIsLoaded())
        return Deliver({purchase}).empty() ? PurchaseProcessingResult::Pending
                                           : PurchaseProcessingResult::Complete;
    log::Info("[IAPMgr] " + purchase.id + ": held until the save is loaded");
    held_.push_back(purchase);
    return PurchaseProcessingResult::Pending;
}

void IAPMgr::Update() {
    if (held_.empty() || !SaveIsLoaded()) return;
    // held_ is emptied first, so a held purchase is tried once from here; one that fails is not
    // put back and stays pending with the store. CreditOrHold has already answered Pending for
    // these, so the credited ones need an explicit confirmation.
    const std::vector<StoreProduct> done = Deliver(std::exchange(held_, {}));
    if (_purchaser && _purchaser->m_StoreController)
        _purchaser->m_StoreController->ConfirmPendingPurchases(done);
}

// packs, infos and outcomes run parallel to purchases, so entry i of each belongs to the same
// purchase. Credited and AlreadyCredited go into the result, the other two do not: outcomes
// Credited, NoRoom, AlreadyCredited return the first and third purchase.
std::vector<StoreProduct> IAPMgr::Deliver(const std::vector<StoreProduct>& purchases) {
    std::vector<PackDelivery> packs;
    std::vector<const ProductInfo*> infos;
    for (const StoreProduct& p : purchases) {
        // ProcessPurchase has let through only products of the list.
        infos.push_back(FindProduct(p.id));
        packs.push_back({p.transactionId, infos.back() ? infos.back()->stoneCount : 0});
    }
    DataMgr* data = DataMgr::Inst();
    // Without a DataMgr nothing can be saved, so each purchase counts as NotSaved and stays with
    // the store.
    const std::vector<PackOutcome> outcomes =
        data ? data->DeliverPacks(packs) : std::vector<PackOutcome>(packs.size(), PackOutcome::NotSaved);
    std::vector<StoreProduct> done;
    for (std::size_t i = 0; i < purchases.size(); ++i) {
        const StoreProduct& p = purchases[i];
        const std::string which = "[IAPMgr] " + p.id + " (" + p.transactionId + "): ";
        switch (outcomes[i]) {
            case PackOutcome::Credited:
                if (infos[i]) OnPurchaseComplete(*infos[i]);
                done.push_back(p);
                break;
            // The stones for this transaction were given earlier: listing it as done lets the
            // store consume it, with no second thank-you.
            case PackOutcome::AlreadyCredited:
                log::Info(which + "credited before; consumed now");
                done.push_back(p);
                break;
            case PackOutcome::NoRoom: {
                log::Error(which + "the paid stones would pass the limit; not credited, kept with the store");
                View().ShowDialog(UiText(UiLabel::StonesFullTitle, UiLang()),
                                  UiText(UiLabel::StonesFullMsg, UiLang()));
                break;
            }
            case PackOutcome::NotSaved:
                log::Error(which + "not credited, the save was not written; kept with the store");
                View().ShowMsgByLangID("UI_IAPFailed");
                break;
        }
    }
    return done;
}

// Only shows the result; the stones were added by DeliverPacks before this runs.
void IAPMgr::OnPurchaseComplete(const ProductInfo& info) {
    log::Info("[IAPMgr] " + info.productID + ": purchased");
    if (ViewMgr* vm = ViewMgr::Inst())
        vm->ShowDialog(Lang("UI_ThankPurchaseTitle"),
                       fmt::format("{0}\n<sprite=25> +{1}", Lang("UI_Purchased"), info.stoneCount));
}

void IAPMgr::OnPurchaseFailed(const ProductInfo& info, PurchaseFailureReason reason) {
    log::Info(fmt::format("[IAPMgr] {0}: purchase failed. reason:{1}", info.productID, EnumName(reason)));
    View().ShowMsgByLangID("UI_IAPFailed");
}

// --- Purchaser ---------------------------------------------------------------------------

void Purchaser::InitializePurchasing() {
    log::Info("[Purchaser] InitializePurchasing called.");
    if (m_StoreController) {
        log::Info("[Purchaser] m_StoreController instance already exists.");
        return;
    }
    if (!service) {
        OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    std::vector<std::string> ids;
    // Without an IAPMgr the store is started with an empty id list.
    if (IAPMgr* iap = IAPMgr::Inst())
        for (const ProductInfo& p : iap->products) ids.push_back(p.productID);
    service->Initialize(this, ids);
}

void Purchaser::OnInitialized() {
    log::Info("[Purchaser] OnInitialized done.");
    // Set before OnInitSuccess fires, because its subscriber fills in the prices through
    // GetPriceText, which gives empty text while m_StoreController is null.
    m_StoreController = service;
    OnInitSuccess.OnNext();
}

void Purchaser::OnInitializeFailed(InitializationFailureReason error) {
    log::Info("[Purchaser] OnInitializeFailed InitializationFailureReason:" + EnumName(error));
    OnInitFailed.OnNext();
}

// Only starts the purchase; the outcome comes back through ProcessPurchase or OnPurchaseFailed. A
// purchase that cannot start is just logged, and a standard exception from the store stops here
// instead of reaching the button's click handler.
void Purchaser::BuyProduct(const std::string& productID) {
    try {
        if (!IsInitialized()) {
            log::Info("[Purchaser] BuyProductID FAIL. Not initialized.");
            return;
        }
        const StoreProduct* p = m_StoreController->WithId(productID);
        if (p && p->availableToPurchase) {
            log::Info(fmt::format("[Purchaser] Purchasing product asychronously: '{0}' - '{1}'", p->id,
                                  p->storeSpecificId));
            m_StoreController->InitiatePurchase(p->id);
        } else {
            log::Info(
                "[Purchaser] BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                "available "
                "for purchase");
        }
    } catch (const std::exception& e) {
        log::Info(std::string("[Purchaser] BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
}

std::string Purchaser::GetPriceText(const std::string& productId) const {
    const StoreProduct* p = m_StoreController ? m_StoreController->WithId(productId) : nullptr;
    return p ? p->priceText : std::string();
}

// A deferred purchase, or one with an unknown id, is answered Pending and does not reach delivery,
// so no stones are given and the store keeps it.
PurchaseProcessingResult Purchaser::ProcessPurchase(const StoreProduct& purchase) {
    log::Info("[Purchaser] ProcessPurchase product: " + purchase.id);
    if (purchase.deferred) return PurchaseProcessingResult::Pending;
    IAPMgr* iap = IAPMgr::Inst();
    const ProductInfo* info = iap ? iap->FindProduct(purchase.id) : nullptr;
    if (!info) {
        log::Error("[Purchaser] ProcessPurchase product: " + purchase.id + " not found.");
        return PurchaseProcessingResult::Pending;
    }
    return iap->CreditOrHold(purchase);
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    log::Info(fmt::format("[Purchaser] OnPurchaseFailed productID: '{0}', failureReason: {1}",
                          product.storeSpecificId, EnumName(reason)));
    IAPMgr* iap = IAPMgr::Inst();
    const ProductInfo* info = iap ? iap->FindProduct(product.id) : nullptr;
    if (!info) {
        log::Error("[Purchaser] OnPurchaseFailed product: " + product.id + " not found.");
        return;
    }
    iap->OnPurchaseFailed(*info, reason);
}

void Purchaser::OnDeferredPurchase(const StoreProduct& product) {
    log::Info("Purchase of " + product.id + " is deferred");
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

void Purchaser::ListPurchases() {
    log::Info("ListPurchases:");
    IAPMgr* iap = IAPMgr::Inst();
    if (!iap || !m_StoreController) return;
    for (const ProductInfo& info : iap->products) {
        const StoreProduct* p = m_StoreController->WithId(info.productID);
        if (!p) continue;
        log::Info(p->receipt.empty() ? "No receipt for " + p->id : "In list for " + p->receipt);
    }
}

}  // namespace ad
