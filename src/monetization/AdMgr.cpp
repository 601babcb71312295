/*
 * Drives each ad kind through the same cycle: request, load, show, let go, request again. AdMgr
 * starts the first requests and picks which ad to show; the kind managers own the ads and their
 * handlers. A handler that changes state posts its work through Answer, which brings it to the
 * main thread and drops it when the manager has gone or has moved on to another ad. The managers'
 * fields are therefore changed on the main thread and need no locks. Handlers outside Answer just
 * write log lines.
 */
#include "monetization/AdMgr.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "managers/ViewPorts.h"
#include "toolkit/Dispatcher.h"

namespace ad {

namespace {

constexpr float kRetrySeconds = 30.0f;

void Detail(const std::string& line) {
    if (AdMgr::showLog) log::Info(line);
}

// The main-thread side of one ad's handlers: made on the main thread with the manager and
// the ad's generation; Post may be called from any thread.
template <class M>
struct Answer {
    Ref<M> mgr;
    std::uint64_t gen;

    // Making an Answer raises the manager's generation, which cuts off the answers of the ad
    // before: the first ad gets 1, and once the second has raised the counter to 2, an answer
    // carrying 1 no longer matches. So make one per ad, after the tests that may refuse the
    // request, and let the handlers copy it.
    explicit Answer(M* m) : mgr(m), gen(++m->adGeneration) {}

