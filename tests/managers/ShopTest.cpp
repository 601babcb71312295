/*
 * Drives the shop inside InvMgr through its four-hour windows, with a fake clock in place of the
 * real one. CheckGTS compares the clock's window with the saved one and reports whether a new
 * lineup was drawn; ReferShopItemList adds the fixed arms the unlocked areas allow;
 * UpdateShopItemStockFlag turns the items' hasStock into the flags that are kept. A restart is a
 * further BootGame over the same save files, so a test that needs prepared files writes them
 * before booting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InvTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEqpDB.h"
#include "model/ModelHooks.h"

namespace ad {
namespace {

using test::FakeTimeMgr;
using test::InvTest;

// Window numbers are whole four-hour spans, rounded down: a clock at 30000 s is in window 2, and
// 14400 s later, at 44400 s, in window 3. Moving onlineTime by 4 * 3600 therefore moves the window
// by exactly one, wherever in the window the clock stood.
constexpr int kWindow = static_cast<int>(FakeTimeMgr::kNow / (4 * 3600));

// What a buyer sees of an offer (everything but its uid).
struct Offer {
    std::string id;
    int lv = 0;
    // Stays -1 for an item that is not a weapon, so an arm can't compare equal to a weapon of the
    // same id and level.
    int rarity = -1;
    std::vector<std::pair<std::string, int>> mods;
    // Part of the comparison: two lineups with the same goods differ once one of them has a sold
    // slot.
    bool hasStock = false;
    bool operator==(const Offer&) const = default;
};

// Copies the list into plain values, in list order. The snapshot keeps its contents when the shop
// later sells from or redraws the shared items, and it leaves out the uid, which changes with each
// redraw.
std::vector<Offer> Offers(const std::vector<std::shared_ptr<EqpAttr>>& list) {
    std::vector<Offer> got;
    for (const auto& ea : list) {
        Offer o{ea->id, ea->lv, -1, {}, ea->hasStock};
        // The cast gives null for anything but a weapon; such an offer keeps rarity -1 and an
        // empty mod list.
        if (auto w = std::dynamic_pointer_cast<WpnAttr>(ea)) {
            o.rarity = w->rarity;
            for (const ModAttr& m : w->modList) o.mods.emplace_back(m.modID, m.val);
        }
        got.push_back(std::move(o));
    }
    return got;
}

class ShopTest : public InvTest {
  protected:
    // The hook set by NoteDropLevels captures this fixture, so it has to be gone before the
    // fixture is destroyed.
    void TearDown() override {
        ResetHooks();
        InvTest::TearDown();
    }
    // Levels pass through unchanged and each request is noted.
    void NoteDropLevels() {
        // Emptied here so that dropLvCalls[0] is the first request made after this call, not one
        // left from an earlier drawing.
        dropLvCalls.clear();
        Hooks().getDropEqpLv = [this](int lv) {
            dropLvCalls.push_back(lv);
            return lv;
        };
    }
    // Level of the area's dungeon with suffix _5: area 7 reads the row "d7_5". The row is used
    // without a null check, so the area must be in the master data.
    static int StageLv(int area) { return MasterDngnDBData::Get("d" + std::to_string(area) + "_5")->_enmLv; }
    std::vector<int> dropLvCalls;
};

TEST_F(ShopTest, TheSameWindowDrawsTheSameOffersAndLeavesTheGeneratorAsItWas) {
    BootGame();
    NoteDropLevels();
    // Puts the global generator in a known state. Comparing that state before and after shows that
    // the shop draws from a generator of its own and shifts nobody else's numbers.
    Random::Global().Seed(4242);
    const Random::State before = Random::Global().GetState();
    EXPECT_TRUE(inv->shop.CheckGTS());
    EXPECT_EQ(Random::Global().GetState(), before);
    EXPECT_EQ(inv->shop.shopGTS, kWindow);
    EXPECT_EQ(inv->shop.shopLv, 1);
    ASSERT_EQ(inv->shop.shopItemList.size(), 5u);

    // The candidates for shop level 1, kept in table order because the draw is an index into them.
    std::vector<std::string> lv1;
    for (const MasterEqpDBRow& row : MasterEqpDBData::allData())
        if (row._shopLv <= 1) lv1.push_back(row._key);
    // The Range(0, 8) below indexes this list, so a change in the master data that alters its
    // length stops the test here.
    ASSERT_EQ(lv1.size(), 8u);
    // The first draw of the window's seed picks the first offer (the level takes no draw here).
    EXPECT_EQ(inv->shop.shopItemList[0]->id, lv1[static_cast<std::size_t>(Random(kWindow).Range(0, 8))]);
    ASSERT_FALSE(dropLvCalls.empty());
    EXPECT_EQ(dropLvCalls[0], StageLv(1));
    for (const auto& ea : inv->shop.shopItemList) {
        SCOPED_TRACE(ea->id);
        EXPECT_NE(std::find(lv1.begin(), lv1.end(), ea->id), lv1.end());
        EXPECT_EQ(ea->eqpType, EqpType::Weapon);
        EXPECT_EQ(ea->lv, StageLv(1));
        EXPECT_TRUE(ea->isShopItem);
        EXPECT_TRUE(ea->hasStock);
    }
    // CheckGTS has stored the window and five unsold flags by itself; the test asks for no save.
    EXPECT_EQ(ReadFile("GroupTimeStamp")["SHOP_GTS"], kWindow);
    EXPECT_EQ(ReadFile("ShopStock")["SHOP_STOCK"], nlohmann::json(std::vector<bool>(5, true)));

    const std::vector<Offer> first = Offers(inv->shop.shopItemList);
    const std::string uid0 = inv->shop.shopItemList[0]->uid;
    // Draws again from the same window number. Equal offers show that the window decides the
    // lineup, and the new uid shows that the items really were rebuilt.
    inv->shop.RefreshShopItemList(kWindow, false);
    EXPECT_EQ(Offers(inv->shop.shopItemList), first);
    EXPECT_NE(inv->shop.shopItemList[0]->uid, uid0);
    EXPECT_EQ(Random::Global().GetState(), before);
    // A later look in the window keeps the lineup.
    const auto kept = inv->shop.shopItemList[0];
    EXPECT_FALSE(inv->shop.CheckGTS());
    EXPECT_EQ(inv->shop.shopItemList[0], kept);
    EXPECT_EQ(inv->shop.ReferShopItemList().size(), 5u);
}

TEST_F(ShopTest, SoldFlagsSurviveARestartInTheWindow) {
    BootGame();
    // Set before the first drawing, which takes the area count as the shop level. Five areas also
    // show 5 / 5 = 1 fixed arm, hence six items below.
    map->unlockedArea = 5;
    ASSERT_TRUE(inv->shop.CheckGTS());
    const auto shown = inv->shop.ReferShopItemList();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[5]->id, "Arm27");
    // The returned list shares its items with the shop, so clearing hasStock here is a sale the
    // shop can see. Slots 0 to 4 are the drawn weapons; slot 5 is the first fixed arm and ends up
    // as fixed flag 0.
    shown[2]->hasStock = false;
    shown[5]->hasStock = false;
    inv->shop.UpdateShopItemStockFlag();
    EXPECT_EQ(inv->shop.shopItemStockFlag, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(inv->shop.fixedItemStockFlag, (std::vector<bool>{false, true, true, true, true}));
    const std::vector<Offer> before = Offers(inv->shop.shopItemList);
    SaveMgr::Inst()->Save(SaveFileName::Map, true);

    BootGame();
    // Looked at before CheckGTS: the fixed arms get their flags back from the load, not from a
    // look at the window.
    EXPECT_FALSE(inv->shop.fixedItemList[0]->hasStock);
    EXPECT_TRUE(inv->shop.fixedItemList[1]->hasStock);
    // No new window, yet the lineup equals the one before the restart. It is drawn again from the
    // saved window and level, and the snapshot includes the sold slot 2.
    EXPECT_FALSE(inv->shop.CheckGTS());
    EXPECT_EQ(inv->shop.shopLv, 5);
    EXPECT_EQ(Offers(inv->shop.shopItemList), before);
    EXPECT_FALSE(inv->shop.shopItemList[2]->hasStock);
    EXPECT_TRUE(inv->shop.shopItemList[3]->hasStock);
}

TEST_F(ShopTest, ANewWindowRestocksWithTheAreaCountOfItsFirstDrawing) {
    BootGame();
    ASSERT_TRUE(inv->shop.CheckGTS());
    inv->shop.shopItemList[0]->hasStock = false;
    inv->shop.UpdateShopItemStockFlag();
    const std::vector<Offer> window1 = Offers(inv->shop.shopItemList);
    // Unlocking areas during the window changes neither its level nor its offers.
    map->unlockedArea = 7;
    EXPECT_FALSE(inv->shop.CheckGTS());
    EXPECT_EQ(inv->shop.shopLv, 1);
    EXPECT_EQ(Offers(inv->shop.shopItemList), window1);

    // Noted from here on only, so the first level request seen belongs to the second window.
    NoteDropLevels();
    timeMgr->onlineTime += 4 * 3600;
    EXPECT_TRUE(inv->shop.CheckGTS());
    EXPECT_EQ(inv->shop.shopGTS, kWindow + 1);
    EXPECT_EQ(inv->shop.shopLv, 7);
    // Slot 0 was sold in the first window; the new one puts all five back in stock.
    EXPECT_EQ(inv->shop.shopItemStockFlag, std::vector<bool>(5, true));
    ASSERT_FALSE(dropLvCalls.empty());
    EXPECT_EQ(dropLvCalls[0], StageLv(7));
    for (const auto& ea : inv->shop.shopItemList) {
        SCOPED_TRACE(ea->id);
        EXPECT_TRUE(ea->hasStock);
        EXPECT_LE(MasterEqpDBData::Get(ea->id)->_shopLv, 7);
    }
    EXPECT_NE(Offers(inv->shop.shopItemList), window1);
}

// A clock moved back and forth between starts: an earlier window would restock what was sold in
// the latest one, so the shop stays at the latest window it has seen until the clock passes it.
TEST_F(ShopTest, AClockSetBackKeepsTheLatestWindowAndItsSoldFlags) {
    BootGame();
    // Moves on to kWindow + 1 first, so that a step back lands on a window the shop has already
    // left.
    timeMgr->onlineTime += 4 * 3600;
    ASSERT_TRUE(inv->shop.CheckGTS());
    inv->shop.shopItemList[0]->hasStock = false;
    inv->shop.UpdateShopItemStockFlag();
    const std::vector<Offer> latest = Offers(inv->shop.shopItemList);
    struct Case {
        const char* name;
        long long shift;  // seconds from the latest window's time
        bool newWindow;
    };
    // The order matters, as each case boots from the files the one before it left. The new window
    // comes last because it moves the saved window on to kWindow + 2. A day back is six windows,
    // so that case looks from kWindow - 5.
    const Case cases[] = {
        {"one window back", -4 * 3600, false},
        {"a day back", -24 * 3600, false},
        {"back in the same window", 0, false},
        {"the next window", 4 * 3600, true},
    };
    const auto now = timeMgr->onlineTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ad::log::LogCapture logs;
        BootGame();  // the next start
        // Set from the fixed time rather than added to, so the shifts don't pile up from case to
        // case.
        timeMgr->onlineTime = now + c.shift;
        EXPECT_EQ(inv->shop.CheckGTS(), c.newWindow);
        EXPECT_EQ(logs.ContainsPart("before window " + std::to_string(kWindow + 1) + " seen already"),
                  c.shift < 0);
        if (c.newWindow) {
            EXPECT_EQ(inv->shop.shopGTS, kWindow + 2);
            EXPECT_TRUE(inv->shop.shopItemList[0]->hasStock);
        } else {
            EXPECT_EQ(inv->shop.shopGTS, kWindow + 1);
            EXPECT_EQ(Offers(inv->shop.shopItemList), latest);
            // The file keeps the latest window too; if the earlier one were stored, the next start
            // would take the latest for new and restock it.
            EXPECT_EQ(ReadFile("GroupTimeStamp")["SHOP_GTS"], kWindow + 1);
        }
    }
}

TEST_F(ShopTest, TheFixedArmsShownFollowTheUnlockedAreas) {
    BootGame();
    ASSERT_TRUE(inv->shop.CheckGTS());
    struct Case {
        int areas, fixed;
    };
    // Values on both sides of each step: 4 areas show no arm and 5 show one, 9 still one and 10
    // two. 26 areas stay at the five arms there are, as 26 / 5 is 5.
    for (const Case& c :
         {Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{25, 5}, Case{26, 5}}) {
        SCOPED_TRACE(c.areas);
        map->unlockedArea = c.areas;
        // No CheckGTS in between: the count of fixed arms is worked out at each look, unlike the
        // shop level, which holds for the whole window.
        const auto list = inv->shop.ReferShopItemList();
        EXPECT_EQ(inv->shop.fixedItemCount, c.areas / 5);
        ASSERT_EQ(list.size(), 5u + static_cast<std::size_t>(c.fixed));
        for (int i = 0; i < c.fixed; ++i) {
            const auto& arm = list[5 + static_cast<std::size_t>(i)];
            EXPECT_EQ(arm->id, TimedShop::FIXED_ITEM_IDS[i]);
            EXPECT_EQ(arm->eqpType, EqpType::Arm);
            EXPECT_TRUE(arm->isShopItem);
            EXPECT_EQ(arm->price, MasterEqpDBData::Get(arm->id)->_price);
        }
    }
}

// A stock file cut short (a crash mid-write) or holding fewer flags loads; a missing flag
// is in stock.
TEST_F(ShopTest, ATruncatedStockFileLoads) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<bool> stock;
    };
    const Case cases[] = {
        {"cut mid-file", R"({"SHOP_LV": 1, "SHOP_STO)", std::vector<bool>(5, true)},
        {"a short list", R"({"SHOP_LV": 1, "SHOP_STOCK": [false]})", {false, true, true, true, true}},
        {"an empty list", R"({"SHOP_LV": 1, "SHOP_STOCK": []})", std::vector<bool>(5, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the current window marked as seen, CheckGTS draws no new stock and the flags from
        // the file count. Otherwise a restock would hide what the load made of them.
        WriteFile("GroupTimeStamp", "{\"SHOP_GTS\": " + std::to_string(kWindow) + "}");
        WriteFile("ShopStock", c.file);
        BootGame();
        EXPECT_FALSE(inv->shop.CheckGTS());
        ASSERT_EQ(inv->shop.shopItemList.size(), 5u);
        std::vector<bool> got;
        for (const auto& ea : inv->shop.shopItemList) got.push_back(ea->hasStock);
        EXPECT_EQ(got, c.stock);
        EXPECT_EQ(inv->shop.fixedItemList.size(), 5u);
        inv->shop.UpdateShopItemStockFlag();
        EXPECT_EQ(inv->shop.shopItemStockFlag.size(), 5u);
        // Ends this case's managers before the next case writes its files.
        scene.reset();
    }
}

TEST_F(ShopTest, TheShopOpensOnceWhenTheTimeCheckReports) {
    BootGame();
    EXPECT_TRUE(inv->shop.timeCheckDone);
    // Booting is enough: the time report sets the badge and then opens the shop, once each, and
    // the shop stops listening afterwards.
    EXPECT_EQ(invScreens.calls, (std::vector<std::string>{"ShowBadge Shop", "OpenShop"}));
    EXPECT_EQ(timeMgr->OnTimeCheckDone.ObserverCount(), 0);
}

// A time manager whose query fails never reports: the shop stays closed and draws nothing.
class FailingTimeMgr : public TimeMgr {
  protected:
    void Start() override {
        // Hands an empty answer to the real UpdateOnlineTime, so the failure takes the same way
        // through TimeMgr as a failed query in the game.
        UpdateOnlineTime([] { return std::optional<std::int64_t>(); });
    }
};

TEST_F(ShopTest, WithoutATimeCheckTheShopStaysClosed) {
    test::RecordingInvScreens rec;
    scene = std::make_unique<Scene>("Main");
    scene->MakeCurrent();
    scene->Build([&](Scene& s) {
        // The game managers come before the time manager, so the shop is already listening when
        // the query fails. Its silence is then due to the failure and not to the order of
        // creation.
        Node* mgrs = CreateGameManagers(s);
        mgrs->CreateChild("ViewMgr")->AddComponent<RecordingViewMgr>();
        mgrs->CreateChild("TimeMgr")->AddComponent<FailingTimeMgr>();
        InvMgr::Inst()->screens = &rec;
        InvMgr::Inst()->shop.badges = &rec;
        InvMgr::Inst()->shop.screen = &rec;
    });
    scene->RunFrame();
    InvMgr* shop = InvMgr::Inst();
    EXPECT_FALSE(shop->shop.timeCheckDone);
    EXPECT_TRUE(rec.calls.empty());
    log::LogCapture logs;
    const Random::State before = Random::Global().GetState();
    EXPECT_FALSE(shop->shop.CheckGTS());
    EXPECT_TRUE(logs.Contains("[InvMgr] the shop is closed until the time check reports"));
    EXPECT_TRUE(shop->shop.shopItemList.empty());
    // No window is noted either, so the closed shop has not used up the current one.
    EXPECT_EQ(shop->shop.shopGTS, 0);
    EXPECT_EQ(Random::Global().GetState(), before);
}

}  // namespace
}  // namespace ad
