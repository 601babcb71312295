/*
 * Plays an ad network as a queue of timed answers. A SimAd turns Load and Show into events posted
 * to the shared SimAdCore. Once per frame the hook set in Awake calls Advance, which moves the
 * clock, wakes the worker if something is due and blocks until the worker has run it. Ad handlers
 * therefore run on the worker while the main thread waits, whereas presenters are called straight
 * from Show and Hide. After Shutdown nothing more can be posted.
 */
#include "monetization/SimAdNetwork.h"

#include <algorithm>
#include <atomic>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace ad {

namespace {

class SimAd final : public IAd, public std::enable_shared_from_this<SimAd> {
  public:
    SimAd(std::shared_ptr<SimAdCore> core, AdKind kind, std::string unitId, AdHandlers handlers)
        : core_(std::move(core)), kind_(kind), unitId_(std::move(unitId)), h_(std::move(handlers)) {}

    void Load() override {
        if (destroyed_ || loading_ || loaded_) return;
        loading_ = true;
        // Whether this load fills is settled at the request, so failures are counted in the order
        // of the Load calls and not of their answers.
        const bool fills = core_->NextLoadFills(kind_);
        // The captured self keeps the ad alive until its answer has run or the queue is cleared,
        // even if the game lets go of it meanwhile.
        core_->Post(core_->settings.loadLatency, [self = shared_from_this(), fills] {
            if (self->destroyed_) return;
            // Both flags are set before a handler is called, so a handler can read IsLoaded or ask
            // for another Load at once.
            self->loaded_ = fills;
            self->loading_ = false;
            if (fills)
                Call(self->h_.loaded);
            else if (self->h_.failedToLoad)
                self->h_.failedToLoad("No fill");
        });
    }

    bool IsLoaded() const override { return loaded_ && !destroyed_; }

    void Show() override {
        if (destroyed_) return;
        auto self = shared_from_this();
        if (kind_ == AdKind::Banner) {
            if (!loaded_ || shownBanner_) return;  // nothing to show yet, or already on screen
            log::Info("[SimAds] banner " + unitId_ + " shown");
            shownBanner_ = true;
            if (IBannerPresenter* p = core_->bannerPresenter) p->ShowBanner(unitId_);
            return;
        }
        if (!loaded_) return Fail("The ad is not loaded");
        // An ad shows once; the next show needs a new load.
        loaded_ = false;
        const AdShowOutcome outcome = core_->settings.outcome;
        if (outcome == AdShowOutcome::FailToShow) return Fail("The simulated ad failed to show");
        // Posted before the presenter is called: with equal due times the lower sequence number
        // runs first, so opening comes ahead of closed even when the ad ends at once.
        core_->Post(0.0, [self] {
            if (self->destroyed_) return;
            Call(self->h_.opening);
            Call(self->h_.impression);
            if (self->h_.paid) self->h_.paid("USD", 0);
        });
        // Runs when the ad ends and sends the closing handlers through the queue. A rewarded ad
        // that was watched gets earnedReward and then closed; a skipped one gets closed only.
        auto done = [self](bool watched) {
            self->core_->Post(0.0, [self, watched] {
                if (self->destroyed_) return;
                if (watched && self->kind_ == AdKind::Rewarded && self->h_.earnedReward)
                    self->h_.earnedReward("Reward", 1.0);
                Call(self->h_.closed);
            });
        };
        if (IAdPresenter* p = core_->presenter)
            p->Present(kind_, core_->settings.countdown, outcome, std::move(done));
        else
            done(outcome != AdShowOutcome::Skipped);  // nothing to draw it on: it ends at once
    }

    void Hide() override {
        if (kind_ != AdKind::Banner || !shownBanner_) return;
        log::Info("[SimAds] banner " + unitId_ + " hidden");
        shownBanner_ = false;
        if (IBannerPresenter* p = core_->bannerPresenter) p->HideBanner();
    }

    // Answers already queued still run after this, but each checks destroyed_ first and calls no
    // handler.
    void Destroy() override {
        Hide();
        destroyed_ = true;
    }

  private:
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }
    // The failure goes through the queue, so failedToShow arrives with a later Advance and never
    // from inside the Show call that caused it.
    void Fail(const std::string& why) {
        core_->Post(0.0, [self = shared_from_this(), why] {
            if (!self->destroyed_ && self->h_.failedToShow) self->h_.failedToShow(why);
        });
    }

