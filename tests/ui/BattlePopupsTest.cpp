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

}  // namespace
}  // namespace ad::test
