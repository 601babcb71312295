/*
 * Builds scenes by name from registered functions and switches the active one. A scene is built
 * with its Awakes held; Activate then swaps it in, tears the old one down and releases them.
 * LoadScene does both at once outside a frame, while inside one it leaves the name for Step, which
 * also moves the async queue on by at most one stage per call.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace ad {

SceneManager::~SceneManager() {
    loads_.clear();
    active_.reset();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

const SceneBuilder* SceneManager::FindBuilder(std::string_view name) const {
    for (const auto& [n, b] : builders_) {
        if (n == name) return &b;
    }
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindBuilder(name) != nullptr;
}

std::unique_ptr<Scene> SceneManager::BuildHeld(const std::string& name) {
    auto scene = std::make_unique<Scene>(name, *time_, *hooks_);
    scene->HoldAwake();
    if (const SceneBuilder* b = FindBuilder(name); b && *b) (*b)(*scene);
    return scene;
}

// The new scene is active and current before the old one is torn down. The release balances
// BuildHeld's hold and comes last, so no held Awake runs while the old scene still stands.
void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(scene);
    active_->MakeCurrent();
    old.reset();
    active_->ReleaseAwake();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log::Error("Scene " + name + " is not registered");
        return false;
    }
    if (inFrame_) {
        // There is one slot, so of two loads in a frame the later name wins.
        pendingLoad_ = name;
        return true;
    }
    Activate(BuildHeld(name));
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->name_ = name;
    if (!HasScene(name)) {
        log::Error("Scene " + name + " is not registered");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneManager::Step() {
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        // Emptied before Activate, so that a LoadScene made by an Awake in there stays queued for
        // the next Step.
        pendingLoad_.clear();
        Activate(BuildHeld(name));
    }
    if (loads_.empty()) return;
    // One step per frame: build in one frame, activate in a later one.
    std::shared_ptr<AsyncSceneLoad> op = loads_.front();
    if (!op->built_) {
        op->built_ = BuildHeld(op->name_);
        op->progress_ = 0.9f;
        return;
    }
    // A load waiting here also holds up those queued behind it.
    if (!op->allowSceneActivation) return;
    loads_.pop_front();
    Activate(std::move(op->built_));
    op->progress_ = 1.0f;
    op->done_ = true;
}

}  // namespace ad
