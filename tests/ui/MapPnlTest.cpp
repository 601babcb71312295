// The map screen over the map manager on the virtual clock: pages and arrows, node buttons
// and their bindings, the node texts and their typing, taps, flashes and the opening.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/RichText.h"
#include "managers/MapMgr.h"
#include "masterdata/GameArt.h"
#include "masterdata/MasterMapDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "ui/map/MapPnl.h"

using namespace ad;

namespace {

// The texts expected below are English, so SetUp selects this index for the texts module as well
// as overriding LangMgr.
constexpr int kEn = static_cast<int>(LangType::en);

// Each channel may differ by just under 0.001, which absorbs float rounding. Alpha counts too, so
// the same tint at another opacity is a different colour.
bool SameColor(gfx::Color a, gfx::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

// Records the stages entered; every loadout is ready.
class EnteredStages : public IMapGame {
  public:
    // Dungeon ids in the order they were entered. Repeats are kept, so entering one stage twice
    // leaves two entries.
    std::vector<std::string> entered;
    bool BtlerIsNotReady() override { return false; }
    void StartDngnByID(const std::string& dngnID) override { entered.push_back(dngnID); }
    // The remaining calls grant nothing and report failure or null. The test that installs this
    // object only enters stages, so StartDngnByID is the one call that leaves a trace.
    std::shared_ptr<ArmAttr> CreateArm(const std::string&) override { return nullptr; }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>&, bool) override { return false; }
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string&, int, int, bool) override { return nullptr; }
    void UnlockArmSlot() override {}
    void UnlockShardSlot() override {}
};

