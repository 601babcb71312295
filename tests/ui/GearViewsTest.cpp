// The shared gear views: the item row in its inventory, loot and shop forms, the pooled list
// that shows only its visible part, and the item card in its four states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "managers/DataMgr.h"
#include "managers/SprMgr.h"
#include "model/EqpAttr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "ui/kit/ArmEditBtn.h"
#include "ui/kit/InvBtn.h"
#include "ui/shop/ShopBtn.h"

namespace {

using namespace ad;

// A bare weapon without inventory or game data behind it. isSet must be true, since the views
// treat an item without it as an empty slot.
std::shared_ptr<WpnAttr> Wpn(const std::string& name, int lv, int rarity = 0) {
    auto w = std::make_shared<WpnAttr>();
    w->eqpType = EqpType::Weapon;
    w->eqpName = name;
    w->lv = lv;
    w->rarity = rarity;
    w->isSet = true;
    return w;
}

// Arms carry no rarity here; highGrade is what decides the colour of their icon.
std::shared_ptr<ArmAttr> Arm(const std::string& name, int lv, bool highGrade) {
    auto a = std::make_shared<ArmAttr>();
    a->eqpType = EqpType::Arm;
    a->eqpName = name;
    a->lv = lv;
    a->isHighGrade = highGrade;
    a->isSet = true;
    return a;
}

// Only a description and no level, which is why the row and the card are expected to leave the
// level empty for it.
std::shared_ptr<ShardAttr> Shard(const std::string& des) {
    auto s = std::make_shared<ShardAttr>();
    s->eqpDes = des;
    s->isSet = true;
    return s;
}

// Fixture with just enough scene for the views: the managers for pictures, colours, language and
// money, and a canvas to build on. No party or inventory exists, so each test makes its own items
// and hands them to a view directly. The scene owns everything created in it; canvas and data only
// point into it.
class GearViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the managers are created, because the expected texts such as New, Sold and
        // Empty are the English ones.
        LangMgr::SetOverride("en");
        scene = std::make_unique<Scene>("Main");
        scene->MakeCurrent();
        scene->Build([this](Scene& s) {
            Node* m = s.CreateNode("Managers");
            m->CreateChild("SprMgr")->AddComponent<SprMgr>();
            m->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
            m->CreateChild("LangMgr")->AddComponent<LangMgr>();
            data = m->CreateChild("DataMgr")->AddComponent<DataMgr>();
            canvas = s.CreateNode("Canvas");
            canvas->rect().sizeDelta = {540.0f, 960.0f};
        });
        scene->RunFrame(10'000);
    }
    void TearDown() override {
        scene.reset();
        // The tween service is shared by all tests, so tweens left running must be ended here or
        // they would carry over into the next one. The language override outlives the scene too
        // and is cleared for the same reason.
        TweenService::Main().KillAll();
        LangMgr::SetOverride("");
    }

    std::unique_ptr<Scene> scene;
    Node* canvas = nullptr;
    DataMgr* data = nullptr;
};

