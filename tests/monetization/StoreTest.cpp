// The stone store in the whole main scene: the managers, the shell, the simulated store.
#include <cstdint>
#include <functional>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "../KillAtWritePoint.h"
#include "../ui/ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/SaveMgr.h"
#include "monetization/IAPMgr.h"
#include "monetization/IAPPnl.h"
#include "monetization/SimStore.h"
#include "services/UiLabels.h"

namespace {

using namespace ad;

// Calling BootGame again inside one test stands for the next start of the game. The scene is built
// anew over the same data folder, so what carries over is what the save and the store's file held
// on disk.
class StoreTest : public ad::test::ShellTest {
  protected:
    // The tenth of a second after the boot gives the store time to answer and to deliver what it
    // has pending. Tests read stones, dialogs and logs right after this call and rely on that.
    void BootGame() {
        Boot([](Scene& s) { ad::test::AddGameManagers(s); });
        RunFor(0.1);
    }
    SimStore* Store() const { return scene->FindObjectOfType<SimStore>(true); }
    DataMgr* Data() const { return DataMgr::Inst(); }
    // The current dialog page's message, or "" when none shows.
    std::string DialogMsg() const {
        return vm->dialogPnl->crntDialog ? vm->dialogPnl->crntDialog->msg : std::string();
    }
    // Several pages can be waiting, as when two purchases are delivered in one start. Hiding one
    // brings up the next, so the loop runs until no current page is left.
    void CloseDialogs() {
        while (vm->dialogPnl->crntDialog) {
            RunFor(0.5);
            vm->dialogPnl->Hide();
        }
        RunFor(0.5);
    }
    // A missing file reads as an empty string. The tests compare the text as it stands, so key
    // order and spacing of the saved JSON count.
    std::string StoneFile() const {
        std::ifstream in(storage::DataRoot() + "/DATA/Stone.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The index counts from 0, so Buy(2) buys tier3. BuyProduct only starts the purchase. Choose
    // then answers it in the player's place, and the short run lets the result reach the dialogs
    // and the toast.
    void Buy(int index, PurchaseChoice choice) {
        IAPMgr::Inst()->BuyProduct(index);
        Store()->Choose(choice);
        RunFor(0.1);
    }
    Purchaser* Purchasing() const { return scene->FindObjectOfType<Purchaser>(true); }
    // The store may not have written anything yet, so its folder is made first. The stream is a
    // temporary that closes at the end of its statement, so the text is on file before a following
    // boot reads it.
    void WritePending(const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(SimStore::PendingPath()).parent_path());
        std::ofstream(SimStore::PendingPath(), std::ios::trunc) << text;
    }
    // The copies of damaged store files beside the store's file.
    std::set<std::string> AsideCopies() const {
        // With the error code given, a missing folder makes the iterator start at its end instead
        // of throwing, and the result is an empty set.
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(storage::DataRoot() + "/SimStore", ec))
            if (e.path().filename().string().rfind("pending.json.corrupt-", 0) == 0)
                out.insert(e.path().string());
        return out;
    }
    static std::vector<std::string> Texts(const ad::log::LogCapture& logs) {
        std::vector<std::string> out;
        for (const auto& l : logs.Lines()) out.push_back(l.text);
        return out;
    }
};

TEST_F(StoreTest, EachPackAddsItsPaidStonesThanksAndSaves) {
    // Stones by pack index, bonus included: the shop shows pack 4 as 2450 + 250, and the credit is
    // the sum, 2700.
    const int stones[] = {170, 260, 550, 1100, 2700, 5500};
    BootGame();
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView4/nameTMP"),
              "2450  <size=80%><#70A933>+ 250</color></size>");
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView2/priceTMP"), "$5.99");
    EXPECT_FALSE(Active("Main/Canvas/IAPPnl/Bg/loadingPnl")) << "the store answered";
    // The running total is 170 after the first pack, 430 after the second and 10280 after the
    // sixth. Checking the total instead of the single pack shows that a credit adds to the count
    // and does not replace it.
    int paid = 0;
    std::string consumed;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Buy(i, PurchaseChoice::Buy);
        paid += stones[i];
        EXPECT_EQ(Data()->paidStone(), paid);
        EXPECT_EQ(Data()->freeStone(), 0);
        EXPECT_EQ(vm->dialogPnl->crntDialog->title, "Thank you!");
        EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +" + std::to_string(stones[i]));
        // Transaction ids are numbered from 1 in a fresh data folder. After the second pack the
        // list reads "sim-1","sim-2" and the file holds [0,430], which shows the id and the stones
        // written together.
        consumed += (i ? ",\"sim-" : "\"sim-") + std::to_string(i + 1) + "\"";
        EXPECT_EQ(StoneFile(),
                  "{\"IAP_CONSUMED\":[" + consumed + "],\"STONE_NUM\":[0," + std::to_string(paid) + "]}");
        // A page left open would still be the current one when the next pack is bought, and the
        // message check would then read the old amount.
        CloseDialogs();
    }
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