// Builds the two services, the manager and the panel in a bare scene, but loads no map data. A
// test must call LoadAndOpen, or RestoreMapInfos and InitMapBtns, before it looks at nodes.
class MapPnlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tween service is shared by the whole process, so whatever an earlier test left
        // running is stopped before this scene exists.
        TweenService::Main().KillAll();
        LangMgr::SetOverride("en");
        // Must be read before the next line overwrites it; TearDown puts this value back.
        savedLang_ = texts::CrntLang();
        texts::SetCrntLang(kEn);
        scene_.MakeCurrent();
        scene_.Build([this](Scene& s) {
            Node* svc = s.CreateNode("Services");
            svc->CreateChild("LangMgr")->AddComponent<LangMgr>();
            svc->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            mgr = canvas->CreateChild("MapMgr")->AddComponent<MapMgr>();
            pnl = BuildMapPnl(*canvas);
            pnl->mapMgr = mgr;
            // Each page holds its own manager pointer besides the panel's. With mgr->mapPnl set
            // below, the links run both ways, and tests drive either side and expect the other to
            // follow.
            for (AreaPnl* page : pnl->areaList) page->mapMgr = mgr;
        });
        mgr->mapPnl = pnl;
        scene_.RunFrame();
    }
    // Undoes the process-wide changes of SetUp. The scene is a member and still exists here, so
    // the tweens are stopped before the nodes they move are destroyed.
    void TearDown() override {
        TweenService::Main().KillAll();
        LangMgr::SetOverride("");
        texts::SetCrntLang(savedLang_);
    }

    // The start-up's map step with a saved unlockedArea, then the town's map button.
    void LoadAndOpen(int savedUnlockedArea = 1) {
        // Set before OnLoad and SetMap, which start from it: the screen opens on the furthest
        // unlocked page, not on page 1.
        mgr->unlockedArea = savedUnlockedArea;
        mgr->OnLoad();
        // The callback counts closings of the map, so a test can tell that the back button
        // reported exactly once.
        pnl->SetMap([this] { ++hidden; });
        scene_.RunFrame();
    }
    // 10 ms frames, so a count of characters is exact to half a character.
    void Wait(double seconds) {
        // The deadline is read from the scene's own clock, so no real time has to pass: Wait(0.2)
        // is 20 frames. A time that is no multiple of 10 ms runs over by less than one frame.
        const std::int64_t until = scene_.time().unscaledTimeMicros() + SecondsToMicros(seconds);
        while (scene_.time().unscaledTimeMicros() < until) scene_.RunFrame(10'000);
    }
    Node* Find(const std::string& path) const { return scene_.Find("Canvas/MapPnl/" + path); }
    // A path without a node gives false, just like a hidden node. The parents count as well: an
    // active button on a hidden page is not shown.
    bool Shown(const std::string& path) const {
        Node* n = Find(path);
        return n && n->activeInHierarchy();
    }
    // The page's buttons that show, by map key.
    std::vector<std::string> ShownBtns(int area) const {
        // Goes by the button's own active flag, not its parents', so it also answers for a page
        // that is not on screen. The order is that of mapBtns.
        std::vector<std::string> out;
        for (MapBtn* b : pnl->areaList[static_cast<std::size_t>(area)]->mapBtns)
            if (b->node()->activeSelf()) out.push_back(b->node()->name());
        return out;
    }
    // Neither index is checked, so both must exist. The area number is the page's index directly,
    // because page 0 is the town's page.
    MapBtn* Btn(int area, int index) const {
        return pnl->areaList[static_cast<std::size_t>(area)]->mapBtns[static_cast<std::size_t>(index)];
    }
    // Gives the index of the single active page, -1 when none is active and -2 when several are.
    // With pages 1 and 4 active, shown goes from -1 to 1 to -2, and a further active page leaves
    // it at -2.
    int ShownPage() const {
        int shown = -1;
        for (std::size_t i = 0; i < pnl->areaList.size(); ++i)
            if (pnl->areaList[i]->node()->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    Scene scene_{"Main"};
    MapMgr* mgr = nullptr;
    MapPnl* pnl = nullptr;
    int hidden = 0;
    int savedLang_ = 0;
};

TEST_F(MapPnlTest, NewGameShowsAreaOneWithOnlyItsFirstStage) {
    LoadAndOpen();
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(mgr->crntArea, 1);
    // Opening the map selects nothing, which is why the name is empty and the description holds
    // the prompt.
    EXPECT_EQ(mgr->crntInfo, nullptr);
    EXPECT_EQ(ShownBtns(1), std::vector<std::string>{"m1_0"});
    EXPECT_TRUE(Shown("areaContainer/Area1/m1_0"));
    EXPECT_EQ(pnl->areaNumTMP->text(), "1");
    EXPECT_EQ(pnl->areaNameTMP->text(), "Ardan Forest");
    EXPECT_EQ(pnl->nameTMP->text(), "");
    EXPECT_EQ(pnl->desTMP->text(), "Select your destination");
    // With only area 1 unlocked there is no page on either side, so both arrows are hidden.
    EXPECT_FALSE(Shown("_hud/Header/_LBtn"));
    EXPECT_FALSE(Shown("_hud/Header/_RBtn"));
    EXPECT_FALSE(Shown("_hud/Footer/enterBtn"));
    EXPECT_FALSE(Shown("_hud/Footer/accessBtn"));
    EXPECT_FALSE(Shown("areaContainer/Area1/_cursor"));

    // An open stage: the stage plate and icon in the open colours, and no line into it.
    MapBtn* b = Btn(1, 0);
    EXPECT_EQ(b->crntInfo, mgr->GetMapInfo("m1_0"));
    EXPECT_EQ(b->iconImg->spriteIndex(), gfx::icon::kStage);
    EXPECT_EQ(b->bgImg->spriteList(), gfx::SpriteListId::MapIcon);
    EXPECT_EQ(b->bgImg->spriteIndex(), 0);
    EXPECT_TRUE(SameColor(b->bgImg->color, MapBtn::openColor));
    EXPECT_TRUE(SameColor(b->iconImg->color, MapBtn::openIconColor));
    EXPECT_EQ(b->_line, nullptr);
    // Hidden nodes hide their lines too.
    EXPECT_FALSE(Btn(1, 1)->_line->activeSelf());

    // The screen opens squashed and springs back within 0.16 s.
    EXPECT_LT(pnl->_hud->rect().localScale.y, 1.0f);
    // 20 frames take the clock past the 0.16 s opening, so the scales must have landed on exactly
    // 1.
    Wait(0.2);
    EXPECT_FLOAT_EQ(pnl->_hud->rect().localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(pnl->_bg->rect().localScale.y, 1.0f);
}

TEST_F(MapPnlTest, ArrowsAndPagingKeepWithinOneAndTheUnlockedArea) {
    LoadAndOpen(5);
    struct Case {
        int from, by, to;
        bool left, right;
    };
    // Steps past an end stop at it: 3 + 26 = 29 gives 5, the unlocked area, and 4 - 26 = -22 gives
    // 1. The left arrow shows above page 1, the right one below page 5.
    const Case cases[] = {
        {5, 1, 5, true, false},  {5, -1, 4, true, true},   {1, -1, 1, false, true},
        {3, 26, 5, true, false}, {4, -26, 1, false, true}, {2, 1, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.by));
        // Each case starts from its own page, so the outcome of one does not carry into the next.
        mgr->SetArea(c.from, false);
        pnl->ChangeArea(c.by);
        EXPECT_EQ(mgr->crntArea, c.to);
        EXPECT_EQ(ShownPage(), c.to);
        EXPECT_EQ(pnl->areaNumTMP->text(), std::to_string(c.to));
        EXPECT_EQ(Shown("_hud/Header/_LBtn"), c.left);
        EXPECT_EQ(Shown("_hud/Header/_RBtn"), c.right);
    }
    // The arrow buttons page by one and drop the selection.
    mgr->SetArea(2, false);
    // Gives the arrow click below a selection to drop; without it the null check on crntInfo would
    // prove nothing.
    mgr->OnMapSelect(*mgr->GetMapInfo("m2_0"));
    ASSERT_TRUE(pnl->_RBtn->Click());
    EXPECT_EQ(mgr->crntArea, 3);
    EXPECT_EQ(mgr->crntInfo, nullptr);
    EXPECT_FALSE(Shown("_hud/Footer/enterBtn"));
    ASSERT_TRUE(pnl->_LBtn->Click());
    ASSERT_TRUE(pnl->_LBtn->Click());
    EXPECT_EQ(mgr->crntArea, 1);
}

TEST_F(MapPnlTest, SavedUnlockedAreaOutsideThePagesIsClamped) {
    struct Case {
        int saved, page;
    };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{99, 26}}) {
        SCOPED_TRACE(c.saved);
        // Each case loads into an empty node list, so no node of the previous case is carried
        // over.
        mgr->mapInfos.clear();
        LoadAndOpen(c.saved);
        EXPECT_EQ(mgr->crntArea, c.page);
        EXPECT_EQ(ShownPage(), c.page);
        // The clamped page is also the last one unlocked, so there is no right arrow and a step to
        // the right stays put. This holds for page 1 as well as for page 26.
        EXPECT_FALSE(Shown("_hud/Header/_RBtn"));
        pnl->ChangeArea(1);
        EXPECT_EQ(mgr->crntArea, c.page);
    }
    // Even when the manager's value is out of range the screen pages only over real pages.
    mgr->unlockedArea = 99;
    // Here unlockedArea was changed after loading, so a clamp made at load time cannot help. The
    // panel itself has to stop at 26, its last page.
    mgr->SetArea(26, false);
    EXPECT_FALSE(Shown("_hud/Header/_RBtn"));
    pnl->ChangeArea(1);
    EXPECT_EQ(mgr->crntArea, 26);
    EXPECT_EQ(ShownPage(), 26);
}

