/*
 * Builds one small node tree and checks what can be asked of it: lookup by path, sibling order and
 * parents, activity, component searches, rectangles and handles. The tests share the tree made in
 * SetUp, which is built anew for each of them, so a test may move or destroy nodes freely. Most
 * run no frame, because moving and switching nodes take effect at once; only the handle test needs
 * one, to complete a Destroy.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"

using namespace ad;
using adtest::Journal;
using adtest::Probe;

namespace {

class Tree : public ::testing::Test {
  protected:
    Journal j;
    Scene scene{"Tree"};
    // Shortcuts into the tree, which the scene owns; a pointer is no longer valid once its node is
    // destroyed.
    Node* main = nullptr;
    Node* footer = nullptr;
    Node* mapBtn = nullptr;

    void SetUp() override {
        main = scene.CreateNode("Main");
        Node* canvas = main->CreateChild("Canvas");
        footer = canvas->CreateChild("FooterPnl");
        footer->CreateChild("HomeBtn");
        mapBtn = footer->CreateChild("MapBtn");
        // Two namesakes: only the second holds "Icon".
        canvas->CreateChild("Slot");
        canvas->CreateChild("Slot")->CreateChild("Icon");
        Node* hidden = canvas->CreateChild("Hidden");
        hidden->CreateChild("Deep");
        hidden->SetActive(false);
    }
};

TEST_F(Tree, FindByPath) {
    struct Case {
        const char* path;
        const char* found;  // Path() of the result, or null
    };
    // One leading slash is accepted, but an empty part inside a path matches nothing. Slot/Icon is
    // found only if the search goes on to the second Slot after the first turns out to have no
    // Icon.
    const Case cases[] = {
        {"Main/Canvas/FooterPnl/MapBtn", "Main/Canvas/FooterPnl/MapBtn"},
        {"/Main/Canvas", "Main/Canvas"},
        {"Main/Canvas/Slot/Icon", "Main/Canvas/Slot/Icon"},
        {"Main/Canvas/Hidden/Deep", "Main/Canvas/Hidden/Deep"},  // inactive nodes are found
        {"Main/Canvas/FooterPnl/Nope", nullptr},
        {"Canvas", nullptr},  // from the roots only
        {"", nullptr},
        {"/", nullptr},
        {"Main//Canvas", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Node* n = scene.Find(c.path);
        if (!c.found) {
            EXPECT_EQ(n, nullptr);
        } else {
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->Path(), c.found);
        }
    }
    // Called on a node, Find starts at its children, so the node's own name is not part of the
    // path.
    EXPECT_EQ(main->Find("Canvas/FooterPnl/MapBtn"), mapBtn);
    EXPECT_EQ(footer->Find("MapBtn"), mapBtn);
}

TEST_F(Tree, SiblingOrderAndReparenting) {
    Node* home = footer->child(0);
    EXPECT_EQ(mapBtn->siblingIndex(), 1);
    mapBtn->SetAsFirstSibling();
    EXPECT_EQ(footer->child(0), mapBtn);
    EXPECT_EQ(footer->child(1), home);
    // The footer has two children, so 99 becomes index 1, the last place.
    mapBtn->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(footer->child(1), mapBtn);
    // An index past the end gives null, unlike SetSiblingIndex, which clamps.
    EXPECT_EQ(footer->child(5), nullptr);

    // Without a parent the node becomes a root, placed after the existing ones, and its path
    // shrinks to its name.
    mapBtn->SetParent(nullptr);
    EXPECT_EQ(mapBtn->Path(), "MapBtn");
    EXPECT_EQ(scene.roots().back().get(), mapBtn);
    mapBtn->SetParent(footer, 0);
    EXPECT_EQ(footer->child(0), mapBtn);

    log::LogCapture logs;
    // Would close a loop, as mapBtn lies below Main. The move is refused with a log line and Main
    // remains a root.
    main->SetParent(mapBtn);
    EXPECT_TRUE(logs.Contains("Cannot move Main under its own child Main/Canvas/FooterPnl/MapBtn"));
    EXPECT_EQ(main->parent(), nullptr);

    Scene other("Other");
    Node* stranger = other.CreateNode("Stranger");
    // Nodes cannot change scenes by reparenting; this too is logged and leaves the node where it
    // was.
    stranger->SetParent(footer);
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_TRUE(logs.ContainsPart("another scene"));
}

TEST_F(Tree, ActivityFollowsTheHierarchy) {
    Probe* p = mapBtn->AddComponent<Probe>(j, "btn");
    Node* canvas = scene.Find("Main/Canvas");
    struct Step {
        Node* node;
        bool active;
        bool btnActiveSelf, btnInHierarchy, live;
    };
    // The button's own flag changes only through the button, while its state in the hierarchy also
    // needs an active canvas. In the third step the canvas is back on, yet the button stays off
    // through its own flag; only the fourth step makes it live.
    const Step steps[] = {
        {canvas, false, true, false, false},
        {mapBtn, false, false, false, false},
        {canvas, true, false, false, false},
        {mapBtn, true, true, true, true},
    };
    for (const Step& s : steps) {
        s.node->SetActive(s.active);
        EXPECT_EQ(mapBtn->activeSelf(), s.btnActiveSelf);
        EXPECT_EQ(mapBtn->activeInHierarchy(), s.btnInHierarchy);
        EXPECT_EQ(p->isActiveAndEnabled(), s.live);
    }
    // Moving under an inactive parent deactivates.
    mapBtn->SetParent(scene.Find("Main/Canvas/Hidden"));
    EXPECT_FALSE(mapBtn->activeInHierarchy());
    EXPECT_FALSE(p->isActiveAndEnabled());
    // Reparenting runs OnDisable at once, with no SetActive call on the button.
    EXPECT_EQ(j.lines.back(), "Disable btn");
}

TEST_F(Tree, ComponentsInChildren) {
    Probe* onFooter = footer->AddComponent<Probe>(j, "footer");
    Probe* onMap = mapBtn->AddComponent<Probe>(j, "map");
    Probe* onDeep = scene.Find("Main/Canvas/Hidden/Deep")->AddComponent<Probe>(j, "deep");
    EXPECT_EQ(main->GetComponentInChildren<Probe>(), onFooter);
    // The search upwards starts at the node itself, so the button's own probe wins over the
    // footer's. HomeBtn has none and gets the footer's.
    EXPECT_EQ(mapBtn->GetComponentInParent<Probe>(), onMap);
    EXPECT_EQ(scene.Find("Main/Canvas/FooterPnl/HomeBtn")->GetComponentInParent<Probe>(), onFooter);
    // Deep lies under an inactive node and is left out unless the call passes true.
    EXPECT_EQ(main->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{onFooter, onMap}));
    EXPECT_EQ(main->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{onFooter, onMap, onDeep}));
    Node* hidden = scene.Find("Main/Canvas/Hidden");
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), onDeep);
    EXPECT_EQ(onFooter->GetComponentInChildren<Probe>(), onFooter) << "the node itself counts";
}

// Lookups by a base class that sits at another offset in each component type, asked again
// and again: every answer is the one a plain dynamic_cast gives.
struct Handler {
    // Not a Component. The virtual destructor makes the type polymorphic, which a dynamic_cast
    // from Component across to it relies on.
    virtual ~Handler() = default;
    int tag = 0;
};
// Placed between Component and Handler, this moves Handler further into the object than it is in
// NearHandler.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct NearHandler : Component, Handler {};
struct FarHandler : Component, Padding, Handler {};
struct FarHandlerKin : FarHandler {};
struct NoHandler : Component {};

TEST_F(Tree, ComponentLookupsByABaseFindItAtEachTypesOwnOffset) {
    Node* a = footer;
    Node* b = mapBtn;
    Node* c = scene.Find("Main/Canvas/FooterPnl/HomeBtn");
    // Added first, so that a search for Handler on this node has to pass over a component that
    // lacks it.
    a->AddComponent<NoHandler>();
    auto* near = a->AddComponent<NearHandler>();
    auto* far = b->AddComponent<FarHandler>();
    auto* kin = c->AddComponent<FarHandlerKin>();
    near->tag = 1;
    far->tag = 2;
    kin->tag = 3;
    // Makes sure the Handler part really sits at another address than the object; otherwise a
    // lookup that skipped the pointer adjustment would pass unnoticed.
    ASSERT_NE(static_cast<void*>(static_cast<Handler*>(far)), static_cast<void*>(far));
    // Later rounds repeat the same questions, so an answer must not depend on which type was
    // looked up before it.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Handler>(), static_cast<Handler*>(near));
        EXPECT_EQ(b->GetComponent<Handler>(), static_cast<Handler*>(far));
        EXPECT_EQ(c->GetComponent<Handler>(), static_cast<Handler*>(kin));
        EXPECT_EQ(c->GetComponent<FarHandler>(), kin) << "a derived type is its base too";
        EXPECT_EQ(b->GetComponent<Padding>(), static_cast<Padding*>(far));
        // Asked right after the same base was found on another node: a hit for one component type
        // must not carry over to another.
        EXPECT_EQ(a->GetComponent<Padding>(), nullptr);
        EXPECT_EQ(b->GetComponent<NoHandler>(), nullptr);
        EXPECT_EQ(a->GetComponents<Handler>().size(), 1u);
        std::vector<int> tags;
        for (Handler* h : scene.FindObjectsOfType<Handler>()) tags.push_back(h->tag);
        EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(Tree, WorldRects) {
    // The numbers below rest on this 540 by 960 root, with y growing upwards from the bottom edge.
    scene.SetRootRect(Rect{0.0f, 0.0f, 540.0f, 960.0f});
    Node* canvas = scene.Find("Main/Canvas");
    main->rect().StretchToParent();
    canvas->rect().StretchToParent();
    EXPECT_EQ(canvas->worldRect(), (Rect{0.0f, 0.0f, 540.0f, 960.0f}));

    struct Case {
        const char* what;
        RectTransform t;
        Rect expected;
    };
    auto make = [](Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size, Vec2 scale = {1.0f, 1.0f}) {
        RectTransform t;
        t.anchorMin = aMin;
        t.anchorMax = aMax;
        t.pivot = pivot;
        t.anchoredPosition = pos;
        t.sizeDelta = size;
        t.localScale = scale;
        return t;
    };
    // Footer strip: the anchors span the full width, so the width is 540 - 20 = 520, and half of
    // it left of the centre at 270 gives x = 10. Top-left corner: the anchor is at y = 960, the
    // pivot 8 lower at 952, and the rect hangs 40 below it, so y = 912. Scaled: 200 by 50 around
    // the centre (270, 480) starts at (170, 455).
    const Case cases[] = {
        {"centred default", RectTransform{}, {220.0f, 430.0f, 100.0f, 100.0f}},
        {"footer strip",
         make({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 120}),
         {10.0f, 10.0f, 520.0f, 120.0f}},
        {"top-left corner", make({0, 1}, {0, 1}, {0, 1}, {8, -8}, {50, 40}), {8.0f, 912.0f, 50.0f, 40.0f}},
        {"scaled about pivot",
         make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 0.5f}),
         {170.0f, 455.0f, 200.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        footer->rect() = c.t;
        EXPECT_EQ(footer->worldRect(), c.expected);
    }
    // A parent's scale scales the child's offsets and size.
    footer->rect() = make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2});
    mapBtn->rect() = make({0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    EXPECT_EQ(footer->worldRect(), (Rect{170.0f, 380.0f, 200.0f, 200.0f}));
    // The parent's scale doubles the offset of 10 to 20, so x = 170 + 20 = 190 and y = 380 + 20 =
    // 400, and it doubles the size to 40.
    EXPECT_EQ(mapBtn->worldRect(), (Rect{190.0f, 400.0f, 40.0f, 40.0f}));
    EXPECT_EQ(mapBtn->frame().scale, (Vec2{2.0f, 2.0f}));

    // Local position: the pivot against the parent's pivot, whatever the anchors.
    footer->rect() = make({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});  // parent pivot at bottom centre
    mapBtn->rect() = make({0, 1}, {0, 1}, {0, 1}, {10, -10}, {20, 20});
    // The footer is 540 by 100 with its pivot at (270, 0). The button's anchor is at (0, 100) and
    // the offset puts its pivot at (10, 90); the difference is (-260, 90).
    EXPECT_EQ(mapBtn->localPosition(), (Vec2{-260.0f, 90.0f}));
    mapBtn->SetLocalPosition({0.0f, 0.0f});
    // Setting the local position rewrites only the offset from the anchor: the pivot goes to (270,
    // 0), which is (270, -100) from the anchor at (0, 100).
    EXPECT_EQ(mapBtn->rect().anchoredPosition, (Vec2{270.0f, -100.0f}));
    EXPECT_EQ(mapBtn->worldRect(), (Rect{270.0f, -20.0f, 20.0f, 20.0f}));
}

TEST_F(Tree, HandlesNeverResurrect) {
    NodeRef ref = mapBtn;
    // Copied while the node lives, to be compared with the id of the object made later.
    const ObjectId oldId = ref.id();
    Destroy(mapBtn);
    scene.RunFrame();
    EXPECT_FALSE(ref);
    // The freed slot is reused by the next object with a new generation.
    Node* fresh = scene.CreateNode("Fresh");
    // Asked again now that a new object may occupy the old slot; the old handle must not start
    // pointing to it.
    EXPECT_FALSE(ref);
    NodeRef freshRef = fresh;
    // The generations matter only if the slot was in fact reused; with another index the two ids
    // differ anyway.
    if (freshRef.id().index == oldId.index) {
        EXPECT_NE(freshRef.id().generation, oldId.generation);
    }
    EXPECT_EQ(freshRef.get(), fresh);
    EXPECT_FALSE(NodeRef{});
    EXPECT_FALSE(NodeRef(nullptr));
}

}  // namespace