TEST_F(StoreTest, OutOfRangeBuysDoNothing) {
    BootGame();
    ad::log::LogCapture logs;
    // The packs are 0 to 5, so -1 and 6 are the nearest indices outside on either side.
    for (int index : {-1, 6, 100}) {
        IAPMgr::Inst()->BuyProduct(index);
        EXPECT_FALSE(Store()->purchaseUnderWay()) << index;
    }
    EXPECT_FALSE(Active("Main/Canvas/StoreConfirm"));
    // The index is turned down before the purchaser is asked. Its own refusals log under this
    // prefix, as the test of a store that cannot start shows.
    EXPECT_FALSE(logs.ContainsPart("[Purchaser]"));
}

struct FailCase {
    PurchaseChoice choice;
    const char* reason;
};

TEST_F(StoreTest, FailureAndCancelShowTheFailureToastAndCreditNothing) {
    const FailCase cases[] = {{PurchaseChoice::Cancel, "UserCancelled"},
                              {PurchaseChoice::Fail, "PaymentDeclined"}};
    BootGame();
    for (const FailCase& c : cases) {
        ad::log::LogCapture logs;
        Buy(2, c.choice);
        EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "In-app purchase failed.") << c.reason;
        // The log names the product and the reason, while the player's toast is the same for both
        // cases. Only this line tells a cancelled purchase from a declined one.
        EXPECT_TRUE(logs.Contains(
            std::string("[IAPMgr] autodelve.stonepack.tier3: purchase failed. reason:") + c.reason));
        EXPECT_EQ(Data()->paidStone(), 0);
        EXPECT_FALSE(vm->dialogPnl->crntDialog);
        RunFor(3.0);
    }
}

TEST_F(StoreTest, ADeferredPurchaseIsCreditedOnceWhenDelivered) {
    BootGame();
    Buy(1, PurchaseChoice::Defer);
    EXPECT_EQ(Data()->paidStone(), 0);
    EXPECT_FALSE(vm->dialogPnl->crntDialog);
    // Deferring leaves the purchase on the store's list with its flag set. Being on that list is
    // what makes the store deliver it at the next start.
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
    EXPECT_TRUE(Store()->PendingPurchases()[0].deferred);
    EXPECT_FALSE(std::filesystem::exists(storage::DataRoot() + "/DATA/SimStore")) << "kept outside the saves";

    BootGame();  // the next start: delivered, approved
    EXPECT_EQ(Data()->paidStone(), 260);
    EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +260");
    EXPECT_TRUE(Store()->PendingPurchases().empty());

    // The second start consumed the purchase, so this third one has nothing to deliver: the count
    // stays at 260 and no thanks are shown.
    BootGame();
    EXPECT_EQ(Data()->paidStone(), 260) << "once";
    EXPECT_FALSE(vm->dialogPnl->crntDialog);
}

TEST_F(StoreTest, APendingPurchaseAtStartWaitsForTheSaveAndKeepsItsStones) {
    BootGame();
    Data()->AddFreeStone(100, true);
    Data()->AddPaidStone(30, true);
    // Bought, then the game went away before it was consumed: the store has it pending.
    Buy(0, PurchaseChoice::Defer);
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);

    // The delivery happens inside the boot, so the capture has to exist before it.
    ad::log::LogCapture logs;
    BootGame();
    EXPECT_TRUE(logs.Contains("[IAPMgr] autodelve.stonepack.tier1: held until the save is loaded"));
    EXPECT_EQ(Data()->freeStone(), 100);
    // The 30 stones in the save and the 170 of the pack make 200. A credit made before the save
    // was read would start from counts that are not the player's, and either the credit or the
    // saved stones could be lost. That is why the purchase is held until the load.
    EXPECT_EQ(Data()->paidStone(), 200);
    EXPECT_EQ(StoneFile(), "{\"IAP_CONSUMED\":[\"sim-1\"],\"STONE_NUM\":[100,200]}");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