TEST_F(MapPnlTest, NodeTextsFollowTheSelectedNodesStatus) {
    LoadAndOpen();
    MapInfo* story = mgr->GetMapInfo("m1_6");
    ASSERT_NE(story, nullptr);
    // An empty name or description would make the cases below unable to tell a shown text from a
    // withheld one.
    ASSERT_FALSE(story->name.empty());
    MapInfo* arm = mgr->GetMapInfo("m1_7");
    ASSERT_NE(arm, nullptr);
    ASSERT_FALSE(arm->des.empty());
    struct Case {
        MapInfo* info;
        MapStatus status;
        std::string name, des;
    };
    // Hide and Unknown withhold both texts, Close gives the name alone, Open and Clear give both.
    // No node at all is a case of its own, with a fixed name.
    const Case cases[] = {
        {nullptr, MapStatus::Open, "No Data", ""},
        {arm, MapStatus::Hide, "???", ""},
        {arm, MapStatus::Unknown, "???", ""},
        {arm, MapStatus::Close, arm->name, ""},
        {arm, MapStatus::Open, arm->name, arm->des},
        {arm, MapStatus::Clear, arm->name, arm->des},
        {story, MapStatus::Clear, story->name, story->des},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.info ? c.info->id : std::string("none")) + " " + EnumName(c.status));
        // Status and selection are written directly instead of through a tap, so every status can
        // be tried on one node, even those a player could not select.
        if (c.info) c.info->status = c.status;
        mgr->crntInfo = c.info;
        pnl->UpdateDesTMP();
        EXPECT_EQ(pnl->nameTMP->text(), c.name);
        EXPECT_EQ(pnl->nameTMP->maxVisibleCharacters, 0);  // typed from the first character
        // At 50 characters a second this is time for 150, and afterwards -1 stands for a text
        // shown without a limit.
        Wait(3.0);
        EXPECT_EQ(pnl->nameTMP->maxVisibleCharacters, -1);
        EXPECT_EQ(pnl->desTMP->text(), c.des);
        EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, -1);
    }
}

