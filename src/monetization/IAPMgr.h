#pragma once
// The stone-pack store: six consumable packs bought through the scene's purchase service
// (PurchaseService.h). A completed purchase is credited by the core (DataMgr::DeliverPacks:
// once per transaction, committed before the store may consume it) and shown here: a thank-you
// dialog; a pack that does not fit under the stone limit stays with the store and a dialog
// says so; a failed or cancelled purchase shows "UI_IAPFailed".
//
//   IAPMgr::Inst()->BuyProduct(4);   // tier 5: 2,700 paid stones once the store completes it
//
// A purchase the store delivers before the save is loaded is held, left pending with the
// store, and credited once the save is there (it would otherwise overwrite the saved stones);
// all those held are credited in one commit and consumed in one go.
#include <string>
#include <vector>

#include "engine/core/Subject.h"
#include "monetization/PurchaseService.h"
#include "toolkit/Singleton.h"

namespace ad {

class IAPPnl;

struct ProductInfo {
    std::string productID;
    std::string name;  // the row's display text
    int stoneCount = 0;

    ProductInfo(std::string id, std::string n, int stones)
        : productID(std::move(id)), name(std::move(n)), stoneCount(stones) {}
};

// The purchase service's listener.
class Purchaser : public Component, public IStoreListener {
  public:
    IPurchaseService* service = nullptr;            // set in the scene
    IPurchaseService* m_StoreController = nullptr;  // once initialised
    Subject<void> OnInitSuccess, OnInitFailed;

    bool IsInitialized() const { return m_StoreController != nullptr; }
    void InitializePurchasing();
    void BuyProduct(const std::string& productID);
    std::string GetPriceText(const std::string& productId) const;
    void RestorePurchases();
    void ListPurchases();

    void OnInitializeFailed(InitializationFailureReason error) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnInitialized() override;
    void OnDeferredPurchase(const StoreProduct& product) override;
};

class IAPMgr : public Singleton<IAPMgr> {
  public:
    static constexpr int kProductCount = 6;

    std::vector<ProductInfo> products = MakeProducts();
    Purchaser* _purchaser = nullptr;  // set in the scene
    IAPPnl* iapPnl = nullptr;         // set in the scene

    // 0 to 5; any other index does nothing.
    void BuyProduct(int index);
    // Thanks the player for a credited pack.
    void OnPurchaseComplete(const ProductInfo& info);
    void OnPurchaseFailed(const ProductInfo& info, PurchaseFailureReason reason);
    const ProductInfo* FindProduct(const std::string& productID) const;
    // Credits the purchase now when the save is loaded (Complete once it may be consumed), or
    // holds it for then (Pending).
    PurchaseProcessingResult CreditOrHold(const StoreProduct& purchase);

    // The six packs with the settings' product ids.
    static std::vector<ProductInfo> MakeProducts();

  protected:
    void Init() override;
    void Update() override;

  private:
    // Credits and shows each; the ones the store may consume.
    std::vector<StoreProduct> Deliver(const std::vector<StoreProduct>& purchases);
    std::vector<StoreProduct> held_;
};

}  // namespace ad