TEST_F(StoreTest, AStoreThatCannotStartKeepsTheShopCoveredAndBuysOnlyLog) {
    MonetizationSettings failing;
    failing.storeInitFails = true;
    // The settings are shared by the whole process and are read while the scene is built. They
    // must be set before the boot, and they are put back right after it so that later tests start
    // a working store.
    MonetizationSettings::Use(failing);
    ad::log::LogCapture logs;
    BootGame();
    MonetizationSettings::Use({});
    EXPECT_TRUE(
        logs.Contains("[Purchaser] OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_TRUE(logs.Contains("[IAPMgr] Purchaser初期化失敗"));
    vm->hooks.openStoneShop();
    RunFor(0.5);
    EXPECT_TRUE(Active("Main/Canvas/IAPPnl/Bg/loadingPnl"));
    // The price labels are filled from what the store answers. Without an answer they stay empty,
    // although the settings hold default prices.
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView0/priceTMP"), "");
    IAPMgr::Inst()->BuyProduct(0);
    EXPECT_TRUE(logs.Contains("[Purchaser] BuyProductID FAIL. Not initialized."));
    EXPECT_FALSE(Active("Main/Canvas/StoreConfirm"));
}

// A damaged file of the store's is moved aside like a damaged save file, each time to a name of
// its own (two in the same second too), and purchases go on with ids that repeat none of before.
TEST_F(StoreTest, EachDamagedPendingFileIsMovedAsideAndKept) {
    const char* damaged[] = {
        "{\"next\": 2, \"pending\": [",                                        // cut short
        "[1, 2]",                                                              // not an object
        "{\"next\": 2, \"pending\": [{\"transaction\": 5, \"product\": 1}]}",  // entries of the wrong kind
        "{\"next\": 0, \"pending\": []}",                                      // no usable counter
    };
    BootGame();
    // This makes sim-1 an id that the save already counts as credited. A store that began its
    // numbering at sim-1 again after losing its file would have the next purchase taken for a
    // repeat, and the player would get no stones for it.
    Buy(0, PurchaseChoice::Buy);  // sim-1 is consumed in the save
    CloseDialogs();
    const std::string path = SimStore::PendingPath();
    std::set<std::string> asides;
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(path, std::ios::trunc) << text;
        ad::log::LogCapture logs;
        BootGame();
        EXPECT_TRUE(logs.ContainsPart("Save file " + path + " "));
        const std::set<std::string> now = AsideCopies();
        // One more copy than before means that the new name did not overwrite an earlier copy. The
        // loop below then finds the new copy as the one missing from the earlier set and compares
        // its bytes with the damaged text.
        ASSERT_EQ(now.size(), asides.size() + 1) << "a new copy beside the earlier ones";
        for (const std::string& a : now)
            if (!asides.count(a)) {
                EXPECT_EQ(storage::ReadWholeFile(a), text);
            }
        asides = now;
        EXPECT_TRUE(Store()->PendingPurchases().empty());
    }
    const int paid = Data()->paidStone();
    // Deferring keeps the purchase on the list, where its id can be read before the next start
    // delivers it.
    Buy(1, PurchaseChoice::Defer);
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
    const std::string id = Store()->PendingPurchases()[0].transactionId;
    EXPECT_NE(id, "sim-1");
    EXPECT_EQ(id.rfind("sim-", 0), 0u) << id;
    BootGame();
    EXPECT_EQ(Data()->paidStone(), paid + 260) << "a fresh id is credited";
    EXPECT_TRUE(Data()->consumedTransactions.count(id));
}

// A "pending.json.tmp" left by a write cut short goes; the purchase on file is delivered.
TEST_F(StoreTest, AStaleTempFileIsRemovedAndThePurchaseOnFileDelivered) {
    BootGame();
    WritePending(
        R"({"next":2,"pending":[{"transaction":"sim-1","product":"autodelve.stonepack.tier3","deferred":true}]})");
    // The half-written text stands for a write stopped before its rename. The finished file next
    // to it is still the valid one, so the tier3 pack with its 550 stones has to come from there.
    std::ofstream(SimStore::PendingPath() + ".tmp") << R"({"next":3,"pend)";
    BootGame();
    EXPECT_FALSE(std::filesystem::exists(SimStore::PendingPath() + ".tmp"));
    EXPECT_EQ(Data()->paidStone(), 550);
    EXPECT_TRUE(Store()->PendingPurchases().empty());
    // A leftover temporary file is no damage to the store's file, so it is removed without a copy
    // being set aside.
    EXPECT_TRUE(AsideCopies().empty());
}

