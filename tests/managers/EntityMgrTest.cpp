// Effects, popups and notices of the effects manager on the virtual clock (10 ms frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "managers/EntityMgr.h"
#include "managers/SprMgr.h"
#include "masterdata/GameArt.h"

namespace ad {
namespace {

// Microseconds of one frame. A RunFor(0.4) therefore takes 40 frames.
constexpr std::int64_t kStep = 10'000;

// An effect template: a node with an FxObj of the given lifetime.
Prefab FxTemplate(float lifetime) {
    // The lifetime is captured by value, because the template is called long after FxTemplate has
    // returned.
    return [lifetime](Node& parent) {
        Node* n = parent.CreateChild("fx");
        n->AddComponent<FxObj>()->lifetime = lifetime;
        return n;
    };
}

// Builds a canvas with one container each for effects, screen popups and notices, and hands them
// to the manager before the first frame. The tests then move time on by whole frames only.
class EntityMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](Scene& s) {
            Node* canvasNode = s.CreateNode("Canvas");
            canvasNode->rect().StretchToParent();
            em = s.CreateNode("EntityMgr")->AddComponent<EntityMgr>();
            s.CreateNode("SprMgr")->AddComponent<SprMgr>();
            em->canvas = canvasNode;
            em->fxContainer = canvasNode->CreateChild("fx");
            em->fxContainer->rect().StretchToParent();
            em->popupsScreenContainer = canvasNode->CreateChild("popups");
            em->popupsScreenContainer->rect().StretchToParent();
            em->notifContainer = canvasNode->CreateChild("notifs");
            em->notifContainer->rect().StretchToParent();
            // Three templates make 0 to 2 the valid indices. The last one lives half as long as
            // the others, which the lifetime test relies on.
            em->fxTemplates = {FxTemplate(1.0f), FxTemplate(1.0f), FxTemplate(0.5f)};
        });
        // One frame lets the manager start up with its containers and templates already in place.
        Step();
    }
    double Now() const { return scene.time().unscaledTimeAsDouble(); }
    void Step() { scene.RunFrame(kStep); }
    // The clock grows by steps of 0.01 s in floating point. Without the small slack, a rounding
    // error could leave it a hair short of the end and cost one frame too many.
    void RunFor(double s) {
        const double end = Now() + s;
        while (Now() < end - 1e-6) Step();
    }

    Scene scene{"Main"};
    EntityMgr* em = nullptr;
};