    std::shared_ptr<SimAdCore> core_;
    const AdKind kind_;
    const std::string unitId_;
    const AdHandlers h_;
    // Written on either thread, read on the other.
    std::atomic<bool> loaded_{false}, loading_{false}, destroyed_{false};
    bool shownBanner_ = false;  // main thread
};

}  // namespace

// worker_ is the last member declared, so the mutex, the queue and the counters exist before Run
// starts to use them.
SimAdCore::SimAdCore() : worker_([this] { Run(); }) {}

SimAdCore::~SimAdCore() {
    Shutdown();
}

// May be called repeatedly, as the network does from OnDestroy and its destructor: after the join
// the thread is no longer joinable. Queued answers hold their ads and the ads hold this core, so
// clearing the queue also breaks that cycle. A thread cannot join itself, hence the id check.
void SimAdCore::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        events_.clear();
    }
    wake_.notify_all();
    done_.notify_all();
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void SimAdCore::Post(double delay, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // Due times count from the clock of the last Advance. With the clock at 10.0 and a latency of
    // 1.0 the event is due at 11.0 and runs in the first Advance that reaches it.
    events_.push_back({target_ + std::max(0.0, delay), seq_++, std::move(fn)});
}

double SimAdCore::now() const {
    std::lock_guard lock(mutex_);
    return target_;
}

// Each ad kind has its own count. With failFirstLoads at 2, made is 0 and 1 for the loads that
// fail and 2 for the first that fills.
bool SimAdCore::NextLoadFills(AdKind kind) {
    const int made = loads_[kind]++;
    if (settings.failFirstLoads < 0) return false;
    return made >= settings.failFirstLoads;
}

void SimAdCore::Advance(double t) {
    std::unique_lock lock(mutex_);
    if (stop_) return;
    // The clock never runs backwards; an earlier t leaves it where it was.
    target_ = std::max(target_, t);
    // Most frames have nothing due: the worker is woken only when it has answers to send.
    const bool due =
        std::any_of(events_.begin(), events_.end(), [&](const Event& e) { return e.due <= target_; });
    if (!due) return;
    const std::uint64_t round = ++asked_;
    wake_.notify_one();
    // Waiting releases the mutex so the worker can take it. The stop_ test keeps a shutdown from
    // leaving this call waiting for a round that is never answered.
    done_.wait(lock, [&] { return stop_ || answered_ >= round; });
}

void SimAdCore::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || answered_ < asked_; });
        const std::uint64_t round = asked_;
        if (stop_) return;
        // Every answer due by the target, earliest first; answers they post run too.
        while (!stop_) {
            auto next = std::min_element(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
            if (next == events_.end() || next->due > target_) break;
            // The function is moved out and its event erased while the lock is held, because a
            // Post made meanwhile may reallocate the vector and invalidate next. It runs unlocked
            // since it may call Post itself, and the mutex is not recursive.
            std::function<void()> fn = std::move(next->fn);
            events_.erase(next);
            lock.unlock();
            fn();
            lock.lock();
        }
        answered_ = round;
        done_.notify_all();
    }
}

void SimAdNetwork::Awake() {
    // The hook captures the core and not this component. Unscaled time keeps ads running at their
    // normal pace when the game's time is slowed or stopped.
    scene().hooks().Add(
        FramePhase::Input, [core = core_](const Time& t) { core->Advance(t.unscaledTimeAsDouble()); },
        lifetimeToken());
}

void SimAdNetwork::OnDestroy() {
    // Ads share the core and can outlive this component, so the presenter pointers are cleared
    // before they could dangle.
    core_->presenter = nullptr;
    core_->bannerPresenter = nullptr;
    core_->Shutdown();
}

void SimAdNetwork::Initialize(std::function<void()> onDone) {
    log::Info("[SimAds] the simulated ad network is up; it sends nothing over the network");
    // onDone runs on the worker in a later Advance, not inside this call.
    if (onDone) core_->Post(0.0, std::move(onDone));
}

void SimAdNetwork::SetTestDevices(const std::vector<std::string>& ids) {
    testDevices_ = ids;
}

std::shared_ptr<IAd> SimAdNetwork::Create(AdKind kind, const std::string& unitId, AdHandlers handlers) {
    return std::make_shared<SimAd>(core_, kind, unitId, std::move(handlers));
}

}  // namespace ad
