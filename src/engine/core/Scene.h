#pragma once
// A scene: the roots of a node tree, its components in creation order, its routines, and
// the clock and frame hooks it runs on.
//
//   Scene scene("Main");                       // standalone (tests): its own Time and hooks
//   scene.Build([](Scene& s) {                 // Awake/OnEnable of all of it after the builder
//       Node* canvas = s.CreateNode("Canvas");
//       canvas->CreateChild("FooterPnl")->AddComponent<Footer>();
//   });
//   scene.RunFrame();                          // one whole frame of 33,333 us
//   Node* btn = scene.Find("Canvas/FooterPnl/MapBtn");
//   auto* mgr = Scene::Current()->FindObjectOfType<GameMgr>();   // active nodes only
//
//   Prefab row = [](Node& parent) {            // a template: builds a subtree, returns its root
//       Node* n = parent.CreateChild("Row");
//       n->AddComponent<RowBtn>();
//       return n;
//   };
//   Node* copy = Instantiate(row, *list);      // Awake (and OnEnable) at once, Start later
//
// In an App the SceneManager makes scenes on the app's clock and hooks, and App::RunFrame
// drives them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace ad {

// Builds a copy of a template under `parent` and returns the copy's root.
using Prefab = std::function<Node*(Node& parent)>;

class Scene {
  public:
    explicit Scene(std::string name = "Scene");
    Scene(std::string name, Time& time, FrameHooks& hooks);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Time& time() { return *time_; }
    const Time& time() const { return *time_; }
    FrameHooks& hooks() { return *hooks_; }
    RoutineRunner& routines() { return routines_; }

    // The active scene of the app (or the first standalone scene made); null when none.
    static Scene* Current();
    void MakeCurrent();

    // --- tree ----------------------------------------------------------------------
    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // By a path of names from a root: "Main/Canvas/FooterPnl/MapBtn". Inactive nodes too.
    Node* Find(std::string_view path) const;
    // The rect the roots lay out against (the canvas), 540x960 unless set.
    void SetRootRect(Rect r) { rootRect_ = r; }
    Rect rootRect() const { return rootRect_; }

    // Runs `builder`, then Awake and OnEnable of everything it made, in creation order.
    void Build(const std::function<void(Scene&)>& builder);
    Node* Instantiate(const Prefab& prefab, Node& parent);
    // While held, new components wait for their Awake; nesting counts. Build and
    // Instantiate use this; the scene manager holds a scene that is loading.
    void HoldAwake();
    void ReleaseAwake();

    // Deferred to the end of the frame: OnDisable and OnDestroy run then, handles die then.
    void Destroy(Node* node);
    void Destroy(Component* component);

    // Components on active nodes (or all, when asked), in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : all_) {
            if (!c || (!includeInactive && !c->node_->activeInHierarchy_)) continue;
            if (auto* t = detail::ComponentAs<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : all_) {
            if (!c || (!includeInactive && !c->node_->activeInHierarchy_)) continue;
            if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
        }
        return out;
    }
    std::size_t componentCount() const { return all_.size() - removedCount_; }
    // How many components have joined any scene so far (it only grows): a search over a scene
    // that found nothing still holds while this is unchanged.
    static std::uint64_t JoinsSoFar() { return joinsSoFar_; }

    // --- frame -----------------------------------------------------------------------
    // A standalone scene's whole frame: its clock moves on `micros`, then every phase runs.
    // Refused (logged) on a scene of an App: App::RunFrame runs those.
    void RunFrame(std::int64_t micros = kFrameMicros);
    void RunFrames(int count, std::int64_t micros = kFrameMicros);
    // The scene's own phases, for the app loop.
    void RunUpdates();  // pending Starts (creation order), then Update
    void RunRoutines();
    void RunEndOfFrame();
    void RunDestroys();

  private:
    friend class Node;
    friend class Component;

    enum class Hook { Awake, Start, Update, OnEnable, OnDisable, OnDestroy };
    void Register(Component* c);
    void Forget(Component* c);
    // A hook that throws is logged; the frame goes on.
    static void Call(Component* c, Hook hook);
    void Refresh(Component* c);
    void MarkMayUpdate(Component* c);
    bool MayUpdate(std::size_t i) const;
    void SetMayUpdate(std::size_t i, bool on);
    std::size_t NextMayUpdate(std::size_t i) const;
    void OnActivityChanged(Node* n);
    void MarkDoomed(Node* n);
    void TearDown(Node* n, bool detach);
    void DestroyComponentNow(Component* c);
    void Compact();
    std::vector<std::unique_ptr<Node>>& RootsOf() { return roots_; }

    struct Pending {
        NodeRef node;
        Ref<Component> component;
    };

    std::string name_;
    std::unique_ptr<Time> ownTime_;
    std::unique_ptr<FrameHooks> ownHooks_;
    Time* time_;
    FrameHooks* hooks_;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> all_;  // creation order; null once freed
    // Beside all_: live and not known to keep the empty Update. Most components are on inactive
    // nodes or keep it; the updates pass over them without touching them.
    std::vector<std::uint64_t> mayUpdate_;  // one bit per slot of all_
    std::size_t removedCount_ = 0;
    std::uint64_t nextSeq_ = 1;
    static inline std::uint64_t joinsSoFar_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> held_;  // waiting for their Awake
    int holdDepth_ = 0;
    std::vector<Pending> destroyQueue_;
    Rect rootRect_{0.0f, 0.0f, 540.0f, 960.0f};
    bool dying_ = false;
};

// Free forms that find the scene through the object.
void Destroy(Node* node);
void Destroy(Component* component);
Node* Instantiate(const Prefab& prefab, Node& parent);

namespace detail {
// The frame order, shared by standalone scenes and the app loop. `sceneSwitch` runs after
// the deferred destroys and before Render.
void RunFramePhases(Time& time, FrameHooks& hooks, Scene* scene, std::int64_t micros,
                    const std::function<void()>& sceneSwitch);
}  // namespace detail

}  // namespace ad
