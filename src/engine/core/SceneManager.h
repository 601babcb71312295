#pragma once
// Scenes by name, built by registered builder functions; one active scene at a time.
//
//   scenes.Register("Title", BuildTitleScene);           // void BuildTitleScene(Scene&)
//   scenes.LoadScene("Title");                           // now, or at this frame's switch step
//   auto op = scenes.LoadSceneAsync("Main");
//   op->allowSceneActivation = false;                    // build, then hold at 0.9
//   while (op->progress() < 0.9f) { bar->SetValue(op->progress()); co_await NextFrame(); }
//   co_await WaitSeconds(0.2);
//   op->allowSceneActivation = true;                     // switches at a later frame's end
//
// A switch tears the old scene down (OnDisable, OnDestroy) and then runs Awake and OnEnable
// of everything the builder made, in creation order; Starts follow in the next frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace ad {

using SceneBuilder = std::function<void(Scene&)>;

class AsyncSceneLoad {
  public:
    // When false, loading stops at progress 0.9 until it is set.
    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }  // unknown scene: done at once, nothing loaded
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::unique_ptr<Scene> built_;
};

class SceneManager {
  public:
    SceneManager(Time& time, FrameHooks& hooks) : time_(&time), hooks_(&hooks) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    Scene* activeScene() const { return active_.get(); }

    // Unknown names are logged and refused. Inside a frame the switch waits for the frame's
    // scene-switch step; outside one it happens at once.
    bool LoadScene(const std::string& name);
    // Never null; an unknown name gives a failed, finished load.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    // The frame's scene-switch step (after the deferred destroys).
    void Step();
    // Set by the app loop around a frame.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    bool loading() const { return !loads_.empty() || !pendingLoad_.empty(); }

  private:
    const SceneBuilder* FindBuilder(std::string_view name) const;
    std::unique_ptr<Scene> BuildHeld(const std::string& name);
    void Activate(std::unique_ptr<Scene> scene);

    Time* time_;
    FrameHooks* hooks_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> active_;
    std::deque<std::shared_ptr<AsyncSceneLoad>> loads_;
    std::string pendingLoad_;
    bool inFrame_ = false;
};

}  // namespace ad
