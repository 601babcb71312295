// The stone store in the whole main scene: the managers, the shell, the simulated store.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "../ui/ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "monetization/IAPMgr.h"
#include "monetization/IAPPnl.h"
#include "monetization/SimStore.h"

namespace {

using namespace ad;

class StoreTest : public ad::test::ShellTest {
  protected:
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
    void CloseDialogs() {
        while (vm->dialogPnl->crntDialog) {
            RunFor(0.5);
            vm->dialogPnl->Hide();
        }
        RunFor(0.5);
    }
    std::string StoneFile() const {
        std::ifstream in(storage::DataRoot() + "/DATA/Stone.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Buy(int index, PurchaseChoice choice) {
        IAPMgr::Inst()->BuyProduct(index);
        Store()->Choose(choice);
        RunFor(0.1);
    }
};

TEST_F(StoreTest, EachPackAddsItsPaidStonesThanksAndSaves) {
    const int stones[] = {170, 260, 550, 1100, 2700, 5500};
    BootGame();
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView4/nameTMP"), "2450  <size=80%><#70A933>+ 250</color></size>");
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView2/priceTMP"), "$5.99");
    EXPECT_FALSE(Active("Main/Canvas/IAPPnl/Bg/loadingPnl")) << "the store answered";
    int paid = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Buy(i, PurchaseChoice::Buy);
        paid += stones[i];
        EXPECT_EQ(Data()->paidStone(), paid);
        EXPECT_EQ(Data()->freeStone(), 0);
        EXPECT_EQ(vm->dialogPnl->crntDialog->title, "Thank you!");
        EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +" + std::to_string(stones[i]));
        EXPECT_EQ(StoneFile(), "{\"STONE_NUM\":[0," + std::to_string(paid) + "]}");
        CloseDialogs();
    }
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

TEST_F(StoreTest, OutOfRangeBuysDoNothing) {
    BootGame();
    ad::log::LogCapture logs;
    for (int index : {-1, 6, 100}) {
        IAPMgr::Inst()->BuyProduct(index);
        EXPECT_FALSE(Store()->purchaseUnderWay()) << index;
    }
    EXPECT_FALSE(Active("Main/Canvas/StoreConfirm"));
    EXPECT_FALSE(logs.ContainsPart("[Purchaser]"));
}

struct FailCase {
    PurchaseChoice choice;
    const char* reason;
};

TEST_F(StoreTest, FailureAndCancelShowTheFailureToastAndCreditNothing) {
    const FailCase cases[] = {{PurchaseChoice::Cancel, "UserCancelled"}, {PurchaseChoice::Fail, "PaymentDeclined"}};
    BootGame();
    for (const FailCase& c : cases) {
        ad::log::LogCapture logs;
        Buy(2, c.choice);
        EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "In-app purchase failed.") << c.reason;
        EXPECT_TRUE(logs.Contains(std::string("[IAPMgr] autodelve.stonepack.tier3: purchase failed. reason:") +
                                  c.reason));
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
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
    EXPECT_TRUE(Store()->PendingPurchases()[0].deferred);
    EXPECT_FALSE(std::filesystem::exists(storage::DataRoot() + "/DATA/SimStore")) << "kept outside the saves";

    BootGame();  // the next start: delivered, approved
    EXPECT_EQ(Data()->paidStone(), 260);
    EXPECT_EQ(DialogMsg(), "Purchased\n<sprite=25> +260");
    EXPECT_TRUE(Store()->PendingPurchases().empty());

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

    ad::log::LogCapture logs;
    BootGame();
    EXPECT_TRUE(logs.Contains("[IAPMgr] autodelve.stonepack.tier1: held until the save is loaded"));
    EXPECT_EQ(Data()->freeStone(), 100);
    EXPECT_EQ(Data()->paidStone(), 200);
    EXPECT_EQ(StoneFile(), "{\"STONE_NUM\":[100,200]}");
    EXPECT_TRUE(Store()->PendingPurchases().empty());
}

TEST_F(StoreTest, AStoreThatCannotStartKeepsTheShopCoveredAndBuysOnlyLog) {
    MonetizationSettings failing;
    failing.storeInitFails = true;
    MonetizationSettings::Use(failing);
    ad::log::LogCapture logs;
    BootGame();
    MonetizationSettings::Use({});
    EXPECT_TRUE(logs.Contains("[Purchaser] OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_TRUE(logs.Contains("[IAPMgr] Purchaser初期化失敗"));
    vm->hooks.openStoneShop();
    RunFor(0.5);
    EXPECT_TRUE(Active("Main/Canvas/IAPPnl/Bg/loadingPnl"));
    EXPECT_EQ(TextAt("Main/Canvas/IAPPnl/Bg/IAPView0/priceTMP"), "");
    IAPMgr::Inst()->BuyProduct(0);
    EXPECT_TRUE(logs.Contains("[Purchaser] BuyProductID FAIL. Not initialized."));
    EXPECT_FALSE(Active("Main/Canvas/StoreConfirm"));
}

TEST_F(StoreTest, AnUnreadablePendingFileIsSetAsideNotLost) {
    BootGame();
    const std::string path = SimStore::PendingPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "{\"next\": 2, \"pending\": [";
    ad::log::LogCapture logs;
    BootGame();
    EXPECT_TRUE(logs.ContainsPart("[SimStore] " + path + " is unreadable"));
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    Buy(0, PurchaseChoice::Buy);
    EXPECT_EQ(Data()->paidStone(), 170);
}

// A pipe in the file's place (which would stall the start if opened for reading) and ids that
// are no ids are set aside like a damaged file; the store goes on from the first id.
TEST_F(StoreTest, APendingFileThatIsNoFileOrHoldsNoIdIsSetAside) {
    struct Case {
        const char* name;
        const char* text;  // null: a pipe
        const char* why;
    };
    const Case cases[] = {
        {"pipe", nullptr, "not a readable regular file"},
        {"fraction", R"({"next": 1e10, "pending": []})",
         "\"next\" is not a whole number from 1 to 2147483647"},
        {"beyond the ints", R"({"next": 2147483648, "pending": []})", "\"next\" is not a whole number"},
        {"zero", R"({"next": 0, "pending": []})", "\"next\" is not a whole number"},
    };
    BootGame();
    const std::string path = SimStore::PendingPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".unreadable");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (c.text)
            std::ofstream(path) << c.text;
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        ad::log::LogCapture logs;
        BootGame();
        Buy(0, PurchaseChoice::Defer);
        EXPECT_TRUE(logs.ContainsPart("[SimStore] " + path + " is unreadable (" + c.why));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".unreadable")));
        ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
        EXPECT_EQ(Store()->PendingPurchases()[0].transactionId, "sim-1");
    }
}

// The last id is issued no more than once: the purchase after it fails, and what is pending stays.
TEST_F(StoreTest, NoTransactionIdIsIssuedPastTheLargest) {
    BootGame();
    const std::string path = SimStore::PendingPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << R"({"next": 2147483646, "pending": []})";
    BootGame();
    Buy(0, PurchaseChoice::Defer);
    ASSERT_EQ(Store()->PendingPurchases().size(), 1u);
    EXPECT_EQ(Store()->PendingPurchases()[0].transactionId, "sim-2147483646");
    CloseDialogs();
    ad::log::LogCapture logs;
    const int paid = Data()->paidStone();
    Buy(1, PurchaseChoice::Buy);
    EXPECT_TRUE(logs.Contains(
        "[SimStore] no transaction id is left (\"next\" is at the largest); the purchase fails"));
    EXPECT_EQ(Data()->paidStone(), paid);
    EXPECT_EQ(Store()->PendingPurchases().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable"));
}

}  // namespace
