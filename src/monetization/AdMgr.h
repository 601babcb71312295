#pragma once
// The four ad kinds, each with a manager, over the scene's ad service (AdService.h):
// a banner shown once loaded, an interstitial, a rewarded video that pays the supply gift,
// and an app-open ad that is loaded but never shown by the game.
//
//   if (!AdMgr::Inst()->ShowRewardAd([this] { Pay(); })) return;   // "ALART_AdNotReady" shown
//   bool ready = RewardAdMgr::Inst()->IsReady();
//
// The service's handlers may run on any thread. Every one that changes state (callbacks,
// new requests, retries, the banner's and app-open ad's loads) goes through the Dispatcher
// and runs on the main thread in its next frame; the others only log. Failed loads of the
// interstitial and the rewarded ad retry after 30 s of game time; a shown ad, and a rewarded
// ad that failed to show, is let go and the next one requested. A manager keeps one load and
// one pending retry: a request while its ad is loading or loaded does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "monetization/AdService.h"
#include "monetization/MonetizationSettings.h"
#include "toolkit/Singleton.h"

namespace ad {

class AdMgr : public Singleton<AdMgr> {
  public:
    // When on, the ad managers write their extra log lines.
    static inline bool showLog = false;

    std::vector<std::string> testDevices = MonetizationSettings::Current().adTestDevices;
    bool isTestMode = MonetizationSettings::Current().adTestMode;
    IAdService* service = nullptr;  // set in the scene

    // A rewarded ad when one is loaded, else an interstitial (the callback then runs when
    // it closes, watched or not), else the "ALART_AdNotReady" message and false.
    bool ShowRewardAd(std::function<void()> callback);
    void ShowInterAd(std::function<void()> callback);
    void ShowBanner();
    void HideBanner();

    static IAdService* Service();
    static bool TestMode();

  protected:
    void Start() override;
};

// What every ad manager holds: its unit ids and the one pending retry.
class AdKindMgrBase {
  public:
    AdUnitIds unitIds;
    // The id in use: the Android test id in test mode, else the Android production id.
    const std::string& UnitId() const { return unitIds.InUse(AdMgr::TestMode()); }
    // Counts the ads made: a late answer of an ad already replaced changes nothing.
    std::uint64_t adGeneration = 0;

  protected:
    // Replaces a pending retry: fn after 30 s of game time.
    void RetryLater(const LifetimeToken& life, std::function<void()> fn);
    Tween retry_;
};

// While its banner is shown the game makes room for it below the canvas (the output grows
// by kBannerHeight; the canvas, its coordinates and its taps stay as they are). Before the
// banner loads, and when it never does, nothing changes.
class BannerAdMgr : public Singleton<BannerAdMgr>, public AdKindMgrBase {
  public:
    std::shared_ptr<IAd> bannerView;

    BannerAdMgr() { unitIds = MonetizationSettings::Current().bannerAd; }
    void RequestBanner();
    void ShowAd();
    void HideAd();
    bool loaded() const { return loaded_; }

  protected:
    void OnDestroy() override;

  private:
    static void MakeRoom(int rows);
    bool loaded_ = false;
};

// The interstitial's and the rewarded ad's common part: one ad, one callback, one load.
class FullScreenAdMgr : public AdKindMgrBase {
  public:
    std::function<void()> callback;  // one at a time; cleared when it runs

    bool IsReady() const { return ad_ && ad_->IsLoaded(); }
    // Stores cb and shows the ad, without a readiness test.
    void ShowAd(std::function<void()> cb);

  protected:
    // A new request may start: no load under way, no ad waiting to be shown.
    bool MayRequest() const { return AdMgr::Service() && !loading_ && !IsReady(); }
    void StartLoad(AdKind kind, AdHandlers h);
    void Loaded() { loading_ = false; }
    // The ad goes; retry runs after 30 s of game time.
    void LoadFailed(const LifetimeToken& life, std::function<void()> retry);
    void RunCallback();
    void DiscardAd();

    std::shared_ptr<IAd> ad_;
    bool loading_ = false;
};

class InterAdMgr : public Singleton<InterAdMgr>, public FullScreenAdMgr {
  public:
    InterAdMgr() { unitIds = MonetizationSettings::Current().interstitialAd; }
    const std::shared_ptr<IAd>& interstitialAd() const { return ad_; }
    void RequestInterstitial();
    // The player left the app from the ad.
    void HandleOnAdLeavingApplication();
};

class RewardAdMgr : public Singleton<RewardAdMgr>, public FullScreenAdMgr {
  public:
    RewardAdMgr() { unitIds = MonetizationSettings::Current().rewardedAd; }
    const std::shared_ptr<IAd>& rewardedAd() const { return ad_; }
    void RequestRewardAd();
};

class AppOpenAdMgr : public Singleton<AppOpenAdMgr>, public AdKindMgrBase {
  public:
    static constexpr std::int64_t kLifeSeconds = 4 * 60 * 60;

    std::shared_ptr<IAd> ad;    // the loaded ad, or none
    std::int64_t loadTime = 0;  // UTC seconds of its load
    bool isShowingAd = false;
    // UTC seconds now; tests set their own.
    std::function<std::int64_t()> utcNow;

    AppOpenAdMgr();
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

  private:
    std::shared_ptr<IAd> loading_;
};

}  // namespace ad
