#pragma once
// A lifetime that others can watch without owning it: a component, a panel or a test
// holds a Lifetime; subscriptions, tweens and routines keep a LifetimeToken and stop
// once it reports ended. Copying a Lifetime gives a new, independent one.
#include <memory>

namespace ad {

class LifetimeToken {
  public:
    LifetimeToken() = default;  // an empty token never ends
    bool ended() const { return bound_ && state_.expired(); }
    bool bound() const { return bound_; }

  private:
    friend class Lifetime;
    explicit LifetimeToken(std::weak_ptr<int> s) : state_(std::move(s)), bound_(true) {}
    std::weak_ptr<int> state_;
    bool bound_ = false;
};

class Lifetime {
  public:
    Lifetime() : state_(std::make_shared<int>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    LifetimeToken Token() const { return LifetimeToken(state_); }
    void End() { state_.reset(); }
    bool ended() const { return !state_; }

  private:
    std::shared_ptr<int> state_;
};

}  // namespace ad