TEST_F(MapPnlTest, ButtonsDrawTheirNodesStatusAndKind) {
    LoadAndOpen();
    MapInfo* arm = mgr->GetMapInfo("m1_7");
    MapBtn* b = Btn(1, 7);
    struct Case {
        MapStatus status;
        bool shown;
        int icon;
        gfx::Color plate, iconColor, line;
    };
    // The icon turns from the unknown mark to the node's own at Close, while the colours change
    // only at Open and again at Clear. A hidden node is still drawn in the closed colours, though
    // its button and line are inactive.
    const Case cases[] = {
        {MapStatus::Hide, false, gfx::icon::kUnknownNode, MapBtn::closeColor, MapBtn::closeColor,
         MapBtn::closeLineColor},
        {MapStatus::Unknown, true, gfx::icon::kUnknownNode, MapBtn::closeColor, MapBtn::closeColor,
         MapBtn::closeLineColor},
        {MapStatus::Close, true, gfx::icon::kInvMenu, MapBtn::closeColor, MapBtn::closeColor,
         MapBtn::closeLineColor},
        {MapStatus::Open, true, gfx::icon::kInvMenu, MapBtn::openColor, MapBtn::openIconColor,
         MapBtn::openLineColor},
        {MapStatus::Clear, true, gfx::icon::kInvMenu, MapBtn::clearColor, MapBtn::clearIconColor,
         MapBtn::clearLineColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.status));
        arm->status = c.status;
        // Setting the status changes only the record; this call redraws the page from it.
        pnl->UpdateCrntArea();
        EXPECT_EQ(b->node()->activeSelf(), c.shown);
        EXPECT_EQ(b->_line->activeSelf(), c.shown);
        EXPECT_EQ(b->iconImg->spriteIndex(), c.icon);
        EXPECT_TRUE(SameColor(b->bgImg->color, c.plate));
        EXPECT_TRUE(SameColor(b->iconImg->color, c.iconColor));
        EXPECT_TRUE(SameColor(b->lineImg->color, c.line));
        // A reward node sits on the reward plate.
        EXPECT_EQ(b->bgImg->spriteIndex(), 1);
    }
    // Area headers number their areas with two digits; the town has no number.
    pnl->UpdateAllArea();
    // On page 0 the button's index is the number of the area it leads to, so button 5 reads "05".
    EXPECT_EQ(Btn(0, 12)->numTMP->text(), "12");
    EXPECT_EQ(Btn(0, 5)->numTMP->text(), "05");
    EXPECT_FALSE(Btn(0, 0)->numTMP->node()->activeSelf());
    EXPECT_TRUE(Btn(0, 0)->node()->activeSelf());  // "m0_0" starts Clear
    // Area 26 shows all of its 13 stages once they are open.
    for (MapInfo& m : mgr->mapInfos)
        if (m.area == 26) m.DoOpen();
    mgr->unlockedArea = 26;
    mgr->SetArea(26, false);
    EXPECT_EQ(ShownBtns(26).size(), 13u);
}

