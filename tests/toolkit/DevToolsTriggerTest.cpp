// Circle triggers and the relay that passes their events to actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/dev/SphereScanner.h"

namespace {

using namespace ad;

// A scanner with a collider of radius 10 at the origin, and two movable probes of radius 5.
class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.Build([this](Scene& s) {
            Node* world = s.CreateNode("World");
            world->rect().sizeDelta = {0.0f, 0.0f};
            Node* sc = world->CreateChild("Scanner");
            sc->AddComponent<CircleCollider>()->radius = 10.0f;
            scanner = sc->AddComponent<SphereScanner>();
            a = Probe(world, "A", {100.0f, 0.0f});
            b = Probe(world, "B", {-100.0f, 0.0f});
        });
        scanner->OnEnter = [this](CircleCollider* c) { seen.push_back("enter " + c->node()->name()); };
        scanner->OnStay = [this](CircleCollider* c) { seen.push_back("stay " + c->node()->name()); };
        scanner->OnExit = [this](CircleCollider* c) { seen.push_back("exit " + c->node()->name()); };
    }
    static Node* Probe(Node* world, const char* name, Vec2 at) {
        Node* n = world->CreateChild(name);
        n->rect().anchoredPosition = at;
        n->AddComponent<CircleCollider>()->radius = 5.0f;
        return n;
    }
    // One frame; the events it raised.
    std::vector<std::string> Frame() {
        seen.clear();
        scene.RunFrame();
        return seen;
    }

    Scene scene{"Dev"};
    SphereScanner* scanner = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    std::vector<std::string> seen;
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, EnterStayAndExitFollowTheOverlapFrameByFrame) {
    struct Step {
        float ax, bx;  // where the probes are for this frame
        Events events;
    };
    const Step steps[] = {
        {100, -100, {}},
        {16, -100, {}},           // 16 > 10 + 5: apart
        {15, -100, {"enter A"}},  // touching counts
        {3, -100, {"stay A"}},
        {3, -14, {"stay A", "enter B"}},  // contacts in the order of the scene
        {3, -14, {"stay A", "stay B"}},
        {40, -14, {"exit A", "stay B"}},  // exits come first
        {40, -40, {"exit B"}},
        {40, -40, {}},
        {0, 0, {"enter A", "enter B"}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        a->rect().anchoredPosition = {s.ax, 0.0f};
        b->rect().anchoredPosition = {s.bx, 0.0f};
        EXPECT_EQ(Frame(), s.events) << "frame " << frame;
        ++frame;
    }
}

TEST_F(TriggerTest, TheOtherSideHearsItsOwnEventsAndScalesApply) {
    Events heard;
    auto* ac = a->GetComponent<CircleCollider>();
    ac->onTriggerEnter.Subscribe([&](CircleCollider* c) { heard.push_back("enter " + c->node()->name()); });
    a->rect().anchoredPosition = {14.0f, 0.0f};
    EXPECT_EQ(Frame(), (Events{"enter A"}));
    EXPECT_EQ(heard, (Events{"enter Scanner"}));
    ASSERT_EQ(ac->contacts().size(), 1u);

    // Twice the scale: radius 10 and its centre offset doubled.
    b->rect().localScale = {2.0f, 0.5f};
    b->GetComponent<CircleCollider>()->center = {10.0f, 0.0f};
    b->rect().anchoredPosition = {-49.0f, 0.0f};  // centre at -29, reach 10 + 10 = 20
    EXPECT_EQ(Frame(), (Events{"stay A"}));
    b->rect().anchoredPosition = {-39.0f, 0.0f};  // centre at -19
    EXPECT_EQ(Frame(), (Events{"stay A", "enter B"}));
}

TEST_F(TriggerTest, SwitchedOffOrDestroyedColliders) {
    a->rect().anchoredPosition = {0.0f, 0.0f};
    b->rect().anchoredPosition = {0.0f, 0.0f};
    ASSERT_EQ(Frame(), (Events{"enter A", "enter B"}));
    // A switched-off collider leaves with an exit; a destroyed one goes without a word.
    a->SetActive(false);
    Destroy(b);
    EXPECT_EQ(Frame(), (Events{"exit A"}));
    EXPECT_EQ(Frame(), (Events{}));
    a->SetActive(true);
    EXPECT_EQ(Frame(), (Events{"enter A"}));

    // The scanner itself switched off forgets its contacts: on its return they enter again.
    Node* sc = scanner->node();
    sc->SetActive(false);
    EXPECT_EQ(Frame(), (Events{}));
    sc->SetActive(true);
    EXPECT_EQ(Frame(), (Events{"enter A"}));
}

TEST_F(TriggerTest, UnsetActionsAreSkippedAndTheRelayEndsWithItsObject) {
    scanner->OnEnter = nullptr;
    scanner->OnStay = nullptr;
    a->rect().anchoredPosition = {0.0f, 0.0f};
    EXPECT_EQ(Frame(), (Events{}));
    EXPECT_EQ(Frame(), (Events{}));
    a->rect().anchoredPosition = {100.0f, 0.0f};
    EXPECT_EQ(Frame(), (Events{"exit A"}));

    // The relay goes with its component while the collider stays and keeps raising.
    int raised = 0;
    auto* col = scanner->GetComponent<CircleCollider>();
    col->onTriggerEnter.Subscribe([&](CircleCollider*) { ++raised; });
    Destroy(scanner);
    scene.RunFrame();
    a->rect().anchoredPosition = {0.0f, 0.0f};
    EXPECT_EQ(Frame(), (Events{}));
    EXPECT_EQ(raised, 1);

    // And the whole object destroyed: the others see it go without a crash.
    Destroy(col->node());
    EXPECT_EQ(Frame(), (Events{}));
    EXPECT_TRUE(a->GetComponent<CircleCollider>()->contacts().empty());
}

TEST(SphereScannerTest, WithoutACollidersItSaysSoAndHearsNothing) {
    Scene scene("Dev");
    log::LogCapture cap;
    scene.Build([](Scene& s) { s.CreateNode("Lonely")->AddComponent<SphereScanner>(); });
    scene.RunFrame();
    EXPECT_TRUE(cap.Contains("SphereScanner on Lonely has no CircleCollider: it hears nothing"));
}

}  // namespace
