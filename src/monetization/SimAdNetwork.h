#pragma once
// A stand-in ad network that never touches the network. Its answers come from the settings
// (AdSimSettings): loads fill always, never, or after failing N times, each after the load
// latency; a shown ad ends watched, skipped or failed to show. Its handlers run on a worker
// thread of its own.
//
// The network's clock is the game's unscaled time, handed over once per frame (Advance); a
// frame waits until the worker has sent every answer due by then, so the answers reach the
// dispatcher in the same frame every run (headless runs repeat exactly).
//
//   auto* net = node->AddComponent<SimAdNetwork>();   // steps itself in the frame's input phase
//   net->Configure(MonetizationSettings::Current().adSim);
//   net->SetPresenter(overlay);                       // draws a shown ad; none: ends at once
//   net->SetBannerPresenter(strip);                   // draws a shown banner; none: only logged
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "monetization/AdService.h"
#include "monetization/MonetizationSettings.h"

namespace ad {

// Draws a shown full-screen ad; `done(watched)` runs on the main thread when it closes.
class IAdPresenter {
  public:
    virtual ~IAdPresenter() = default;
    virtual void Present(AdKind kind, double countdown, AdShowOutcome outcome,
                         std::function<void(bool watched)> done) = 0;
};

// Draws the loaded banner while it is shown, below the game's canvas. Main thread.
class IBannerPresenter {
  public:
    virtual ~IBannerPresenter() = default;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner() = 0;
};

// The worker and its queue of timed answers; shared by the network and its ads.
class SimAdCore {
  public:
    SimAdCore();
    ~SimAdCore();
    SimAdCore(const SimAdCore&) = delete;
    SimAdCore& operator=(const SimAdCore&) = delete;

    // Main thread: runs fn on the worker once the clock reaches now + delay.
    void Post(double delay, std::function<void()> fn);
    // Main thread: moves the clock to t and waits until every answer due by then has run.
    void Advance(double t);
    double now() const;
    // The next load of that kind fills (counts the failures of the "fail N times" fill).
    bool NextLoadFills(AdKind kind);
    // Stops the worker; answers not yet sent are dropped.
    void Shutdown();

    AdSimSettings settings;                       // main thread
    IAdPresenter* presenter = nullptr;            // main thread
    IBannerPresenter* bannerPresenter = nullptr;  // main thread

  private:
    void Run();
    struct Event {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<Event> events_;
    std::uint64_t seq_ = 0;
    double target_ = 0.0;
    std::uint64_t asked_ = 0, answered_ = 0;  // rounds of Advance
    bool stop_ = false;
    std::map<AdKind, int> loads_;
    std::thread worker_;
};

class SimAdNetwork : public Component, public IAdService {
  public:
    ~SimAdNetwork() override { core_->Shutdown(); }
    void SetPresenter(IAdPresenter* p) { core_->presenter = p; }
    void SetBannerPresenter(IBannerPresenter* p) { core_->bannerPresenter = p; }
    void Configure(const AdSimSettings& s) { core_->settings = s; }
    const AdSimSettings& settings() const { return core_->settings; }
    // Main thread: the clock to t (the frame hook does it with the unscaled time).
    void Advance(double t) { core_->Advance(t); }

    void Initialize(std::function<void()> onDone) override;
    void SetTestDevices(const std::vector<std::string>& ids) override;
    std::shared_ptr<IAd> Create(AdKind kind, const std::string& unitId, AdHandlers handlers) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<SimAdCore> core_ = std::make_shared<SimAdCore>();
    std::vector<std::string> testDevices_;
};

}  // namespace ad
