#pragma once
// The scene tree: named nodes with ordered children (sibling order is draw order), a rect
// transform each, and typed components with Unity-like hooks.
//
//   class Spinner : public Component {
//   public:
//       explicit Spinner(float speed) : speed_(speed) {}
//   protected:
//       void Awake() override { label_ = GetComponent<Label>(); }      // every object of a scene
//       void Start() override { StartRoutine(Warmup()); }               // once, before 1st Update
//       void Update() override { angle_ += speed_ * time().deltaTime(); }
//       void OnDestroy() override {}                                     // at the frame's end
//   };
//   Node* panel = scene.CreateNode("Canvas")->CreateChild("FooterPnl");
//   panel->rect().anchoredPosition = {0.0f, -40.0f};
//   Spinner* s = panel->AddComponent<Spinner>(2.0f);   // node() is already set in the constructor
//   panel->SetActive(false);                           // OnDisable; its routines stop
//   Destroy(panel);                                    // deferred to the end of the frame
//
// Hooks: Awake runs when the component first finds its node active in the hierarchy (for a
// scene or a prefab: after the whole tree is built, in creation order, each followed by
// OnEnable); Start runs once, in creation order, at the next update phase; Update every frame
// while active and enabled; OnEnable/OnDisable on every change of "active and enabled";
// OnDestroy (for awoken components) when the deferred destroy happens.
// Raw pointers stay valid until the end of the frame in which the object is destroyed; keep a
// Ref<T>/NodeRef across frames.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace ad {

class Scene;
class Node;
class Time;

// Unity-style rect transform, in canvas units with y up. Defaults: centred anchors and
// pivot, 100x100.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100.0f, 100.0f};     // size minus the anchors' span
    Vec2 localScale{1.0f, 1.0f};        // about the pivot; scales the children too

    // Fill the parent: anchors 0..1, no offsets.
    void StretchToParent() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        anchoredPosition = {0.0f, 0.0f};
        sizeDelta = {0.0f, 0.0f};
    }
};

// Where a node lies in canvas units: `rect` with every scale above applied, the world
// `pivot` point, the accumulated `scale`, and `localSize`, the unscaled size children lay
// out against.
struct RectFrame {
    Rect rect;
    Vec2 pivot;
    Vec2 scale{1.0f, 1.0f};
    Vec2 localSize;
};

// The frame of a transform placed in its parent's frame.
RectFrame ResolveRect(const RectTransform& t, const RectFrame& parent);

namespace detail {
Node*& ConstructingNode();
struct ConstructingNodeGuard {
    Node* saved;
    explicit ConstructingNodeGuard(Node* n) : saved(ConstructingNode()) { ConstructingNode() = n; }
    ~ConstructingNodeGuard() { ConstructingNode() = saved; }
    ConstructingNodeGuard(const ConstructingNodeGuard&) = delete;
    ConstructingNodeGuard& operator=(const ConstructingNodeGuard&) = delete;
};
}  // namespace detail

class Component : public Object {
  public:
    Component();
    ~Component() override;

    Node* node() const { return node_; }
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awoken, enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Destroy was called on it or its node; it goes at the end of the frame.
    bool destroyPending() const;

    // Ends when the component is destroyed (after OnDestroy).
    const Lifetime& lifetime() const { return lifetime_; }
    LifetimeToken lifetimeToken() const { return lifetime_.Token(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The first segment runs inside this call. Refused (logged, empty handle) while the node
    // is inactive or the component is being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // A callable returning Routine: the callable (and its captures) lives as long as the routine.
    template <class F>
    requires(std::is_invocable_r_v<Routine, std::decay_t<F>&> &&
             !std::is_same_v<std::decay_t<F>, Routine>) RoutineHandle StartRoutine(F&& f) {
        auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(f));
        if (!CanStartRoutine()) return {};
        Routine r = (*holder)();
        return StartRoutineKept(std::move(r), std::move(holder));
    }
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

  protected:
    virtual void Awake() {}
    virtual void Start() {}
    // The scene stops calling an Update that does nothing (this one) after its first call.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Scene;
    friend class Node;
    friend class RoutineRunner;
    bool CanStartRoutine() const;
    RoutineHandle StartRoutineKept(Routine routine, std::shared_ptr<void> keep);

    Node* node_ = nullptr;
    std::uint64_t seq_ = 0;     // creation order within the scene
    std::size_t allIndex_ = 0;  // slot in the scene's creation-order list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool removePending_ = false;
    bool tornDown_ = false;
    bool noUpdate_ = false;  // its class keeps the empty Update
    int routines_ = 0;       // running routines it owns
    Lifetime lifetime_;
};

namespace detail {
// dynamic_cast<T*>(c), found once per dynamic type of c: a failed cast compares the names of
// every base's type, and the scene's searches make many a frame. The part's offset is the
// same for every object of one dynamic type. Each thread keeps its own small table (no heap).
struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // kNotA: not a T
};
inline constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::size_t kCastSlots = 128;

template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    thread_local CastSlot slots[kCastSlots];
    const std::type_info* type = &typeid(*c);
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kCastSlots;
    for (std::size_t probe = 0; probe < kCastSlots; ++probe, i = (i + 1) % kCastSlots) {
        CastSlot& slot = slots[i];
        if (slot.type == type)
            return slot.offset == kNotA ? nullptr
                                        : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
        if (slot.type) continue;
        T* t = dynamic_cast<T*>(c);
        slot.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
        slot.type = type;
        return t;
    }
    return dynamic_cast<T*>(c);  // the table is full
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}
}  // namespace detail

class Node : public Object {
  public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    // --- hierarchy ---------------------------------------------------------------
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // null when out of range
    Node* CreateChild(std::string name);
    // Moves the node under `parent` (null: a root of the scene) at `index` (-1: last).
    // Refused with a log line across scenes or into its own subtree.
    void SetParent(Node* parent, int index = -1);
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names relative to this node ("Body/Icon"); inactive nodes
    // are found too. With equal names the first match in sibling order wins.
    Node* Find(std::string_view path) const;
    // Names from the root down: "Main/Canvas/FooterPnl/MapBtn".
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself

    // --- activity ----------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyPending() const { return doomed_; }

    // --- layout ------------------------------------------------------------------
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    RectFrame frame() const;  // resolved through every parent up to the scene's root rect
    Rect worldRect() const { return frame().rect; }
    // The pivot relative to the parent's pivot, in the parent's unscaled units (a root's
    // parent is the root rect, pivot at its centre). Setting it moves anchoredPosition.
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);

    // Ends when the node is destroyed.
    const Lifetime& lifetime() const { return lifetime_; }
    LifetimeToken lifetimeToken() const { return lifetime_.Token(); }

    // --- components --------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from ad::Component");
        std::unique_ptr<T> c;
        {
            detail::ConstructingNodeGuard guard(this);
            c = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Components pending removal are still returned until the frame's end.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this node included; inactive nodes (and all under them) skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This node or the nearest ancestor holding a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }

  private:
    friend class Scene;
    Node(Scene* scene, std::string name, Node* parent);
    void Attach(std::unique_ptr<Component> c);
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
        for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    Node* parent_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool doomed_ = false;  // Destroy was called on it or an ancestor
    bool tornDown_ = false;
    Lifetime lifetime_;
};

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return node_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return node_->GetComponentInParent<T>();
}

}  // namespace ad
