/*
 * Loads registered scenes through the app, at once or asynchronously, and checks which scene is
 * active, when it takes over and what becomes of the old one. A scene is registered as a name with
 * a builder that fills an empty Scene, and the builder runs again for a repeated load. The app
 * drives the frames of its active scene.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

using namespace ad;
using adtest::Journal;
using adtest::Probe;
using adtest::V;

namespace {

class Scenes : public ::testing::Test {
  protected:
    // Declared before app and so destroyed after it; the active scene's teardown still writes
    // here.
    Journal j;
    App app;

    void SetUp() override {
        app.scenes().Register("Title", [this](Scene& s) { Quiet(s.CreateNode("Title"), "title"); });
        app.scenes().Register("Main", [this](Scene& s) {
            Quiet(s.CreateNode("GameMgr"), "game");
            Quiet(s.CreateNode("SaveMgr"), "save");
        });
    }
    Probe* Quiet(Node* n, const char* tag) {
        Probe* p = n->AddComponent<Probe>(j, tag);
        p->logUpdates = false;
        return p;
    }
};

// The title screen's flow: load held, follow the progress up to 0.9, wait 0.2 s, activate.
TEST_F(Scenes, HeldAsyncLoadActivatesOnRequest) {
    ASSERT_TRUE(app.scenes().LoadScene("Title"));
    EXPECT_EQ(Scene::Current(), app.activeScene());
    std::vector<float> progress;
    std::shared_ptr<AsyncSceneLoad> op;
    Probe* title = app.activeScene()->FindObjectOfType<Probe>();
    // The routine runs up to its first wait right here, before any frame, which is why progress
    // gets its first 0.0 already.
    title->StartRoutine([&]() -> Routine {
        op = app.scenes().LoadSceneAsync("Main");
        // Has to be set before the load is ready, or the switch would not wait for the request.
        op->allowSceneActivation = false;
        while (op->progress() < 0.9f) {
            progress.push_back(op->progress());
            co_await NextFrame();
        }
        progress.push_back(op->progress());
        co_await WaitSeconds(0.2);
        j.Add("allow @" + std::to_string(app.time().frameCount()));
        op->allowSceneActivation = true;
    });
    app.RunFrames(5);
    // Frame 1's routines run before its switch step builds the scene.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.9f}));
    EXPECT_EQ(app.activeScene()->name(), "Title") << "held at 0.9";
    EXPECT_FALSE(op->isDone());
    // Frames 6 to 9. The routine gives its permission in frame 9, and the switch step later in
    // that frame acts on it.
    app.RunFrames(4);
    EXPECT_EQ(app.activeScene()->name(), "Main");
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Scene::Current(), app.activeScene());
    // 0.9 is seen in frame 2; 200,000 us later is frame 9.
    EXPECT_EQ(j.lines, V({"Awake title", "Enable title", "Start title", "allow @9", "Disable title",
                          "Destroy title", "Awake game", "Enable game", "Awake save", "Enable save"}));
    j.Clear();
    app.RunFrame();
    // Main awoke at the end of frame 9, after Title was torn down, so its Starts fall in frame 10.
    EXPECT_EQ(j.lines, V({"Start game", "Start save"}));
}

TEST_F(Scenes, UnknownScenesAreRefused) {
    log::LogCapture logs;
    EXPECT_FALSE(app.scenes().LoadScene("Nowhere"));
    auto op = app.scenes().LoadSceneAsync("Nowhere");
    // A refused load still returns an operation, marked both failed and done, so code that waits
    // for isDone does not hang.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(logs.Count("Scene Nowhere is not registered"), 2);
    EXPECT_EQ(app.activeScene(), nullptr);
    app.RunFrame();  // a frame without a scene is fine

    app.scenes().LoadScene("Main");
    app.activeScene()->RunFrame();
    EXPECT_TRUE(logs.Contains("RunFrame refused on scene Main: the app runs its frames"));
    // Only the app's own frame counted; the refused RunFrame did not advance the time.
    EXPECT_EQ(app.time().frameCount(), 1);
}

TEST_F(Scenes, ReloadReplacesTheScene) {
    app.scenes().LoadScene("Main");
    Ref<Probe> first = app.activeScene()->FindObjectOfType<Probe>();
    app.RunFrame();
    // Loading the active scene again builds a new one, and outside a frame the old objects are
    // gone as soon as the call returns.
    app.scenes().LoadScene("Main");
    EXPECT_FALSE(first);
    EXPECT_NE(app.activeScene()->FindObjectOfType<Probe>(), nullptr);
}

}  // namespace
