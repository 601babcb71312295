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
#include "ui/ViewMgr.h"

namespace ad {

namespace {

struct Pack {
    int base, bonus;
};
constexpr Pack kPacks[IAPMgr::kProductCount] = {{160, 10},   {240, 20},   {500, 50},
                                                {1000, 100}, {2450, 250}, {5000, 500}};

std::string Lang(std::string_view id) {
    if (LangMgr* l = LangMgr::Inst()) return l->GetLang(id, true);
    return std::string(id);
}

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

const ProductInfo* IAPMgr::FindProduct(const std::string& productID) const {
    for (const ProductInfo& p : products)
        if (p.productID == productID) return &p;
    return nullptr;
}

bool IAPMgr::CreditOrHold(const StoreProduct& purchase, const ProductInfo& info) {
    if (SaveIsLoaded()) {
        OnPurchaseComplete(info);
        return true;
    }
    log::Info("[IAPMgr] " + info.productID + ": held until the save is loaded");
    held_.push_back(purchase);
    return false;
}

void IAPMgr::Update() {
    if (held_.empty() || !SaveIsLoaded()) return;
    for (const StoreProduct& p : std::exchange(held_, {})) {
        if (const ProductInfo* info = FindProduct(p.id)) OnPurchaseComplete(*info);
        if (_purchaser && _purchaser->m_StoreController) _purchaser->m_StoreController->ConfirmPendingPurchase(p);
    }
}

void IAPMgr::OnPurchaseComplete(const ProductInfo& info) {
    log::Info("[IAPMgr] " + info.productID + ": purchased");
    if (DataMgr* data = DataMgr::Inst()) data->AddPaidStone(info.stoneCount, true);
    if (ViewMgr* vm = ViewMgr::Inst())
        vm->ShowDialog(Lang("UI_ThankPurchaseTitle"),
                       fmt::format("{0}\n<sprite=25> +{1}", Lang("UI_Purchased"), info.stoneCount));
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::Stone, true);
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
    if (IAPMgr* iap = IAPMgr::Inst())
        for (const ProductInfo& p : iap->products) ids.push_back(p.productID);
    service->Initialize(this, ids);
}

void Purchaser::OnInitialized() {
    log::Info("[Purchaser] OnInitialized done.");
    m_StoreController = service;
    OnInitSuccess.OnNext();
}

void Purchaser::OnInitializeFailed(InitializationFailureReason error) {
    log::Info("[Purchaser] OnInitializeFailed InitializationFailureReason:" + EnumName(error));
    OnInitFailed.OnNext();
}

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
                "[Purchaser] BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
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

PurchaseProcessingResult Purchaser::ProcessPurchase(const StoreProduct& purchase) {
    log::Info("[Purchaser] ProcessPurchase product: " + purchase.id);
    if (purchase.deferred) return PurchaseProcessingResult::Pending;
    IAPMgr* iap = IAPMgr::Inst();
    const ProductInfo* info = iap ? iap->FindProduct(purchase.id) : nullptr;
    if (!info) {
        log::Error("[Purchaser] ProcessPurchase product: " + purchase.id + " not found.");
        return PurchaseProcessingResult::Pending;
    }
    return iap->CreditOrHold(purchase, *info) ? PurchaseProcessingResult::Complete
                                              : PurchaseProcessingResult::Pending;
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
    if (!iap) return;
    for (const ProductInfo& p : iap->products) log::Info("No receipt for " + p.productID);
}

}  // namespace ad
