#include "monetization/SimStore.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/KvStore.h"

namespace ad {

namespace fs = std::filesystem;
using nlohmann::json;

std::string SimStore::PendingPath() {
    const std::string root = storage::DataRoot();
    return root.empty() ? std::string() : (fs::path(root) / "SimStore" / "pending.json").string();
}

SimStore::File SimStore::ParseFile(std::string_view text) {
    File f;
    const json j = json::parse(text.begin(), text.end());
    // Ids are issued up to the largest int; a fraction or a larger number is no id.
    const std::optional<int> next = storage::ReadAs<int>(j.at("next"));
    if (!next || *next < 1)
        throw std::runtime_error("\"next\" is not a whole number from 1 to " +
                                 std::to_string(std::numeric_limits<int>::max()));
    f.next = *next;
    for (const json& p : j.at("pending"))
        f.pending.push_back({p.at("transaction").get<std::string>(), p.at("product").get<std::string>(),
                             p.at("deferred").get<bool>()});
    return f;
}

SimStore::File SimStore::Read() const {
    File f;
    const std::string path = PendingPath();
    if (path.empty()) return f;
    // Only a regular file is read: a pipe or device in its place would stall the store.
    const storage::FileRead file = storage::ReadSaveFile(path, storage::kMaxSaveFileBytes);
    std::error_code ec;
    if (file.kind == storage::FileRead::Kind::Missing) return f;
    try {
        if (file.kind != storage::FileRead::Kind::File)
            throw std::runtime_error("not a readable regular file");
        f = ParseFile(file.bytes);
    } catch (const std::exception& e) {
        // Kept aside for a look, never overwritten: the store starts again with none.
        const std::string aside = path + ".unreadable";
        fs::rename(path, aside, ec);
        log::Error("[SimStore] " + path + " is unreadable (" + e.what() + "); moved to " + aside +
                   ", no pending purchases");
        return File{};
    }
    return f;
}

void SimStore::Write(const File& f) const {
    const std::string path = PendingPath();
    if (path.empty()) return;
    json pending = json::array();
    for (const Pending& p : f.pending)
        pending.push_back({{"transaction", p.transactionId}, {"product", p.productId}, {"deferred", p.deferred}});
    const json j = {{"next", f.next}, {"pending", pending}};
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            log::Error("[SimStore] cannot write " + tmp);
            return;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) log::Error("[SimStore] cannot write " + path + ": " + ec.message());
}

StoreProduct SimStore::Purchase(const StoreProduct& product, const std::string& transactionId,
                                bool deferred) const {
    StoreProduct p = product;
    p.transactionId = transactionId;
    p.deferred = deferred;
    return p;
}

void SimStore::Initialize(IStoreListener* listener, const std::vector<std::string>& consumableIds) {
    listener_ = listener;
    if (!listener_) return;
    if (initFails) {
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    for (std::size_t i = 0; i < consumableIds.size(); ++i) {
        StoreProduct p;
        p.id = consumableIds[i];
        p.storeSpecificId = "sim." + p.id;
        p.priceText = i < prices.size() ? prices[i] : std::string();
        products_.push_back(p);
    }
    log::Info("[SimStore] the simulated store is up; it sends nothing over the network");
    listener_->OnInitialized();
    // Pending purchases come again; a deferred one has been approved meanwhile.
    for (const StoreProduct& p : PendingPurchases()) {
        StoreProduct approved = p;
        approved.deferred = false;
        if (listener_->ProcessPurchase(approved) == PurchaseProcessingResult::Complete)
            ConfirmPendingPurchase(approved);
        else
            Keep(approved);
    }
}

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
    if (underWay_) {
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    underWay_ = *product;
    if (presenter_) presenter_->Present(*product);
}

void SimStore::Choose(PurchaseChoice choice) {
    if (!underWay_ || !listener_) return;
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
            File f = Read();
            if (f.next == std::numeric_limits<int>::max()) {
                // Every id is spent: one more would repeat a transaction id.
                log::Error(
                    "[SimStore] no transaction id is left (\"next\" is at the largest); the purchase fails");
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
                return;
            }
            const StoreProduct p = Purchase(product, "sim-" + std::to_string(f.next++), choice == PurchaseChoice::Defer);
            Write(f);
            if (p.deferred) {
                Keep(p);
                listener_->OnDeferredPurchase(p);
            }
            if (listener_->ProcessPurchase(p) == PurchaseProcessingResult::Pending)
                Keep(p);
            else
                ConfirmPendingPurchase(p);
            return;
        }
    }
}

void SimStore::Keep(const StoreProduct& p) {
    File f = Read();
    for (Pending& q : f.pending) {
        if (q.transactionId == p.transactionId) {
            q.deferred = p.deferred;
            return Write(f);
        }
    }
    f.pending.push_back({p.transactionId, p.id, p.deferred});
    Write(f);
    log::Info("[SimStore] " + p.transactionId + " (" + p.id + ") kept for the next start");
}

void SimStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    File f = Read();
    const auto before = f.pending.size();
    std::erase_if(f.pending, [&](const Pending& q) { return q.transactionId == purchase.transactionId; });
    if (f.pending.size() != before) Write(f);
    log::Info("[SimStore] " + purchase.transactionId + " (" + purchase.id + ") consumed");
}

std::vector<StoreProduct> SimStore::PendingPurchases() const {
    std::vector<StoreProduct> out;
    for (const Pending& q : Read().pending) {
        const StoreProduct* known = WithId(q.productId);
        StoreProduct p = known ? *known : StoreProduct{};
        p.id = q.productId;
        if (!known) p.storeSpecificId = "sim." + q.productId;
        out.push_back(Purchase(p, q.transactionId, q.deferred));
    }
    return out;
}

}  // namespace ad