TEST_F(MapPnlTest, EveryPageHasAButtonPerNodeOfItsAreaAndLinesOnlyWithinThePage) {
    LoadAndOpen();
    // Page 0 for the town plus areas 1 to 26, which is why the loop below includes AREA_COUNT.
    ASSERT_EQ(pnl->areaList.size(), 27u);
    for (int area = 0; area <= MapMgr::AREA_COUNT; ++area) {
        SCOPED_TRACE(area);
        AreaPnl* page = pnl->areaList[static_cast<std::size_t>(area)];
        EXPECT_EQ(page->areaID, area);
        EXPECT_EQ(page->node()->name(), "Area" + std::to_string(area));
        std::size_t nodes = 0;
        for (const MapInfo& m : mgr->mapInfos) nodes += (area == 0 ? m.area == 0 : m.area == area) ? 1 : 0;
        // Must stop the test on a mismatch, since the loop below indexes mapBtns up to this count.
        ASSERT_EQ(page->mapBtns.size(), nodes);
        for (std::size_t i = 0; i < nodes; ++i) {
            MapBtn* b = page->mapBtns[i];
            const std::string key = "m" + std::to_string(area) + "_" + std::to_string(i);
            EXPECT_EQ(b->node()->name(), key);
            // Compares pointers: the button refers to the manager's own record, so a status
            // changed there is what the next redraw shows.
            EXPECT_EQ(b->crntInfo, mgr->GetMapInfo(key));
            const MapLayoutRow* row = MapLayoutData::Get(key);
            ASSERT_NE(row, nullptr);
            const MapLayoutRow* from = row->_from.empty() ? nullptr : MapLayoutData::Get(row->_from);
            // A line needs a predecessor on the same page. A node without a _from, or whose _from
            // lies on another page, has a null _line.
            EXPECT_EQ(b->_line != nullptr, from && from->_page == area);
        }
    }
}

TEST_F(MapPnlTest, BindingsStopAtTheFirstKeyWithoutANode) {
    mgr->RestoreMapInfos();
    auto gap = std::find_if(mgr->mapInfos.begin(), mgr->mapInfos.end(),
                            [](const MapInfo& m) { return m.id == "m1_3"; });
    ASSERT_NE(gap, mgr->mapInfos.end());
    mgr->mapInfos.erase(gap);
    // Binds after the erase, so the keys are looked up in the list that already has the gap.
    pnl->InitMapBtns();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Keys m1_0 to m1_2 are found and m1_3 is not, which ends the binding. Buttons 4 to 9 stay
        // unbound although their records are still in the list.
        if (i < 3) {
            EXPECT_EQ(Btn(1, i)->crntInfo, mgr->GetMapInfo("m1_" + std::to_string(i)));
        } else {
            EXPECT_EQ(Btn(1, i)->crntInfo, nullptr);
        }
    }
    // Unbound buttons never show, whatever their node's status.
    for (MapInfo& m : mgr->mapInfos)
        if (m.area == 1) m.DoOpen();
    mgr->SetArea(1, false);
    EXPECT_EQ(ShownBtns(1), (std::vector<std::string>{"m1_0", "m1_1", "m1_2"}));
    // Every other page binds all of its buttons.
    EXPECT_NE(Btn(2, 9)->crntInfo, nullptr);
    // The gap ends the binding of its own page only; the last button of the last page is still
    // bound.
    EXPECT_NE(Btn(26, 12)->crntInfo, nullptr);
}

