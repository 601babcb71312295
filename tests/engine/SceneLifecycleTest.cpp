/*
 * Drives scenes frame by frame and compares the order of the component hooks with an expected
 * list. Probe components append a line to a Journal from their hooks, and can run a test's own
 * code inside a hook to create, destroy or switch objects at that moment. Most tests build nodes,
 * clear the journal to drop the setup lines, run frames and then compare the whole list, so a
 * missing, extra or misplaced hook fails the test. A journal has to outlive its scene, because
 * teardown runs hooks too.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"

using namespace ad;
using adtest::Journal;
using adtest::Probe;
using adtest::V;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene{"Test"};

    // Awake and OnEnable may already have run when this returns, so logUpdates is set after them;
    // that is harmless because only Update reads the flag. For the same reason a test that sets
    // onAwake on the returned probe does so inside Build, where hooks are held back.
    Probe* Add(Node* n, const char* tag, bool logUpdates = true) {
        Probe* p = n->AddComponent<Probe>(j, tag);
        p->logUpdates = logUpdates;
        return p;
    }
};

// Sees its sibling component at Awake only if Awake waits for the whole build.
class NeedsSibling : public Component {
  public:
    explicit NeedsSibling(bool* sawSibling) : saw(sawSibling) {}
    bool* saw;

  protected:
    void Awake() override { *saw = GetComponent<Probe>() != nullptr; }
};

TEST_F(Lifecycle, AwakeOfWholeSceneBeforeAnyStartAndStartsInCreationOrder) {
    scene.Build([&](Scene& s) {
        Node* a = s.CreateNode("A");
        Add(a, "a");
        Node* b = a->CreateChild("B");
        Add(s.CreateNode("C"), "c");  // made before b's component
        Add(b, "b");
        EXPECT_TRUE(j.lines.empty()) << "hooks wait for the builder";
    });
    // The order is that of component creation, not of nodes: B was made before C, yet c comes
    // before b because its component was added first. Awake and OnEnable run as a pair for one
    // component before the next one awakes.
    EXPECT_EQ(j.lines, V({"Awake a", "Enable a", "Awake c", "Enable c", "Awake b", "Enable b"}));
    j.Clear();
    scene.RunFrame();
    // The Starts all come before the first Update, rather than each component starting and
    // updating in turn.
    EXPECT_EQ(j.lines, V({"Start a", "Start c", "Start b", "Update a", "Update c", "Update b"}));
    j.Clear();
    scene.RunFrame();
    EXPECT_EQ(j.lines, V({"Update a", "Update c", "Update b"})) << "Start runs once";
}

TEST_F(Lifecycle, InstantiateAwakesAfterThePrefabIsBuilt) {
    Node* list = scene.CreateNode("List");
    bool saw = false;
    Prefab row = [&](Node& parent) {
        Node* n = parent.CreateChild("Row");
        // Added before the Probe on purpose: if Awake ran inside AddComponent,
        // GetComponent<Probe>() would find nothing and saw would stay false.
        n->AddComponent<NeedsSibling>(&saw);
        Add(n, "row");
        return n;
    };
    Node* made = Instantiate(row, *list);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(saw);
    EXPECT_EQ(j.lines, V({"Awake row", "Enable row"})) << "Awake and OnEnable at once";
    EXPECT_EQ(made->Path(), "List/Row");

    log::LogCapture logs;
    // An empty prefab yields null and a log line naming the parent, not an exception from calling
    // an empty function.
    EXPECT_EQ(scene.Instantiate(Prefab{}, *list), nullptr);
    EXPECT_TRUE(logs.Contains("Instantiate under List without a prefab"));
}

// Where an object is made decides the frame of its Start: before the update phase it starts
// (and updates) in the same frame, from the update phase on it starts in the next.
TEST_F(Lifecycle, StartOfObjectMadeMidFrame) {
    struct Case {
        const char* where;
        int startFrame;
    };
    // Input hooks run ahead of the Starts, so that object starts in frame 1. An object made by an
    // Update has missed frame 1's Starts and gets frame 2. The routine resumes in frame 2, after
    // that frame's Starts, which gives frame 3. One made inside another component's Start is still
    // picked up by the same round of Starts.
    for (const Case& c : {Case{"input", 1}, Case{"update", 2}, Case{"routine", 3}, Case{"start", 1}}) {
        SCOPED_TRACE(c.where);
        Journal jj;
        Scene s("S");
        const std::string where = c.where;
        auto make = [&s, &jj] {
            // Start comes later than AddComponent in all four cases, so onStart is in place in
            // time. The probe writes "Start new" first and the "started in" line right after it.
            Probe* p = s.CreateNode("New")->AddComponent<Probe>(jj, "new");
            p->onStart = [&s, &jj](Probe&) { jj.Add("started in " + std::to_string(s.time().frameCount())); };
        };
        Probe* host = s.CreateNode("Host")->AddComponent<Probe>(jj, "host");
        // With its Update logged, the host would write a line between the new probe's Start and
        // its Update, as it was created earlier, and the check on the following line would fail.
        host->logUpdates = false;
        if (where == "input") {
            // The hook is called in each frame; the done flag kept in the mutable lambda limits it
            // to one object.
            s.hooks().Add(FramePhase::Input, [&, done = false](const Time&) mutable {
                if (!done) make();
                done = true;
            });
        } else if (where == "update") {
            host->onUpdate = [&](Probe& p) {
                // Probe counts the update before calling onUpdate, so the value is 1 during the
                // first Update and the object is made once.
                if (p.updates == 1) make();
            };
        } else if (where == "routine") {
            host->onStart = [&](Probe& p) {
                p.StartRoutine([&]() -> Routine {
                    co_await NextFrame();  // started in frame 1's Start: resumes in frame 2
                    make();
                });
            };
        } else {
            host->onStart = [&](Probe&) { make(); };
        }
        // Three frames are just enough for the slowest case, the routine, whose object starts in
        // frame 3.
        s.RunFrames(3);
        const std::string expected = "started in " + std::to_string(c.startFrame);
        auto it = std::find(jj.lines.begin(), jj.lines.end(), expected);
        ASSERT_NE(it, jj.lines.end());
        // Its first Update follows its Start in the same frame.
        EXPECT_EQ(*std::next(it), "Update new");
        EXPECT_EQ(std::count(jj.lines.begin(), jj.lines.end(), "Start new"), 1);
    }
}

TEST_F(Lifecycle, InactiveNodesWaitForAwakeAndPairEnableWithDisable) {
    Node* panel = scene.CreateNode("Panel");
    panel->SetActive(false);
    // Body is active itself; only its parent is off, and that alone is enough to hold back Awake.
    Probe* p = Add(panel->CreateChild("Body"), "p", false);
    EXPECT_TRUE(j.lines.empty()) << "no Awake while inactive";
    EXPECT_FALSE(p->awoken());
    scene.RunFrame();
    EXPECT_TRUE(j.lines.empty());

    // Awake and OnEnable run within SetActive, without waiting for a frame. Start still waits for
    // the next RunFrame, which then gives the first Update as well.
    panel->SetActive(true);
    EXPECT_EQ(j.lines, V({"Awake p", "Enable p"}));
    scene.RunFrame();
    EXPECT_EQ(p->updates, 1);
    panel->SetActive(false);
    panel->SetActive(false);  // no change, no hook
    scene.RunFrame();
    EXPECT_EQ(p->updates, 1);
    // OnDisable already ran when the panel went off, so this adds no line. It does change what
    // follows: switching the panel on again enables nothing, and the second "Enable p" comes from
    // SetEnabled(true).
    p->SetEnabled(false);  // while inactive: nothing to disable
    panel->SetActive(true);
    p->SetEnabled(true);
    p->SetEnabled(false);
    EXPECT_EQ(j.lines, V({"Awake p", "Enable p", "Start p", "Disable p", "Enable p", "Disable p"}));
    scene.RunFrame();
    EXPECT_EQ(p->updates, 1) << "a disabled component gets no Update";
}

TEST_F(Lifecycle, DestroyIsDeferredToTheFramesEnd) {
    Node* root = scene.CreateNode("Root");
    Node* enemy = root->CreateChild("Enemy");
    Probe* body = Add(enemy, "body", false);
    Probe* eye = Add(enemy->CreateChild("Eye"), "eye", false);
    // These handles and tokens are taken while the objects live. After the destruction they are
    // the only valid way to ask about them, since the raw pointers then dangle.
    NodeRef enemyRef = enemy;
    NodeRef eyeNode = eye->node();
    Ref<Probe> bodyRef = body;
    LifetimeToken bodyLife = body->lifetimeToken();
    LifetimeToken nodeLife = enemy->lifetimeToken();
    // Body and eye get their Start here, so that the next frame's journal holds only the killer's
    // first hooks and the destruction.
    scene.RunFrame();
    j.Clear();

    bool foundDuringFrame = false;
    Probe* killer = Add(root, "killer", false);
    killer->onUpdate = [&](Probe& k) {
        // Limits the destruction to the killer's first Update; in a later one the enemy pointer
        // would no longer be valid.
        if (k.updates != 1) return;
        Destroy(enemy);
        Destroy(enemy);  // twice is harmless
        // Until the frame ends, a doomed node can still be found by path and its components by
        // type: body, eye and killer make three. Only destroyPending tells it apart.
        foundDuringFrame = scene.Find("Root/Enemy/Eye") == eye->node() &&
                           scene.FindObjectsOfType<Probe>().size() == 3 && enemy->destroyPending();
    };
    // Marks the render phase in the journal, which shows that the destruction is finished before
    // anything is rendered.
    scene.hooks().Add(FramePhase::Render, [&](const Time&) { j.Add("Render"); });
    scene.RunFrame();
    EXPECT_TRUE(foundDuringFrame);
    // The whole subtree is disabled before any of it gets OnDestroy, parent before child in both
    // passes.
    EXPECT_EQ(j.lines, V({"Awake killer", "Enable killer", "Start killer", "Disable body", "Disable eye",
                          "Destroy body", "Destroy eye", "Render"}));
    EXPECT_FALSE(enemyRef);
    EXPECT_FALSE(eyeNode);
    EXPECT_FALSE(bodyRef);
    EXPECT_EQ(bodyRef.get(), nullptr);
    EXPECT_TRUE(bodyLife.ended());
    EXPECT_TRUE(nodeLife.ended());
    EXPECT_EQ(scene.Find("Root/Enemy"), nullptr);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Lifecycle, DestroyComponentKeepsItsNode) {
    Node* n = scene.CreateNode("N");
    Probe* a = Add(n, "a", false);
    Probe* b = Add(n, "b", false);
    Ref<Probe> aRef = a;
    scene.RunFrame();
    j.Clear();
    Destroy(a);
    // Destroy is deferred outside a running frame too: the component stays until the next RunFrame
    // ends. It is also the first Probe on the node, so the lookup returns b only once a is gone.
    EXPECT_EQ(n->GetComponent<Probe>(), a) << "still there until the frame's end";
    scene.RunFrame();
    EXPECT_EQ(j.lines, V({"Disable a", "Destroy a"}));
    EXPECT_FALSE(aRef);
    EXPECT_EQ(n->GetComponent<Probe>(), b);
    EXPECT_EQ(n->components().size(), 1u);
    EXPECT_EQ(b->updates, 2);
}

TEST_F(Lifecycle, DestroyFromOnDestroyAndDuplicatesGetNoStart) {
    // A second object of a kind destroys its own node at Awake, as singletons do.
    scene.Build([&](Scene& s) {
        for (const char* tag : {"first", "second"}) {
            Probe* p = Add(s.CreateNode(tag), tag, false);
            p->onAwake = [&s](Probe& self) {
                // The search returns the earliest live probe. At the Awake of "first" that is the
                // probe itself; at the Awake of "second" it is still "first", so the second node
                // destroys itself.
                if (s.FindObjectOfType<Probe>() != &self) Destroy(self.node());
            };
        }
        Probe* chain = Add(s.CreateNode("chain"), "chain", false);
        chain->onDestroy = [](Probe& self) { Destroy(self.node()->scene().Find("first")); };
    });
    scene.RunFrame();
    // Second was destroyed during its Awake, so it gets neither OnEnable nor Start, and no
    // OnDisable as it was never enabled. It did awake, so OnDestroy still runs at the frame's end.
    EXPECT_EQ(j.lines, V({"Awake first", "Enable first", "Awake second", "Awake chain", "Enable chain",
                          "Start first", "Start chain", "Destroy second"}));
    EXPECT_EQ(scene.Find("second"), nullptr);
    j.Clear();
    Destroy(scene.Find("chain"));
    scene.RunFrame();
    // The node destroyed from within OnDestroy goes in the same frame, after the one whose hook
    // asked for it.
    EXPECT_EQ(j.lines, V({"Disable chain", "Destroy chain", "Disable first", "Destroy first"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveAndKeepsCreationOrder) {
    Node* off = scene.CreateNode("Off");
    Probe* hidden = Add(off, "hidden");
    off->SetActive(false);
    Probe* second = Add(scene.CreateNode("On"), "on");
    Probe* third = Add(scene.CreateNode("On2"), "on2");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), second);
    // Passing true includes inactive objects; hidden then wins because it was created first.
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), hidden);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(), (std::vector<Probe*>{second, third}));
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 3u);
    EXPECT_EQ(scene.FindObjectOfType<NeedsSibling>(), nullptr);
    off->SetActive(true);
    // Switched back on, the component has its old place in the order, ahead of the two made after
    // it.
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), hidden);
    EXPECT_EQ(Scene::Current(), &scene);
}

TEST_F(Lifecycle, SceneTeardownRunsDisableAndDestroy) {
    // Declared outside the block, so it is still there when the scene's destructor runs the hooks.
    Journal jj;
    {
        Scene s("Gone");
        Probe* a = s.CreateNode("A")->AddComponent<Probe>(jj, "a");
        Node* off = s.CreateNode("Off");
        off->SetActive(false);
        off->AddComponent<Probe>(jj, "never");
        a->logUpdates = false;
        // An endless routine is still suspended when the scene goes, so teardown has to cope with
        // unfinished routines.
        a->StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame();
        });
        s.RunFrame();
        jj.Clear();
    }
    // No frame runs after the Clear; both lines come from the scene's destructor.
    EXPECT_EQ(jj.lines, V({"Disable a", "Destroy a"})) << "a component never awoken gets no OnDestroy";
}

}  // namespace

namespace {

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    log::LogCapture logs;
    Probe* bad = Add(scene.CreateNode("Bad"), "bad", false);
    Probe* good = Add(scene.CreateNode("Good"), "good", false);
    // Bad is created before good, so good's count shows that the same update pass carries on after
    // the throw. Two log lines in two frames show that a throwing component keeps getting its
    // Update.
    bad->onUpdate = [](Probe&) { throw std::runtime_error("broken"); };
    // An int is not a std::exception and has no message, so the log line expected for it carries
    // no detail.
    scene.hooks().Add(FramePhase::Input, [](const Time&) { throw 42; });
    scene.RunFrames(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(logs.Count("Update of Bad threw: broken"), 2);
    EXPECT_EQ(logs.Count("Frame hook threw"), 2);
}

TEST_F(Lifecycle, ObjectsMadeWhileTheirParentGoesAreFreedCleanly) {
    Node* parent = scene.CreateNode("Parent");
    Probe* p = Add(parent, "p", false);
    p->onDestroy = [this](Probe& self) {
        // Made under a node that is being torn down: freed with it, never updated.
        Probe* late = Add(self.node()->CreateChild("Late"), "late", false);
        // The endless routine would keep running if its component were forgotten, which the count
        // of running routines at the end would reveal.
        late->StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame();
        });
    };
    scene.RunFrame();
    Destroy(parent);
    scene.RunFrames(2);
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_EQ(scene.componentCount(), 0u);
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

}  // namespace

namespace {

TEST_F(Lifecycle, APrefabMadeInAwakeIsAwokenInsideIt) {
    scene.Build([&](Scene& s) {
        Probe* a = Add(s.CreateNode("A"), "a", false);
        a->onAwake = [this](Probe& self) {
            Instantiate(
                [this](Node& parent) {
                    Node* n = parent.CreateChild("X");
                    Add(n, "x", false);
                    return n;
                },
                *self.node());
        };
        Add(s.CreateNode("B"), "b", false);
    });
    // Instantiate awakes its prefab before it returns, even though a's own Awake is still running.
    // So x is awake and enabled before a is enabled, and before b awakes.
    EXPECT_EQ(j.lines, V({"Awake a", "Awake x", "Enable x", "Enable a", "Awake b", "Enable b"}));
    j.Clear();
    scene.RunFrame();
    // B was added while the scene was being built, x only during the Awakes that followed, hence x
    // starts last.
    EXPECT_EQ(j.lines, V({"Start a", "Start b", "Start x"})) << "Starts in creation order";
}

}  // namespace

namespace {

// Keeps the empty Update of every component.
class Idle : public Component {};

// The updates pass over components that are inactive or keep the empty Update, and still
// call every other one once a frame, in creation order: across many slots, after slots are
// freed and the list closes up, and when an earlier Update switches a later component off
// or back on within the frame.
TEST_F(Lifecycle, UpdatesReachEveryLiveComponentInCreationOrder) {
    std::vector<Probe*> probes;
    std::vector<Node*> nodes;
    for (int i = 0; i < 150; ++i) {
        Node* n = scene.CreateNode("N" + std::to_string(i));
        nodes.push_back(n);
        n->AddComponent<Idle>();
        // Every third node gets a probe: 50 of them, tagged 0 to 147, between components that have
        // no Update of their own.
        if (i % 3 == 0) probes.push_back(Add(n, std::to_string(i).c_str()));
    }
    scene.RunFrame();
    j.Clear();
    // The first frame also wrote the Starts; this one leaves Updates only, one line per probe.
    scene.RunFrame();
    ASSERT_EQ(j.lines.size(), probes.size());
    EXPECT_EQ(j.lines.front(), "Update 0");
    EXPECT_EQ(j.lines.back(), "Update 147");

    // Most of the first slots freed: the list closes up at the frame's end.
    for (int i = 0; i < 120; ++i) Destroy(nodes[static_cast<std::size_t>(i)]);
    scene.RunFrame();
    j.Clear();
    scene.RunFrame();
    // Nodes 120 to 149 are left, and ten of them have an index divisible by three.
    EXPECT_EQ(j.lines, V({"Update 120", "Update 123", "Update 126", "Update 129", "Update 132", "Update 135",
                          "Update 138", "Update 141", "Update 144", "Update 147"}));

    // The first Update of the frame switches one later node off and brings another back.
    nodes[141]->SetActive(false);
    scene.RunFrame();
    j.Clear();
    // Probes sit on multiples of three, so index 40 is node 120, now the first live probe.
    Probe* first = probes[40];  // tag "120"
    first->onUpdate = [&](Probe&) {
        nodes[141]->SetActive(true);
        nodes[144]->SetActive(false);
    };
    scene.RunFrame();
    // The pass has not reached 141 or 144 when the first Update switches them, so 141 is updated
    // in this very frame and 144 is not. There is no "Start 141", as it started long before.
    EXPECT_EQ(j.lines, V({"Update 120", "Enable 141", "Disable 144", "Update 123", "Update 126", "Update 129",
                          "Update 132", "Update 135", "Update 138", "Update 141", "Update 147"}));
}

}  // namespace
