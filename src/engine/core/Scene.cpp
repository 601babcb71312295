/*
 * Drives a tree of nodes and their components through their lifecycle and through each frame.
 * Adding a component or changing activity leads to Refresh, which decides whether Awake, OnEnable
 * or OnDisable is due; Start and Update come from RunUpdates. Destroy only marks and queues, and
 * RunDestroys tears down and frees late in the frame, so raw pointers stay usable while updates
 * and routines run. all_ lists components in the order they joined, and mayUpdate_ holds one bit
 * for each entry so that the update loop can skip idle ones.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace ad {

namespace {
Scene* g_current = nullptr;
// Indexed by the Hook value, so the order must match the enum.
constexpr const char* kHookNames[] = {"Awake", "Start", "Update", "OnEnable", "OnDisable", "OnDestroy"};

// Lists a parent before its children, which is also the order in which TearDown calls hooks.
void CollectSubtree(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (const auto& c : n->children()) CollectSubtree(c.get(), out);
}
}  // namespace

Scene::Scene(std::string name)
    : name_(std::move(name)),
      ownTime_(std::make_unique<Time>()),
      ownHooks_(std::make_unique<FrameHooks>()),
      time_(ownTime_.get()),
      hooks_(ownHooks_.get()),
      routines_(*time_) {
    // Only this constructor claims the current slot, and only when it is empty; a scene on a
    // shared clock needs MakeCurrent.
    if (!g_current) g_current = this;
}

Scene::Scene(std::string name, Time& time, FrameHooks& hooks)
    : name_(std::move(name)), time_(&time), hooks_(&hooks), routines_(*time_) {}

Scene::~Scene() {
    // With this set, Refresh and Destroy return at once, so hooks run by the teardown can neither
    // wake components nor queue more work.
    dying_ = true;
    routines_.StopEverything();
    while (!roots_.empty()) TearDown(roots_.front().get(), true);
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}

void Scene::MakeCurrent() {
    g_current = this;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    if (parent && parent->scene_ != this) return parent->scene_->CreateNode(std::move(name), parent);
    std::unique_ptr<Node> n(new Node(this, std::move(name), parent));
    Node* raw = n.get();
    (parent ? parent->children_ : roots_).push_back(std::move(n));
    return raw;
}

void Scene::Build(const std::function<void(Scene&)>& builder) {
    HoldAwake();
    if (builder) builder(*this);
    ReleaseAwake();
}

Node* Scene::Instantiate(const Prefab& prefab, Node& parent) {
    if (parent.scene_ != this) return parent.scene_->Instantiate(prefab, parent);
    if (!prefab) {
        log::Error("Instantiate under " + parent.Path() + " without a prefab");
        return nullptr;
    }
    // Awake waits until the prefab has built its whole subtree, so a hook can find nodes and
    // components made after its own.
    HoldAwake();
    Node* n = prefab(parent);
    ReleaseAwake();
    if (!n) log::Error("Prefab made nothing under " + parent.Path());
    return n;
}

void Scene::HoldAwake() {
    ++holdDepth_;
}

void Scene::ReleaseAwake() {
    if (holdDepth_ <= 0) {
        log::Warn("ReleaseAwake without HoldAwake on scene " + name_);
        return;
    }
    // Holds nest, and only the outermost release wakes what was held.
    if (--holdDepth_ > 0) return;
    std::vector<Component*> list;
    list.reserve(held_.size());
    for (const auto& r : held_) {
        if (Component* c = r.get()) list.push_back(c);
    }
    held_.clear();
    // Refresh can hold the same component more than once. Sorting by seq_ restores the joining
    // order and also puts duplicates side by side, as unique needs.
    std::stable_sort(list.begin(), list.end(),
                     [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // Nothing is freed before the frame's destroy phase, so the pointers hold.
    for (Component* c : list) Refresh(c);
}

// Runs one hook and logs whatever it throws, so a failing component cannot cut short the frame or
// a teardown. The hook still counts as run.
void Scene::Call(Component* c, Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake:
                c->Awake();
                break;
            case Hook::Start:
                c->Start();
                break;
            case Hook::Update:
                c->Update();
                break;
            case Hook::OnEnable:
                c->OnEnable();
                break;
            case Hook::OnDisable:
                c->OnDisable();
                break;
            case Hook::OnDestroy:
                c->OnDestroy();
                break;
        }
    } catch (const std::exception& e) {
        log::Error(fmt::format("{} of {} threw: {}", kHookNames[static_cast<int>(hook)], c->node()->Path(),
                               e.what()));
    } catch (...) {
        log::Error(fmt::format("{} of {} threw", kHookNames[static_cast<int>(hook)], c->node()->Path()));
    }
}

void Scene::Forget(Component* c) {
    // Leaves a null hole so that the other components keep their allIndex_; Compact closes the
    // holes later.
    if (c->allIndex_ < all_.size() && all_[c->allIndex_] == c) {
        all_[c->allIndex_] = nullptr;
        SetMayUpdate(c->allIndex_, false);
        ++removedCount_;
    }
    routines_.StopAll(c);
}

void Scene::Register(Component* c) {
    ++joinsSoFar_;
    c->seq_ = nextSeq_++;
    c->allIndex_ = all_.size();
    all_.push_back(c);
    // One word covers 64 components, so the 65th adds the second word.
    if (all_.size() > mayUpdate_.size() * 64) mayUpdate_.push_back(0);
    Refresh(c);
}

// Brings the hooks of a component in line with its own flags and its node's. live_ says that it is
// switched on, and it flips before the hook is called, so a hook that leads back here finds the
// new state and does not fire twice.
void Scene::Refresh(Component* c) {
    if (dying_ || c->tornDown_ || c->removePending_) return;
    Node* n = c->node_;
    if (!n->activeInHierarchy_) {
        if (c->live_) {
            c->live_ = false;
            MarkMayUpdate(c);
            Call(c, Hook::OnDisable);
        }
        return;
    }
    if (!c->awoken_) {
        if (n->doomed_) return;
        if (holdDepth_ > 0) {
            held_.push_back(c);
            return;
        }
        c->awoken_ = true;
        Call(c, Hook::Awake);
        // Awake may have destroyed the component or changed its flags, so those are read only
        // after it.
        if (c->tornDown_ || c->removePending_) return;
    }
    const bool on = c->enabled_ && n->activeInHierarchy_;
    if (on && !c->live_ && !n->doomed_) {
        c->live_ = true;
        MarkMayUpdate(c);
        Call(c, Hook::OnEnable);
        // OnEnable may have switched it off again. Toggling before Start can queue a component
        // twice; RunUpdates drops the repeat through started_.
        if (c->live_ && !c->started_) startQueue_.push_back(c);
    } else if (!on && c->live_) {
        c->live_ = false;
        MarkMayUpdate(c);
        Call(c, Hook::OnDisable);
    }
}

// The bit only helps to skip entries: RunUpdates still checks live_ and started_ itself.
void Scene::MarkMayUpdate(Component* c) {
    if (c->allIndex_ < all_.size() && all_[c->allIndex_] == c)
        SetMayUpdate(c->allIndex_, c->live_ && !c->noUpdate_);
}

// Index 70, for example, is bit 6 of word 1.
bool Scene::MayUpdate(std::size_t i) const {
    return (mayUpdate_[i / 64] >> (i % 64)) & 1;
}

void Scene::SetMayUpdate(std::size_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    mayUpdate_[i / 64] = on ? mayUpdate_[i / 64] | bit : mayUpdate_[i / 64] & ~bit;
}

// The first index from i on that may update, all_.size() or more when none. Read afresh at
// each step: an update may enable or disable components further on.
std::size_t Scene::NextMayUpdate(std::size_t i) const {
    for (std::size_t w = i / 64; w < mayUpdate_.size(); ++w) {
        std::uint64_t bits = mayUpdate_[w];
        // Drops the bits below i in the first word: for i = 70, bits 0 to 5 of word 1.
        if (w == i / 64) bits &= ~std::uint64_t{0} << (i % 64);
        if (bits) return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return mayUpdate_.size() * 64;
}

void Scene::OnActivityChanged(Node* n) {
    const bool parentActive = n->parent_ ? n->parent_->activeInHierarchy_ : true;
    const bool now = parentActive && n->activeSelf_;
    // A node switched under an inactive parent ends here: it stays inactive, and its own flag
    // counts once the parent is active again.
    if (now == n->activeInHierarchy_) return;
    // Flags first, for the whole subtree, so every hook below sees the final state.
    std::vector<Node*> changed;
    // Walks parents before children. Children are pushed in reverse so that the first one is
    // popped first.
    std::vector<Node*> stack{n};
    while (!stack.empty()) {
        Node* m = stack.back();
        stack.pop_back();
        m->activeInHierarchy_ = now;
        changed.push_back(m);
        // Children whose own flag is off were inactive before and stay so.
        for (auto it = m->children_.rbegin(); it != m->children_.rend(); ++it) {
            if ((*it)->activeSelf_) stack.push_back(it->get());
        }
    }
    for (Node* m : changed) {
        // Goes by index because a hook may add components and grow the vector. The node's flag is
        // read afresh below, as an earlier hook may have changed it back.
        for (std::size_t i = 0; i < m->components_.size(); ++i) {
            Component* c = m->components_[i].get();
            if (!m->activeInHierarchy_) routines_.StopAll(c);
            Refresh(c);
        }
    }
}

// From here until the destroy phase, Refresh neither awakens nor enables components in this
// subtree, though it can still disable them.
void Scene::MarkDoomed(Node* n) {
    std::vector<Node*> sub;
    CollectSubtree(n, sub);
    for (Node* m : sub) m->doomed_ = true;
}

void Scene::Destroy(Node* node) {
    if (!node) return;
    if (node->scene_ != this) {
        node->scene_->Destroy(node);
        return;
    }
    if (dying_ || node->tornDown_) return;
    MarkDoomed(node);
    destroyQueue_.push_back(Pending{node, {}});
}

void Scene::Destroy(Component* component) {
    if (!component || !component->node_) return;
    if (component->node_->scene_ != this) {
        component->node_->scene_->Destroy(component);
        return;
    }
    if (dying_ || component->tornDown_ || component->removePending_) return;
    component->removePending_ = true;
    destroyQueue_.push_back(Pending{{}, component});
}

// Ends a subtree in passes: the OnDisable hooks, then the OnDestroy hooks, and only then the
// release of handles and lifetimes, so that a hook can still reach the rest of the subtree. detach
// also takes the node out of its sibling list, which frees it.
void Scene::TearDown(Node* n, bool detach) {
    std::vector<Node*> sub;
    CollectSubtree(n, sub);
    // Set before the first hook, so that a hook calling Destroy on one of these nodes changes
    // nothing.
    for (Node* m : sub) m->tornDown_ = true;
    for (Node* m : sub) {
        for (std::size_t i = 0; i < m->components_.size(); ++i) {
            Component* c = m->components_[i].get();
            if (c->tornDown_) continue;
            routines_.StopAll(c);
            if (c->live_) {
                c->live_ = false;
                Call(c, Hook::OnDisable);
            }
        }
    }
    for (Node* m : sub) {
        for (std::size_t i = 0; i < m->components_.size(); ++i) {
            Component* c = m->components_[i].get();
            if (c->tornDown_) continue;
            c->tornDown_ = true;
            if (c->awoken_) Call(c, Hook::OnDestroy);
        }
    }
    // Hooks may have added nodes under it; they go too.
    sub.clear();
    CollectSubtree(n, sub);
    for (Node* m : sub) {
        m->tornDown_ = true;
        for (std::size_t i = 0; i < m->components_.size(); ++i) {
            Component* c = m->components_[i].get();
            c->tornDown_ = true;
            c->live_ = false;
            // Stops routines too, which catches those that the hooks started after the first pass.
            Forget(c);
            c->lifetime_.End();
            c->Release();
        }
        m->lifetime_.End();
        m->Release();
    }
    if (detach) {
        auto& sib = n->Siblings();
        auto it = std::find_if(sib.begin(), sib.end(), [n](const auto& p) { return p.get() == n; });
        if (it != sib.end()) {
            // Moved out before the erase, so the node's destructor runs when the sibling list is
            // whole again.
            std::unique_ptr<Node> gone = std::move(*it);
            sib.erase(it);
        }
    }
}

// Follows the order of TearDown for a single component whose node lives on.
void Scene::DestroyComponentNow(Component* c) {
    routines_.StopAll(c);
    if (c->live_) {
        c->live_ = false;
        Call(c, Hook::OnDisable);
    }
    c->tornDown_ = true;
    if (c->awoken_) Call(c, Hook::OnDestroy);
    Forget(c);
    c->lifetime_.End();
    c->Release();
    auto& list = c->node_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> gone = std::move(*it);
        list.erase(it);
    }
}

void Scene::Compact() {
    if (removedCount_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < all_.size(); ++r) {
        if (!all_[r]) continue;
        // w never passes r, so an entry and its bit are read before their place is overwritten,
        // and the joining order is kept.
        all_[r]->allIndex_ = w;
        SetMayUpdate(w, MayUpdate(r));
        all_[w++] = all_[r];
    }
    all_.resize(w);
    mayUpdate_.resize((w + 63) / 64);
    // For w = 70 two words stay and the last keeps its low 6 bits. A stale bit beyond the end
    // would otherwise pass to the next component registered there.
    if (w % 64 != 0) mayUpdate_.back() &= (std::uint64_t{1} << (w % 64)) - 1;
    removedCount_ = 0;
}

void Scene::RunUpdates() {
    // A Start hook may enable or create more components. They join the emptied queue and start in
    // another round, still ahead of this frame's updates.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.reserve(startQueue_.size());
        for (const auto& r : startQueue_) {
            if (Component* c = r.get()) batch.push_back(c);
        }
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
        for (Component* c : batch) {
            // One that was disabled before its Start is dropped here; Refresh queues it again when
            // it is next enabled.
            if (c->started_ || !c->live_ || c->destroyPending()) continue;
            c->started_ = true;
            Call(c, Hook::Start);
        }
    }
    // Components made during the updates wait for the next frame.
    const std::size_t n = all_.size();
    for (std::size_t i = NextMayUpdate(0); i < n; i = NextMayUpdate(i + 1)) {
        Component* c = all_[i];
        if (!c || !c->live_ || !c->started_ || c->destroyPending()) continue;
        Call(c, Hook::Update);
        // When noUpdate_ is set after the call, the bit goes and later frames pass over the
        // component.
        if (all_[i] == c && c->noUpdate_) SetMayUpdate(i, false);
    }
}

void Scene::RunRoutines() {
    routines_.RunFrame();
}

void Scene::RunEndOfFrame() {
    routines_.RunEndOfFrame();
}

void Scene::RunDestroys() {
    while (!destroyQueue_.empty()) {
        // OnDestroy hooks may queue further destroys; these land in the emptied queue and are
        // handled in another round of the same phase.
        std::vector<Pending> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Pending& p : batch) {
            // A node queued twice, or freed with its parent earlier in the batch, no longer
            // resolves here.
            if (Node* n = p.node.get()) {
                if (!n->tornDown_) TearDown(n, true);
            } else if (Component* c = p.component.get()) {
                if (!c->tornDown_) DestroyComponentNow(c);
            }
        }
    }
    Compact();
}

void Scene::RunFrame(std::int64_t micros) {
    if (!ownTime_) {
        // Its clock and hooks are the app's: only the app's frame may move them.
        log::Error("RunFrame refused on scene " + name_ + ": the app runs its frames");
        return;
    }
    detail::RunFramePhases(*time_, *hooks_, this, micros, nullptr);
}

void Scene::RunFrames(int count, std::int64_t micros) {
    for (int i = 0; i < count; ++i) RunFrame(micros);
}

void Destroy(Node* node) {
    if (node) node->scene().Destroy(node);
}

void Destroy(Component* component) {
    if (component && component->node()) component->scene().Destroy(component);
}

Node* Instantiate(const Prefab& prefab, Node& parent) {
    return parent.scene().Instantiate(prefab, parent);
}

namespace detail {

// Runs one frame in a fixed order; without a scene, the clock, hooks and tweens still run.
// Destroys follow the end-of-frame routines, so an object destroyed during an update still
// resolves for this frame's routines and tweens but is gone by Render. The switch comes after the
// last use of scene, so it may replace or free that scene.
void RunFramePhases(Time& time, FrameHooks& hooks, Scene* scene, std::int64_t micros,
                    const std::function<void()>& sceneSwitch) {
    time.BeginFrame(micros);
    hooks.Run(FramePhase::Input, time);
    hooks.Run(FramePhase::Dispatch, time);
    if (scene) scene->RunUpdates();
    hooks.Run(FramePhase::UpdateStream, time);
    if (scene) scene->RunRoutines();
    TweenService::Main().Update(time.deltaTime(), time.unscaledDeltaTime());
    hooks.Run(FramePhase::Tweens, time);
    if (scene) scene->RunEndOfFrame();
    if (scene) scene->RunDestroys();
    if (sceneSwitch) sceneSwitch();
    hooks.Run(FramePhase::Render, time);
}

}  // namespace detail

}  // namespace ad
