/*
 * Checks the money and stone counts of DataMgr in three places: the fields in memory, the header
 * texts and the JSON read back from storage. The fixture boots the managers, takes the DataMgr
 * instance and empties the view's call list, so a test compares only the messages it caused. Tests
 * set counts directly or through the add calls, act, then compare. Setting a field directly writes
 * no file, so tables that check storage save the starting counts first. After another Boot the
 * tests fetch DataMgr::Inst() again instead of using the old pointer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "managers/DataMgr.h"
#include "managers/SaveMgr.h"

namespace ad {
namespace {

class DataMgrTest : public test::ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        Boot();
        data = DataMgr::Inst();
        // Drops whatever start-up itself recorded; the tests compare the whole list, so an entry
        // left over would fail them.
        view->calls.clear();
    }
    // The value of a key in the category's file on storage; null when not stored.
    nlohmann::json Stored(const std::string& category, const std::string& key) const {
        // A file that holds no JSON object also counts as not stored. The check comes first
        // because nlohmann::json throws when an array or a number is indexed by a text key.
        nlohmann::json f = ReadFile(category);
        if (!f.is_object() || !f.contains(key)) return nullptr;
        return f[key];
    }
    // Free comes first and paid second, as in stoneNum and the stored STONE_NUM array. Some case
    // tables below list paid first, so mind the order when passing their values on.
    void SetStones(int free, int paid) { data->stoneNum = {free, paid}; }

    DataMgr* data = nullptr;
};

// A refused spend must leave the count and the file as they were. The flags of CnsmMoney are, in
// order, whether to show the refusal message and whether to refresh the header text.
TEST_F(DataMgrTest, MoneySpendsSucceedOnlyWhenCoveredAndSaveAtOnce) {
    struct Case {
        const char* name;
        int money;
        int spend;
        bool withAlart;
        bool ok;
        int after;
    };
    const std::vector<Case> cases = {
        {"exactly the money held", 500, 500, true, true, 0},
        {"less than held", 500, 120, true, true, 380},
        {"nothing", 500, 0, true, true, 500},
        {"one more than held", 500, 501, true, false, 500},
        {"refused quietly", 500, 501, false, false, 500},
        {"a negative spend pays nothing", 500, -100, true, false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->moneyNum = c.money;
        // Puts the row's starting amount on storage. A refused spend has nothing new to store, so
        // without this the file check could meet the number of the row before.
        SaveMgr::Inst()->Save(SaveFileName::Money, true);
        view->calls.clear();
        EXPECT_EQ(data->CnsmMoney(c.spend, c.withAlart, true), c.ok);
        EXPECT_EQ(data->moneyNum, c.after);
        EXPECT_EQ(Stored("Money", "MONEY_NUM"), c.after);
        // A negative spend is refused without a message even when one is asked for: -100 with
        // withAlart gives false and an empty call list, while 501 out of 500 gives false and one
        // message.
        const bool alarmed = !c.ok && c.withAlart && c.spend >= 0;
        EXPECT_EQ(view->calls, alarmed ? std::vector<std::string>{"ShowMsgByLangID UI_NotEnoughMoney"}
                                       : std::vector<std::string>{});
        if (c.ok) {
            EXPECT_EQ(data->moneyTMP.text, FormatN0(c.after));
        }
    }
}

// The paid count is used up before the free one is touched. With 30 paid and 100 free, a spend of
// 50 takes all 30 paid and the other 20 from the free ones, leaving 0 and 80; a spend of 20 stays
// within the paid ones and leaves 10 and 100.
TEST_F(DataMgrTest, StoneSpendsTakePaidStonesFirst) {
    struct Case {
        int paid, free, spend;
        bool ok;
        int paidAfter, freeAfter;
    };
    const std::vector<Case> cases = {
        {5, 0, 5, true, 0, 0},
        {0, 7, 7, true, 0, 0},
        {3, 3, 4, true, 0, 2},
        {30, 100, 50, true, 0, 80},
        {30, 100, 20, true, 10, 100},
        {3, 3, 7, false, 3, 3},
        {0, 0, 0, true, 0, 0},
        // Each count near the maximum: the total needs 64 bits.
        {INT_MAX, INT_MAX, INT_MAX, true, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paid) + " paid, " + std::to_string(c.free) + " free, spend " +
                     std::to_string(c.spend));
        // The arguments are swapped against the order in Case, since the helper takes free first.
        SetStones(c.free, c.paid);
        SaveMgr::Inst()->Save(SaveFileName::Stone, true);
        view->calls.clear();
        EXPECT_EQ(data->CnsmStone(c.spend, true, true), c.ok);
        EXPECT_EQ(data->paidStone(), c.paidAfter);
        EXPECT_EQ(data->freeStone(), c.freeAfter);
        // A refused spend must still find the starting pair here, so nothing may be taken in part:
        // 7 out of 3 and 3 leaves both at 3.
        EXPECT_EQ(Stored("Stone", "STONE_NUM"), nlohmann::json::array({c.freeAfter, c.paidAfter}));
        EXPECT_EQ(view->calls, c.ok ? std::vector<std::string>{}
                                    : std::vector<std::string>{"ShowMsgByLangID UI_NotEnoughMagicStone"});
    }
}

TEST_F(DataMgrTest, CheckStoneCountsBothKindsIn64Bits) {
    // Added as 32-bit ints the two counts would overflow, and a wrapped, negative total would make
    // the check below fail although the stones are there.
    SetStones(INT_MAX, INT_MAX);
    EXPECT_TRUE(data->CheckStone(INT_MAX, true));
    SetStones(2, 3);
    EXPECT_TRUE(data->CheckStone(5, true));
    EXPECT_TRUE(view->calls.empty());
    // The second argument decides only about the message; the answer is false for 6 out of 5
    // either way.
    EXPECT_FALSE(data->CheckStone(6, false));
    EXPECT_TRUE(view->calls.empty());
    EXPECT_FALSE(data->CheckStone(6, true));
    EXPECT_EQ(view->calls, std::vector<std::string>{"ShowMsgByLangID UI_NotEnoughMagicStone"});
    // Nothing has added money since the boot, so the count is 0: a price of 0 is covered, a price
    // of 1 is not.
    EXPECT_TRUE(data->CheckMoney(0));
    EXPECT_FALSE(data->CheckMoney(1));
}

// Money and free stones are saved when asked; paid stones always.
TEST_F(DataMgrTest, AdditionsSaveAsAskedAndSaturate) {
    // The second argument is about saving. The header text changes even without it, while the file
    // has no MONEY_NUM yet.
    data->AddMoney(250, false);
    EXPECT_EQ(data->moneyNum, 250);
    EXPECT_EQ(data->moneyTMP.text, "250");
    EXPECT_EQ(Stored("Money", "MONEY_NUM"), nullptr);
    // The save writes the whole count, so the 250 that were not saved before go along: 250 + 1000
    // = 1250.
    data->AddMoney(1000, true);
    EXPECT_EQ(Stored("Money", "MONEY_NUM"), 1250);
    EXPECT_EQ(data->moneyTMP.text, "1,250");

    data->AddFreeStone(40, false);
    EXPECT_EQ(Stored("Stone", "STONE_NUM"), nullptr);
    data->AddFreeStone(60, true);
    EXPECT_EQ(Stored("Stone", "STONE_NUM"), nlohmann::json::array({100, 0}));
    // Here the flag means refreshing the text, not saving: with false the 30 stones still reach
    // the file, and only the header stays behind.
    data->AddPaidStone(30, false);
    EXPECT_EQ(Stored("Stone", "STONE_NUM"), nlohmann::json::array({100, 30}));
    EXPECT_EQ(data->stoneTMP.text, "100");  // not refreshed without withUpdate
    data->AddPaidStone(5, true);
    EXPECT_EQ(data->stoneTMP.text, "100[35]");

    // Additions stop at INT_MAX instead of wrapping: 5 below the maximum plus 10 gives the
    // maximum. The two stone counts are capped separately, so both can be full at once.
    data->moneyNum = INT_MAX - 5;
    data->AddMoney(10, true);
    EXPECT_EQ(data->moneyNum, INT_MAX);
    SetStones(INT_MAX - 1, INT_MAX - 1);
    data->AddFreeStone(2, true);
    data->AddPaidStone(2, true);
    EXPECT_EQ(data->freeStone(), INT_MAX);
    EXPECT_EQ(data->paidStone(), INT_MAX);
}

TEST_F(DataMgrTest, TextsGroupThousandsAndShowPaidStonesInBrackets) {
    SetStones(1250, 30);
    EXPECT_EQ(data->GetStoneNumStr(), "1,250[30]");
    // With no paid stones the brackets go as well, whereas a free count of 0 is still shown as
    // "0".
    SetStones(1250, 0);
    EXPECT_EQ(data->GetStoneNumStr(), "1,250");
    SetStones(0, 0);
    EXPECT_EQ(data->GetStoneNumStr(), "0");
}

TEST_F(DataMgrTest, TheHeaderTextsFollowTheSpendsOnlyWithUpdate) {
    data->AddMoney(900, true);
    ASSERT_EQ(data->moneyTMP.text, "900");
    ASSERT_TRUE(data->CnsmMoney(100, true, false));
    EXPECT_EQ(data->moneyTMP.text, "900");
    data->UpdateMoneyTMP();
    EXPECT_EQ(data->moneyTMP.text, "800");

    std::vector<std::string> painted;
    // Records each text handed to the bound label. The first spend leaves 10 free and 1 paid and
    // paints "10[1]"; the second takes the last paid stone without painting; OnLoad then paints
    // the current counts, "10".
    data->stoneTMP.bind = [&](const std::string& t) { painted.push_back(t); };
    SetStones(10, 2);
    ASSERT_TRUE(data->CnsmStone(1, true, true));
    ASSERT_TRUE(data->CnsmStone(1, true, false));
    data->OnLoad();
    EXPECT_EQ(painted, (std::vector<std::string>{"10[1]", "10"}));
}

TEST_F(DataMgrTest, SavedCountsComeBackAfterARestart) {
    data->AddMoney(4321, true);
    data->AddFreeStone(12, true);
    data->AddPaidStone(3, true);
    // The second start has only the files to go by, so the values below must have been read back,
    // and the header texts set from them without any further add or spend.
    Boot();
    EXPECT_EQ(DataMgr::Inst()->moneyNum, 4321);
    EXPECT_EQ(DataMgr::Inst()->stoneNum, (std::array<int, 2>{12, 3}));
    EXPECT_EQ(DataMgr::Inst()->moneyTMP.text, "4,321");
    EXPECT_EQ(DataMgr::Inst()->stoneTMP.text, "12[3]");
}

// A delivered pack: each transaction once, whole or not at all, and every credit of a call in
// one write of the stone file, with the transaction ids beside the stones.
TEST_F(DataMgrTest, DeliveredPacksAreCreditedOnceWholeAndCommittedTogether) {
    using O = PackOutcome;
    struct Case {
        const char* name;
        int paid;
        std::vector<PackDelivery> packs;
        std::vector<O> outcomes;
        int paidAfter;
    };
    // Packs are judged in order against the room left at that moment. In the fifth row 300 stones
    // fit: 5500 is refused, 260 is credited and leaves room for 40, so 170 is refused too. A
    // refusal does not stop the packs after it.
    const std::vector<Case> cases = {
        {"two packs", 30, {{"t1", 170}, {"t2", 2700}}, {O::Credited, O::Credited}, 2900},
        {"one transaction twice in a call",
         0,
         {{"t1", 170}, {"t1", 170}},
         {O::Credited, O::AlreadyCredited},
         170},
        {"exactly to the maximum", INT_MAX - 170, {{"t1", 170}}, {O::Credited}, INT_MAX},
        {"one past the maximum", INT_MAX - 169, {{"t1", 170}}, {O::NoRoom}, INT_MAX - 169},
        {"the one that fits still counts",
         INT_MAX - 300,
         {{"t1", 5500}, {"t2", 260}, {"t3", 170}},
         {O::NoRoom, O::Credited, O::NoRoom},
         INT_MAX - 40},
        {"a negative pack", 10, {{"t1", -5}}, {O::NoRoom}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        data = DataMgr::Inst();
        // Boot has just loaded the ids saved by the row before. Left in place, "t1" would come
        // back as AlreadyCredited in the next row.
        data->consumedTransactions.clear();
        SetStones(4, c.paid);
        SaveMgr::Inst()->Save(SaveFileName::Stone, true);
        EXPECT_EQ(data->DeliverPacks(c.packs), c.outcomes);
        EXPECT_EQ(data->stoneNum, (std::array<int, 2>{4, c.paidAfter}));
        std::set<std::string> credited;
        for (std::size_t i = 0; i < c.packs.size(); ++i)
            if (c.outcomes[i] == O::Credited) credited.insert(c.packs[i].transactionId);
        EXPECT_EQ(data->consumedTransactions, credited);
        EXPECT_EQ(Stored("Stone", "STONE_NUM"), nlohmann::json::array({4, c.paidAfter}));
        // With no id credited, Stored must give null, so an empty array in the file would fail
        // here.
        EXPECT_EQ(Stored("Stone", "IAP_CONSUMED"),
                  credited.empty() ? nlohmann::json(nullptr) : nlohmann::json(credited));

        Boot();  // the ids come back with the stones: nothing twice
        EXPECT_EQ(DataMgr::Inst()->consumedTransactions, credited);
        // The id is looked at before the room: in the row that ends at INT_MAX not even one more
        // stone fits, yet the answer is AlreadyCredited and not NoRoom.
        for (const std::string& id : credited)
            EXPECT_EQ(DataMgr::Inst()->DeliverPacks({{id, 1}}), std::vector<O>{O::AlreadyCredited});
        EXPECT_EQ(DataMgr::Inst()->paidStone(), c.paidAfter);
    }
}

// When the stone file cannot be written nothing of the call stays credited, so the store keeps
// the purchases for a later start.
TEST_F(DataMgrTest, DeliveredPacksThatCannotBeSavedAreNotCredited) {
    const std::string folder = dataDir().substr(0, dataDir().size() - 1);
    std::filesystem::remove_all(folder);
    // A plain file now stands where the save folder belongs, so no file can be created below that
    // path and writes fail.
    std::ofstream(folder) << "in the way";
    Boot();
    data = DataMgr::Inst();
    SetStones(1, 2);
    ad::log::LogCapture logs;
    // Only the pack that would have been credited turns into NotSaved. The repeated "t1" and the
    // pack too large for the room keep their own outcomes.
    EXPECT_EQ(
        data->DeliverPacks({{"t1", 170}, {"t1", 170}, {"t2", INT_MAX}}),
        (std::vector<PackOutcome>{PackOutcome::NotSaved, PackOutcome::AlreadyCredited, PackOutcome::NoRoom}));
    EXPECT_EQ(data->stoneNum, (std::array<int, 2>{1, 2}));
    EXPECT_TRUE(data->consumedTransactions.empty());
    EXPECT_TRUE(
        logs.Contains("[DataMgr] the stone file was not written; the delivered packs stay with the store"));
    // Nor in the file's copy in memory, which a later write would take.
    const storage::KvFile* file = SaveMgr::Inst()->fileMgr.FileAt(static_cast<int>(SaveFileName::Stone));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Find("IAP_CONSUMED"), nullptr);
    // The test set 1 and 2 without saving them, so the delivery put them here: after the failed
    // write the copy holds the counts from before the call, not 172 paid.
    EXPECT_EQ(*file->Find("STONE_NUM"), nlohmann::json::array({1, 2}));
}

// Inside another action's open unit the stone file would only be noted, not written, before the
// store heard the packs were safe: they are refused instead.
TEST_F(DataMgrTest, DeliveredPacksAreNotCreditedInsideAnOpenUnit) {
    SetStones(0, 0);
    // Lives until the end of the test, so the delivery below runs while the unit is open.
    SaveUnit unit;
    EXPECT_EQ(data->DeliverPacks({{"t1", 170}}), std::vector<PackOutcome>{PackOutcome::NotSaved});
    EXPECT_EQ(data->paidStone(), 0);
    EXPECT_TRUE(data->consumedTransactions.empty());
}

// Ids in the file that are not texts are dropped with a repair line; the rest still count.
TEST_F(DataMgrTest, ConsumedIdsOfTheWrongKindAreDroppedOnLoad) {
    // Must be written before Boot, because the ids are read at start.
    WriteFile("Stone", R"({"IAP_CONSUMED":["t1",7,null,"t2"],"STONE_NUM":[0,9]})");
    ad::log::LogCapture logs;
    Boot();
    EXPECT_EQ(DataMgr::Inst()->consumedTransactions, (std::set<std::string>{"t1", "t2"}));
    // The index is the place in the stored array, counted from 0, so the 7 is reported as entry 1.
    EXPECT_TRUE(logs.ContainsPart("IAP_CONSUMED[1]: a number, not a transaction id; dropped"));
}

}  // namespace
}  // namespace ad