TEST_F(GearViewsTest, RowShowsCornerLevelAndMarksByItemAndState) {
    InvBtn* row = BuildInvBtn(canvas, "Row", 480.0f);
    struct Case {
        const char* what;
        std::shared_ptr<EqpAttr> item;
        bool isNew, fav, equipped, selected;
        const char* corner;
        const char* lv;
    };
    auto fav = Wpn("Fav", 4);
    // The corner has room for one mark, and the equipped mark wins over New. The level is
    // independent of both and is missing only for the shard.
    const Case cases[] = {
        {"plain weapon", Wpn("A", 12), false, false, false, false, "", "12"},
        {"new weapon", Wpn("B", 3), true, false, false, true, "New", "3"},
        {"equipped beats new", Wpn("C", 3), true, false, true, false, "<#055>E</color>", "3"},
        {"favourite", fav, false, true, false, false, "", "4"},
        {"arm", Arm("Arm", 7, false), false, false, false, false, "", "7"},
        {"shard has no level", Shard("x"), true, false, false, false, "New", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.item->isNew = c.isNew;
        c.item->SetFav(c.fav);
        // After the item come selected, equipped and whether the row stands in the inventory.
        row->SetBtn(c.item, c.selected, c.equipped, true);
        EXPECT_EQ(row->brTMP->text(), c.corner);
        EXPECT_EQ(row->lvTMP->text(), c.lv);
        EXPECT_EQ(row->_fav->activeSelf(), c.fav);
        EXPECT_EQ(row->onImg->node()->activeSelf(), c.selected);
        EXPECT_TRUE(row->iconImg->node()->activeSelf());
    }
    // Arms: high grade in its own red, others in the common rarity's colour.
    row->SetBtn(Arm("H", 1, true), false, false, true);
    EXPECT_EQ(row->iconImg->color, InvBtn::highGradeIconCol);
    row->SetBtn(Arm("N", 1, false), false, false, true);
    // An arm that is not high grade uses the colour of rarity 0, the same one a common weapon
    // gets.
    EXPECT_EQ(row->iconImg->color, ColorMgr::Inst()->GetRarityColor(0));
    row->SetBtn(Wpn("R", 1, 3), false, false, true);
    EXPECT_EQ(row->iconImg->color, ColorMgr::Inst()->GetRarityColor(3));

    // Pooled rows are reused, so a reset has to take away the item as well as its picture and
    // name.
    row->InitBtn();
    EXPECT_FALSE(row->HasItem());
    EXPECT_FALSE(row->iconImg->node()->activeSelf());
    EXPECT_EQ(row->nameTMP->text(), "");
}

TEST_F(GearViewsTest, ArrowOnlyForOwnedItemsTheRuleCalls) {
    InvBtn* row = BuildInvBtn(canvas, "Row", 480.0f);
    int asked = 0;
    // Stands in for the inventory's own rule and counts its calls, so the test sees when the row
    // asks and not just what it shows.
    row->isBetterChoice = [&asked](const EqpAttr& e) {
        ++asked;
        return e.lv > 10;
    };
    struct Case {
        int lv;
        bool shop, forInventory, arrow;
    };
    // Level 20 passes the rule and level 5 does not, which makes two questions. The third row
    // would pass as well, but it is a shop item and is never put to the rule.
    const Case cases[] = {{20, false, true, true}, {5, false, true, false}, {20, true, true, false}};
    for (const Case& c : cases) {
        auto w = Wpn("W", c.lv);
        w->isShopItem = c.shop;
        row->SetBtn(w, false, false, c.forInventory);
        EXPECT_EQ(row->_arrow->activeSelf(), c.arrow) << c.lv << " shop " << c.shop;
    }
    EXPECT_EQ(asked, 2);  // a shop item never asks
    // Without a rule even level 50 gets no arrow, and the row must not call the empty function.
    row->isBetterChoice = nullptr;
    row->SetBtn(Wpn("W", 50), false, false, true);
    EXPECT_FALSE(row->_arrow->activeSelf());
}

TEST_F(GearViewsTest, ShopRowShowsPriceByMoneyOrSold) {
    InvBtn* row = BuildInvBtn(canvas, "Row", 480.0f);
    struct Case {
        bool stock;
        int money;
        const char* corner;
        bool tappable;
    };
    // Having exactly the price is enough. One coin less greys the price but leaves the row
    // tappable, while a sold-out row cannot be tapped however much money there is.
    const Case cases[] = {
        {true, 1500, "<sprite=24>1,500", true},
        {true, 1499, "<#666><sprite=24 tint>1,500", true},
        {false, 9999, "<#444>Sold", false},
    };
    for (const Case& c : cases) {
        auto w = Wpn("Offer", 9);
        w->isShopItem = true;
        w->price = 1500;
        w->hasStock = c.stock;
        data->moneyNum = c.money;
        row->SetAsShopBtn(w, false);
        EXPECT_EQ(row->brTMP->text(), c.corner);
        EXPECT_EQ(row->btn()->interactable, c.tappable);
        EXPECT_FALSE(row->_arrow->activeSelf());
        if (!c.stock) {
            EXPECT_EQ(row->nameTMP->text(), "<#444>Offer");
            EXPECT_EQ(row->lvTMP->text(), "");
            EXPECT_EQ(row->iconImg->color, InvBtn::disabledColor);
        }
    }
}

// Adds a list 420 px high to the views' fixture; with rows of 70 px, exactly six fit into it.
class GearListTest : public GearViewsTest {
  protected:
    void SetUp() override {
        GearViewsTest::SetUp();
        list = BuildInvBtnList(canvas, "List", 0.0f, 0.0f, 480.0f, 420.0f);
        scene->RunFrame(10'000);  // its start binds the scroll
    }
    // Item i is named W followed by i and has level i + 1, so a row's text tells which item it
    // shows. UpdateBtns is needed after the new list is set, to bring the rows in line with it.
    void Fill(int n) {
        std::vector<InvBtnListCreator::Model> items;
        for (int i = 0; i < n; ++i) items.push_back(Wpn("W" + std::to_string(i), i + 1));
        list->SetModelList(std::move(items));
        list->UpdateBtns();
    }
    InvBtnListCreator* list = nullptr;
};

TEST_F(GearListTest, ManyItemsKeepAFewRowsAndScrollRefillsThem) {
    Fill(5000);
    // 420 / 70 rows in view, one more for the cut ones.
    EXPECT_EQ(list->rowCount(), 7);
    ASSERT_NE(list->RowOf(0), nullptr);
    EXPECT_EQ(list->RowOf(0)->crntEqp, list->modelList[0]);
    // The content is as tall as all 5,000 rows, 350,000 px, although just seven exist; the scroll
    // range comes from this size.
    EXPECT_EQ(list->content->rect().sizeDelta.y, 5000.0f * 70.0f);

    list->scroll->OnScroll(-100.0f);  // 4000 px down
    // 4000 / 70 is 57 in whole numbers: row 57 starts at 3990 px, so its first 10 px are cut off
    // and it is still the first one visible.
    EXPECT_EQ(list->firstVisible(), 4000 / 70);
    InvBtn* row = list->RowOf(4000 / 70);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->crntEqp->eqpName, "W" + std::to_string(4000 / 70));
    EXPECT_EQ(row->nameTMP->text(), row->crntEqp->GetName());
    EXPECT_EQ(row->node()->rect().anchoredPosition.y, -70.0f * (4000 / 70));
    // The row that showed item 0 has been given to another item, so a pointer to a row must not be
    // kept across a scroll.
    EXPECT_EQ(list->RowOf(0), nullptr);
    EXPECT_EQ(list->rowCount(), 7);

    // Shrunk under the view: back to what is left, no row past the end.
    Fill(3);
    // Three rows need 210 px and fit the view, so the old offset of 4000 px has to go back to 0,
    // or the list would look empty.
    EXPECT_EQ(list->content->rect().anchoredPosition.y, 0.0f);
    EXPECT_EQ(list->firstVisible(), 0);
    // Counts active nodes, because rows beyond the third may stay in the pool and are only hidden.
    int shown = 0;
    for (int k = 0; k < list->rowCount(); ++k)
        if (list->content->Find("InvBtn" + std::to_string(k))->activeSelf()) ++shown;
    EXPECT_EQ(shown, 3);
}

TEST_F(GearListTest, FirstTapSelectsSecondConfirms) {
    Fill(4);
    std::vector<std::string> calls;
    // The list sets crntModel before it calls either handler, so both can read it. The redraw
    // moves the highlight to the tapped row.
    list->OnButtonClick = [&] {
        calls.push_back("select " + list->crntModel->eqpName);
        list->UpdateBtns();
    };
    list->OnButtonClickTwice = [&] { calls.push_back("confirm " + list->crntModel->eqpName); };
    list->RowOf(1)->btn()->Click();
    list->RowOf(2)->btn()->Click();
    list->RowOf(2)->btn()->Click();
    // Tapping W2 after W1 selects again; only the second tap in a row on the same item confirms.
    EXPECT_EQ(calls, (std::vector<std::string>{"select W1", "select W2", "confirm W2"}));
    EXPECT_TRUE(list->RowOf(2)->onImg->node()->activeSelf());
    EXPECT_FALSE(list->RowOf(1)->onImg->node()->activeSelf());
}

TEST_F(GearListTest, HeadingSitsBeforeItsModel) {
    Node* head = list->content->CreateChild("_armLabel");
    list->heading = head;
    // The heading takes the place of model 2, at 2 * 70 = 140 px. Models 0 and 1 stay where they
    // were, and model 2 and those after it move down by the heading's height.
    list->headingBefore = 2;
    Fill(4);
    EXPECT_TRUE(head->activeSelf());
    EXPECT_EQ(head->rect().anchoredPosition.y, -140.0f);
    EXPECT_EQ(list->RowOf(1)->node()->rect().anchoredPosition.y, -70.0f);
    EXPECT_EQ(list->RowOf(2)->node()->rect().anchoredPosition.y, -140.0f - list->headingHeight);
    // A negative index means no heading, and the node is hidden, not deleted.
    list->headingBefore = -1;
    list->UpdateBtns();
    EXPECT_FALSE(head->activeSelf());
}

TEST_F(GearViewsTest, CardInItsFourStates) {
    ArmEditBtn* card = BuildArmEditBtn(canvas, "Card", 0.0f, 0.0f, 500.0f, 200.0f, true);
    ASSERT_NE(card->removeBtn, nullptr);
    // Has a name and a level, so the test can tell that the card goes by isSet and not by whether
    // there is something to show.
    auto unset = Wpn("Ghost", 3);
    unset->isSet = false;
    struct Case {
        const char* what;
        std::shared_ptr<EqpAttr> item;
        bool badge;
        const char* lv;
    };
    const Case cases[] = {
        {"none", nullptr, false, ""},
        {"unset", unset, false, ""},
        {"shard", Shard("Shard text"), false, ""},
        {"weapon", Wpn("Blade", 21, 2), true, "21"},
        {"arm", Arm("Arm", 8, false), true, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blanked before each case, so a level left by the case before cannot be taken for this
        // one's.
        card->lvTMP->SetText("");
        card->SetBtn(c.item);
        // The card remembers what it was given even when it draws it as empty, so crntEqp alone
        // does not say that an item is set.
        EXPECT_EQ(card->crntEqp, c.item);
        EXPECT_EQ(card->_lv->activeSelf(), c.badge);
        EXPECT_EQ(card->lvTMP->text(), c.lv);
        if (!c.item || !c.item->isSet) {
            EXPECT_EQ(card->desTMP->text(), "<#888>Empty");
            EXPECT_EQ(card->nameTMP->text(), "");
            EXPECT_TRUE(card->iconImg->isEmptySprite());
        } else {
            EXPECT_EQ(card->nameTMP->text(), c.item->GetName());
            EXPECT_EQ(card->desTMP->text(), c.item->GetDesStr());
        }
    }
    // The icon's colour depends on the kind: white for a shard, one of two fixed colours for an
    // arm, and the rarity's colour for a weapon.
    card->SetBtn(Shard("s"));
    EXPECT_EQ(card->iconImg->color, gfx::Color::White());
    card->SetBtn(Arm("H", 1, true));
    EXPECT_EQ(card->iconImg->color, ArmEditBtn::highGradeIconCol);
    card->SetBtn(Arm("N", 1, false));
    EXPECT_EQ(card->iconImg->color, ArmEditBtn::normalIconColor);
    auto w = Wpn("R", 1, 2);
    card->SetBtn(w);
    EXPECT_EQ(card->iconImg->color, ColorMgr::Inst()->GetRarityColor(2));

    card->OverrideDes("other");
    EXPECT_EQ(card->desTMP->text(), "other");
    card->InitBtn();
    // InitBtn clears only what is drawn. Code that needs the card to forget its item cannot rely
    // on it.
    EXPECT_EQ(card->crntEqp, w);  // kept
    EXPECT_EQ(card->desTMP->text(), "");
    EXPECT_FALSE(card->_lv->activeSelf());
}

}  // namespace

namespace {

TEST_F(GearViewsTest, SmallItemViewShowsNameAndDescriptionOrTheDefaultColour) {
    // Built by hand with just the parts this view touches; each pointer has to be set before the
    // first call.
    Node* n = canvas->CreateChild("EqpBtn");
    auto* b = n->AddComponent<EqpBtn>();
    b->iconImg = n->CreateChild("iconImg")->AddComponent<ui::Image>();
    b->ulTMP = n->CreateChild("ulTMP")->AddComponent<ui::Text>();
    b->brTMP = n->CreateChild("brTMP")->AddComponent<ui::Text>();
    b->onImg = n->CreateChild("onImg");
    auto axe = Wpn("Iron axe", 4);
    axe->eqpDes = "Heavy";
    axe->sprID = 12;
    auto unset = Wpn("Lost", 1);
    unset->isSet = false;

    b->InitBtn();
    EXPECT_FALSE(b->iconImg->node()->activeSelf());
    b->SetBtn(axe);
    EXPECT_EQ(b->crntEqp, axe);
    EXPECT_TRUE(b->iconImg->node()->activeSelf());
    EXPECT_EQ(b->iconImg->color, gfx::Color::White());
    EXPECT_EQ(b->ulTMP->text(), "Iron axe");
    EXPECT_EQ(b->brTMP->text(), "Heavy");
    EXPECT_EQ(b->sprID, 12);
    // A null item and an unset one are drawn alike: the texts are emptied and the icon takes the
    // default colour, but the last real item stays in crntEqp.
    for (const auto& none : {std::shared_ptr<EqpAttr>(), std::shared_ptr<EqpAttr>(unset)}) {
        b->SetBtn(none);
        EXPECT_EQ(b->iconImg->color, EqpBtn::defaultColor);
        EXPECT_EQ(b->iconImg->color, gfx::Color::Rgb(0x302C2E));
        EXPECT_EQ(b->ulTMP->text(), "");
        EXPECT_EQ(b->brTMP->text(), "");
        EXPECT_EQ(b->crntEqp, axe);  // kept
    }
    b->InitBtn();
    // Here InitBtn does drop the item, unlike the item card, which keeps it.
    EXPECT_EQ(b->crntEqp, nullptr);
    for (bool on : {true, false}) {
        b->HighlightBtn(on);
        EXPECT_EQ(b->onImg->activeSelf(), on);
    }
    // The punch swings and comes back to the picture's own size.
    b->SetBtn(axe);
    b->PunchIcon();
    // Three frames land in the middle of the swing and twenty more are past its end. The scale
    // must return to 1 exactly, or repeated punches would slowly change the size of the icon.
    scene->RunFrames(3);
    EXPECT_NE(b->iconImg->node()->rect().localScale.x, 1.0f);
    scene->RunFrames(20);
    EXPECT_FLOAT_EQ(b->iconImg->node()->rect().localScale.x, 1.0f);
}

TEST_F(GearViewsTest, PriceRowShowsNameAndPriceInGold) {
    Node* n = canvas->CreateChild("ShopBtn");
    auto* b = n->AddComponent<ShopBtn>();
    b->nameTMP = n->CreateChild("nameTMP")->AddComponent<ui::Text>();
    b->priceTMP = n->CreateChild("priceTMP")->AddComponent<ui::Text>();
    // The price is written without a thousands separator, unlike in the shop form of the item row,
    // and a price of 0 is still shown as 0 G.
    const struct {
        ShopInfo si;
        const char* price;
    } cases[] = {{{"Wooden sword", "", 1200, "Sword0"}, "1200 G"}, {{"Free", "", 0, ""}, "0 G"}};
    for (const auto& c : cases) {
        b->SetView(c.si);
        EXPECT_EQ(b->nameTMP->text(), c.si.name);
        EXPECT_EQ(b->priceTMP->text(), c.price);
        // The view keeps the whole offer, so a later tap can tell which item was meant.
        EXPECT_EQ(b->crntSI.itemID, c.si.itemID);
    }
}

}  // namespace
