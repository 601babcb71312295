// Footer tabs: unlocking from the cleared map nodes, the locked-tab toast, the tab actions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "ui/shell/FooterBtn.h"

namespace {

using namespace ad;

// Fixture on the shell scene of ShellTest. A test first sets which map nodes are cleared and which
// area is open, then boots and calls OnLoad, because the load is what turns that progress into
// open tabs. The footer's hooks only record their calls in talks and opened, so a tap can be
// checked by what it asked for. Boot may run several times in one test, and each boot needs the
// recorded pointers cleared first.
class FooterTest : public test::ShellTest {
  protected:
    // The shell's four tabs plus the two kinds that have no screen, as a scene may place them.
    void BootWithAllKinds() {
        Boot([this](Scene& s) {
            Node* extra = s.CreateNode("ExtraTabs");
            for (FooterType t : {FooterType::Record, FooterType::Settings}) {
                Node* n = extra->CreateChild(EnumName(t) + "Btn");
                n->AddComponent<ui::Button>();
                // The extra tabs start out looking locked, so a tab that the load leaves alone
                // still passes the alpha and lock checks.
                n->AddComponent<ui::CanvasGroup>()->alpha = FooterBtn::kLockedAlpha;
                auto* f = n->AddComponent<FooterBtn>();
                f->footerType = t;
                f->_lock = n->CreateChild("Lock");
                extras.push_back(f);
            }
        });
        // Adds everything in extras, so a test that boots again must clear extras first, or
        // pointers from the former boot would enter the new list.
        for (FooterBtn* f : extras) vm->footerBtnList.push_back(f);
        vm->hooks.startTalk = [this](int i) { talks.push_back(i); };
        vm->hooks.openShop = [this] { opened.push_back("Shop"); };
        vm->hooks.openLvUp = [this] { opened.push_back("LvUp"); };
        vm->hooks.openEqp = [this] { opened.push_back("Eqp"); };
        vm->hooks.openInv = [this] { opened.push_back("Inv"); };
    }
    // A set, so the comparison does not depend on the order of the tabs in the list.
    std::set<FooterType> Unlocked() const {
        std::set<FooterType> out;
        for (FooterBtn* f : vm->footerBtnList)
            if (f->isUnlocked) out.insert(f->footerType);
        return out;
    }
    // Gives nullptr for a kind that was not booted. The tests use the result unchecked, so Record
    // and Settings may be asked for only after BootWithAllKinds.
    FooterBtn* Tab(FooterType t) const {
        for (FooterBtn* f : vm->footerBtnList)
            if (f->footerType == t) return f;
        return nullptr;
    }

