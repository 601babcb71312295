#pragma once
// What the game asks of an in-app purchase store. A real provider implements
// IPurchaseService; the game ships with the simulated store of SimStore.h behind it.
//
//   service.Initialize(listener, {"pack1", ...});   // listener.OnInitialized or OnInitializeFailed
//   service.InitiatePurchase("pack1");              // listener.ProcessPurchase or OnPurchaseFailed
//   // ProcessPurchase answers Complete (consumed) or Pending (the store keeps it and delivers
//   // it again at the next start, or until ConfirmPendingPurchase). A purchase may come more
//   // than once (a start cut short before it was consumed): its transactionId tells.
//
// Main thread only: the store calls its listener on the main thread.
#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace ad {

AD_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)
AD_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
        SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)
AD_ENUM(PurchaseProcessingResult, Complete, Pending)

struct StoreProduct {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the store's own
    std::string priceText;        // localised by the store
    bool availableToPurchase = true;
    std::string transactionId;  // of the purchase being delivered
    bool deferred = false;      // the purchase waits for someone's approval
    std::string receipt;        // of a purchase of it the store holds; empty when none
};

class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized() = 0;
    // A purchase that waits for approval; it comes again through ProcessPurchase.
    virtual void OnDeferredPurchase(const StoreProduct& product) = 0;
};

class IPurchaseService {
  public:
    virtual ~IPurchaseService() = default;
    virtual void Initialize(IStoreListener* listener, const std::vector<std::string>& consumableIds) = 0;
    // The product with that id, once initialised; null when unknown.
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Consumes a purchase that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;
    // The same for many at once; a store may record them in one go.
    virtual void ConfirmPendingPurchases(const std::vector<StoreProduct>& purchases) {
        for (const StoreProduct& p : purchases) ConfirmPendingPurchase(p);
    }
};

}  // namespace ad
