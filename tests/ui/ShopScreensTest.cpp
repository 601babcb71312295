// The footer's shop and level-up screens in the whole main scene: the shop's rows, heading,
// cards and purchases; the level-up price, purchase, refusal, cap and flash.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "managers/DataMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "model/Texts.h"
#include "toolkit/NotifView.h"
#include "ui/shop/LvUpPnl.h"
#include "ui/shop/ShopPnl.h"

namespace {

using namespace ad;

// Answers the time check at once with a fixed time, or fails it.
class TestTimeMgr : public TimeMgr {
  public:
    // Static, because Boot() creates the component inside the scene and runs its Start() in the
    // same call: a test has to set both flags before it boots. They outlive a fixture, so
    // TearDown() puts them back.
    static inline bool answers = true;
    static inline bool checks = true;  // false: the check is still to come

  protected:
    // With `checks` false nothing is reported at all, neither a time nor a failure, so the shop
    // stays in its waiting state. `answers` has no effect then, as it is read only inside the
    // callback.
    void Start() override {
        if (!checks) return;
        UpdateOnlineTime(
            [] { return answers ? std::optional<std::int64_t>(test::FakeTimeMgr::kNow) : std::nullopt; });
    }
};

// Runs the real managers under the shell. Start() has to come before any other helper, since it
// builds the scene and fills `shop`, `lvUp` and `vm`.
class ShopScreensTest : public test::ShellTest {
  protected:
    // Boot() reads `mapStandIn`, so it is cleared before any Start(). Left true, the map view
    // would take its progress from the fixture's own fields and not from MapMgr.
    void SetUp() override {
        ShellTest::SetUp();
        mapStandIn = false;
    }
    // Restores the flags here and not at the end of the test that changes them, so a test cut
    // short by a failed ASSERT still leaves the defaults for the next one.
    void TearDown() override {
        TestTimeMgr::answers = true;
        TestTimeMgr::checks = true;
        ShellTest::TearDown();
    }
    // A new game with `areas` areas open before the shop's first drawing and `money` money.
    void Start(int areas, int money) {
        // Boot() drops the previous scene, so a test may call Start() once per case, but nodes and
        // component pointers kept from the earlier scene are dead afterwards. The data root is
        // made once per test, so later boots in a test share it.
        Boot([](Scene& s) {
            Node* mgrs = CreateGameManagers(s);
            mgrs->CreateChild("TimeMgr")->AddComponent<TestTimeMgr>();
            mgrs->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
            mgrs->CreateChild("Dispatcher")->AddComponent<Dispatcher>();
        });
        shop = Find("Main/Canvas/ShopPnl")->GetComponent<ShopPnl>();
        lvUp = Find("Main/Canvas/LvUpPnl")->GetComponent<LvUpPnl>();
        // Both values are written straight into the managers after the first frame. Tests that
        // change the money later ask for the redraw or the badge check themselves.
        MapMgr::Inst()->unlockedArea = areas;
        DataMgr::Inst()->moneyNum = money;
    }
    void OpenShop() {
        // Goes through the shell's hook and not ShopPnl directly, so the hook's refusal while the
        // shop has no time is covered too. The wait is 30 frames of 10 ms.
        vm->hooks.openShop();
        RunFor(0.3);
    }
    std::string Toast() const { return TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"); }
    InvBtn* Row(int i) const { return shop->creator->RowOf(i); }
    // Rows and models share one index: the weapons are 0 to 4 and the arms start at 5. An index
    // past the list throws from at().
    std::shared_ptr<EqpAttr> Item(int i) const {
        return shop->creator->modelList.at(static_cast<std::size_t>(i));
    }
    void Select(int i) {
        shop->creator->OnClick(Row(i));
        RunFor(0.05);
    }
    // Positions fall below zero going down the list, so the sign is turned to compare tops as
    // growing distances: a row at y = -120 has its top at 120.
    float TopOf(Node* n) const { return -n->rect().anchoredPosition.y; }

    ShopPnl* shop = nullptr;
    LvUpPnl* lvUp = nullptr;
};

TEST_F(ShopScreensTest, TheArmsHeadingSitsBetweenTheWeaponsAndTheArmsWhenThereAreArms) {
    struct Case {
        int areas;
        int arms;
    };
    // The pairs pin the steps in the number of arms: none at 4 areas, one at 5 and still one at 9.
    // With 26 areas the list holds 5 + 5 = 10 models.
    for (const Case c : {Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{26, 5}}) {
        SCOPED_TRACE(c.areas);
        Start(c.areas, 0);
        OpenShop();
        EXPECT_EQ(shop->wpnCount, 5);
        EXPECT_EQ(shop->armCount, c.arms);
        ASSERT_EQ(shop->creator->modelList.size(), static_cast<std::size_t>(5 + c.arms));
        EXPECT_EQ(shop->_armLabel->activeInHierarchy(), c.arms > 0);
        if (c.arms > 0) {
            // After the fifth weapon row, before the first arm row.
            const float heading = TopOf(shop->_armLabel);
            // The heading's top may not rise above the bottom of row 4, nor its bottom pass the
            // top of row 5. Each bound has one unit of slack for rounding.
            EXPECT_GE(heading, TopOf(Row(4)->node()) + shop->creator->rowHeight - 1.0f);
            EXPECT_LE(heading + shop->creator->headingHeight, TopOf(Row(5)->node()) + 1.0f);
            EXPECT_EQ(Item(5)->eqpType, EqpType::Arm);
        }
        shop->Hide();
        RunFor(0.3);
        // Asks for the heading's own flag, because activeInHierarchy() would be false anyway once
        // the panel around it is hidden.
        EXPECT_FALSE(shop->_armLabel->activeSelf());
    }
}

TEST_F(ShopScreensTest, RowsShowThePriceAgainstTheMoneyOrSold) {
    Start(1, 0);
    OpenShop();
    const int price = Item(0)->price;
    struct Case {
        int money;
        bool sold;
        std::string br;
        bool tappable;
    };
    const std::string p = texts::FormatN0(static_cast<std::int64_t>(price));  // grouped as the header is
    // Money equal to the price is enough; one less greys the price but leaves the row tappable, so
    // its details can still be read. Being sold outranks having the money: twice the price still
    // gives a dead row.
    for (const Case& c :
         {Case{price, false, "<sprite=24>" + p, true},
          Case{price - 1, false, "<#666><sprite=24 tint>" + p, true},
          Case{0, false, "<#666><sprite=24 tint>" + p, true}, Case{price * 2, true, "<#444>Sold", false}}) {
        SCOPED_TRACE(c.br);
        DataMgr::Inst()->moneyNum = c.money;
        Item(0)->hasStock = !c.sold;
        shop->creator->UpdateBtns();
        EXPECT_EQ(Row(0)->brTMP->text(), c.br);
        EXPECT_EQ(Row(0)->btn()->interactable, c.tappable);
        // A sold row shows the bare name in grey and drops the level; an offer in stock uses the
        // text from GetName().
        EXPECT_EQ(Row(0)->nameTMP->text(), c.sold ? "<#444>" + Item(0)->eqpName : Item(0)->GetName());
        EXPECT_EQ(Row(0)->lvTMP->text(), c.sold ? "" : std::to_string(Item(0)->lv));
    }
}

TEST_F(ShopScreensTest, BuyingTheLastAffordableWeaponSellsItsRowAndRepricesTheOthers) {
    Start(1, 0);
    OpenShop();
    // Enough for the first weapon and nothing more.
    DataMgr::Inst()->moneyNum = Item(0)->price;
    shop->creator->UpdateBtns();
    Select(0);
    EXPECT_TRUE(shop->wpnEditBtn->node()->activeSelf());
    EXPECT_FALSE(shop->armEditBtn->node()->activeSelf());
    EXPECT_EQ(shop->wpnEditBtn->crntEqp, Item(0));
    const std::size_t owned = InvMgr::Inst()->wpnList.size();
    const std::string name = Item(0)->eqpName;
    // Forgets the sounds of opening and selecting, so the count after the click belongs to the
    // purchase alone.
    ClearPlayed();

    // Clicks the real button, so its link to the purchase is covered as well; the tests further
    // down call DoBuy() directly.
    ASSERT_TRUE(shop->doBuyBtn->Click());
    RunFor(0.1);
    EXPECT_EQ(Played(SfxType::Buy), 1);
    EXPECT_EQ(Toast(), "Purchased " + name);
    EXPECT_FALSE(Item(0)->hasStock);
    EXPECT_EQ(Row(0)->brTMP->text(), "<#444>Sold");
    EXPECT_EQ(DataMgr::Inst()->moneyNum, 0);
    // The price is compared as plain digits, which matches the row's grouped format as long as
    // these prices are below 1,000.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Row(i)->brTMP->text(), "<#666><sprite=24 tint>" + std::to_string(Item(i)->price)) << i;
    // The shopkeeper speaks through the arm box even after a weapon is bought. With the selection
    // cleared and the button hidden, a second press has nothing to buy.
    EXPECT_EQ(shop->armEditBtn->desTMP->text(), "<#888>Pleasure doing business!");
    EXPECT_FALSE(shop->doBuyBtn->node()->activeSelf());
    EXPECT_EQ(shop->creator->crntModel, nullptr);
    // The copy in the inventory is an owned weapon; the offer's flag is saved sold.
    ASSERT_EQ(InvMgr::Inst()->wpnList.size(), owned + 1);
    bool found = false;
    // The bought weapon is found by name, since the copy gets a uid of its own and cannot be
    // matched by the offer's.
    for (const auto& w : InvMgr::Inst()->wpnList) {
        if (w->eqpName != name) continue;
        found = true;
        EXPECT_FALSE(w->isShopItem);
        EXPECT_NE(w->uid, Item(0)->uid);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(InvMgr::Inst()->shop.shopItemStockFlag.at(0), false);

    // Opened again: the greeting again, the row still sold.
    shop->Hide();
    RunFor(0.3);
    OpenShop();
    EXPECT_EQ(shop->armEditBtn->desTMP->text(), "<#888>See anything you like?");
    EXPECT_EQ(Row(0)->brTMP->text(), "<#444>Sold");
}

TEST_F(ShopScreensTest, NothingIsBoughtWithoutASelectionOnASoldItemOrWithoutTheMoney) {
    struct Case {
        const char* name;
        int money;  // -1: the first offer's price
        bool select;
        bool sold;
        std::string toast;
    };
    // Each case lacks one thing: the first two have the full price in hand, so only the missing
    // selection or the sold flag can stop them. Those two refuse silently; too little money gives
    // a toast.
    for (const Case& c : {Case{"no selection", -1, false, false, ""}, Case{"sold", -1, true, true, ""},
                          Case{"too little money", 0, true, false, "Not enough money"}}) {
        SCOPED_TRACE(c.name);
        Start(1, 0);
        OpenShop();
        // The silent cases expect no toast at all, so the one from opening the shop must be over
        // first.
        RunFor(2.5);  // the new-lineup toast has gone
        const int money = c.money < 0 ? Item(0)->price : c.money;
        DataMgr::Inst()->moneyNum = money;
        if (c.select) {
            // Sets the selection directly and marks the item sold afterwards, so DoBuy() has to
            // check the stock itself and cannot lean on the row being untappable.
            shop->creator->crntModel = Item(0);
            shop->UpdateDesTMP();
        }
        Item(0)->hasStock = !c.sold;
        const std::size_t owned = InvMgr::Inst()->wpnList.size();
        EXPECT_FALSE(shop->DoBuy());
        RunFor(0.1);
        EXPECT_EQ(DataMgr::Inst()->moneyNum, money);
        EXPECT_EQ(InvMgr::Inst()->wpnList.size(), owned);
        EXPECT_EQ(Item(0)->hasStock, !c.sold);
        EXPECT_FALSE(shop->isPurchased);
        if (!c.toast.empty())
            EXPECT_EQ(Toast(), c.toast);
        else
            EXPECT_FALSE(Active("Main/Canvas/MsgPnl/bgImg/msgTMP"));
    }
}

TEST_F(ShopScreensTest, APurchaseThatLeavesTooLittleForTheNextLevelHidesTheLvUpBadge) {
    Start(1, 0);
    OpenShop();
    const int price = Item(0)->price;
    struct Case {
        int left;  // money after the purchase
        bool badge;
    };
    // Level 1 costs 200.
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(c.left);
        DataMgr::Inst()->moneyNum = price + c.left;
        // Writing the money does not refresh the badge, so it is worked out here; it must be lit
        // before the purchase for its going out to mean anything.
        PlayerMgr::Inst()->CheckIfPlayerCanLvUp();
        ASSERT_TRUE(Active("Main/Canvas/FooterPnl/LvUpBtn/Badge"));
        // The second case buys the same offer again, and the first purchase left it sold and
        // unselected.
        Item(0)->hasStock = true;
        shop->creator->crntModel = Item(0);
        ASSERT_TRUE(shop->DoBuy());
        EXPECT_EQ(Active("Main/Canvas/FooterPnl/LvUpBtn/Badge"), c.badge);
    }
}

TEST_F(ShopScreensTest, AShopArmShowsOnlyTheShopkeepersWordAndIsBoughtIntoTheArms) {
    Start(5, 0);
    OpenShop();
    DataMgr::Inst()->moneyNum = Item(5)->price;
    // Five areas give one arm, which follows the five weapons at index 5.
    Select(5);
    EXPECT_TRUE(shop->armEditBtn->node()->activeSelf());
    EXPECT_FALSE(shop->wpnEditBtn->node()->activeSelf());
    EXPECT_TRUE(shop->doBuyBtn->node()->activeSelf());
    EXPECT_EQ(shop->armEditBtn->desTMP->text(),
              "<#7D7071><indent=3>A phantom beast was carrying this arm.\nIt's yours, for a "
              "price.</indent></color>");
    EXPECT_EQ(shop->armEditBtn->nameTMP->text(), "");
    const std::size_t arms = InvMgr::Inst()->armList.size();
    EXPECT_TRUE(shop->DoBuy());
    EXPECT_EQ(InvMgr::Inst()->armList.size(), arms + 1);
    // The arms have lists of their own, counted from 0: row 5 of the screen is entry 0 here. Both
    // the live item and the stored flag must turn sold.
    EXPECT_FALSE(InvMgr::Inst()->shop.fixedItemList.at(0)->hasStock);
    EXPECT_EQ(InvMgr::Inst()->shop.fixedItemStockFlag.at(0), false);
}

TEST_F(ShopScreensTest, ANewWindowAnnouncesAFullyStockedLineup) {
    Start(1, 0);
    OpenShop();
    EXPECT_EQ(Toast(), "New items are in stock.");
    Item(0)->hasStock = false;
    // The item was marked sold by hand, so the stored flags are brought into line, as a purchase
    // leaves them.
    InvMgr::Inst()->shop.UpdateShopItemStockFlag();
    shop->Hide();
    RunFor(2.5);
    OpenShop();  // the same window
    EXPECT_FALSE(Active("Main/Canvas/MsgPnl/bgImg/msgTMP"));
    EXPECT_EQ(Row(0)->brTMP->text(), "<#444>Sold");
    shop->Hide();
    RunFor(2.5);
    // 4 * 3600 = 14,400 seconds carry the clock into another window, where the item sold above is
    // back in stock.
    TimeMgr::Inst()->AddGameTime(4 * 3600);
    OpenShop();
    EXPECT_EQ(Toast(), "New items are in stock.");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Item(i)->hasStock) << i;
}

TEST_F(ShopScreensTest, WithoutTheTimeTheTabSaysWhyTheShopIsShut) {
    struct Case {
        bool checks;  // else still to come
        const char* toast;
    };
    const Case cases[] = {
        {true, "The shop needs the network clock. Connect to the internet and restart the game."},
        {false, "The shop is getting ready."},
    };
    for (const Case& c : cases) {
        // Set before Start(), whose first frame runs the time check. Both cases leave the shop not
        // ready; the toast is what tells a failed check from one still pending.
        TestTimeMgr::answers = false;
        TestTimeMgr::checks = c.checks;
        Start(1, 0);
        EXPECT_FALSE(shop->isReady);
        EXPECT_FALSE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
        OpenShop();
        EXPECT_FALSE(shop->IsActive());
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_TRUE(InvMgr::Inst()->shop.shopItemList.empty());
    }
}

TEST_F(ShopScreensTest, TheTimeCheckShowsTheShopBadgeAndOpeningTheShopHidesIt) {
    Start(1, 0);
    EXPECT_TRUE(shop->isReady);
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
    OpenShop();
    EXPECT_TRUE(shop->IsActive());
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
}

// --- level-up ------------------------------------------------------------------------------

class LvUpScreenTest : public ShopScreensTest {
  protected:
    // The level is set before Show(), so the screen draws its price for that level and not for the
    // new game's.
    void AtLevel(int lv, int money) {
        Start(1, money);
        PlayerMgr::Inst()->_player.SetPlayer(lv);
        lvUp->Show();
        RunFor(0.3);
    }
    std::string Cost() const { return lvUp->costTMP->text(); }
    int Lv() const { return PlayerMgr::Inst()->_player.status.crntLv; }
    // Gives the whole file as text, and an empty string when there is no file, so a
    // before-and-after comparison works in either case.
    std::string SavedLv() const {
        std::ifstream in(root_ + "/DATA/PlayerLv.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LvUpScreenTest, PriceTextsFollowTheLevel) {
    struct Case {
        int lv;
        std::string cost;
    };
    // The price is 200 times the level: 5 * 200 = 1,000 is the first here to need a separator, and
    // 99,998 * 200 = 19,999,600.
    for (const Case& c :
         {Case{1, "<sprite=24> 200"}, Case{5, "<sprite=24> 1,000"}, Case{6, "<sprite=24> 1,200"},
          Case{5000, "<sprite=24> 1,000,000"}, Case{99998, "<sprite=24> 19,999,600"}}) {
        SCOPED_TRACE(c.lv);
        AtLevel(c.lv, 0);
        EXPECT_EQ(Cost(), c.cost);
        EXPECT_EQ(lvUp->lvTMP->text(), std::to_string(c.lv));
    }
}

TEST_F(LvUpScreenTest, APurchaseTakesTheMoneyRaisesTheLevelAndSaves) {
    struct Case {
        int money;
        bool bought;
        int lvAfter;
        int moneyAfter;
        std::string cost;
        bool badge;
    };
    // Level 5 costs 1,000 and level 6 costs 1,200. 999 is refused and 1,000 is just enough; 2,200
    // leaves 1,200, so the badge stays, while 2,199 leaves 1,199 and it goes out.
    for (const Case& c : {Case{999, false, 5, 999, "<sprite=24> 1,000", false},
                          Case{1000, true, 6, 0, "<sprite=24> 1,200", false},
                          Case{2200, true, 6, 1200, "<sprite=24> 1,200", true},
                          Case{2199, true, 6, 1199, "<sprite=24> 1,200", false}}) {
        SCOPED_TRACE(c.money);
        AtLevel(5, c.money);
        const std::string before = SavedLv();
        ClearPlayed();
        EXPECT_EQ(lvUp->DoLvUp(), c.bought);
        RunFor(0.1);
        EXPECT_EQ(Lv(), c.lvAfter);
        EXPECT_EQ(DataMgr::Inst()->moneyNum, c.moneyAfter);
        EXPECT_EQ(Cost(), c.cost);
        EXPECT_EQ(lvUp->lvTMP->text(), std::to_string(c.lvAfter));
        EXPECT_EQ(Played(SfxType::LvUp), c.bought ? 1 : 0);
        if (c.bought) {
            // Looks for the digits anywhere in the file, so the check does not depend on its
            // layout.
            EXPECT_NE(SavedLv().find(std::to_string(c.lvAfter)), std::string::npos) << SavedLv();
            EXPECT_EQ(Active("Main/Canvas/FooterPnl/LvUpBtn/Badge"), c.badge);
        } else {
            EXPECT_EQ(SavedLv(), before);
            EXPECT_EQ(Toast(), "Not enough money");
        }
    }
}

TEST_F(LvUpScreenTest, ThePriceIsTheOneOfTheLevelAtThePress) {
    AtLevel(5, 5000);
    EXPECT_EQ(Cost(), "<sprite=24> 1,000");
    // The level moved on behind the open screen (another way of levelling, a load).
    PlayerMgr::Inst()->_player.SetPlayer(6);
    EXPECT_TRUE(lvUp->DoLvUp());
    EXPECT_EQ(DataMgr::Inst()->moneyNum, 5000 - 1200);
    EXPECT_EQ(Lv(), 7);
    EXPECT_EQ(Cost(), "<sprite=24> 1,400");
}

TEST_F(LvUpScreenTest, AtTheLevelCapOnlyANoticeShows) {
    // The money is ample, so the cap alone can be the reason for the refusal.
    AtLevel(PlayerAttr::PLAYER_MAX_LV, 1'000'000'000);
    EXPECT_FALSE(lvUp->DoLvUp());
    RunFor(0.3);
    EXPECT_EQ(Lv(), PlayerAttr::PLAYER_MAX_LV);
    EXPECT_EQ(DataMgr::Inst()->moneyNum, 1'000'000'000);
    bool noticed = false;
    for (NotifView* n : scene->FindObjectsOfType<NotifView>())
        if (n->notifTMP && n->notifTMP->text() == "Maximum level reached") noticed = true;
    EXPECT_TRUE(noticed);
}

TEST_F(LvUpScreenTest, EachPressCompletesTheFlashBeforeTheNext) {
    // Covers both presses, which cost 200 + 400 = 600.
    AtLevel(1, 10'000);
    EXPECT_TRUE(lvUp->DoLvUp());
    RunFor(0.3);
    const float midway = lvUp->charFx->color.a;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, LvUpPnl::kFlashAlpha);
    // Keeps a handle to the first flash, because the second press puts its own tween in the field.
    Tween first = lvUp->lvUpFxTwn;
    EXPECT_TRUE(lvUp->DoLvUp());
    EXPECT_FALSE(first.IsActive());
    // No frame has run since the press, so this is the new flash's starting value and not the
    // faded one left midway.
    EXPECT_FLOAT_EQ(lvUp->charFx->color.a, LvUpPnl::kFlashAlpha);
    EXPECT_TRUE(lvUp->_particle->playing());
    // The extra 0.1 s makes sure the last frame falls after the flash's end.
    RunFor(LvUpPnl::kFlashTime + 0.1);
    EXPECT_FLOAT_EQ(lvUp->charFx->color.a, 0.0f);
    EXPECT_EQ(Lv(), 3);
}

}  // namespace
