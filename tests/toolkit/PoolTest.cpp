/*
 * Checks a pool that makes components from a prefab function and hands returned ones out again,
 * first in, first out. Get takes from the idle queue or, when that is empty, makes a copy under
 * the layer node; PushToPool and PushAll put objects back. Whether an object counts as active is
 * read from its node's own flag, not from the queue, and several tests rest on that difference.
 * The serial numbers show which copy came back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/Pool.h"

namespace {

class Popup : public ad::Component {
  public:
    int serial = 0;
};

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](ad::Scene& s) { layer = s.CreateNode("Layer"); });
    }
    // Each copy is numbered in order of making.
    ad::Prefab PopupPrefab(bool active = true) {
        // Captures the fixture through this, so a prefab must not outlive the test that made it.
        return [this, active](ad::Node& parent) {
            ad::Node* n = parent.CreateChild("Popup");
            // Counting up before the assignment makes the first serial 1, which leaves 0 free to
            // mean a null pointer in Serials.
            n->AddComponent<Popup>()->serial = ++made;
            n->SetActive(active);
            return n;
        };
    }
    static std::vector<int> Serials(const std::vector<Popup*>& ps) {
        std::vector<int> out;
        for (Popup* p : ps) out.push_back(p ? p->serial : 0);
        return out;
    }

    ad::Scene scene{"Main"};
    ad::Node* layer = nullptr;
    int made = 0;
};

TEST_F(PoolTest, MakesOnDemandAndHandsIdleOnesOutOldestFirst) {
    ad::Pool<Popup> pool(layer, PopupPrefab());
    // Without an initial count the constructor makes nothing; the first copy comes with the first
    // Get.
    EXPECT_EQ(made, 0);
    std::vector<Popup*> got = {pool.Get(), pool.Get(), pool.Get()};
    EXPECT_EQ(Serials(got), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(layer->childCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 3);
    pool.PushAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    std::vector<Popup*> again = {pool.Get(), pool.Get(), pool.Get()};
    // Compares pointers, so it proves both that the same objects came back and that they came in
    // their original order.
    EXPECT_EQ(again, got);
    EXPECT_EQ(made, 3);
    for (Popup* p : again) EXPECT_TRUE(p->node()->activeSelf());
    EXPECT_EQ(pool.Get()->serial, 4);  // the queue is empty: a new copy
}

TEST_F(PoolTest, InitCountMakesIdleInactiveCopies) {
    ad::Pool<Popup> pool(layer, PopupPrefab(), 2);
    EXPECT_EQ(made, 2);
    // The template is active here, so the pool itself must switch off the copies it makes in
    // advance.
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.idleCount(), 2);
    Popup* p = pool.Get();
    EXPECT_EQ(p->serial, 1);
    EXPECT_TRUE(p->node()->activeSelf());
}

TEST_F(PoolTest, NewCopyKeepsTheTemplatesActiveState) {
    ad::Pool<Popup> pool(layer, PopupPrefab(false));
    Popup* p = pool.Get();
    EXPECT_FALSE(p->node()->activeSelf());
    // The object has been handed out, yet it does not count as active because its own flag is off.
    EXPECT_EQ(pool.ActiveCount(), 0);
    pool.PushToPool(p);
    EXPECT_TRUE(pool.Get()->node()->activeSelf());  // from the queue: activated
}

TEST_F(PoolTest, ReturnedTwiceIsQueuedTwiceUntilPushAll) {
    ad::Pool<Popup> pool(layer, PopupPrefab());
    Popup* a = pool.Get();
    Popup* b = pool.Get();
    pool.PushToPool(a);
    pool.PushToPool(a);
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), a);
    // PushAll rebuilds the queue with one entry per object, in order of making. The double return
    // of a leaves no trace: the next two calls give a and b, and the third has to make copy 3.
    pool.PushAll();
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get()->serial, 3);
}

TEST_F(PoolTest, ActiveListFollowsEachObjectsOwnFlag) {
    ad::Pool<Popup> pool(layer, PopupPrefab());
    Popup* a = pool.Get();
    Popup* b = pool.Get();
    pool.Get();
    pool.PushToPool(b);
    layer->SetActive(false);  // the parent's state does not count
    EXPECT_EQ(pool.ActiveCount(), 2);
    // Copies 1 and 3 are out and 2 was returned. The list keeps the order of making.
    EXPECT_EQ(Serials(pool.ActiveList()), (std::vector<int>{1, 3}));
    EXPECT_EQ(pool.ActiveList().front(), a);
}

TEST_F(PoolTest, ObjectsDestroyedElsewhereDropOut) {
    ad::Pool<Popup> pool(layer, PopupPrefab());
    Popup* a = pool.Get();
    pool.Get();
    pool.PushToPool(a);
    // The object is destroyed while it waits in the idle queue, so the queue is left with an entry
    // whose target is gone after the frame.
    ad::Destroy(a->node());
    scene.RunFrame();
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(pool.Get()->serial, 3);  // the dead idle one is skipped
    pool.PushAll();
    // Two live objects remain, copies 2 and 3; the destroyed one must not be queued again.
    EXPECT_EQ(pool.idleCount(), 2);
}

TEST_F(PoolTest, TemplateWithoutTheComponentIsRefused) {
    ad::log::LogCapture cap;
    ad::Pool<Popup> pool(layer, [](ad::Node& parent) { return parent.CreateChild("Plain"); });
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(cap.Contains("Pool: the template Plain has no Popup"));
    // The node without a Popup was already created under the layer when Get refused it. It must be
    // gone after a frame, or each failed Get would leave one behind.
    scene.RunFrame();
    EXPECT_EQ(layer->childCount(), 0);
}

}  // namespace