// However often a transaction comes, in the store's file or again after it was credited, its
// stones count once, and it is consumed.
TEST_F(StoreTest, ATransactionIsCreditedOnceHoweverOftenItComes) {
    struct Case {
        const char* name;
        const char* stoneFile;  // DATA/Stone.json before the start; null: as the game left it
        const char* pending;
        int paid;
        int thanks;
    };
    // In the first case sim-1 is listed twice and sim-2 once: 170 + 260 = 430 with two thanks,
    // where counting the repeat would give 600. The second case is the state after the save was
    // written but before the store was told: the id is already in the save, so the count stays at
    // 170 without thanks, and the purchase is still cleared from the store.
    const Case cases[] = {
        {"twice in the store's file", nullptr,
         R"({"next":3,"pending":[{"transaction":"sim-1","product":"autodelve.stonepack.tier1","deferred":false},
            {"transaction":"sim-1","product":"autodelve.stonepack.tier1","deferred":true},
            {"transaction":"sim-2","product":"autodelve.stonepack.tier2","deferred":false}]})",
         430, 2},
        {"credited before it was consumed", R"({"IAP_CONSUMED":["sim-1"],"STONE_NUM":[5,170]})",
         R"({"next":2,"pending":[{"transaction":"sim-1","product":"autodelve.stonepack.tier1","deferred":false}]})",
         170, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh data folder per case
        SetUp();
        BootGame();
        if (c.stoneFile)
            std::ofstream(storage::DataRoot() + "/DATA/Stone.json", std::ios::trunc) << c.stoneFile;
        // Both files are written after the first boot, so the second is the one that reads them.
        WritePending(c.pending);
        BootGame();
        EXPECT_EQ(Data()->paidStone(), c.paid);
        // One thanks page can be showing while others wait in the queue, so both places are
        // counted.
        int thanks = vm->dialogPnl->crntDialog && vm->dialogPnl->crntDialog->title == "Thank you!";
        for (const Dialog& d : vm->dialogPnl->dialogQueue) thanks += d.title == "Thank you!";
        EXPECT_EQ(thanks, c.thanks);
        CloseDialogs();
        EXPECT_TRUE(Store()->PendingPurchases().empty());
        BootGame();
        EXPECT_EQ(Data()->paidStone(), c.paid) << "the next start credits nothing";
    }
}