TEST_F(MapPnlTest, TextsAreTypedAtFiftyCharactersASecond) {
    LoadAndOpen();
    const std::string text(100, 'a');
    pnl->SetDesTMP(text);
    EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, 0);
    Wait(1.0);
    // 100 frames of 10 ms at 50 characters a second: exactly half of the 100 characters.
    EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, 50);
    // 2.05 s in all, just over the 2 s the text needs.
    Wait(1.05);
    EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, -1);
    EXPECT_FALSE(pnl->DesTyping());

    // Tags are not typed: 4 visible characters take 0.08 s.
    const std::string rich = "<#F4B42A>ab</color>cd";
    ASSERT_EQ(gfx::CountVisibleCharacters(rich), 4);
    pnl->SetNameTMP(rich);
    Wait(0.04);
    // 0.04 s is worth 2 characters; one either way is allowed because a character may fall on the
    // edge of a frame.
    EXPECT_NEAR(pnl->nameTMP->maxVisibleCharacters, 2, 1);
    Wait(0.06);
    EXPECT_EQ(pnl->nameTMP->maxVisibleCharacters, -1);

    // A new text stops the one under way and starts from nothing.
    pnl->SetDesTMP(text);
    // About 25 of the 100 characters are out by now, so the next text really interrupts a typing
    // under way.
    Wait(0.5);
    pnl->SetDesTMP("fresh");
    EXPECT_EQ(pnl->desTMP->text(), "fresh");
    EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, 0);
    // Five characters need 0.1 s. The interrupted text would have needed another 1.5 s.
    Wait(0.2);
    EXPECT_EQ(pnl->desTMP->maxVisibleCharacters, -1);
}

TEST_F(MapPnlTest, TapsSelectMoveTheCursorAndShowTheRightButton) {
    LoadAndOpen();
    MapBtn* first = Btn(1, 0);
    ASSERT_TRUE(first->btn()->Click());
    scene_.RunFrame();
    EXPECT_EQ(mgr->crntInfo, mgr->GetMapInfo("m1_0"));
    EXPECT_TRUE(Shown("areaContainer/Area1/_cursor"));
    AreaPnl* page = pnl->areaList[1];
    EXPECT_EQ(page->crntMapBtn, first);
    // Button and cursor are both children of the page, so their anchored positions can be compared
    // directly, apart from the page's offset.
    EXPECT_EQ(page->_cursor->rect().anchoredPosition,
              first->node()->rect().anchoredPosition + page->cursorOffset);
    EXPECT_EQ(pnl->nameTMP->text(), "Stage 1");
    EXPECT_TRUE(Shown("_hud/Footer/enterBtn"));
    EXPECT_FALSE(Shown("_hud/Footer/accessBtn"));
    // The enter button enters the selected stage, as a second tap does.
    EnteredStages game;
    // The object is local to this test while the manager lives as long as the fixture, so the
    // pointer is cleared again before the test ends.
    mgr->game = &game;
    ASSERT_TRUE(pnl->enterBtn->Click());
    // The stage is still selected from the first tap, so this tap enters it instead of selecting
    // it. Both ways lead from node m1_0 to dungeon d1_0.
    ASSERT_TRUE(first->btn()->Click());
    EXPECT_EQ(game.entered, (std::vector<std::string>{"d1_0", "d1_0"}));
    mgr->game = nullptr;

    // A story node that is open shows the access button instead.
    mgr->GetMapInfo("m1_6")->DoOpen();
    // The story node is hidden in a new game; its button appears only when the page is redrawn
    // after DoOpen.
    pnl->UpdateCrntArea();
    ASSERT_TRUE(Btn(1, 6)->btn()->Click());
    EXPECT_EQ(page->crntMapBtn, Btn(1, 6));
    EXPECT_FALSE(Shown("_hud/Footer/enterBtn"));
    EXPECT_TRUE(Shown("_hud/Footer/accessBtn"));

    // Reopening the map drops the selection and hides the cursor and both buttons.
    ASSERT_TRUE(pnl->backBtn->Click());
    // The callback has run as soon as the click returns, before the wait below lets the closing
    // finish and the panel go inactive.
    EXPECT_EQ(hidden, 1);
    Wait(0.3);
    EXPECT_FALSE(pnl->node()->activeSelf());
    pnl->SetMap({});
    EXPECT_EQ(mgr->crntInfo, nullptr);
    EXPECT_FALSE(Shown("areaContainer/Area1/_cursor"));
    EXPECT_FALSE(Shown("_hud/Footer/enterBtn"));
    EXPECT_FALSE(Shown("_hud/Footer/accessBtn"));
}

