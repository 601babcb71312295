#pragma once
// Trigger areas for developer tools: a circle collider with enter, stay and exit streams,
// and SphereScanner, which relays them to actions.
//
//   Node* probe = scene.CreateNode("Probe");
//   probe->AddComponent<CircleCollider>()->radius = 40.0f;
//   auto* s = probe->AddComponent<SphereScanner>();
//   s->OnEnter = [](CircleCollider* other) { log::Info(other->node()->name()); };
//
// Every active collider looks once a frame (after the components' updates) at every other
// active collider of its scene. Circles that touch or overlap are in contact: the first
// frame of a contact raises enter, each later frame stay, the first frame apart exit. A
// contact whose other collider is switched off ends with exit; one whose other collider is
// destroyed (from the Destroy call on) ends without a word, as it is on its way out. A collider switched off
// forgets its contacts silently. Nothing is drawn.
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Subject.h"

namespace ad {

class CircleCollider : public Component {
  public:
    Vec2 center{0.0f, 0.0f};  // from the node's pivot, in its own units
    float radius = 50.0f;     // in its own units; the larger of the node's scales applies

    Subject<CircleCollider*> onTriggerEnter;
    Subject<CircleCollider*> onTriggerStay;
    Subject<CircleCollider*> onTriggerExit;

    Vec2 WorldCenter() const;
    float WorldRadius() const;
    bool Touches(const CircleCollider& other) const;
    // The colliders in contact as of this collider's last look.
    std::vector<CircleCollider*> contacts() const;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Scan();
    std::vector<Ref<CircleCollider>> contacts_;
    bool hooked_ = false;
};

// Passes its object's trigger events to the actions set on it (an unset one is skipped).
// The subscriptions are made when the object starts and end with it.
class SphereScanner : public Component {
  public:
    std::function<void(CircleCollider*)> OnEnter;
    std::function<void(CircleCollider*)> OnStay;
    std::function<void(CircleCollider*)> OnExit;

  protected:
    void Start() override;
};

}  // namespace ad
