// The gear screens over the game's own managers: what the inventory offers for each item
// and mode, the position editor's DPS texts, the total-stats sheet, the sort cycle, the arm
// upgrade with and without stones, the better-choice arrow, the shard list's selection,
// the slot choice and the new-gear panel's guard, and a list of 5,000 weapons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "ui/gear/EqpPnl.h"
#include "ui/kit/GearArt.h"
#include "ui/gear/GearScreens.h"
#include "ui/gear/InvPnl.h"
#include "ui/gear/ShardPnl.h"
#include "ui/gear/TotalStatsPnl.h"

namespace {

using namespace ad;

// Fixture that boots the shell together with the game's managers and empties the party. The tests
// put items into the inventory through Wpn and Arm, equip them through PlayerMgr, open a panel of
// GearScreens and then read its texts and nodes. The four pointers are looked up after Boot and
// own nothing; they belong to the scene that was booted. Panels do not follow every change of the
// data by themselves, so several tests call an update method after changing a slot or a level.
class GearScreensTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Boot(test::AddGameManagers);
        gear = GearScreens::Inst();
        ASSERT_NE(gear, nullptr);
        pm = PlayerMgr::Inst();
        inv = InvMgr::Inst();
        data = DataMgr::Inst();
        ASSERT_TRUE(pm && inv && data);
        // Both managers must hold the same GearScreens that the tests read, or a test would act on
        // one set of panels and check another.
        ASSERT_EQ(pm->screens, gear);
        ASSERT_EQ(inv->screens, gear);
        // An empty party to build on.
        for (int i = 0; i < PlayerMgr::MAX_ARM_COUNT; ++i) {
            // Copies: the removal empties the slot the handle points into.
            if (std::shared_ptr<EqpAttr> a = pm->armSlot[static_cast<std::size_t>(i)])
                pm->RemoveEqp(a, false);
            if (std::shared_ptr<EqpAttr> w = pm->wpnSlot[static_cast<std::size_t>(i)])
                pm->RemoveEqp(w, false);
        }
    }

    // Returns the very object the inventory holds, not a copy: clearing isNew on it changes what
    // the inventory badge reports, and a new modList shows up in the stats sheet.
    std::shared_ptr<WpnAttr> Wpn(const std::string& id, int lv = 1) {
        return inv->AddWpnToInvByID(id, lv, 0, false);
    }
    std::shared_ptr<ArmAttr> Arm(const std::string& id) {
        auto a = inv->CreateArm(id);
        inv->AddArmToInv(a, false);
        return a;
    }
    // Reads a whole save file as text so that two states can be compared. A file that cannot be
    // opened gives an empty string, not an error.
    std::string File(const std::string& name) const {
        std::ifstream in(root_ + "/DATA/" + name + ".json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    InvPnl& Inv() { return *gear->invPnl; }
    // A null component counts as hidden, and so does a node that is active itself under an
    // inactive parent.
    bool Shown(Component* c) const { return c && c->node()->activeInHierarchy(); }
    bool Shown(Node* n) const { return n && n->activeInHierarchy(); }

    GearScreens* gear = nullptr;
    PlayerMgr* pm = nullptr;
    InvMgr* inv = nullptr;
    DataMgr* data = nullptr;
};

TEST_F(GearScreensTest, InventoryOffersTheActionsThatFitTheItemAndMode) {
    auto arm = Arm("Arm0");
    auto spare = Wpn("Sword0");
    auto fav = Wpn("Sword0");
    fav->SetFav(true);
    auto worn = Wpn("Sword0");
    pm->SetEqp(arm, 0, false, false);
    // From here position 0 holds both an arm and a weapon, so the Select cases below open with a
    // real current item.
    pm->SetEqp(worn, 0, false, false);
    auto shard = std::make_shared<ShardAttr>();
    shard->isSet = true;
    struct Case {
        const char* what;
        std::shared_ptr<EqpAttr> item;
        InvMode mode;
        bool upgrade, brk, favBtn;
    };
    // The upgrade goes with arms in both modes. The break needs a weapon that is neither favourite
    // nor equipped, and View mode. The favourite button goes with weapons in either mode, and a
    // shard gets none of the three.
    const Case cases[] = {
        {"spare weapon, view", spare, InvMode::View, false, true, true},
        {"spare weapon, select", spare, InvMode::Select, false, false, true},
        {"favourite", fav, InvMode::View, false, false, true},
        {"equipped", worn, InvMode::View, false, false, true},
        {"arm, view", arm, InvMode::View, true, false, false},
        {"arm, select", arm, InvMode::Select, true, false, false},
        {"shard", shard, InvMode::View, false, false, false},
        {"nothing", nullptr, InvMode::View, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without an item still needs a category to open, so it uses the weapons.
        const EqpType type = c.item ? c.item->eqpType : EqpType::Weapon;
        Inv().SetPnl(c.mode, type, 0, c.mode == InvMode::Select ? pm->GetEqp(type, 0) : nullptr, {});
        // Selects the item directly instead of by a tap, so the case does not depend on which rows
        // are in view; UpdateDesTMP then works out the buttons from crntModel.
        Inv().creator->crntModel = c.item;
        Inv().UpdateDesTMP();
        EXPECT_EQ(Shown(Inv().doUpgradeBtn), c.upgrade);
        EXPECT_EQ(Shown(Inv().doBreakBtn), c.brk);
        EXPECT_EQ(Shown(Inv().favBtn), c.favBtn);
        if (c.item) {
            EXPECT_FALSE(c.item->isNew);  // seen once selected
        }
        Inv().HideImmediate();
    }
    // The category's own controls: the sort and the bulk break only for weapons, and no
    // bulk break nor tabs while choosing for a position.
    Inv().SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
    // Chosen explicitly, because SetPnl in View mode may open a category other than the one passed
    // to it, as the end of this test shows.
    Inv().ChangeCategory(EqpType::Weapon);
    EXPECT_TRUE(Shown(Inv()._sort) && Shown(Inv().bulkBreakBtn) && Shown(Inv().catBtnContainer));
    Inv().ChangeCategory(EqpType::Arm);
    EXPECT_FALSE(Shown(Inv()._sort) || Shown(Inv().bulkBreakBtn));
    Inv().HideImmediate();
    Inv().SetPnl(InvMode::Select, EqpType::Weapon, 0, worn, {});
    EXPECT_FALSE(Shown(Inv().bulkBreakBtn) || Shown(Inv().catBtnContainer));
    // The footer reopens the category last shown, whatever it asks for.
    Inv().HideImmediate();
    Inv().SetPnl(InvMode::View, EqpType::Shard, -1, nullptr, {});
    Inv().ChangeCategory(EqpType::Arm);
    Inv().HideImmediate();
    Inv().SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
    EXPECT_EQ(Inv().crntType, EqpType::Arm);
}

// Equips each combination at position 0 and compares the editor's two texts with what PlayerMgr
// reports. The number is always computed here from GetDPS, so the test checks the choice of format
// and hint, not the damage formula.
TEST_F(GearScreensTest, PositionEditorDpsTexts) {
    auto swordArm = Arm("Arm0");  // masters swords
    auto sword = Wpn("Sword0");
    auto knife = Wpn("Knife0");
    ArmEditPnl& ed = *gear->armEditPnl;
    // The flag says whether the penalty for an unmastered weapon type is counted: true gives the
    // lower figure for such a pair.
    auto dps = [this](bool coef) { return texts::FormatN0(static_cast<std::int64_t>(pm->GetDPS(0, coef))); };
    struct Case {
        const char* what;
        std::shared_ptr<ArmAttr> arm;
        std::shared_ptr<WpnAttr> wpn;
        std::string info;  // language key, empty for none
        bool twoFigures;
    };
    const Case cases[] = {
        {"mastered", swordArm, sword, "", false},
        {"not mastered", swordArm, knife, "UI_NotBestWeaponType", true},
        {"no weapon", swordArm, nullptr, "UI_NeedWeapon", false},
        {"no arm", nullptr, sword, "UI_NeedArm", false},
        {"neither", nullptr, nullptr, "UI_NeedArmAndWeapon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The braces hold their own shared pointers, so an item stays alive while RemoveEqp
        // empties the slot it came from. The slot must be emptied for each case, or the item of
        // the previous one would remain where this case has none.
        for (const auto& e : {pm->GetEqp(EqpType::Arm, 0), pm->GetEqp(EqpType::Weapon, 0)})
            if (e) pm->RemoveEqp(e, false);
        if (c.arm) pm->SetEqp(c.arm, 0, false, true);
        if (c.wpn) pm->SetEqp(c.wpn, 0, false, true);
        ed.Show(0);
        EXPECT_EQ(ed.infoTMP->text(), c.info.empty() ? "" : texts::GetLang(c.info));
        // One of three forms. A missing arm or weapon gives the grey text without any number. An
        // unmastered pair shows the full figure small and grey, then the lower one that really
        // applies. A mastered pair shows a single plain figure.
        const std::string want =
            !c.arm || !c.wpn ? "<#5A5353>" + texts::GetLang("UI_Immeasurable")
            : c.twoFigures   ? "<size=75%><#5A5353>" + dps(false) + " > </color></size><#f80>" + dps(true)
                             : dps(false);
        EXPECT_EQ(ed.dpsTMP->text(), want);
        if (c.twoFigures) {
            EXPECT_LT(pm->GetDPS(0, true), pm->GetDPS(0, false));
        }
    }
}

TEST_F(GearScreensTest, PositionAndPreviewButtonsHighlightAndEmpty) {
    pm->SetEqp(Arm("Arm0"), 0, false, true);
    pm->SetEqp(Wpn("Sword0"), 0, false, true);
    EqpPnl& eqp = *gear->eqpPnl;
    eqp.Show();
    ArmBtn& b = *eqp.armBtnList[0];
    ASSERT_TRUE(b.arm && b.wpn);
    ASSERT_TRUE(Shown(b.iconImg));
    // Ends with the highlight on, so that InitHighlight below has something to turn off.
    for (bool on : {true, false, true}) {
        b.HighlightBtn(on);
        eqp.charBtn->HighlightBtn(on);
        EXPECT_EQ(Shown(b.onImg), on);
        EXPECT_EQ(Shown(eqp.charBtn->onImg), on);
    }
    eqp.InitHighlight();
    EXPECT_FALSE(Shown(b.onImg));
    // InitBtn empties the button's own references and picture, while the party keeps its items;
    // UpdateEqpBtns then fills the button again from PlayerMgr.
    b.InitBtn();
    EXPECT_FALSE(b.arm || b.wpn);
    EXPECT_FALSE(Shown(b.iconImg));
    EXPECT_EQ(pm->armSlot[0]->id, "Arm0");  // the view only
    eqp.UpdateEqpBtns();
    EXPECT_TRUE(Shown(b.iconImg));
    // The preview keeps its shard views: it has no picture of its own to hide.
    eqp.charBtn->InitBtn();
    EXPECT_TRUE(Shown(eqp.charBtn));
}

TEST_F(GearScreensTest, InventoryBadgeReloadAndStockFlags) {
    // The badge asks whether anything owned is new.
    for (const auto& a : inv->armList) a->isNew = false;
    for (const auto& w : inv->wpnList) w->isNew = false;
    for (const auto& s : inv->shardList) s->isNew = false;
    EXPECT_FALSE(Inv().CheckBadge());
    auto sword = Wpn("Sword0");
    EXPECT_TRUE(Inv().CheckBadge());
    sword->isNew = false;
    EXPECT_FALSE(Inv().CheckBadge());

    // The list shown is reloaded from the inventory.
    Inv().SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
    // The list holds its own copy of the pointers. A weapon added while it is open stays out of it
    // until UpdateForDebug reads the inventory again, which also keeps the category.
    const std::size_t shown = Inv().creator->modelList.size();
    Wpn("Knife0");
    EXPECT_EQ(Inv().creator->modelList.size(), shown);
    Inv().UpdateForDebug();
    EXPECT_EQ(Inv().creator->modelList.size(), shown + 1);
    EXPECT_EQ(Inv().crntType, EqpType::Weapon);

    // Stock flags go to the items in list order, as far as both lists go.
    struct Case {
        std::vector<bool> flags;
        std::vector<bool> stock;  // of the first three items
    };
    // With the single flag {false} only item 0 loses its stock; items 1 and 2 have no flag and
    // keep the true they were reset to. More flags than items must not reach past the end of the
    // list.
    const Case cases[] = {
        {{false}, {false, true, true}},
        {{true, false, false}, {true, false, false}},
        {{}, {true, true, true}},
        {std::vector<bool>(shown + 5, false), {false, false, false}},  // longer than the list
    };
    ASSERT_GE(Inv().creator->modelList.size(), 3u);
    for (const Case& c : cases) {
        // Reset for each case, since DisableBtn leaves items without a flag as they were.
        for (const auto& m : Inv().creator->modelList) m->hasStock = true;
        Inv().creator->DisableBtn(c.flags);
        for (std::size_t i = 0; i < c.stock.size(); ++i)
            EXPECT_EQ(Inv().creator->modelList[i]->hasStock, c.stock[i])
                << c.flags.size() << " flags, item " << i;
    }
}

TEST_F(GearScreensTest, RemovingTheEditedWeaponToastsItAndEmptiesTheCard) {
    pm->SetEqp(Arm("Arm0"), 0, false, true);
    auto sword = Wpn("Sword0");
    pm->SetEqp(sword, 0, false, true);
    ArmEditPnl& ed = *gear->armEditPnl;
    ed.Show(0);
    // Saved while the sword is still equipped, so a difference in the file afterwards can only
    // come from the removal.
    SaveMgr::Inst()->Save(SaveFileName::WpnList, true);
    const std::string before = File("WpnList");
    // Card 0 edits the arm and card 1 the weapon.
    ed.eqpEditBtns[1]->removeBtn->Click();
    std::string toast = texts::GetLang("UI_EquipRemoved_a");
    // Puts the weapon's name in place of the three characters {0}. If the language text lost its
    // placeholder, find would give npos and replace would throw, which fails the test.
    toast.replace(toast.find("{0}"), 3, sword->eqpName);
    EXPECT_EQ(vm->msgPnl->msgTMP->text(), toast);
    EXPECT_EQ(ed.eqpEditBtns[1]->desTMP->text(), "<#888>" + texts::GetLang("UI_NotEquipped"));
    EXPECT_EQ(pm->wpnSlot[0], nullptr);
    EXPECT_NE(File("WpnList"), before);  // saved
}

TEST_F(GearScreensTest, TotalStatsOnSmallLoadouts) {
    // Empty: six stat lines, empty positions, ten dashes, no party-wide mods.
    TotalStatsPnl::Sheet s = TotalStatsPnl::BuildSheet(*pm);
    EXPECT_NE(s.battle[0].find(">ATK<"), std::string::npos);
    EXPECT_NE(s.battle[1].find(">EVA<"), std::string::npos);
    for (const std::string& a : s.arm) EXPECT_EQ(a, "");
    const std::string dash = "<#5A5353>—</color>\n";
    // Five dashes in each of the two columns make up the ten; an open shard position is listed
    // even when it holds nothing.
    EXPECT_EQ(s.shard[0], dash + dash + dash + dash + dash);
    EXPECT_EQ(s.shard[1], s.shard[0]);
    EXPECT_EQ(s.global[0] + s.global[1], "");

    // Two weapons carrying the same party-wide kind, 3 and 4: one summed line of 7, and
    // each weapon lists it grey under its own heading.
    auto w0 = Wpn("Sword0"), w1 = Wpn("Knife0");
    // ModAttr is a plain value, so each modList gets its own copy and def can be changed and used
    // again for the next weapon and for the expected texts.
    ModAttr def = inv->factory.CreateMod("MHPPlus", 1);
    def.isGlobal = true;
    def.val = 3;
    w0->modList = {def};
    def.val = 4;
    w1->modList = {def};
    pm->SetEqp(w0, 0, false, false);
    pm->SetEqp(w1, 1, false, false);
    s = TotalStatsPnl::BuildSheet(*pm);
    ModAttr sum = def;
    sum.val = 7;
    EXPECT_EQ(s.global[0], sum.GetName(true, false) + "\n");
    // Mods of the same kind merge into one line, so the second column stays empty.
    EXPECT_EQ(s.global[1], "");
    // Back to the first weapon's own value: under its heading the sheet shows 3, not the sum of 7.
    def.val = 3;
    EXPECT_NE(s.arm[0].find("<#5A5353><size=80%>" + w0->eqpName + "</size></color>\n<#5A5353>" +
                            def.GetName(true, false) + "</color>\n"),
              std::string::npos);
    EXPECT_NE(s.arm[1].find(w1->eqpName), std::string::npos);
    EXPECT_EQ(s.arm[2], "");
}

// Saved values near the int range sum to its end, not round past it to a negative.
TEST_F(GearScreensTest, TotalStatsHoldPartyWideSumsAtTheIntRange) {
    struct Case {
        int a, b, sum;
    };
    // The first two rows would leave the int range and must stop at its end. In the third,
    // 2147483647 + -2147483648 is exactly -1, so a sum that fits must come out unchanged although
    // both parts are extreme.
    const Case cases[] = {
        {std::numeric_limits<int>::max(), 5, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), -5, std::numeric_limits<int>::min()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1},
    };
    auto w0 = Wpn("Sword0"), w1 = Wpn("Knife0");
    pm->SetEqp(w0, 0, false, false);
    pm->SetEqp(w1, 1, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        ModAttr m = inv->factory.CreateMod("MHPPlus", 1);
        m.isGlobal = true;
        m.val = c.a;
        w0->modList = {m};
        m.val = c.b;
        w1->modList = {m};
        const TotalStatsPnl::Sheet s = TotalStatsPnl::BuildSheet(*pm);
        // The sheet has been built by now, so m can be reused to spell the line expected for the
        // sum.
        m.val = c.sum;
        EXPECT_EQ(s.global[0], m.GetName(true, false) + "\n");
    }
}

TEST_F(GearScreensTest, SortCycleComesBackAfterFourSteps) {
    // Opens on the arms on purpose, so that the first step also has to switch the category.
    Inv().SetPnl(InvMode::View, EqpType::Arm, -1, nullptr, {});
    // Starts with the label after the initial one: index 0 is Lv, which therefore comes last when
    // the fourth step wraps round.
    const char* labels[] = {"Type", "New", "Fav", "Lv"};
    for (const char* want : labels) {
        Inv().StepSort();
        EXPECT_EQ(Inv().sortTMP->text(), want);
        // The inventory keeps the same index as the panel, so the two must move together at each
        // step.
        EXPECT_EQ(inv->sortIndex, Inv().sortIndex);
        EXPECT_EQ(Inv().crntType, EqpType::Weapon);  // the sort always shows the weapons
    }
    EXPECT_EQ(Inv().sortIndex, 0);
}

// Upgrades one arm from different levels and purses and checks level, stones and save file
// together, because a refusal must leave all three untouched.
TEST_F(GearScreensTest, ArmUpgradeSpendsStonesOrIsRefusedWithNothingSaved) {
    auto arm = Arm("Arm0");
    arm->lv = 10;
    Inv().SetPnl(InvMode::View, EqpType::Arm, -1, nullptr, {});
    Inv().creator->crntModel = arm;
    Inv().UpdateDesTMP();
    // The price here follows the level at ten stones each: 100 at level 10, and 1,500 at level 150
    // further down.
    EXPECT_EQ(Inv().upgradeCostTMP->text(), "<sprite=25>100");
    struct Case {
        const char* what;
        int lv, stones, lvAfter, stonesAfter;
    };
    // At level 10 the price is 100, so 150 stones leave 50, while 99 is one short and nothing is
    // taken. At the top level the level itself refuses, however many stones there are.
    const Case cases[] = {
        {"paid", 10, 150, 11, 50},
        {"too few stones", 10, 99, 10, 99},
        {"at the top level", EqpAttr::EQP_MAX_LV, 99999, EqpAttr::EQP_MAX_LV, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arm->lv = c.lv;
        data->stoneNum = {c.stones, 0};
        // Written after the case's level is set, so the file matches the arm before DoUpgrade and
        // any difference comes from the upgrade's own save.
        SaveMgr::Inst()->Save(SaveFileName::ArmList, true);
        const std::string before = File("ArmList");
        // Works on the creator's crntModel, which has been this arm since before the loop;
        // changing arm->lv directly is therefore enough to set up a case.
        Inv().DoUpgrade();
        EXPECT_EQ(arm->lv, c.lvAfter);
        EXPECT_EQ(data->StoneTotal(), c.stonesAfter);
        EXPECT_EQ(File("ArmList") == before, c.lvAfter == c.lv);  // saved exactly when raised
    }
    // A price of four figures carries a separator.
    arm->lv = 150;
    Inv().UpdateDesTMP();
    EXPECT_EQ(Inv().upgradeCostTMP->text(), "<sprite=25>1,500");
}

TEST_F(GearScreensTest, BetterChoiceArrowOnlyInSelectModeAgainstAFilledPosition) {
    pm->SetEqp(Arm("Arm0"), 0, false, true);
    auto weak = Wpn("Sword0", 1);
    // The same weapon at two levels, so the level alone decides which is better.
    auto strong = Wpn("Sword0", 50);
    Inv().SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
    EXPECT_FALSE(Inv().IsBetterChoice(*strong));
    Inv().HideImmediate();
    // Select mode on an empty weapon slot: nothing to beat.
    Inv().SetPnl(InvMode::Select, EqpType::Weapon, 0, nullptr, {});
    // The arm at position 0 is not enough: the comparison is with the item in the slot of the same
    // category, and there is none yet.
    EXPECT_FALSE(Inv().IsBetterChoice(*strong));
    Inv().HideImmediate();
    pm->SetEqp(weak, 0, false, true);
    Inv().SetPnl(InvMode::Select, EqpType::Weapon, 0, weak, {});
    EXPECT_TRUE(Inv().IsBetterChoice(*strong));
    // An item is not better than itself, so the equipped weapon never gets the arrow.
    EXPECT_FALSE(Inv().IsBetterChoice(*weak));
    // The position's own item comes first, selected, marked equipped; the strong one has the arrow.
    ASSERT_EQ(Inv().creator->modelList.front(), weak);
    InvBtn* first = Inv().creator->RowOf(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->onImg->node()->activeSelf());
    EXPECT_EQ(first->brTMP->text(), "<#055>E</color>");
    // RowOf gives nullptr for an item that has no row at the moment, so only the rows in view are
    // checked.
    for (int i = 0; i < static_cast<int>(Inv().creator->modelList.size()); ++i)
        if (InvBtn* row = Inv().creator->RowOf(i)) {
            EXPECT_EQ(row->_arrow->activeSelf(), row->crntEqp == strong) << i;
        }
    // Tapping the selected row again equips it and closes the list at once.
    std::shared_ptr<EqpAttr> picked;
    Inv().OnEqpSelect = [&picked](const std::shared_ptr<EqpAttr>& e) { picked = e; };
    // One tap is enough here, because the equipped item was selected as the panel opened, and a
    // tap on the selected row confirms it.
    first->btn()->Click();
    EXPECT_EQ(picked, weak);
    EXPECT_FALSE(Inv().IsActive());
}

TEST_F(GearScreensTest, ShardListOpensWithoutTheLastSelection) {
    auto a = std::make_shared<ShardAttr>(), b = std::make_shared<ShardAttr>(),
         zero = std::make_shared<ShardAttr>();
    for (auto* s : {a.get(), b.get(), zero.get()}) {
        s->SetAttr(inv->factory.CreateMod("MHPPlus", 1));
        s->isSet = true;
    }
    // Set after SetAttr, which would overwrite the mod; the shard is otherwise as valid as the
    // other two.
    zero->mod.val = 0;
    inv->shardList = {a, b, zero};
    ShardPnl& list = *gear->shardPnl;
    std::vector<std::shared_ptr<ShardAttr>> put;
    auto onSelect = [&put](const std::shared_ptr<ShardAttr>& s) { put.push_back(s); };
    list.Show(nullptr, onSelect);
    EXPECT_EQ(list.creator->modelList.size(), 2u);  // a value of 0 is never offered
    // The first tap only selects: the shard appears on the card, and onSelect is not called yet.
    list.creator->RowOf(0)->btn()->Click();
    EXPECT_EQ(list.wpnEditBtn->crntEqp, a);
    list.Hide();
    // Lets the closing run out before the list is opened again.
    RunFor(0.5);
    list.Show(nullptr, onSelect);
    EXPECT_EQ(list.creator->crntModel, nullptr);
    list.creator->RowOf(0)->btn()->Click();  // selects again rather than confirming
    // Had the old selection survived the reopening, this single tap would have counted as the
    // second one and put the shard in.
    EXPECT_TRUE(put.empty());
    list.creator->RowOf(1)->btn()->Click();
    list.creator->RowOf(1)->btn()->Click();
    // Only b was tapped twice in a row. The earlier tap on a left nothing behind, because
    // selecting another row starts the count again.
    EXPECT_EQ(put, (std::vector<std::shared_ptr<ShardAttr>>{b}));
    EXPECT_FALSE(list.IsActive());
}

TEST_F(GearScreensTest, ShardSlotsOfferRemovalOnlyForASetShard) {
    auto set = std::make_shared<ShardAttr>();
    set->SetAttr(inv->factory.CreateMod("MHPPlus", 1));
    set->isSet = true;
    // Opens positions 0 and 1; position 2 exists as a button but lies beyond the cap.
    pm->shardCap = 2;
    pm->shardSlot[0] = set;
    pm->shardSlot[1] = nullptr;
    ShardEditPnl& edit = *gear->shardEditPnl;
    edit.Show();
    RunFor(0.5);
    ASSERT_GE(edit.shardEditBtns.size(), 3u);
    const struct {
        std::size_t slot;
        bool removable;
    } cases[] = {{0, true}, {1, false}, {2, false}};  // set, empty, locked
    for (const auto& c : cases)
        EXPECT_EQ(Shown(edit.shardEditBtns[c.slot]->removeBtn), c.removable) << c.slot;
    pm->shardSlot[0] = nullptr;
    // Writing to the slot directly does not tell the panel, so the buttons have to be refreshed by
    // hand.
    edit.UpdateBtns();
    EXPECT_FALSE(Shown(edit.shardEditBtns[0]->removeBtn));
}

TEST_F(GearScreensTest, BulkBreakResultFitsItsLinesAndClosesOnOk) {
    // The height grows with the lines between two limits: 0 and 1 line share the minimum of 314, 3
    // lines need 362, and 50 stop at the height of the confirm plate.
    const struct {
        int lines;
        float height;
    } cases[] = {{0, 314.0f}, {1, 314.0f}, {3, 362.0f}, {50, BulkBreakPnl::kConfirmHeight}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BulkBreakPnl::ResultHeight(c.lines), c.height) << c.lines;
    BulkBreakPnl& bulk = *gear->bulkBreakPnl;
    bulk.SetPnl();
    RunFor(0.5);
    bulk.ShowResult(3, "a\nb\nc\n");
    EXPECT_FLOAT_EQ(bulk.frame->rect().sizeDelta.y, 362.0f);
    Node* ok = bulk._result->Find("okBtn");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(Shown(ok));
    ok->GetComponent<ui::Button>()->Click();
    RunFor(0.5);
    EXPECT_FALSE(bulk.IsActive());
    // ShowResult shrank the same frame to 362, so opening the confirm again must restore it, or
    // its content would sit on a plate that is too small.
    bulk.SetPnl();  // the confirm gets its full plate back
    EXPECT_FLOAT_EQ(bulk.frame->rect().sizeDelta.y, BulkBreakPnl::kConfirmHeight);
}

// A break's line marks what the shard did in its own colour; a bulk break's text keeps one
// line per weapon, an empty one for a weapon that gave nothing.
TEST_F(GearScreensTest, BreakLinesMarkWhatEachShardDid) {
    ShardAttr shard;
    ModAttr m;
    m.SetMod("HitUp", 2);
    shard.SetAttr(m);
    const struct {
        ShardResult result;
        const char* mark;
    } cases[] = {{ShardResult::None, "<#7D7071><sprite=45 tint> "},
                 {ShardResult::New, "<#B6D53C><sprite=46 tint> "},
                 {ShardResult::Upgraded, "<#28CCDF><sprite=47 tint> "}};
    for (const auto& c : cases)
        EXPECT_EQ(gear::BreakLine(shard, c.result), c.mark + shard.GetName()) << EnumName(c.result);
    // The weapon without a shard adds only its line break, so the text ends in two of them and
    // line N still belongs to weapon N.
    const std::vector<WpnBreak> bulk = {{shard, ShardResult::New}, {std::nullopt, ShardResult::None}};
    EXPECT_EQ(gear::BreakLines(bulk), "<#B6D53C><sprite=46 tint> " + shard.GetName() + "\n\n");
    EXPECT_EQ(gear::BreakLines({}), "");
}

TEST_F(GearScreensTest, NamesWithIconsTakeTheRowsSubType) {
    log::LogCapture logs;
    // An unknown ID gives no value plus a log line, not an empty name, so a caller can tell the
    // two apart.
    EXPECT_EQ(gear::GetEqpNameWithIcon("Nope"), std::nullopt);
    EXPECT_TRUE(logs.Contains("eqpID:Nope not found."));
    const auto sword = gear::GetEqpNameWithIcon("Sword0");
    ASSERT_TRUE(sword);
    // With start position 0, rfind can match only at the very beginning, so this checks that the
    // name begins with the icon.
    EXPECT_EQ(sword->rfind("<sprite=88>", 0), 0u);
    const auto arm = gear::GetEqpNameWithIcon("Arm0");  // Human
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->rfind("<sprite=87>", 0), 0u);
}

TEST_F(GearScreensTest, SlotChoiceFromTheMapNeedsAChoiceAndGrantsOnce) {
    SlotSelPnl& sel = *gear->slotSelPnl;
    std::vector<int> granted;
    MapMgr* map = MapMgr::Inst();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->views, nullptr);
    // Opened through the map's own views and not on the panel directly, so the link from map to
    // gear screens is tested as well.
    map->views->SetSlotSelPnl([&granted](int i) { granted.push_back(i); });
    RunFor(0.3);
    EXPECT_TRUE(sel.IsActive());
    EXPECT_TRUE(sel.closeBtn.empty());  // the node is cleared already: no way out without a choice
    // The OK button appears only after a slot has been tapped, so the panel cannot be confirmed
    // with nothing chosen.
    EXPECT_FALSE(Shown(sel.okBtn));
    EXPECT_EQ(sel.desTMP->text(), "");
    sel.slotSelBtns[1]->btn()->Click();
    EXPECT_TRUE(sel.slotSelBtns[1]->onImg->activeSelf());
    EXPECT_FALSE(sel.slotSelBtns[0]->onImg->activeSelf());
    EXPECT_EQ(sel.desTMP->text(), UiText(UiLabel::GearShardSlotPlus, LangType::en));
    sel.okBtn->Click();
    // The panel is still active while it fades, so the second click does reach it; the grant must
    // come from the first one alone.
    sel.okBtn->Click();  // during the fade
    EXPECT_EQ(granted, std::vector<int>{1});
    RunFor(0.3);
    EXPECT_FALSE(sel.IsActive());
}

TEST_F(GearScreensTest, NewGearPanelIgnoresTapsWhileItFadesIn) {
    auto arm = Arm("Arm0");
    MapMgr::Inst()->views->ShowNewGear(arm);
    auto* cg = gear->newGearPnl->node()->GetComponent<ui::CanvasGroup>();
    EXPECT_TRUE(gear->newGearPnl->IsActive());
    // The panel is active from the start but takes no input until it has faded in: still closed to
    // taps at 0.3 s, open at 0.5 s. A tap meant for the screen below therefore cannot dismiss it.
    EXPECT_FALSE(cg->interactable);
    RunFor(0.3);
    EXPECT_FALSE(cg->interactable);
    RunFor(0.2);
    EXPECT_TRUE(cg->interactable);
    EXPECT_EQ(gear->newGearPnl->nameTMP->text(), arm->eqpName);
}

TEST_F(GearScreensTest, FiveThousandWeaponsKeepAFewRows) {
    // Straight into the list: adding one by one keeps it sorted, which the screen needs not.
    for (int i = 0; i < 5000; ++i) inv->wpnList.push_back(inv->CreateWpn("Sword0", 1 + i % 100, 0, 0));
    Inv().SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
    InvBtnListCreator& list = *Inv().creator;
    EXPECT_GE(list.modelList.size(), 5000u);
    // The number of rows depends on the height of the view, not on the number of items.
    EXPECT_LE(list.rowCount(), 8);
    scene->RunFrame(10'000);                           // the content's new size laid out
    // Needs the frame above: against the old content size, the bottom would be somewhere else and
    // the last item would have no row.
    list.scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom
    const int last = static_cast<int>(list.modelList.size()) - 1;
    ASSERT_NE(list.RowOf(last), nullptr);
    EXPECT_EQ(list.RowOf(last)->crntEqp, list.modelList.back());
}

}  // namespace
