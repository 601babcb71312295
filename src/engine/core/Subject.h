#pragma once
// Event subjects. A Subject<T> publishes values to its subscribers; Subject<void> (or
// Subject<Unit>) carries no payload.
//
//   ad::Subject<std::string> OnResultHide;
//   OnResultHide.Subscribe([this](const std::string& id) { Check(id); }).AddTo(lifetime);
//   OnResultHide.OnNext("d1_0");
//
//   ad::Subject<int> sfx;
//   sfx.Throttle(0.016, [] { return clock.UnscaledTime(); })   // first passes, then 16 ms shut
//      .Subscribe([this](int i) { PlaySfx(i); }).AddTo(lifetime);
//
//   ad::Subject<void> frame;
//   frame.Filter([this] { return inBattle; }).Subscribe([this] { Step(); });
//   frame.OnNext();
//
// - Subscribe returns a Subscription handle. Dropping the handle does not unsubscribe;
//   Dispose() does, and so does the end of the lifetime given to AddTo.
// - Emission walks a snapshot of the subscribers taken when OnNext starts: a handler
//   subscribed during an emission first hears the next one; a handler disposed (or whose
//   lifetime ended) before its turn is skipped in the running emission, including one a
//   handler disposes for itself or for another.
// - OnCompleted tells every subscriber once and ends the subject: later OnNext calls are
//   ignored and later subscribers hear OnCompleted at once.
// - Filter and Throttle make a new observable; each subscription keeps its own throttle
//   window. The throttle's clock is a function returning seconds (scaled, unscaled or a
//   test's), so headless runs are exact; a value passes when at least `seconds` have gone
//   by since the last value that passed.
// Main thread only.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace ad {

struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace subject_detail {

struct SubState {
    bool disposed = false;
    LifetimeToken token;
    bool Alive() const { return !disposed && !token.ended(); }
};

template <class T>
using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class T>
struct Observer {
    std::function<void(const Value<T>&)> onNext;
    std::function<void()> onCompleted;
};

}  // namespace subject_detail

class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<subject_detail::SubState> s) : state_(std::move(s)) {}

    void Dispose() {
        if (state_) state_->disposed = true;
    }
    // Ended: disposed, its lifetime over, or an empty handle.
    bool IsDisposed() const { return !state_ || !state_->Alive(); }
    // Ends the subscription with the lifetime (a component's, a panel's, a test's).
    Subscription& AddTo(const LifetimeToken& token) {
        if (state_) state_->token = token;
        return *this;
    }
    Subscription& AddTo(const Lifetime& life) { return AddTo(life.Token()); }

  private:
    std::shared_ptr<subject_detail::SubState> state_;
};

template <class T>
class Observable {
  public:
    using V = subject_detail::Value<T>;
    using SubscribeFn =
        std::function<void(subject_detail::Observer<T>, std::shared_ptr<subject_detail::SubState>)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    Subscription Subscribe(std::function<void(const V&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        auto state = std::make_shared<subject_detail::SubState>();
        if (subscribe_) subscribe_({std::move(onNext), std::move(onCompleted)}, state);
        return Subscription(state);
    }
    Subscription Subscribe(std::function<void()> onNext, std::function<void()> onCompleted = {})
        const requires std::is_void_v<T> || std::is_same_v<T, Unit> {
        return Subscribe([fn = std::move(onNext)](const V&) { fn(); }, std::move(onCompleted));
    }

    Observable Filter(std::function<bool(const V&)> pred) const {
        SubscribeFn up = subscribe_;
        return Observable(
            [up, pred](subject_detail::Observer<T> down, std::shared_ptr<subject_detail::SubState> state) {
                if (!up) return;
                auto next = std::move(down.onNext);
                up({[pred, next](const V& v) {
                        if (pred(v)) next(v);
                    },
                    std::move(down.onCompleted)},
                   std::move(state));
            });
    }
    Observable Filter(
        std::function<bool()> pred) const requires std::is_void_v<T> || std::is_same_v<T, Unit> {
        return Filter([p = std::move(pred)](const V&) { return p(); });
    }

    Observable Throttle(double seconds, std::function<double()> clock) const {
        SubscribeFn up = subscribe_;
        return Observable([up, seconds, clock](subject_detail::Observer<T> down,
                                               std::shared_ptr<subject_detail::SubState> state) {
            if (!up) return;
            struct Window {
                bool any = false;
                double last = 0;
            };
            auto w = std::make_shared<Window>();
            auto next = std::move(down.onNext);
            up({[w, seconds, clock, next](const V& v) {
                    const double now = clock();
                    if (w->any && now - w->last < seconds) return;
                    w->any = true;
                    w->last = now;
                    next(v);
                },
                std::move(down.onCompleted)},
               std::move(state));
        });
    }

  private:
    SubscribeFn subscribe_;
};

template <class T>
class Subject {
  public:
    using V = subject_detail::Value<T>;

    Subject() : core_(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;

    void OnNext(const V& v) {
        if (!core_ || core_->completed) return;
        core_->Prune();
        const std::vector<std::shared_ptr<Entry>> snapshot = core_->entries;
        for (const auto& e : snapshot) {
            if (e->state->Alive() && e->observer.onNext) e->observer.onNext(v);
        }
    }
    void OnNext() requires std::is_void_v<T> || std::is_same_v<T, Unit> { OnNext(V{}); }

    void OnCompleted() {
        if (!core_ || core_->completed) return;
        core_->completed = true;
        const std::vector<std::shared_ptr<Entry>> snapshot = std::move(core_->entries);
        core_->entries.clear();
        for (const auto& e : snapshot) {
            if (e->state->Alive() && e->observer.onCompleted) e->observer.onCompleted();
        }
    }

    bool IsCompleted() const { return core_ && core_->completed; }
    // Subscribers still listening.
    int ObserverCount() const {
        int n = 0;
        if (core_) {
            for (const auto& e : core_->entries) n += e->state->Alive() ? 1 : 0;
        }
        return n;
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<Core> weak = core_;
        return Observable<T>(
            [weak](subject_detail::Observer<T> obs, std::shared_ptr<subject_detail::SubState> st) {
                if (auto c = weak.lock()) c->Add(std::move(obs), std::move(st));
            });
    }
    operator Observable<T>() const { return AsObservable(); }

    Subscription Subscribe(std::function<void(const V&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    Subscription Subscribe(std::function<void()> onNext, std::function<void()> onCompleted = {})
        const requires std::is_void_v<T> || std::is_same_v<T, Unit> {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    Observable<T> Filter(std::function<bool(const V&)> pred) const {
        return AsObservable().Filter(std::move(pred));
    }
    Observable<T> Filter(
        std::function<bool()> pred) const requires std::is_void_v<T> || std::is_same_v<T, Unit> {
        return AsObservable().Filter(std::move(pred));
    }
    Observable<T> Throttle(double seconds, std::function<double()> clock) const {
        return AsObservable().Throttle(seconds, std::move(clock));
    }

  private:
    struct Entry {
        subject_detail::Observer<T> observer;
        std::shared_ptr<subject_detail::SubState> state;
    };
    struct Core {
        std::vector<std::shared_ptr<Entry>> entries;
        bool completed = false;

        void Prune() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->state->Alive(); });
        }
        void Add(subject_detail::Observer<T> obs, std::shared_ptr<subject_detail::SubState> st) {
            if (completed) {
                if (obs.onCompleted && st->Alive()) obs.onCompleted();
                return;
            }
            Prune();
            entries.push_back(std::make_shared<Entry>(Entry{std::move(obs), std::move(st)}));
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace ad
