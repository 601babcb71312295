/*
 * Simulates an in-app store whose unconsumed purchases survive a restart in a JSON file.
 * Initialize opens the file, fills the product list and delivers the waiting purchases again.
 * InitiatePurchase puts one product under way, and Choose ends it by failing it or by recording it
 * on file and passing it to the listener. A purchase stays in pending_ until the listener answers
 * Complete or confirms it later. Receipts are derived from pending_ and must be refreshed whenever
 * it or the product list changes.
 */
#include "monetization/SimStore.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "managers/SaveMgr.h"
#include "managers/ViewPorts.h"
#include "services/UiLabels.h"

namespace ad {

namespace fs = std::filesystem;
using storage::Json;

namespace {

constexpr const char* kFileName = "SimStore/pending.json";

}  // namespace

SimStore::File SimStore::ParseFile(std::string_view text) {
    return FromJson(Json::parse(text.begin(), text.end()));
}

// Fills a local File and throws on a missing key or a wrong type, so a caller gets a whole file or
// nothing. "epoch" alone is optional, because Write leaves it out when it is empty.
SimStore::File SimStore::FromJson(const Json& j) {
    File f;
    // Ids are issued up to the largest int; a fraction or a larger number is no id.
    const std::optional<int> next = storage::ReadAs<int>(j.at("next"));
    if (!next || *next < 1)
        throw std::runtime_error("\"next\" is not a whole number from 1 to " +
                                 std::to_string(std::numeric_limits<int>::max()));
    f.next = *next;
    if (const auto epoch = j.find("epoch"); epoch != j.end()) f.epoch = epoch->get<std::string>();
    for (const Json& p : j.at("pending"))
        f.pending.push_back({p.at("transaction").get<std::string>(), p.at("product").get<std::string>(),
                             p.at("deferred").get<bool>()});
    return f;
}

std::string SimStore::PendingPath() {
    const std::string root = storage::DataRoot();
    return root.empty() ? std::string() : (fs::path(root) / kFileName).string();
}

// Returns false only when the file is blocked, and then changes nothing on disk. An empty file
// leaves the counter and the list as they are, and damaged content is set aside and replaced by a
// fresh start, which still counts as open.
bool SimStore::Open() {
    file_.emplace(PendingPath(), "SimStore");
    if (file_->blocked()) return false;
    if (!file_->data().empty()) {
        try {
            // Everything is parsed into f before a member is touched, so an exception cannot leave
            // the counter from one state and the purchases from another.
            File f = FromJson(file_->data());
            next_ = f.next;
            epoch_ = std::move(f.epoch);
            pending_ = std::move(f.pending);
        } catch (const std::exception& e) {
            // The whole file or none of it: a part would drop purchases unseen.
            file_->SetAside(std::string("holds no store file (") + e.what() + ")");
        }
    }
    // Starting over from a damaged file: ids from 1 again could be ones the save has consumed.
    if (const std::string& aside = file_->movedAsideTo(); !aside.empty()) {
        // Takes what follows the nine characters of ".corrupt-" as the new epoch. A file moved to
        // "pending.json.corrupt-7" gives epoch "7", so the next id is "sim-7-1" and cannot equal
        // an earlier "sim-1". Without that marker the whole name serves as the epoch.
        const auto at = aside.rfind(".corrupt-");
        epoch_ = at == std::string::npos ? aside : aside.substr(at + 9);
        next_ = 1;
        pending_.clear();
    }
    return true;
}

bool SimStore::Write() {
    // No file object exists before Initialize has called Open, and then nothing can be recorded.
    // Otherwise the result is that of the flush, which Choose relies on to decide whether a
    // purchase stands.
    if (!file_) return false;
    Json pending = Json::array();
    for (const Pending& p : pending_)
        pending.push_back(
            {{"transaction", p.transactionId}, {"product", p.productId}, {"deferred", p.deferred}});
    file_->Set("next", next_);
    file_->SetJson("pending", std::move(pending));
    if (!epoch_.empty()) file_->Set("epoch", epoch_);
    return file_->Flush();
}

std::string SimStore::NextTransactionId() {
    // Uses the current number and moves on: with next_ at 5 and no epoch the id is "sim-5" and
    // next_ becomes 6. The caller checks for the largest int first, as the increment would
    // overflow there.
    const std::string n = std::to_string(next_++);
    return epoch_.empty() ? "sim-" + n : "sim-" + epoch_ + "-" + n;
}

// A product's receipt is the transaction id of its first pending purchase, or empty when it has
// none. With two purchases of one pack waiting, the older shows until it is consumed.
void SimStore::RefreshReceipts() {
    for (StoreProduct& p : products_) {
        p.receipt.clear();
        for (const Pending& q : pending_)
            if (q.productId == p.id) {
                p.receipt = q.transactionId;
                break;
            }
    }
}

// Makes the product as it is delivered: the listed entry plus the transaction's own data. A
// waiting purchase whose product is no longer listed still gets an entry with its ids but no
// price, so it is delivered and not lost.
StoreProduct SimStore::Purchase(const std::string& productId, const std::string& transactionId,
                                bool deferred) const {
    const StoreProduct* known = WithId(productId);
    StoreProduct p = known ? *known : StoreProduct{};
    if (!known) {
        p.id = productId;
        p.storeSpecificId = "sim." + productId;
    }
    p.transactionId = transactionId;
    p.deferred = deferred;
    return p;
}

void SimStore::Initialize(IStoreListener* listener, const std::vector<std::string>& consumableIds) {
    listener_ = listener;
    if (!listener_) return;
    // Answered before the file is opened, so a simulated failure leaves the waiting purchases
    // untouched.
    if (initFails) {
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    if (!Open()) {
        // Its waiting purchases are in there: nothing may be bought over it.
        log::Error("[SimStore] " + PendingPath() + " cannot be read (" + file_->readError() +
                   "); kept as it is; the store stays closed until the game starts with it readable");
        const Dialog d = SaveMgr::UnreadableFilesDialog({kFileName}, UiLang());
        View().ShowDialog(d.title, d.msg);
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (std::size_t i = 0; i < consumableIds.size(); ++i) {
        StoreProduct p;
        p.id = consumableIds[i];
        p.storeSpecificId = "sim." + p.id;
        // Prices are matched to products by position, so both lists must be in the same order. A
        // product beyond the end of prices gets an empty text.
        p.priceText = i < prices.size() ? prices[i] : std::string();
        products_.push_back(p);
    }
    RefreshReceipts();
    log::Info("[SimStore] the simulated store is up; it sends nothing over the network");
    // Called before the waiting purchases are delivered, so the listener can already look products
    // up when ProcessPurchase reaches it.
    listener_->OnInitialized();
    // Pending purchases come again; a deferred one has been approved meanwhile.
    std::vector<StoreProduct> done;
    // Changes memory only; the file keeps the old flag until the next Write.
    for (Pending& q : pending_) q.deferred = false;
    // Loops over a copy, so a listener that confirms a purchase during the loop does not disturb
    // it. Completed ones are gathered and consumed together, which costs one write instead of one
    // each.
    for (const StoreProduct& p : PendingPurchases())
        if (listener_->ProcessPurchase(p) == PurchaseProcessingResult::Complete) done.push_back(p);
    ConfirmPendingPurchases(done);
}

// The pointer leads into products_ and is valid until the next Initialize rebuilds that list; copy
// the product to keep it longer.
const StoreProduct* SimStore::WithId(const std::string& id) const {
    for (const StoreProduct& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

void SimStore::InitiatePurchase(const std::string& id) {
    const StoreProduct* product = WithId(id);
    if (!listener_) return;
    if (!product) {
        StoreProduct unknown;
        unknown.id = id;
        listener_->OnPurchaseFailed(unknown, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // One purchase at a time: a second request is refused until Choose has ended the first, and
    // the first goes on unaffected.
    if (underWay_) {
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // A copy of the product, which stays under way until Choose is called. Without a presenter
    // nothing is drawn, and the caller has to call Choose itself.
    underWay_ = *product;
    if (presenter_) presenter_->Present(*product);
}

void SimStore::Choose(PurchaseChoice choice) {
    if (!underWay_ || !listener_) return;
    // Cleared before the listener is told, so the listener may start a new purchase from its
    // callback. A second Choose for the same purchase finds nothing under way and does nothing.
    const StoreProduct product = *std::exchange(underWay_, std::nullopt);
    switch (choice) {
        case PurchaseChoice::Cancel:
            listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
            return;
        case PurchaseChoice::Fail:
            listener_->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
            return;
        case PurchaseChoice::Buy:
        case PurchaseChoice::Defer: {
            // On file before the game credits it: a game that dies on the way gets it again.
            if (next_ == std::numeric_limits<int>::max()) {
                // Every id is spent: one more would repeat a transaction id.
                log::Error(
                    "[SimStore] no transaction id is left (\"next\" is at the largest); the purchase fails");
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
                return;
            }
            const bool deferred = choice == PurchaseChoice::Defer;
            const int nextBefore = next_;
            const StoreProduct p = Purchase(product.id, NextTransactionId(), deferred);
            pending_.push_back({p.transactionId, p.id, deferred});
            if (!Write()) {
                // Takes back both the entry and the number, so memory matches the file again. The
                // id can be issued anew because the listener has not seen it.
                pending_.pop_back();
                next_ = nextBefore;
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
                return;
            }
            // The receipt is in place before the listener hears of the purchase and looks at the
            // product.
            RefreshReceipts();
            if (deferred) {
                log::Info("[SimStore] " + p.transactionId + " (" + p.id + ") kept for the next start");
                listener_->OnDeferredPurchase(p);
            }
            if (listener_->ProcessPurchase(p) == PurchaseProcessingResult::Complete)
                ConfirmPendingPurchase(p);
            return;
        }
    }
}

void SimStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    ConfirmPendingPurchases({purchase});
}

void SimStore::ConfirmPendingPurchases(const std::vector<StoreProduct>& purchases) {
    if (purchases.empty()) return;
    std::set<std::string> ids;
    // Matched by transaction and not by product, so confirming one purchase of a pack leaves
    // another of the same pack waiting.
    for (const StoreProduct& p : purchases) ids.insert(p.transactionId);
    // The size tells whether something was removed. Confirming a transaction that is already gone
    // leaves the file unwritten.
    const auto before = pending_.size();
    std::erase_if(pending_, [&](const Pending& q) { return ids.count(q.transactionId) > 0; });
    // Should this write fail, they come again at the next start and the save knows them.
    if (pending_.size() != before) Write();
    RefreshReceipts();
    for (const StoreProduct& p : purchases)
        log::Info("[SimStore] " + p.transactionId + " (" + p.id + ") consumed");
}

// Builds fresh copies in the order the purchases were made, so the result stays valid while
// pending_ changes.
std::vector<StoreProduct> SimStore::PendingPurchases() const {
    std::vector<StoreProduct> out;
    out.reserve(pending_.size());
    for (const Pending& q : pending_) out.push_back(Purchase(q.productId, q.transactionId, q.deferred));
    return out;
}

}  // namespace ad
