/*
 * Detects circle contacts by polling and reports the changes as events. Each collider hooks Scan
 * into the frame, compares the circles it touches now with those of its last scan, and raises
 * exits first, then enters and stays. Both colliders of a pair scan for themselves, so each raises
 * its own events. SphereScanner subscribes to the collider on its node and forwards to its
 * actions.
 */
#include "toolkit/dev/SphereScanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ad {

Vec2 CircleCollider::WorldCenter() const {
    const RectFrame f = node()->frame();
    return f.pivot + center * f.scale;
}

// The larger axis keeps the shape a circle under uneven scale, and fabs copes with mirrored nodes:
// radius 50 at scale (-2, 1) gives 100.
float CircleCollider::WorldRadius() const {
    const RectFrame f = node()->frame();
    return radius * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
}

// Compares squares, which avoids a root. Radii 30 and 20 with centres 50 apart give 2500 <= 2500,
// so circles that just meet count as touching.
bool CircleCollider::Touches(const CircleCollider& other) const {
    const Vec2 d = other.WorldCenter() - WorldCenter();
    const float r = WorldRadius() + other.WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

std::vector<CircleCollider*> CircleCollider::contacts() const {
    std::vector<CircleCollider*> out;
    for (const auto& c : contacts_)
        if (CircleCollider* p = c.get()) out.push_back(p);
    return out;
}

void CircleCollider::Awake() {
    // A second hook would scan twice a frame and raise a stay right after each enter.
    if (hooked_) return;
    hooked_ = true;
    // Once a frame, after the components' updates have moved things.
    scene().hooks().Add(
        FramePhase::UpdateStream, [this](const Time&) { Scan(); }, lifetimeToken());
}

void CircleCollider::OnDisable() {
    // With the list empty, circles that still overlap when this collider is switched on again
    // raise enter, not stay.
    contacts_.clear();
}

void CircleCollider::Scan() {
    if (!isActiveAndEnabled() || destroyPending()) return;
    std::vector<CircleCollider*> now;
    for (CircleCollider* other : scene().FindObjectsOfType<CircleCollider>()) {
        if (other == this || !other->isActiveAndEnabled() || other->destroyPending()) continue;
        if (Touches(*other)) now.push_back(other);
    }
    // The new list is in place before any handler runs, so contacts() called from one gives this
    // frame's result. If the last scan held A and B and this one finds B and C, then A exits, B
    // stays and C enters.
    std::vector<Ref<CircleCollider>> before = std::move(contacts_);
    contacts_.clear();
    for (CircleCollider* c : now) contacts_.emplace_back(c);

    // Handlers may move, switch off or destroy colliders: each one is looked up again.
    for (const auto& ref : before) {
        CircleCollider* c = ref.get();
        if (!c || c->destroyPending() || std::find(now.begin(), now.end(), c) != now.end()) continue;
        onTriggerExit.OnNext(c);
    }
    // Walks a copy, because a handler that disables this collider empties contacts_ through
    // OnDisable.
    for (const auto& ref : std::vector<Ref<CircleCollider>>(contacts_)) {
        CircleCollider* c = ref.get();
        if (!c) continue;
        const bool was = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b == ref; });
        if (was)
            onTriggerStay.OnNext(c);
        else
            onTriggerEnter.OnNext(c);
    }
}

void SphereScanner::Start() {
    // Looked up once, so a collider added after Start is not heard. The actions are read at each
    // event and may be set or replaced later.
    auto* col = GetComponent<CircleCollider>();
    if (!col) {
        log::Warn("SphereScanner on " + node()->Path() + " has no CircleCollider: it hears nothing");
        return;
    }
    col->onTriggerEnter
        .Subscribe([this](CircleCollider* other) {
            if (OnEnter) OnEnter(other);
        })
        .AddTo(lifetime());
    col->onTriggerStay
        .Subscribe([this](CircleCollider* other) {
            if (OnStay) OnStay(other);
        })
        .AddTo(lifetime());
    col->onTriggerExit
        .Subscribe([this](CircleCollider* other) {
            if (OnExit) OnExit(other);
        })
        .AddTo(lifetime());
}

}  // namespace ad