// A store file that is there but cannot be read holds purchases that have not come yet: it is
// kept as it is, the store stays shut (nothing could be recorded over it) and a dialog names it.
TEST_F(StoreTest, AnUnreadableStoreFileIsKeptAndTheStoreStaysShut) {
    BootGame();
    const std::string blocker = storage::DataRoot() + "/SimStore";
    // With a plain file in the folder's place, opening the path fails with "Not a directory" and
    // not with "no such file". The store can take a missing file for no purchases, but this error
    // says nothing about what is pending.
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "not a folder";
    ad::log::LogCapture logs;
    BootGame();
    EXPECT_TRUE(
        logs.Contains("[SimStore] " + SimStore::PendingPath() +
                      " cannot be read (Not a directory); kept as it is; the store stays closed until "
                      "the game starts with it readable"));
    EXPECT_TRUE(
        logs.Contains("[Purchaser] OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    ASSERT_TRUE(vm->dialogPnl->crntDialog);
    EXPECT_EQ(vm->dialogPnl->crntDialog->title, "Save data could not be read");
    EXPECT_NE(DialogMsg().find("SimStore/pending.json"), std::string::npos) << DialogMsg();
    CloseDialogs();
    // The shop was not opened in this test, so the cover's own flag is read here.
    EXPECT_TRUE(Find("Main/Canvas/IAPPnl/Bg/loadingPnl")->activeSelf());
    IAPMgr::Inst()->BuyProduct(0);
    EXPECT_FALSE(Store()->purchaseUnderWay());
    // The blocking file still has its text, so neither the start nor the refused purchase wrote
    // over it.
    EXPECT_EQ(storage::ReadWholeFile(blocker), "not a folder");
    EXPECT_TRUE(AsideCopies().empty());
}

// A pack that the paid count cannot take whole is not credited and not consumed: the player is
// told, and it comes again at the next start until there is room.
TEST_F(StoreTest, APackThatWouldPassTheStoneLimitStaysWithTheStore) {
    struct Case {
        int paid;
        bool fits;
    };
    // The pack holds 170 stones. From INT32_MAX - 170 the sum is exactly INT32_MAX and fits, from
    // INT32_MAX - 169 it would be one too many, and the last case has no room at all. The pack is
    // taken whole or not at all: it is not cut down to the room left.
    const Case cases[] = {{INT32_MAX - 170, true}, {INT32_MAX - 169, false}, {INT32_MAX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        TearDown();  // a fresh data folder per case
        SetUp();
        BootGame();
        Data()->stoneNum = {7, c.paid};
        // The count is set directly in memory, so it has to be saved for the file to be a baseline
        // and for the later starts to load it.
        ASSERT_TRUE(SaveMgr::Inst()->Save(SaveFileName::Stone, true));
        const std::string before = StoneFile();
        Buy(0, PurchaseChoice::Buy);
        if (c.fits) {
            EXPECT_EQ(Data()->paidStone(), INT32_MAX);
            EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +170");
            EXPECT_TRUE(Store()->PendingPurchases().empty());
            continue;
        }
        EXPECT_EQ(Data()->paidStone(), c.paid);
        EXPECT_EQ(StoneFile(), before) << "nothing written";
        ASSERT_TRUE(vm->dialogPnl->crntDialog);
        EXPECT_EQ(vm->dialogPnl->crntDialog->title, "Phantom Stone Limit Reached");
        EXPECT_EQ(DialogMsg(), UiText(UiLabel::StonesFullMsg, LangType::en));
        ASSERT_EQ(Store()->PendingPurchases().size(), 1u) << "not consumed";
        CloseDialogs();

        BootGame();  // still full: told again, still kept
        EXPECT_EQ(Data()->paidStone(), c.paid);
        EXPECT_EQ(vm->dialogPnl->crntDialog ? vm->dialogPnl->crntDialog->title : "",
                  "Phantom Stone Limit Reached");
        ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
        CloseDialogs();
        ASSERT_TRUE(Data()->CnsmStone(1000, true, true));

        BootGame();  // room now
        // The expected sum subtracts first and so stays within an int. For INT32_MAX it is
        // 2147483647 - 1000 + 170 = 2147482817.
        EXPECT_EQ(Data()->paidStone(), c.paid - 1000 + 170);
        EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +170");
        EXPECT_TRUE(Store()->PendingPurchases().empty());
    }
}

// A credit that cannot be saved is not a credit: the purchase stays with the store and comes
// again once the save can be written.
TEST_F(StoreTest, APurchaseWhoseCreditCannotBeSavedStaysWithTheStore) {
    BootGame();
    const std::string data = storage::DataRoot() + "/DATA";
    std::filesystem::remove_all(data);
    // A plain file where the folder should be makes writing the save fail, while the store's file
    // in its own folder can still be written.
    std::ofstream(data) << "in the way";
    BootGame();
    CloseDialogs();
    ad::log::LogCapture logs;
    Buy(0, PurchaseChoice::Buy);
    EXPECT_TRUE(
        logs.Contains("[IAPMgr] autodelve.stonepack.tier1 (sim-1): not credited, the save was not written; "
                      "kept with the store"));
    EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "In-app purchase failed.");
    EXPECT_EQ(Data()->paidStone(), 0);
    // The failed credit is taken back in memory as a whole. If the id stayed among the consumed
    // ones, the next delivery would look like a repeat and the stones would never come.
    EXPECT_TRUE(Data()->consumedTransactions.empty());
    EXPECT_FALSE(vm->dialogPnl->crntDialog);
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);

    std::filesystem::remove(data);
    BootGame();
    EXPECT_EQ(Data()->paidStone(), 170);
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

// What the game hears of a purchase, and what the store's file holds at that moment.
class FileWatchingListener : public IStoreListener {
  public:
    // The test changes this between purchases to play a game that does not finish one. A deferred
    // purchase is answered with Pending whatever is set here.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> seen;  // "<call> <transaction>: <the file's entry, or none>"

    void OnInitializeFailed(InitializationFailureReason) override {}
    void OnInitialized() override {}
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason) override { Note("failed", p); }
    void OnDeferredPurchase(const StoreProduct& p) override { Note("deferred", p); }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
        Note("process", p);
        return p.deferred ? PurchaseProcessingResult::Pending : answer;
    }

  private:
    // The entry stays at "none" when there is no file, when it does not parse or when the id is
    // not in it. A cancelled purchase was given no id, so its note reads "failed : none".
    void Note(const char* call, const StoreProduct& p) {
        std::string entry = "none";
        if (const auto text = storage::ReadWholeFile(SimStore::PendingPath()))
            if (const auto j = storage::ParseCategory(*text))
                for (const auto& e : j->at("pending"))
                    if (e.at("transaction") == p.transactionId)
                        entry = e.at("deferred") ? "deferred" : "bought";
        seen.push_back(std::string(call) + " " + p.transactionId + ": " + entry);
    }
};

