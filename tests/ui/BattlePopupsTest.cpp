// The battle's popups and effects on the main scene: they are drawn over the battle screen
// (under the story and the dialogs) and land on the screen's popup points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../managers/ManagersTestSupport.h"
#include "ShellTestSupport.h"
#include "managers/EntityMgr.h"
#include "managers/MainScene.h"
#include "services/ColorMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/battle/BattlePnl.h"
#include "ui/battle/BattlePresenter.h"
#include "ui/battle/ResultPnl.h"

namespace ad::test {
namespace {

class BattlePopupsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        mapStandIn = false;
        Boot(AddGameManagers);
        battle = scene->FindObjectOfType<BattlePnl>(true);
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(EntityMgr::Inst(), nullptr);
    }
    // Index among the canvas's children of the child that holds `path`.
    int Layer(const std::string& child) const {
        Node* canvas = Find("Main/Canvas");
        const auto& kids = canvas->children();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->name() == child) return static_cast<int>(i);
        return -1;
    }
    std::vector<Node*> LivePopups() const {
        std::vector<Node*> out;
        if (Node* layer = Find("Main/Canvas/popupsScreenContainer"))
            for (const auto& c : layer->children())
                if (c->activeInHierarchy()) out.push_back(c.get());
        return out;
    }

    BattlePnl* battle = nullptr;
};

TEST_F(BattlePopupsTest, TheLayersLieOverTheBattleAndUnderTheStoryAndTheDialog) {
    const int pnl = Layer("BattlePnl");
    ASSERT_GE(pnl, 0);
    for (const char* layer : {"fxContainer", "popupsScreenContainer", "notifContainer"}) {
        SCOPED_TRACE(layer);
        EXPECT_GT(Layer(layer), pnl);
        EXPECT_EQ(Find(std::string("Main/Canvas/") + layer)->GetComponent<ui::Image>(),
                  nullptr);  // no tap stops
    }
    EXPECT_LT(Layer("popupsScreenContainer"), Layer("TalkPnl"));
    EXPECT_LT(Layer("popupsScreenContainer"), Layer("DialogPnl"));
    EXPECT_LT(Layer("notifContainer"), Layer("Fade"));
}

TEST_F(BattlePopupsTest, PopupsLandOnTheEnemysAndThePlayersPoints) {
    struct Case {
        const char* what;
        Vec3 pos;
        Node* point;
    };
    const Case cases[] = {{"enemy", battle->EnemyPopupPoint(), battle->_enemyPopupPos},
                          {"player", battle->PlayerPopupPoint(), battle->_playerPopupPos},
                          {"enemy hit 3", battle->GetEnemyPopupPos(3), battle->_enemyAttackHitPos[3]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.point, nullptr);
        PopupInfo pi;
        pi.popupType = PopupType::Upper;
        pi.pos = c.pos;
        pi.main = "68";
        EntityMgr::Inst()->CreatePopupWorldToCanvas(pi);
        const std::vector<Node*> live = LivePopups();
        ASSERT_FALSE(live.empty());
        const Vec2 at = live.back()->worldRect().center();
        const Vec2 want = c.point->worldRect().center();
        EXPECT_NEAR(at.x, want.x, 1.0f);
        EXPECT_NEAR(at.y, want.y, 1.0f);
    }
}

// What a number covers on the canvas: three digits of the popup's 44 px type, centred 8 under
// its point.
Rect NumberAt(Vec2 point, Vec2 shift = {}) {
    constexpr float kW = 80.0f, kH = 44.0f;
    const float cx = point.x + shift.x, cy = point.y + shift.y - 8.0f;
    return Rect{cx - kW / 2.0f, cy - kH / 2.0f, kW, kH};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(BattlePopupsTest, NumbersBannerAndCountersLeaveTheTextsTheyWouldHide) {
    // The player's hits and heals: apart, and both clear of the HP bar and its text.
    const Vec2 player = battle->_playerPopupPos->worldRect().center();
    const Rect hit = NumberAt(player);
    const Rect heal = NumberAt(player, {BattlePresenter::kPlayerHealLane.x, 0.0f});
    const Rect bar = battle->pHPBar->node()->worldRect();
    EXPECT_FALSE(Overlap(hit, bar));
    EXPECT_FALSE(Overlap(heal, bar));
    EXPECT_FALSE(Overlap(hit, heal));

    // Hits of any two battlers landing together stay two numbers (their popups rise 20 up).
    std::vector<Rect> hits;
    for (Node* n : battle->_enemyAttackHitPos)
        hits.push_back(NumberAt(n->worldRect().center(), {0.0f, 20.0f}));
    for (std::size_t i = 0; i < hits.size(); ++i)
        for (std::size_t j = i + 1; j < hits.size(); ++j)
            EXPECT_FALSE(Overlap(hits[i], hits[j])) << i << " and " << j;

    // The enemy's skill banner covers neither its name, its presence line nor a hit.
    const Rect banner = battle->_eSkl->worldRect();
    EXPECT_FALSE(Overlap(banner, battle->enmNameTMP->node()->worldRect()));
    EXPECT_FALSE(Overlap(banner, battle->enmInfoTMP->node()->worldRect()));
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_FALSE(Overlap(banner, hits[i])) << i;

    // A drop counter rests inset from the screen's edge, and the result takes it away.
    battle->Show();
    battle->SetEqpCount(1);
    RunFor(1.0);
    const float edge = Find("Main/Canvas")->worldRect().max().x;
    EXPECT_LE(battle->_eqp->worldRect().max().x, edge - 8.0f);
    auto* result = scene->FindObjectOfType<ResultPnl>(true);
    ASSERT_NE(result, nullptr);
    result->SetResult(BattleResultType::Win, 10, 0, {}, false, 0);
    EXPECT_FALSE(battle->_eqp->activeSelf());
}

}  // namespace
}  // namespace ad::test
