/*
 * Checks how a manager is found through Inst, when its Init runs, and what becomes of duplicates,
 * destroyed managers and managers of an ended scene. Small Singleton subclasses count their Init
 * calls or record them in the shared g_events list. The fixture makes a fresh scene current before
 * each test body and captures the log for it. Tests create their nodes inside Build, and the
 * creation hooks have run by the time it returns, so the expectations that follow see initialised
 * managers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/Singleton.h"

namespace {

// Records the order of Init calls across manager types, which counters on single objects cannot
// show. It outlives each fixture, so SetUp has to empty it.
std::vector<std::string> g_events;

class GameMgr : public ad::Singleton<GameMgr> {
  public:
    int initCount = 0;

  protected:
    void Init() override {
        ++initCount;
        g_events.push_back("GameMgr.Init");
        // Reading its own Inst inside Init must not run Init again.
        EXPECT_EQ(Inst(), this);
    }
};

class SaveMgr : public ad::Singleton<SaveMgr> {
  public:
    int initCount = 0;

  protected:
    void Init() override {
        ++initCount;
        g_events.push_back("SaveMgr.Init");
    }
};

// Its Init needs SaveMgr's one-time state, so it reads SaveMgr's Inst.
class ViewMgr : public ad::Singleton<ViewMgr> {
  public:
    // Starts at -1 so that an Init that never ran differs from one that found SaveMgr with a count
    // of 0.
    int saveInitsSeen = -1;

  protected:
    void Init() override {
        g_events.push_back("ViewMgr.Init");
        // The result is used without a null check, so a scene holding a ViewMgr also needs an
        // active SaveMgr.
        saveInitsSeen = SaveMgr::Inst()->initCount;
    }
};

class AudioMgr : public ad::Singleton<AudioMgr> {};
class LangMgr : public ad::Singleton<LangMgr> {};

// A second component beside a manager: it goes with the manager's whole node.
class Marker : public ad::Component {};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        // Inst answers for the current scene, so this has to happen before a test reads a manager.
        scene.MakeCurrent();
    }
    ad::Scene scene{"Main"};
    ad::log::LogCapture cap;
};

TEST_F(SingletonTest, MissingManagerLogsOnEveryAccessAndYieldsNull) {
    EXPECT_EQ(AudioMgr::Inst(), nullptr);
    // A failed search does not silence the next one: two reads give two error lines.
    EXPECT_EQ(AudioMgr::Inst(), nullptr);
    EXPECT_EQ(cap.Count("AudioMgr is nothing"), 2);
    EXPECT_EQ(cap.Lines().front().level, ad::log::Level::Error);
}

TEST_F(SingletonTest, InactiveManagerIsNotFound) {
    scene.Build([](ad::Scene& s) {
        ad::Node* n = s.CreateNode("LangMgr");
        n->AddComponent<LangMgr>();
        // The component still exists on its node, yet being inactive is enough for Inst to report
        // it missing.
        n->SetActive(false);
    });
    EXPECT_EQ(LangMgr::Inst(), nullptr);
    EXPECT_TRUE(cap.Contains("LangMgr is nothing"));
}

TEST_F(SingletonTest, InitRunsOnceAtCreationEvenWhenItReadsItsOwnInst) {
    GameMgr* mgr = nullptr;
    scene.Build([&](ad::Scene& s) { mgr = s.CreateNode("GameMgr")->AddComponent<GameMgr>(); });
    // The creation hook read Inst, so Init has run already.
    EXPECT_EQ(mgr->initCount, 1);
    EXPECT_EQ(GameMgr::Inst(), mgr);
    EXPECT_EQ(GameMgr::Inst(), mgr);
    // Neither repeated reads nor a running frame may start a second Init.
    scene.RunFrame();
    EXPECT_EQ(mgr->initCount, 1);
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(SingletonTest, DuplicateLogsAndLosesItsWholeNode) {
    SaveMgr* first = nullptr;
    scene.Build([&](ad::Scene& s) {
        first = s.CreateNode("SaveMgr")->AddComponent<SaveMgr>();
        ad::Node* dup = s.CreateNode("SaveMgr2");
        dup->AddComponent<Marker>();
        dup->AddComponent<SaveMgr>();
    });
    // The error is logged by the time Build returns, while the node's removal is checked only
    // after a frame.
    EXPECT_EQ(cap.Count("SaveMgr is duplicated"), 1);
    scene.RunFrame();
    EXPECT_EQ(scene.Find("SaveMgr2"), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<SaveMgr>().size(), 1u);
    // Marker sat on the duplicate's node, so its absence shows that more than the extra SaveMgr
    // was removed.
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(SaveMgr::Inst(), first);
    EXPECT_EQ(first->initCount, 1);
}

TEST_F(SingletonTest, InitOfAnotherManagerRunsWhenItsInstIsFirstRead) {
    // ViewMgr is created first; its Init reads SaveMgr before SaveMgr's own creation hook.
    ViewMgr* view = nullptr;
    SaveMgr* save = nullptr;
    scene.Build([&](ad::Scene& s) {
        view = s.CreateNode("ViewMgr")->AddComponent<ViewMgr>();
        save = s.CreateNode("SaveMgr")->AddComponent<SaveMgr>();
    });
    // ViewMgr records its event before it reads SaveMgr, so the nested Init comes second.
    EXPECT_EQ(g_events, (std::vector<std::string>{"ViewMgr.Init", "SaveMgr.Init"}));
    EXPECT_EQ(view->saveInitsSeen, 1);
    // SaveMgr's own creation hook comes later and must find Init already done.
    EXPECT_EQ(save->initCount, 1);
}

TEST_F(SingletonTest, DestroyedManagerCountsAsAbsentAndIsSearchedAgain) {
    GameMgr* first = nullptr;
    scene.Build([&](ad::Scene& s) { first = s.CreateNode("GameMgr")->AddComponent<GameMgr>(); });
    ad::Destroy(first->node());
    scene.RunFrame();
    EXPECT_EQ(GameMgr::Inst(), nullptr);
    EXPECT_TRUE(cap.Contains("GameMgr is nothing"));
    GameMgr* second = nullptr;
    scene.Build([&](ad::Scene& s) { second = s.CreateNode("GameMgr")->AddComponent<GameMgr>(); });
    EXPECT_EQ(GameMgr::Inst(), second);
    EXPECT_EQ(second->initCount, 1);
}

TEST_F(SingletonTest, AManagerOfAnEndedSceneIsAbsent) {
    {
        // The inner block ends this scene before the second read of Inst.
        ad::Scene old("Old");
        old.MakeCurrent();
        old.Build([](ad::Scene& s) { s.CreateNode("AudioMgr")->AddComponent<AudioMgr>(); });
        EXPECT_NE(AudioMgr::Inst(), nullptr);
    }
    scene.MakeCurrent();
    EXPECT_EQ(AudioMgr::Inst(), nullptr);
}

TEST(TypeName, ShortNames) {
    EXPECT_EQ(ad::TypeNameOf<GameMgr>(), "GameMgr");
    EXPECT_EQ(ad::TypeNameOf<ad::Scene>(), "Scene");
    EXPECT_EQ(ad::TypeNameOf<int>(), "int");
}

}  // namespace
