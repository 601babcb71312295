/*
 * Looks up sprites through SprMgr, alone in a small scene, and checks what callers rely on: an
 * index in range gives a sprite of the right list, and a bad one gives the empty sprite and a log
 * line instead of a failure. The fixed icon numbers used elsewhere in the game are held against
 * the real list lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "managers/SprMgr.h"
#include "masterdata/GameArt.h"

namespace ad {
namespace {

class SprMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](Scene& s) { mgr = s.CreateNode("SprMgr")->AddComponent<SprMgr>(); });
    }
    Scene scene{"Main"};
    // Belongs to the scene's node and is valid only as long as the scene.
    SprMgr* mgr = nullptr;
};

TEST_F(SprMgrTest, EveryListAnswersInRangeAndFallsBackOutside) {
    const SprMgr& spr = *mgr;
    using Getter = SpriteId (SprMgr::*)(int) const;
    struct Case {
        const char* name;
        Getter get;
        gfx::SpriteListId list;
    };
    const std::vector<Case> cases = {
        {"arm", &SprMgr::GetArmSpr, gfx::SpriteListId::Arm},
        {"dmgBg", &SprMgr::GetDmgBgSpr, gfx::SpriteListId::DmgBg},
        {"enemy", &SprMgr::GetEnemySpr, gfx::SpriteListId::Enemy},
        {"talker", &SprMgr::GetTalkerSpr, gfx::SpriteListId::Talker},
        {"talkItem", &SprMgr::GetTalkItemSpr, gfx::SpriteListId::TalkItem},
        {"dngnBg", &SprMgr::GetDngnBgSpr, gfx::SpriteListId::DngnBg},
        {"mapIcon", &SprMgr::GetMapIconSpr, gfx::SpriteListId::MapIcon},
        {"asset", &SprMgr::GetAssetSpr, gfx::SpriteListId::Asset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = gfx::SpriteLists::Count(c.list);
        // With an empty list n - 1 would be -1, itself a bad index.
        ASSERT_GT(n, 0);
        log::LogCapture logs;
        const SpriteId last = (spr.*c.get)(n - 1);
        EXPECT_EQ(last.list, c.list);
        EXPECT_EQ(last.index, n - 1);
        EXPECT_EQ((spr.*c.get)(0).index, 0);
        EXPECT_TRUE(logs.Lines().empty());
        // The nearest wrong index on each side. The log is cleared for each, so a message for -1
        // can't stand in for the one for n.
        for (int bad : {-1, n}) {
            logs.Clear();
            const SpriteId s = (spr.*c.get)(bad);
            EXPECT_TRUE(SprMgr::IsEmpty(s));
            EXPECT_TRUE(logs.Contains("wrong sprite index:" + std::to_string(bad)));
        }
    }
}

TEST_F(SprMgrTest, ListsAreNamedWithTheirLength) {
    const SprMgr& spr = *mgr;
    EXPECT_EQ(spr.assetSpr.listName,
              "assetSpr " + std::to_string(gfx::SpriteLists::Count(gfx::SpriteListId::Asset)));
    // The talk speakers 0 to 9 and the talk item 0 all have pictures.
    EXPECT_GE(spr.talkerSpr.count, 10);
    EXPECT_GE(spr.talkItemSpr.count, 1);
    // The icons the code fixes exist.
    for (int i : {7, 16, 21, 24, 25, 31, 48, 54, 68, 74, 87, 104, 116}) EXPECT_LT(i, spr.assetSpr.count) << i;
}

TEST_F(SprMgrTest, ElementIconsAndPlates) {
    // Icons follow the element's number from 71 on, so Cold, number 3, gives 74. Plates use the
    // number itself, with -1 for no element and for a number past the last element.
    EXPECT_EQ(SprMgr::GetElemIconID(ElemType::None), 71);
    EXPECT_EQ(SprMgr::GetElemIconID(ElemType::Heat), 72);
    EXPECT_EQ(SprMgr::GetElemIconID(ElemType::Volt), 73);
    EXPECT_EQ(SprMgr::GetElemIconID(ElemType::Cold), 74);
    EXPECT_EQ(SprMgr::GetElemBgId(ElemType::None), -1);
    EXPECT_EQ(SprMgr::GetElemBgId(ElemType::Cold), 3);
    EXPECT_EQ(SprMgr::GetElemBgId(static_cast<ElemType>(4)), -1);
}

TEST_F(SprMgrTest, TheEmptySpriteClearsAnImage) {
    ui::Image* img = nullptr;
    scene.Build([&](Scene& s) { img = s.CreateNode("img")->AddComponent<ui::Image>(); });
    // Shows a real sprite first, so that the empty one has something to clear.
    SprMgr::SetImage(*img, {gfx::SpriteListId::Asset, 24});
    EXPECT_TRUE(img->hasSprite());
    EXPECT_EQ(img->spriteIndex(), 24);
    SprMgr::SetImage(*img, SprMgr::emptySpr);
    EXPECT_TRUE(img->isEmptySprite());
}

}  // namespace
}  // namespace ad