    std::vector<FooterBtn*> extras;
    std::vector<int> talks;
    std::vector<std::string> opened;
};

TEST_F(FooterTest, TheLoadUnlocksTabsByTheirMapNodes) {
    using F = FooterType;
    struct Case {
        std::set<std::string> cleared;
        int area;
        std::set<FooterType> unlocked;
        bool story;
    };
    // Clearing m1_0 opens no tab but stops the opening talk; the other nodes add their tabs to
    // that. For example m1_0 with m1_3 in area 1 gives Eqp and Inv and leaves talks empty.
    const std::vector<Case> cases = {
        {{}, 1, {}, true},
        {{"m1_0"}, 1, {}, false},
        {{"m1_0", "m1_1"}, 1, {F::LvUp}, false},
        {{"m1_0", "m1_3"}, 1, {F::Eqp, F::Inv}, false},  // one node, two tabs
        {{"m1_0", "m1_5"}, 1, {F::Shop}, false},
        {{"m1_0", "m1_1", "m1_3", "m1_5"}, 1, {F::Shop, F::LvUp, F::Eqp, F::Inv}, false},
        // A later area unlocks every tab, the two without screens too, and skips the story.
        {{}, 2, {F::Shop, F::LvUp, F::Eqp, F::Inv, F::Record, F::Settings}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cleared) + " area " + std::to_string(c.area));
        extras.clear();
        talks.clear();
        cleared = c.cleared;
        unlockedArea = c.area;
        BootWithAllKinds();
        vm->OnLoad();
        EXPECT_EQ(Unlocked(), c.unlocked);
        // The opening talk is number 0, and it must be asked for once, not once per tab.
        EXPECT_EQ(talks, c.story ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(vm->AllFooterIsUnlocked, c.area >= 2);
        for (FooterBtn* f : vm->footerBtnList) {
            // A locked tab stays visible at 0.2 instead of vanishing, and its lock node is the
            // exact opposite of its unlocked state.
            EXPECT_FLOAT_EQ(f->GetComponent<ui::CanvasGroup>()->alpha, f->isUnlocked ? 1.0f : 0.2f);
            EXPECT_EQ(f->_lock->activeSelf(), !f->isUnlocked);
        }
    }
}

TEST_F(FooterTest, APassLogsEveryTabAndTheFlagFollowsOnThePassAfterTheLastUnlock) {
    Boot();  // the shell's own four tabs: Shop, LvUp, Eqp, Inv
    log::LogCapture cap;
    cleared = {"m1_0", "m1_1"};
    vm->OnLoad();
    // The numbered lines give the state before the pass acts: Footer:1 is logged False although
    // this same pass opens LvUp for m1_1.
    for (const char* line :
         {"Footer:0 isUnlocked:False", "Footer:1 isUnlocked:False", "Footer:3 isUnlocked:False",
          "UnlockBtn isUnlocked:True", "UnlockBtn isUnlocked:False"})
        EXPECT_TRUE(cap.Contains(line)) << line;
    cap.Clear();
    cleared = {"m1_0", "m1_1", "m1_3", "m1_5"};
    vm->CheckAndUnlockFooter();
    EXPECT_TRUE(cap.Contains("Footer:1 isUnlocked:True"));
    // Shop, Eqp and Inv open here. LvUp was open already and is not unlocked a second time, hence
    // 3 and not 4.
    EXPECT_EQ(cap.Count("UnlockBtn isUnlocked:True"), 3);
    EXPECT_FALSE(vm->AllFooterIsUnlocked);  // three were still locked at the pass's start
    vm->CheckAndUnlockFooter();
    EXPECT_TRUE(vm->AllFooterIsUnlocked);
    cap.Clear();
    vm->CheckAndUnlockFooter();  // nothing more runs
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(FooterTest, ReturningToBaseShowsTheBannerAndUnlocksWhatTheRunCleared) {
    Boot();
    cleared = {"m1_0"};
    vm->OnLoad();
    // Added after the load, so only OnReturnToBase can be what opens the shop.
    cleared.insert("m1_5");
    vm->OnReturnToBase();
    EXPECT_TRUE(Tab(FooterType::Shop)->isUnlocked);
    EXPECT_TRUE(Active("Main/Canvas/DngnNameMsgPnl"));
    EXPECT_EQ(TextAt("Main/Canvas/DngnNameMsgPnl/bgImg/msgTMP"), "Base");
    // The banner takes 3.2 s in all, so it is probed just before its end at 3.15 s and just after
    // it at 3.25 s.
    RunFor(0.2 + 2.0 + 1.0 - 0.05);  // holds 2 s
    EXPECT_TRUE(Active("Main/Canvas/DngnNameMsgPnl"));
    RunFor(0.1);
    EXPECT_FALSE(Active("Main/Canvas/DngnNameMsgPnl"));
}

TEST_F(FooterTest, ALockedTabOnlyToastsAndAnOpenTabRaisesItsScreen) {
    cleared = {"m1_0", "m1_3"};
    BootWithAllKinds();
    vm->OnLoad();
    RunFor(0.05);
    // Drops the sounds played so far, so the counts below belong to the taps alone.
    ClearPlayed();

    // A locked tab still accepts the click; it answers with the toast instead of calling its hook
    // or playing the menu sound.
    EXPECT_TRUE(Tab(FooterType::Shop)->btn()->Click());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Active("Main/Canvas/MsgPnl"));
    EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "Locked");
    RunFor(0.05);
    EXPECT_EQ(Played(SfxType::MenuOpen), 0);

    // Opening the equipment or the inventory clears its badge; the other badges stay.
    for (BadgeType b : {BadgeType::Eqp, BadgeType::Inv, BadgeType::Shop}) vm->ShowBadge(b);
    // All three badges are up before the first tap, so each check shows that a tap takes down its
    // own badge and no other.
    EXPECT_TRUE(Tab(FooterType::Eqp)->btn()->Click());
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/EqpBtn/Badge"));
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/InvBtn/Badge"));
    EXPECT_TRUE(Tab(FooterType::Inv)->btn()->Click());
    EXPECT_FALSE(Active("Main/Canvas/FooterPnl/InvBtn/Badge"));
    EXPECT_TRUE(Active("Main/Canvas/FooterPnl/ShopBtn/Badge"));
    EXPECT_EQ(opened, (std::vector<std::string>{"Eqp", "Inv"}));
    RunFor(0.05);
    EXPECT_EQ(Played(SfxType::MenuOpen), 1);  // the second request fell in the 16 ms throttle

    // The kinds without a screen only say so.
    vm->hooks = {};
    // Area 2 opens Record and Settings, so the taps below reach the tabs' own action and not the
    // locked toast.
    unlockedArea = 2;
    extras.clear();
    BootWithAllKinds();
    vm->OnLoad();
    log::LogCapture cap;
    for (FooterType t : {FooterType::Record, FooterType::Settings}) EXPECT_TRUE(Tab(t)->btn()->Click());
    EXPECT_TRUE(cap.Contains("未実装 : Record"));
    EXPECT_TRUE(cap.Contains("未実装 : Settings"));
    EXPECT_EQ(opened, (std::vector<std::string>{"Eqp", "Inv"}));  // nothing more opened
}

}  // namespace