TEST_F(StoreTest, TheStoreRecordsAPurchaseBeforeTheGameHearsOfIt) {
    BootGame();
    FileWatchingListener game;
    // From here the store reports to this listener in place of the game's own manager, so the
    // products can have any names and no stones are involved.
    Store()->Initialize(&game, {"a", "b"});
    Store()->InitiatePurchase("a");
    Store()->Choose(PurchaseChoice::Buy);
    Store()->InitiatePurchase("b");
    // A deferral makes two calls for the same id, first the notice and then the processing. The
    // file already holds the entry as deferred at the first of them.
    Store()->Choose(PurchaseChoice::Defer);
    game.answer = PurchaseProcessingResult::Pending;
    Store()->InitiatePurchase("a");
    Store()->Choose(PurchaseChoice::Buy);
    Store()->InitiatePurchase("a");
    Store()->Choose(PurchaseChoice::Cancel);
    EXPECT_EQ(game.seen, (std::vector<std::string>{"process sim-1: bought", "deferred sim-2: deferred",
                                                   "process sim-2: deferred", "process sim-3: bought",
                                                   "failed : none"}));
    // sim-1 was answered with Complete and is gone. sim-2 was deferred and sim-3 was answered with
    // Pending, so both are still held for a later start.
    std::vector<std::string> kept;
    for (const StoreProduct& p : Store()->PendingPurchases()) kept.push_back(p.transactionId);
    EXPECT_EQ(kept, (std::vector<std::string>{"sim-2", "sim-3"}))
        << "consumed only when the game answered Complete";
}

TEST_F(StoreTest, RestoreAndListPurchasesOnlyLog) {
    MonetizationSettings failing;
    failing.storeInitFails = true;
    MonetizationSettings::Use(failing);
    BootGame();
    MonetizationSettings::Use({});
    {
        // The capture ends with this block, so the lines of the next boot do not mix with the ones
        // compared here.
        ad::log::LogCapture logs;
        Purchasing()->RestorePurchases();
        Purchasing()->ListPurchases();
        EXPECT_EQ(Texts(logs),
                  (std::vector<std::string>{"RestorePurchases FAIL. Not initialized.", "ListPurchases:"}));
    }
    BootGame();
    // Packs 1 and 4 get sim-1 and sim-2. The list below follows the order of the products, not of
    // the purchases, and counts a deferred purchase as one with a receipt.
    Buy(1, PurchaseChoice::Defer);
    Buy(4, PurchaseChoice::Defer);
    ad::log::LogCapture logs;
    Purchasing()->RestorePurchases();
    Purchasing()->ListPurchases();
    // The whole log is compared in order, so any further line from either call fails the test. The
    // platform name in the first line ties this expectation to a Linux run.
    EXPECT_EQ(Texts(logs), (std::vector<std::string>{
                               "RestorePurchases FAIL. Not supported on this platform. Current = Linux",
                               "ListPurchases:",
                               "No receipt for autodelve.stonepack.tier1",
                               "In list for sim-1",
                               "No receipt for autodelve.stonepack.tier3",
                               "No receipt for autodelve.stonepack.tier4",
                               "In list for sim-2",
                               "No receipt for autodelve.stonepack.tier6",
                           }));
    EXPECT_EQ(Data()->paidStone(), 0) << "listing credits nothing";
}

// --- killed while a pack is bought or delivered ----------------------------------------------

struct StoneSave {
    int paid = 0;
    bool consumed = false;  // the transaction is among the save's consumed ids
};

