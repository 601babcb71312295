#pragma once
// What the game asks of an ad network. A real provider implements IAdService (and IAd for
// its ads); the game ships with the simulated network of SimAdNetwork.h behind it.
//
//   std::shared_ptr<IAd> ad = service.Create(AdKind::Rewarded, unitId, handlers);
//   ad->Load();                 // answers through handlers.loaded or handlers.failedToLoad
//   if (ad->IsLoaded()) ad->Show();
//
// A banner draws itself across the bottom of the screen, in the room below the game's
// canvas that BannerAdMgr makes for it while it is shown.
//
// Calls come from the main thread. Handlers may run on any thread (the simulated network
// calls them on a thread of its own): a handler that touches game state hands its work to
// the main thread through the Dispatcher.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace ad {

AD_ENUM(AdKind, Banner, Interstitial, Rewarded, AppOpen)

// The service's standard banner, in canvas units. It sits below the game's canvas, across
// the bottom of the screen: the game makes that much room for it (BannerAdMgr).
inline constexpr int kBannerWidth = 320;
inline constexpr int kBannerHeight = 50;

struct AdHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;  // shown; for the app-open ad, presented
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const std::string& type, double amount)> earnedReward;
    std::function<void()> closed;  // for the app-open ad, dismissed
    std::function<void()> impression;
    std::function<void(const std::string& currency, long long value)> paid;
};

// One ad of one kind and unit id.
class IAd {
  public:
    virtual ~IAd() = default;
    // With an empty request. A second load while one is under way is ignored.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // A banner shows once loaded (before that, nothing) and stays until hidden.
    virtual void Show() = 0;
    virtual void Hide() = 0;  // a banner
    // No handler runs after it.
    virtual void Destroy() = 0;
};

class IAdService {
  public:
    virtual ~IAdService() = default;
    // The completion may run on any thread.
    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual void SetTestDevices(const std::vector<std::string>& ids) = 0;
    virtual std::shared_ptr<IAd> Create(AdKind kind, const std::string& unitId, AdHandlers handlers) = 0;
};

}  // namespace ad