    // fn runs on the main thread in the dispatcher's next frame, when the manager is still
    // there and still on this ad.
    template <class F>
    void Post(F fn) const {
        Dispatcher* d = Dispatcher::Instance();
        if (!d) {
            log::Error("[AdMgr] no dispatcher: an ad callback was dropped");
            return;
        }
        d->Invoke([ref = mgr, gen = gen, fn = std::move(fn)] {
            M* m = ref.get();
            // Both tests run in the later frame, not when posting, because the manager may be
            // destroyed or start a new ad in between.
            if (m && m->adGeneration == gen) fn(*m);
        });
    }
};

}  // namespace

// --- AdMgr -------------------------------------------------------------------------------

IAdService* AdMgr::Service() {
    AdMgr* m = AdMgr::Inst();
    return m ? m->service : nullptr;
}

bool AdMgr::TestMode() {
    AdMgr* m = AdMgr::Inst();
    // Without a manager this answers true, so UnitId falls back to the test ids.
    return m ? m->isTestMode : true;
}

void AdMgr::Start() {
    log::Info("[AdMgr] Start");
    // Test ads are the simulated network's default: a note for the log file, not an error.
    if (isTestMode) log::Info("[AdMgr] Test Mode.");
    if (!service) {
        log::Error("[AdMgr] no ad service: no ads this session");
        return;
    }
    // The requests below follow at once; they do not wait for this callback.
    service->Initialize([] {});
    log::Info("[AdMgr] Initialize Done.");
    service->SetTestDevices(testDevices);
    log::Info("[AdMgr] SetTestDevices.");
    if (BannerAdMgr* b = BannerAdMgr::Inst()) b->RequestBanner();
    log::Info("[AdMgr] RequestBanner");
    if (InterAdMgr* i = InterAdMgr::Inst()) i->RequestInterstitial();
    log::Info("[AdMgr] RequestInterstitial");
    if (RewardAdMgr* r = RewardAdMgr::Inst()) r->RequestRewardAd();
    log::Info("[AdMgr] RequestRewardAd");
    if (AppOpenAdMgr* a = AppOpenAdMgr::Inst()) a->LoadAd();
    log::Info("[AdMgr] LoadAd AppOpenAd");
}

bool AdMgr::ShowRewardAd(std::function<void()> cb) {
    RewardAdMgr* reward = RewardAdMgr::Inst();
    if (reward && reward->IsReady()) {
        // cb is moved in one branch alone, so it is still whole when the interstitial has to take
        // it. Each branch returns true when the ad is shown, not when the callback has run.
        reward->ShowAd(std::move(cb));
        return true;
    }
    Detail("[AdMgr] Reward ad is not ready");
    InterAdMgr* inter = InterAdMgr::Inst();
    if (inter && inter->IsReady()) {
        inter->ShowAd(std::move(cb));
        return true;
    }
    Detail("[AdMgr] Interstitial is not ready");
    View().ShowMsgByLangID("ALART_AdNotReady");
    return false;
}

void AdMgr::ShowInterAd(std::function<void()> cb) {
    if (InterAdMgr* inter = InterAdMgr::Inst()) inter->ShowAd(std::move(cb));
}

void AdMgr::ShowBanner() {
    if (BannerAdMgr* b = BannerAdMgr::Inst()) b->ShowAd();
}

void AdMgr::HideBanner() {
    if (BannerAdMgr* b = BannerAdMgr::Inst()) b->HideAd();
}

void AdKindMgrBase::RetryLater(const LifetimeToken& life, std::function<void()> fn) {
    // Killing the pending call first keeps a single retry per manager. The link to life matters
    // because the callers' functions hold the manager by reference and must not run after it is
    // gone.
    retry_.Kill();
    retry_ = TweenService::Main().DelayedCall(kRetrySeconds, std::move(fn)).SetLink(life);
}

// --- banner ------------------------------------------------------------------------------

void BannerAdMgr::RequestBanner() {
    log::Info("[BannerAdMgr] RequestBanner " + UnitId());
    IAdService* service = AdMgr::Service();
    if (!service || bannerView) return;  // one banner for the session
    const Answer<BannerAdMgr> on(this);
    AdHandlers h;
    h.loaded = [on] {
        Detail("HandleAdLoaded event received");
        on.Post([](BannerAdMgr& m) {
            // loaded_ has to be set before ShowAd, which makes room below the canvas only for a
            // loaded banner.
            m.loaded_ = true;
            m.ShowAd();
        });
    };
    bannerView = service->Create(AdKind::Banner, UnitId(), std::move(h));
    bannerView->Load();
}

void BannerAdMgr::ShowAd() {
    if (!bannerView) return;
    // A call before the load still reaches Show but leaves the layout alone; the loaded answer
    // calls ShowAd again and makes the room then.
    if (loaded_) MakeRoom(kBannerHeight);
    bannerView->Show();
}

void BannerAdMgr::HideAd() {
    if (!bannerView) return;
    bannerView->Hide();
    MakeRoom(0);
}

void BannerAdMgr::OnDestroy() {
    // The next scene's canvas gets the whole output back.
    if (loaded_) MakeRoom(0);
}

void BannerAdMgr::MakeRoom(int rows) {
    ui::UiSystem* ui = ui::UiSystem::Current();
    // Asking for the room already in place is a no-op, so ShowAd and HideAd can be repeated
    // without resizing the output.
    if (!ui || ui->renderer().roomBelow() == rows) return;
    if (ui->renderer().SetRoomBelow(rows))
        log::Info("[BannerAdMgr] room below the canvas: " + std::to_string(rows));
}

// --- interstitial and rewarded ---------------------------------------------------------

void FullScreenAdMgr::ShowAd(std::function<void()> cb) {
    // The callback is stored before Show, so it is in place for whatever the ad answers. It
    // replaces one that has not run yet.
    callback = std::move(cb);
    if (ad_) ad_->Show();
}

void FullScreenAdMgr::StartLoad(AdKind kind, AdHandlers h) {
    // Service() is used unchecked here: callers must have passed MayRequest, which also rules out
    // a load under way.
    ad_ = AdMgr::Service()->Create(kind, UnitId(), std::move(h));
    loading_ = true;
    ad_->Load();
}

void FullScreenAdMgr::LoadFailed(const LifetimeToken& life, std::function<void()> retry) {
    loading_ = false;
    DiscardAd();
    RetryLater(life, std::move(retry));
}

void FullScreenAdMgr::RunCallback() {
    // The member is emptied before the call, so the callback runs once and may itself show another
    // ad and store a new callback without losing it.
    if (auto cb = std::exchange(callback, nullptr)) cb();
}

void FullScreenAdMgr::DiscardAd() {
    // The ad is destroyed explicitly, since others may share the pointer through the accessors;
    // letting go of this reference alone might not end it.
    if (ad_) ad_->Destroy();
    ad_.reset();
}

void InterAdMgr::RequestInterstitial() {
    Detail("[InterAdMgr] RequestInterstitial " + UnitId());
    if (!MayRequest()) return;
    DiscardAd();
    const Answer<InterAdMgr> on(this);
    AdHandlers h;
    h.loaded = [on] { on.Post([](InterAdMgr& m) { m.Loaded(); }); };
    h.closed = [on] {
        // The spent ad goes first, or IsReady could still refuse the new request. The callback
        // runs last, when the next load is already under way.
        on.Post([](InterAdMgr& m) {
            m.DiscardAd();
            m.RequestInterstitial();
            m.RunCallback();
        });
    };
    h.failedToLoad = [on](const std::string&) {
        // Capturing m by reference is sound here because the retry is linked to the manager's
        // lifetime token.
        on.Post([](InterAdMgr& m) { m.LoadFailed(m.lifetimeToken(), [&m] { m.RequestInterstitial(); }); });
    };
    StartLoad(AdKind::Interstitial, std::move(h));
}

void InterAdMgr::HandleOnAdLeavingApplication() {
    // The new Answer raises the generation, so answers of the ad held until now that have not run
    // yet are dropped.
    Answer<InterAdMgr>(this).Post([](InterAdMgr& m) { m.DiscardAd(); });
}

void RewardAdMgr::RequestRewardAd() {
    Detail("[RewardAdMgr] RequestRewardAd " + UnitId());
    if (!MayRequest()) return;
    DiscardAd();
    const Answer<RewardAdMgr> on(this);
    AdHandlers h;
    h.loaded = [on] {
        Detail("HandleRewardedAdLoaded event received");
        on.Post([](RewardAdMgr& m) { m.Loaded(); });
    };
    h.opening = [] { Detail("HandleRewardedAdOpening event received"); };
    h.failedToLoad = [on](const std::string&) {
        Detail("HandleRewardedAdFailedToLoad event received");
        on.Post([](RewardAdMgr& m) { m.LoadFailed(m.lifetimeToken(), [&m] { m.RequestRewardAd(); }); });
    };
    // An ad that could not show is spent: the next one is requested at once.
    h.failedToShow = [on](const std::string& message) {
        Detail("HandleRewardedAdFailedToShow event received with message: " + message);
        // The stored callback is not run for an ad that failed to show; it stays until the next
        // ShowAd replaces it.
        on.Post([](RewardAdMgr& m) {
            m.DiscardAd();
            m.RequestRewardAd();
        });
    };
    // The callback hangs on the reward, not on closing. This answer has to be posted before the
    // closed one, whose new request raises the generation and drops what comes later.
    h.earnedReward = [on](const std::string& type, double amount) {
        Detail(fmt::format("HandleRewardedAdRewarded event received for {} {}", amount, type));
        on.Post([](RewardAdMgr& m) { m.RunCallback(); });
    };
    h.closed = [on] {
        Detail("HandleRewardedAdClosed event received");
        // A shown ad is spent, whatever it answers about itself.
        on.Post([](RewardAdMgr& m) {
            m.DiscardAd();
            m.RequestRewardAd();
        });
    };
    StartLoad(AdKind::Rewarded, std::move(h));
}

// --- app-open ----------------------------------------------------------------------------

AppOpenAdMgr::AppOpenAdMgr() {
    unitIds = MonetizationSettings::Current().appOpenAd;
    utcNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

void AppOpenAdMgr::LoadAd() {
    IAdService* service = AdMgr::Service();
    // Only a load under way stops a request here. The guard stands before Answer, so a refused
    // call leaves the running load's generation untouched.
    if (!service || loading_) return;
    const Answer<AppOpenAdMgr> on(this);
    AdHandlers h;
    h.loaded = [on] {
        on.Post([](AppOpenAdMgr& m) {
            // The ad moves from loading_ to ad in one step, which frees loading_ for the next
            // request; loadTime is taken with it because IsAdAvailable measures the age from
            // there.
            m.ad = std::exchange(m.loading_, nullptr);
            m.loadTime = m.utcNow();
        });
    };
    h.failedToLoad = [on](const std::string& message) {
        log::Info(fmt::format("Failed to load the ad. (reason: {})", message));
        // A failed load only clears the way for another LoadAd; the timed retry belongs to
        // failedToShow.
        on.Post([](AppOpenAdMgr& m) { m.loading_.reset(); });
    };
    h.opening = [on] {
        log::Info("Displayed app open ad");
        on.Post([](AppOpenAdMgr& m) { m.isShowingAd = true; });
    };
    h.closed = [on] {
        log::Info("Closed app open ad");
        on.Post([](AppOpenAdMgr& m) {
            m.ad.reset();
            m.isShowingAd = false;
            m.LoadAd();
        });
    };
    h.failedToShow = [on](const std::string& message) {
        log::Info(fmt::format("Failed to present the ad (reason: {})", message));
        on.Post([](AppOpenAdMgr& m) {
            m.ad.reset();
            m.RetryLater(m.lifetimeToken(), [&m] { m.LoadAd(); });
        });
    };
    h.impression = [] { log::Info("Recorded ad impression"); };
    h.paid = [](const std::string& currency, long long value) {
        log::Info(fmt::format("Received paid event. (currency: {}, value: {}", currency, value));
    };
    loading_ = service->Create(AdKind::AppOpen, UnitId(), std::move(h));
    loading_->Load();
}

bool AppOpenAdMgr::IsAdAvailable() const {
    // The limit itself counts as expired: an ad loaded at second 1000 is available through 15399
    // and no longer at 15400, which is 14400 seconds later.
    return ad && utcNow() - loadTime < kLifeSeconds;
}

void AppOpenAdMgr::ShowAdIfAvailable() {
    // isShowingAd is set by the posted opening answer, so it turns true a frame after the ad
    // opens, not within this call.
    if (!IsAdAvailable() || isShowingAd) return;
    ad->Show();
}

}  // namespace ad
