#pragma once
// A stand-in purchase store that never touches the network. Its products are the ids the
// game initialises it with, priced by the settings' price texts; a purchase asks the
// player in a confirm overlay (Buy, Cancel, Defer, Fail). Purchases left pending (deferred,
// or not yet confirmed by the game) are kept in its own file outside the save folder,
// <data root>/SimStore/pending.json, and delivered again at the next start.
//
//   auto* store = node->AddComponent<SimStore>();
//   store->SetPresenter(overlay);           // draws the confirm overlay; it calls Choose
//   store->Choose(PurchaseChoice::Buy);     // tests: answer the purchase under way
//
// Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "monetization/MonetizationSettings.h"
#include "monetization/PurchaseService.h"

namespace ad {

AD_ENUM(PurchaseChoice, Buy, Cancel, Defer, Fail)

// Shows the purchase under way; the overlay answers through SimStore::Choose.
class IPurchasePresenter {
  public:
    virtual ~IPurchasePresenter() = default;
    virtual void Present(const StoreProduct& product) = 0;
};

class SimStore : public Component, public IPurchaseService {
  public:
    std::array<std::string, MonetizationSettings::kStonePackCount> prices =
        MonetizationSettings::Current().stonePackPrices;
    bool initFails = MonetizationSettings::Current().storeInitFails;

    void SetPresenter(IPurchasePresenter* p) { presenter_ = p; }

    void Initialize(IStoreListener* listener, const std::vector<std::string>& consumableIds) override;
    const StoreProduct* WithId(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const StoreProduct& purchase) override;

    // The answer to the purchase under way (nothing when there is none).
    void Choose(PurchaseChoice choice);
    const std::optional<StoreProduct>& purchaseUnderWay() const { return underWay_; }
    // The purchases kept for the next start, as the file holds them.
    std::vector<StoreProduct> PendingPurchases() const;
    static std::string PendingPath();

    struct Pending {
        std::string transactionId, productId;
        bool deferred = false;
    };
    struct File {
        int next = 1;
        std::vector<Pending> pending;
    };
    // The file's text; throws (a JSON or a runtime error, saying why) when it holds no store file.
    static File ParseFile(std::string_view text);

  private:
    File Read() const;
    void Write(const File& f) const;
    void Keep(const StoreProduct& p);
    StoreProduct Purchase(const StoreProduct& product, const std::string& transactionId, bool deferred) const;

    IStoreListener* listener_ = nullptr;
    IPurchasePresenter* presenter_ = nullptr;
    std::vector<StoreProduct> products_;
    std::optional<StoreProduct> underWay_;
};

}  // namespace ad