// These tests end a real child process in the middle of its file writes and then look at the disk
// from the parent, which starts the game on whatever was left.
class StoreKillTest : public StoreTest {
  protected:
    // Runs `act` in a child killed just before its write point n (from 1); true when it was
    // killed, false when it ran to its end.
    bool RunKilledAt(int n, const std::function<void()>& act) {
        scene.reset();  // the child builds its own; no worker thread crosses the fork
        // The tween service is reached through a global and is not part of the scene, so its
        // tweens have to be ended separately.
        TweenService::Main().KillAll();
        const test::Killed k = test::RunKilledAt(n, act);
        EXPECT_FALSE(k.failed);
        return k.killed;
    }
    // Both files must parse whole, whatever point the kill hit.
    StoneSave ReadStoneSave(const std::string& id) const {
        // No file means that nothing was credited. The list of consumed ids may be missing from a
        // save, but a file that exists has to parse and hold the stone counts, paid ones second.
        StoneSave out;
        const auto text = storage::ReadWholeFile(storage::DataRoot() + "/DATA/Stone.json");
        if (!text) return out;
        const auto j = storage::ParseCategory(*text);
        EXPECT_TRUE(j.has_value()) << *text;
        if (!j) return out;
        out.paid = j->at("STONE_NUM").at(1).get<int>();
        if (j->contains("IAP_CONSUMED"))
            for (const auto& e : j->at("IAP_CONSUMED")) out.consumed = out.consumed || e == id;
        return out;
    }
    bool StoreHolds(const std::string& id) const {
        const auto text = storage::ReadWholeFile(SimStore::PendingPath());
        if (!text) return false;
        const auto j = storage::ParseCategory(*text);
        EXPECT_TRUE(j.has_value()) << *text;
        if (!j) return false;
        for (const auto& e : j->at("pending"))
            if (e.at("transaction") == id) return true;
        return false;
    }
    // Files with these endings are steps of an unfinished write. The start after a kill has to
    // clear them in both folders.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> out;
        for (const char* dir : {"/DATA", "/SimStore"}) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(storage::DataRoot() + dir, ec))
                if (e.path().extension() == ".tmp" || e.path().extension() == ".next")
                    out.push_back(e.path().string());
        }
        return out;
    }

    // Kills the child at every write point of `act` in turn, over a data folder made by `setup`
    // each time, then starts the game twice: a pack of `stones` whose purchase the store had on
    // file is credited exactly once, one it never recorded not at all.
    void KillAtEveryWritePoint(const std::function<void()>& setup, const std::function<void()>& act,
                               int stones, bool startsUnrecorded) {
        const std::string id = "sim-1";
        setup();
        // The scene is closed before the folder is copied, so nothing can write to it during the
        // copy.
        scene.reset();
        const std::string made = root_ + "-made";
        std::filesystem::copy(root_, made, std::filesystem::copy_options::recursive);
        int kills = 0, recordedKills = 0;
        // The number of write points is not fixed in advance. The loop goes up from 1 until a
        // child reaches its end without being killed, so writes added to the code later are
        // covered without a change here.
        for (int at = 1;; ++at) {
            SCOPED_TRACE("killed at write point " + std::to_string(at));
            scene.reset();
            std::filesystem::remove_all(root_);  // the data folder as `setup` left it, each time
            std::filesystem::copy(made, root_, std::filesystem::copy_options::recursive);
            const bool killed = RunKilledAt(at, act);
            const StoneSave save = ReadStoneSave(id);
            // The stones without the id would be credited again at the next delivery, and the id
            // without the stones would lose them. The file may hold both or neither.
            EXPECT_EQ(save.paid, save.consumed ? stones : 0) << "the stones and their id land together";
            // This has to be read before the first start, because that start delivers the purchase
            // and changes both files. When neither file has the id, the purchase was lost before
            // it was recorded, and the right result is 0 stones.
            const bool recorded = save.consumed || StoreHolds(id);
            // The first start finishes what the kill interrupted. The second shows that nothing is
            // left over to be credited again.
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE("start " + std::to_string(start) + " after the kill");
                BootGame();
                RunFor(0.3);
                EXPECT_EQ(Data()->paidStone(), recorded ? stones : 0);
                EXPECT_EQ(Data()->consumedTransactions.count(id), recorded ? 1u : 0u);
                EXPECT_TRUE(Store()->PendingPurchases().empty());
                EXPECT_EQ(TempFiles(), std::vector<std::string>{});
            }
            // The unkilled run has gone through the same checks above before the loop ends.
            if (!killed) {
                EXPECT_TRUE(recorded) << "the act ran to its end";
                break;
            }
            ++kills;
            recordedKills += recorded;
            // This bounds the loop if a child were reported as killed at any number.
            ASSERT_LT(at, 200) << "the act never ends";
        }
        std::filesystem::remove_all(made);
        // Without a lower bound the test would also pass if no kill ever happened.
        EXPECT_GE(kills, 6) << "the save and the store's file are written: a sync, a rename and a sync each";
        EXPECT_GT(recordedKills, 0);
        if (startsUnrecorded) {
            EXPECT_LT(recordedKills, kills) << "some kills came before the store had it on file";
        }
    }
};

