#pragma once
// A stand-in purchase store that never touches the network. Its products are the ids the
// game initialises it with, priced by the settings' price texts; a purchase asks the
// player in a confirm overlay (Buy, Cancel, Defer, Fail). A bought or deferred purchase is
// written to the store's own file outside the save folder, <data root>/SimStore/pending.json,
// before the game hears of it, and stays there until the game consumes it; what is left is
// delivered again at the next start.
//
//   auto* store = node->AddComponent<SimStore>();
//   store->SetPresenter(overlay);           // draws the confirm overlay; it calls Choose
//   store->Choose(PurchaseChoice::Buy);     // tests: answer the purchase under way
//
// The file is kept as the save files are: a damaged one is moved aside to
// "pending.json.corrupt-<UTC time>" and the store starts empty (its later transaction ids carry
// that time, so none repeats one the save has consumed); one that exists but cannot be read is
// left as it is, the store does not start, and a dialog names it. Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "engine/storage/KvStore.h"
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
    // One write of the file for all of them.
    void ConfirmPendingPurchases(const std::vector<StoreProduct>& purchases) override;

    // The answer to the purchase under way (nothing when there is none).
    void Choose(PurchaseChoice choice);
    const std::optional<StoreProduct>& purchaseUnderWay() const { return underWay_; }
    // The purchases kept for the next start, as the file holds them (once initialised).
    std::vector<StoreProduct> PendingPurchases() const;
    static std::string PendingPath();

    struct Pending {
        std::string transactionId, productId;
        bool deferred = false;
    };
    struct File {
        int next = 1;       // the next id to issue; the largest int: none is left
        std::string epoch;  // set when the store started over from a damaged file
        std::vector<Pending> pending;
    };
    // The file's contents; throws (a JSON or a runtime error, saying why) when they hold no
    // store file, whole.
    static File ParseFile(std::string_view text);
    static File FromJson(const storage::Json& j);

  private:
    // Reads the file into memory; false when it exists but cannot be read.
    bool Open();
    bool Write();
    std::string NextTransactionId();
    void RefreshReceipts();
    StoreProduct Purchase(const std::string& productId, const std::string& transactionId,
                          bool deferred) const;

    IStoreListener* listener_ = nullptr;
    IPurchasePresenter* presenter_ = nullptr;
    std::vector<StoreProduct> products_;
    std::optional<StoreProduct> underWay_;
    std::optional<storage::KvFile> file_;
    int next_ = 1;
    std::string epoch_;
    std::vector<Pending> pending_;
};

}  // namespace ad