TEST_F(MapPnlTest, TutorialsHideShowAndFlashOneButton) {
    LoadAndOpen();
    MapBtn* b = Btn(1, 0);
    pnl->DoInvisible(1, 0);
    EXPECT_EQ(b->_cg->alpha, 0.0f);
    pnl->DoVisible(1, 0);
    EXPECT_EQ(b->_cg->alpha, 1.0f);
    pnl->DoInvisible(3, 40);  // no such button: logged, nothing happens
    // Page 27 is one past the last, so this checks the area bound where the call above checks the
    // button bound.
    pnl->DoFlash(27, 0);

    pnl->DoFlash(1, 0);
    Node* flash = b->_flash->node();
    EXPECT_TRUE(flash->activeSelf());
    Wait(1.0);
    // Halfway through the 2 s flash. The limits are loose so that they show fading and growing
    // without fixing the exact curve.
    EXPECT_LT(b->_flash->color.a, 0.9f);
    EXPECT_GT(flash->rect().localScale.x, 1.1f);
    // A second flash within 2 s starts again from full and scale 1.
    pnl->DoFlash(1, 0);
    EXPECT_FLOAT_EQ(b->_flash->color.a, 1.0f);
    EXPECT_FLOAT_EQ(flash->rect().localScale.x, 1.0f);
    // The first flash would have ended 1 s after the restart. Being active at 1.5 s shows that its
    // end no longer switches the node off, and 2.1 s is past the end of the second.
    Wait(1.5);
    EXPECT_TRUE(flash->activeSelf());
    Wait(0.6);
    EXPECT_FALSE(flash->activeSelf());
}

}  // namespace

namespace {

// The developer buttons, when a layout has them.
TEST_F(MapPnlTest, DeveloperButtonsClearUnclearAndJumpToTheEnds) {
    Node* dev = pnl->node()->CreateChild("DevButtons");
    auto add = [dev](const char* name) {
        Node* n = dev->CreateChild(name);
        n->AddComponent<ui::Image>();
        return n->AddComponent<ui::Button>();
    };
    // The buttons are created and assigned before LoadAndOpen, so they are in place when the map
    // opens.
    pnl->debugClearBtn = add("debugClearBtn");
    pnl->debugUnclearBtn = add("debugUnclearBtn");
    pnl->debugLBtn = add("debugLBtn");
    pnl->debugRBtn = add("debugRBtn");
    // Area 4 is the furthest unlocked, so the right jump at the end must land on 4 and not on the
    // last page, 26.
    LoadAndOpen(4);

    ASSERT_TRUE(pnl->debugLBtn->Click());
    EXPECT_EQ(mgr->crntArea, 1);
    // Without a selection the node buttons do nothing.
    ASSERT_TRUE(pnl->debugClearBtn->Click());
    // An open m1_1 is the visible effect of clearing m1_0, so it must still be closed after a
    // click without a selection.
    EXPECT_FALSE(mgr->GetMapInfo("m1_1")->isOpen());

    mgr->OnMapSelect(*mgr->GetMapInfo("m1_0"));
    ASSERT_TRUE(pnl->debugClearBtn->Click());
    EXPECT_TRUE(mgr->GetMapInfo("m1_0")->isCleared());
    EXPECT_TRUE(mgr->GetMapInfo("m1_1")->isOpen());
    EXPECT_TRUE(Btn(1, 1)->node()->activeSelf());
    // The unclear button works on the selection, so the selection must have survived the clearing.
    ASSERT_EQ(mgr->crntInfo, mgr->GetMapInfo("m1_0"));  // still selected
    ASSERT_TRUE(pnl->debugUnclearBtn->Click());
    // Unclearing takes the node back to Open, not to hidden, so it can be entered again.
    EXPECT_TRUE(mgr->GetMapInfo("m1_0")->isOpen());

    ASSERT_TRUE(pnl->debugRBtn->Click());
    EXPECT_EQ(mgr->crntArea, 4);
}

}  // namespace