TEST_F(EntityMgrTest, EffectsSpawnOnlyForKnownTemplatesAndReturnAfterTheirLifetime) {
    // Tries both edges outside the list, one past the last index and one below zero; each must
    // give null and not an effect.
    EXPECT_EQ(em->CreateFx(3, {}, {4, 4, 1}), nullptr);
    EXPECT_EQ(em->CreateFx(-1, {}, {4, 4, 1}), nullptr);
    FxObj* third = em->CreateFx(2, {30.0f, -20.0f, 0.0f}, {5, 5, 1});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(em->fxPool[2].ActiveCount(), 1);
    EXPECT_FLOAT_EQ(third->node()->rect().localScale.x, 5.0f);
    // World and canvas agree with the camera at rest: the effect sits where the world point is.
    EXPECT_FLOAT_EQ(third->node()->localPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(third->node()->localPosition().y, -20.0f);
    // The template's lifetime is 0.5 s, so the effect must still be out after 0.4 s and be back in
    // its pool after 0.6 s.
    RunFor(0.4);
    EXPECT_EQ(em->fxPool[2].ActiveCount(), 1);
    RunFor(0.2);
    EXPECT_EQ(em->fxPool[2].ActiveCount(), 0);
    // Reused before anything new is made.
    EXPECT_EQ(em->CreateFx(2, {}, {1, 1, 1}), third);
    EXPECT_EQ(em->fxPool[2].allObjects().size(), 1u);
    // A template added after the start gets its pool; the others keep theirs.
    em->fxTemplates.push_back(FxTemplate(1.0f));
    // Index 3 was refused at the top of this test and now works, because the list has grown. Pool
    // 2 must come through the change with its single object.
    EXPECT_NE(em->CreateFx(3, {}, {1, 1, 1}), nullptr);
    EXPECT_EQ(em->fxPool.size(), 4u);
    EXPECT_EQ(em->fxPool[2].allObjects().size(), 1u);
    EXPECT_EQ(em->popupScreenPool->allObjects().size(), 0u);
}

// Checks the conversion with a moved and with a zoomed camera, then sends the same point to the
// screen and back.
TEST_F(EntityMgrTest, WorldToCanvasFollowsTheCamera) {
    struct Case {
        Vec2 camPos;
        float zoom;
        Vec3 world;
        Vec2 canvas;
    };
    // The canvas point is the world point minus the camera position, times the zoom: (10 - 100) *
    // 1 gives -90, and (10, -20) at zoom 2 gives (20, -40). The world's z is dropped, so 5 comes
    // out as 0.
    const std::vector<Case> cases = {
        {{0, 0}, 1.0f, {10, 20, 5}, {10, 20}},
        {{100, 0}, 1.0f, {10, 20, 0}, {-90, 20}},
        {{0, 0}, 2.0f, {10, -20, 0}, {20, -40}},
    };
    for (const Case& c : cases) {
        em->mainCam.position = c.camPos;
        em->mainCam.zoom = c.zoom;
        const Vec3 p = em->WorldToScreenUI(c.world);
        EXPECT_FLOAT_EQ(p.x, c.canvas.x);
        EXPECT_FLOAT_EQ(p.y, c.canvas.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        // A round trip needs no fixed screen coordinates: whatever the first call gives,
        // MouseToWorld must undo it under the same camera.
        const Vec3 screen = em->WorldToScreenUIForOverlayCam(c.world);
        const Vec3 back = em->MouseToWorld(screen);
        EXPECT_FLOAT_EQ(back.x, c.world.x);
        EXPECT_FLOAT_EQ(back.y, c.world.y);
    }
}

TEST_F(EntityMgrTest, PopupsArePooledAndNewViewsAreMadeOnlyWhenAllAreBusy) {
    PopupInfo pi;
    pi.SetStr("128", "");
    pi.pos = {10.0f, 40.0f, 0.0f};
    pi.offset = {0.0f, 5.0f, 0.0f};
    em->CreatePopupWorldToCanvas(pi);
    // Asked for while the first popup is still showing, so the pool has no idle view and has to
    // make a second one.
    em->CreatePopupWorldToCanvas(pi);
    ASSERT_EQ(em->popupScreenPool->ActiveList().size(), 2u);
    PopupViewScreen* a = em->popupScreenPool->ActiveList()[0];
    PopupViewScreen* b = em->popupScreenPool->ActiveList()[1];
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.x, 10.0f);
    // The offset is added to the position: 40 + 5 = 45.
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.y, 45.0f);
    EXPECT_EQ(a->popupTMP->text(), "128");
    EXPECT_EQ(em->popupScreenPool->ActiveCount(), 2);
    // Long enough for both popups to finish. The next one must then be one of these two views, and
    // the pool must still hold two objects in all.
    RunFor(2.0);
    EXPECT_EQ(em->popupScreenPool->ActiveCount(), 0);
    em->CreatePopupWorldToCanvas(pi);
    ASSERT_EQ(em->popupScreenPool->ActiveList().size(), 1u);
    PopupViewScreen* c = em->popupScreenPool->ActiveList()[0];
    EXPECT_TRUE(c == a || c == b);
    EXPECT_EQ(em->popupScreenPool->allObjects().size(), 2u);
    // The newest is frontmost.
    const auto& kids = c->node()->parent()->children();
    // Order among siblings decides what lies in front, so a view taken from the pool again has to
    // be the last child of its parent.
    EXPECT_EQ(kids.back().get(), c->node());
}

TEST_F(EntityMgrTest, NewerNoticesPushHoldingOnesDownAndUseTheInfoIcon) {
    NotifView* a = em->CreateInfoNotif("first", "");
    // The gaps give each notice time to settle before the next arrives, and the last one time to
    // push the others into place.
    RunFor(0.3);
    NotifView* b = em->CreateInfoNotif("second", "");
    RunFor(0.3);
    NotifView* c = em->CreateInfoNotif("third", "");
    RunFor(0.3);
    // The oldest has been pushed twice and the middle one once, while the newest sits at the top;
    // offsets run downwards, hence the minus signs.
    EXPECT_FLOAT_EQ(a->node()->rect().anchoredPosition.y, -2.0f * NotifView::interval);
    EXPECT_FLOAT_EQ(b->node()->rect().anchoredPosition.y, -NotifView::interval);
    EXPECT_FLOAT_EQ(c->node()->rect().anchoredPosition.y, 0.0f);
    EXPECT_EQ(a->iconImg->spriteIndex(), gfx::icon::kInfoNotif);
    // Notices hand themselves back after sliding out.
    RunFor(5.0);
    EXPECT_EQ(em->notifPool->ActiveCount(), 0);
    // Once all three are idle, the first notice made is the first to be handed out again.
    EXPECT_EQ(em->CreateInfoNotif("again", ""), a);
}