// The purchase itself is made in the child, so early kills fall before the store has written it
// down and later ones after. The function checks that both kinds occurred.
TEST_F(StoreKillTest, APurchaseKilledAtAnyWriteIsCreditedExactlyOnce) {
    KillAtEveryWritePoint([&] { BootGame(); },
                          [&] {
                              BootGame();
                              Buy(0, PurchaseChoice::Buy);
                              RunFor(0.3);
                          },
                          170, true);
}

// The pack is on the store's file before the child starts, so there is no kill after which it may
// be missing: the result is 170 stones at any point. That is why the check for unrecorded kills is
// turned off.
TEST_F(StoreKillTest, ADeferredPackKilledWhileDeliveredAtStartIsCreditedExactlyOnce) {
    KillAtEveryWritePoint(
        [&] {
            BootGame();
            Buy(0, PurchaseChoice::Defer);
        },
        [&] {
            BootGame();
            RunFor(0.3);
        },
        170, false);
}

// A pipe in the file's place (which would stall the start if opened for reading) and ids that
// are no ids are set aside like a damaged file; the store goes on from a first id of its own.
TEST_F(StoreTest, APendingFileThatIsNoFileOrHoldsNoIdIsSetAside) {
    struct Case {
        const char* name;
        const char* text;  // null: a pipe
        const char* why;
    };
    // The value 2147483648 is one past the largest number allowed, and 0 is one below the
    // smallest. The shorter texts match just the start of the message.
    const Case cases[] = {
        {"pipe", nullptr, "is not a regular file"},
        {"fraction", R"({"next": 1e10, "pending": []})",
         "holds no store file (\"next\" is not a whole number from 1 to 2147483647)"},
        {"beyond the ints", R"({"next": 2147483648, "pending": []})", "holds no store file (\"next\" is not"},
        {"zero", R"({"next": 0, "pending": []})", "holds no store file (\"next\" is not"},
    };
    BootGame();
    const std::string path = SimStore::PendingPath();
    std::size_t asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a regular file here, and mkfifo fails on a path that exists. For
        // the text cases it makes sure that a new file is written and not the pipe.
        std::filesystem::remove(path);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (c.text)
            std::ofstream(path) << c.text;
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        ad::log::LogCapture logs;
        BootGame();
        Buy(0, PurchaseChoice::Defer);
        EXPECT_TRUE(logs.ContainsPart("Save file " + path + " " + c.why));
        EXPECT_EQ(AsideCopies().size(), ++asides);
        ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
        const std::string id = Store()->PendingPurchases()[0].transactionId;
        // The new ids have a part between the prefix and the number, so they cannot equal a plain
        // sim-1 already in a save. The prefix takes 4 characters and "-1" takes 2, so a size above
        // 6 means the middle is not empty: "sim-7-1" would pass and "sim-1" would not.
        EXPECT_TRUE(id.rfind("sim-", 0) == 0 && id.size() > 6 && id.substr(id.size() - 2) == "-1") << id;
    }
}

// The last id is issued no more than once: the purchase after it fails, and what is pending stays.
TEST_F(StoreTest, NoTransactionIdIsIssuedPastTheLargest) {
    BootGame();
    const std::string path = SimStore::PendingPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // One id is left: the first purchase takes 2147483646 and moves the counter to 2147483647, the
    // largest value it can hold. That value is not given out, since there would be no next one to
    // record.
    std::ofstream(path) << R"({"next": 2147483646, "pending": []})";
    BootGame();
    Buy(0, PurchaseChoice::Defer);
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
    EXPECT_EQ(Store()->PendingPurchases()[0].transactionId, "sim-2147483646");
    CloseDialogs();
    ad::log::LogCapture logs;
    const int paid = Data()->paidStone();
    // The player chose to buy, so it is the missing id that makes this fail. No stones are added,
    // and the deferred purchase from before is still the only one pending.
    Buy(1, PurchaseChoice::Buy);
    EXPECT_TRUE(logs.Contains(
        "[SimStore] no transaction id is left (\"next\" is at the largest); the purchase fails"));
    EXPECT_EQ(Data()->paidStone(), paid);
    EXPECT_EQ(Store()->PendingPurchases().size(), 1u);
    // A counter at its upper end is still a valid file and is not set aside as damaged. Starting a
    // new series here would also drop the pending purchase.
    EXPECT_TRUE(AsideCopies().empty());
}

}  // namespace