TEST_F(EntityMgrTest, TheBattleReachesItThroughTheRunsEffectsPort) {
    auto* port = scene.CreateNode("RunEffects")->AddComponent<EntityRunEffects>();
    // Adding the component is enough to make it the port that RunEffects returns. The cast brings
    // both pointers to the interface type, so they can be compared.
    EXPECT_EQ(&RunEffects(), static_cast<IRunEffects*>(port));
    RunEffects().CreateFx(1, {0, 0, 0}, 4.0f);
    ASSERT_EQ(em->fxPool[1].ActiveCount(), 1);
    // The port takes one number for the scale, which has to reach the effect's node.
    EXPECT_FLOAT_EQ(em->fxPool[1].ActiveList()[0]->node()->rect().localScale.x, 4.0f);
    RunEffects().CreateInfoNotif("Layer 2 opened");
    ASSERT_EQ(em->notifPool->ActiveCount(), 1);
    EXPECT_EQ(em->notifPool->ActiveList()[0]->notifTMP->text(), "Layer 2 opened");
    // The drift is drawn at random, so the bounds are checked over many draws.
    for (int i = 0; i < 200; ++i) {
        const float d = RunEffects().PopupDrift();
        EXPECT_GE(d, -2.0f);
        EXPECT_LE(d, 2.0f);
    }
}

TEST_F(EntityMgrTest, DestroyedEffectsAreNeverHandedOutAgain) {
    FxObj* fx = em->CreateFx(0, {}, {1, 1, 1});
    PopupView* pv = em->CreatePopupToWorld({}, PopupInfo{});
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(pv, nullptr);
    // Takes the popups along with the effects, as both checks below expect. The pools must forget
    // what was destroyed: the old pointers are compared afterwards but not dereferenced.
    em->DestroyAllFx();
    EXPECT_NE(em->CreateFx(0, {}, {1, 1, 1}), fx);
    EXPECT_NE(em->CreatePopupToWorld({}, PopupInfo{}), pv);
    Step();
    // Only the effect made after the clearing is left in the pool's books.
    EXPECT_EQ(em->fxPool[0].allObjects().size(), 1u);
}

TEST_F(EntityMgrTest, WorldPopupsAllGoBackAtOnce) {
    em->CreatePopupToWorld({0, 0, 0}, PopupInfo{});
    em->CreatePopupToWorld({5, 5, 0}, PopupInfo{});
    EXPECT_EQ(em->popupPool->ActiveCount(), 2);
    // The views go back to the pool and are not destroyed, so both must be counted as idle.
    em->PushAllPopups();
    EXPECT_EQ(em->popupPool->ActiveCount(), 0);
    EXPECT_EQ(em->popupPool->idleCount(), 2);
}

TEST_F(EntityMgrTest, TemplateListsAreDestroyedWholeOrByObject) {
    Node* parent = scene.CreateNode("list");
    std::vector<NodeRef> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(
            EntityMgr::tInstantiateTemplate("row" + std::to_string(i), FxTemplate(1.0f), *parent, {1, 2, 0}));
    EXPECT_EQ(list[1]->name(), "row1");
    EXPECT_FLOAT_EQ(list[1]->localPosition().x, 1.0f);
    // The plain pointer is taken first, because the list entry it comes from is gone after the
    // removal.
    Node* middle = list[1].get();
    EntityMgr::tDestroyObjFromList(list, middle);
    EXPECT_EQ(list.size(), 2u);
    EntityMgr::tDestroyEntityList(list);
    EXPECT_TRUE(list.empty());
    // The children are counted after a frame, so that removals put off until the frame runs have
    // taken place.
    Step();
    EXPECT_EQ(parent->childCount(), 0);
}

}  // namespace
}  // namespace ad
