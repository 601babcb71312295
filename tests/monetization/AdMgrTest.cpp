// The ad managers over a fake network that answers from a thread of its own.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/core/Log.h"

namespace {

using namespace ad;
using ad::test::AdsTest;
using ad::test::FakeAd;
using ad::test::FromNetworkThread;

// Which callbacks the fake network sends once the ad is up; None sends nothing.
enum class Ending { EarnedThenClosed, ClosedOnly, FailedToShow, None };

struct ShowCase {
    const char* name;
    bool rewardLoaded, interLoaded;
    Ending ending;
    // What ShowRewardAd returns: true once an ad was put up, even if it later fails or earns
    // nothing.
    bool result;
    int callbacksAfterFrame;
    const char* message;                    // shown through the view; empty: none
    int rewardLoadsAfter, interLoadsAfter;  // requests made in all, the start's included
};

TEST_F(AdsTest, ShowRewardAdByWhatIsLoadedAndHowTheAdEnds) {
    // A rewarded ad pays on earnedReward, so closing it early pays nothing, while an interstitial
    // pays on closing alone. Whichever ad was used is asked for again: the start's request plus
    // one makes 2, and the other kind stays at 1.
    const ShowCase cases[] = {
        {"rewarded, watched", true, true, Ending::EarnedThenClosed, true, 1, "", 2, 1},
        {"rewarded, closed early", true, false, Ending::ClosedOnly, true, 0, "", 2, 1},
        {"rewarded, failed to show: discarded and asked again", true, false, Ending::FailedToShow, true, 0,
         "", 2, 1},
        {"interstitial stands in, paid on close", false, true, Ending::ClosedOnly, true, 1, "", 1, 2},
        {"nothing loaded", false, false, Ending::None, false, 0, "ShowMsgByLangID ALART_AdNotReady", 1, 1},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the test begins, so it is rebuilt for each row;
        // otherwise load counts and leftover ads would carry over.
        TearDown();
        SetUp();
        if (c.rewardLoaded) Loaded(AdKind::Rewarded);
        if (c.interLoaded) Loaded(AdKind::Interstitial);
        // Cleared after the loads, so that only messages caused by showing the ad are compared.
        view->calls.clear();
        int paid = 0;
        EXPECT_EQ(AdMgr::Inst()->ShowRewardAd([&paid] { ++paid; }), c.result);
        // The rewarded ad has priority when both are loaded. In the last row this is an ad that
        // never loaded, and nothing is sent to it.
        FakeAd* shown = service.Last(c.rewardLoaded ? AdKind::Rewarded : AdKind::Interstitial);
        FromNetworkThread([&] {
            switch (c.ending) {
                case Ending::EarnedThenClosed:
                    shown->h.earnedReward("Reward", 1.0);
                    shown->h.closed();
                    break;
                case Ending::ClosedOnly:
                    shown->h.closed();
                    break;
                case Ending::FailedToShow:
                    shown->h.failedToShow("no fill");
                    break;
                case Ending::None:
                    break;
            }
        });
        // The network thread has already been joined, so reading paid is no race: the callback is
        // merely queued until the next frame.
        EXPECT_EQ(paid, 0) << "before the dispatcher's frame";
        scene->RunFrame();
        EXPECT_EQ(paid, c.callbacksAfterFrame);
        scene->RunFrame();
        EXPECT_EQ(paid, c.callbacksAfterFrame) << "a callback runs once";
        EXPECT_EQ(view->calls,
                  c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(service.Loads(AdKind::Rewarded), c.rewardLoadsAfter);
        EXPECT_EQ(service.Loads(AdKind::Interstitial), c.interLoadsAfter);
    }
}

struct RetryCase {
    AdKind kind;
    float timeScale;
    double realSeconds;  // after the failure
    int loadsAfter;      // the start's and the retry's
};

// The wait follows scaled time, while RunFor counts real time. At a scale of 2, 15 real seconds
// make 30 of game time, so 14.9 is still too early.
TEST_F(AdsTest, AFailedLoadIsAskedAgainAfterThirtySecondsOfGameTime) {
    const RetryCase cases[] = {
        {AdKind::Rewarded, 1.0f, 29.9, 1},     {AdKind::Rewarded, 1.0f, 30.0, 2},
        {AdKind::Interstitial, 1.0f, 29.9, 1}, {AdKind::Interstitial, 1.0f, 30.0, 2},
        {AdKind::Rewarded, 2.0f, 14.9, 1},     {AdKind::Rewarded, 2.0f, 15.0, 2},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(EnumName(c.kind) + " x" + std::to_string(c.timeScale) + " " +
                     std::to_string(c.realSeconds));
        TearDown();
        SetUp();
        scene->time().SetTimeScale(c.timeScale);
        scene->RunFrame(10'000);  // the scale applies from this frame
        // The service keeps every ad it made, so this pointer stays valid after the manager lets
        // the ad go.
        FakeAd* a = service.Last(c.kind);
        FromNetworkThread([a] { a->h.failedToLoad("No fill"); });
        // A frame of zero length delivers the failure without using up any of the 30 seconds,
        // which keeps the 29.9 and 30.0 rows exact.
        scene->RunFrame(0);  // the failure reaches the main thread; the retry waits from here
        RunFor(c.realSeconds);
        EXPECT_EQ(service.Loads(c.kind), c.loadsAfter);
        EXPECT_TRUE(a->destroyed) << "the failed ad is let go";
    }
}

TEST_F(AdsTest, OverlappingRequestsKeepOneLoadAndOneRetry) {
    RewardAdMgr* r = RewardAdMgr::Inst();
    r->RequestRewardAd();
    r->RequestRewardAd();
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 1) << "one load while one is under way";
    // Two failures in a row, one before the other's retry: one retry, 30 s after the last.
    FakeAd* first = service.Last(AdKind::Rewarded);
    FromNetworkThread([first] { first->h.failedToLoad("No fill"); });
    scene->RunFrame(0);
    RunFor(10.0);
    r->RequestRewardAd();
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 2);
    FakeAd* second = service.Last(AdKind::Rewarded);
    FromNetworkThread([second] { second->h.failedToLoad("No fill"); });
    scene->RunFrame(0);
    // The second failure came 10 seconds after the first, so this point is 35 seconds after the
    // first and 25 after the second. A surviving first retry would have fired at 30; the one that
    // counts is due at 40.
    RunFor(25.0);
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 2) << "the first retry was replaced";
    RunFor(5.0);
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 3);
    // The third load gets no answer, and waiting alone must not start another.
    RunFor(40.0);
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 3);
    // A late answer of an ad already replaced changes nothing.
    FromNetworkThread([first] { first->h.loaded(); });
    scene->RunFrame();
    r->RequestRewardAd();
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 3) << "the current ad is still loading";
    // A loaded, unshown ad is kept.
    Loaded(AdKind::Rewarded);
    r->RequestRewardAd();
    EXPECT_EQ(service.Loads(AdKind::Rewarded), 3);
    EXPECT_TRUE(r->IsReady());
}

TEST_F(AdsTest, BannerAndAppOpenLoadsReachTheMainThreadFirst) {
    FakeAd* banner = service.Last(AdKind::Banner);
    FromNetworkThread([banner] { banner->h.loaded(); });
    EXPECT_EQ(banner->shows, 0);
    EXPECT_FALSE(BannerAdMgr::Inst()->loaded()) << "no room made off the main thread";
    scene->RunFrame();
    EXPECT_EQ(banner->shows, 1) << "shown once loaded, on the main thread";
    EXPECT_TRUE(BannerAdMgr::Inst()->loaded());

    FakeAd* open = service.Last(AdKind::AppOpen);
    // The fake's own loaded flag stays false here, so availability comes from the handler having
    // run on the main thread and not from IsLoaded.
    FromNetworkThread([open] { open->h.loaded(); });
    EXPECT_FALSE(appOpen->IsAdAvailable());
    scene->RunFrame();
    EXPECT_TRUE(appOpen->IsAdAvailable());
    EXPECT_EQ(appOpen->loadTime, utc);
}

struct AgeCase {
    std::int64_t age;
    bool available;
};

TEST_F(AdsTest, AppOpenAdLastsFourHours) {
    // The limit itself is already too old: 14,399 seconds is available, 14,400 is not.
    const AgeCase cases[] = {{0, true}, {4 * 3600 - 1, true}, {4 * 3600, false}, {5 * 3600, false}};
    FakeAd* open = service.Last(AdKind::AppOpen);
    FromNetworkThread([open] { open->h.loaded(); });
    scene->RunFrame();
    const std::int64_t loaded = utc;
    for (const AgeCase& c : cases) {
        // The manager reads its clock through utcNow, which returns this field, so the ad ages
        // without running any frames.
        utc = loaded + c.age;
        EXPECT_EQ(appOpen->IsAdAvailable(), c.available) << c.age;
        // The same ad serves every row and no opening is ever reported, so its shows are compared
        // by their increase.
        const int shows = open->shows;
        appOpen->ShowAdIfAvailable();
        EXPECT_EQ(open->shows, shows + (c.available ? 1 : 0)) << c.age;
    }
}

TEST_F(AdsTest, AppOpenDismissedLoadsAnotherAndAFailedShowRetries) {
    FakeAd* open = service.Last(AdKind::AppOpen);
    FromNetworkThread([open] { open->h.loaded(); });
    scene->RunFrame();
    appOpen->ShowAdIfAvailable();
    // The showing state is set by the opening callback and a frame, not by the call to show.
    FromNetworkThread([open] { open->h.opening(); });
    scene->RunFrame();
    EXPECT_TRUE(appOpen->isShowingAd);
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(open->shows, 1) << "not twice while it shows";
    ad::log::LogCapture logs;
    FromNetworkThread([open] { open->h.closed(); });
    scene->RunFrame();
    EXPECT_TRUE(logs.Contains("Closed app open ad"));
    EXPECT_FALSE(appOpen->isShowingAd);
    // Closing asks for the next ad at once, without the 30-second wait.
    EXPECT_EQ(service.Loads(AdKind::AppOpen), 2);

    FakeAd* next = service.Last(AdKind::AppOpen);
    FromNetworkThread([next] { next->h.loaded(); });
    scene->RunFrame();
    appOpen->ShowAdIfAvailable();
    FromNetworkThread([next] { next->h.failedToShow("gone"); });
    // Again a zero-length frame, so the retry's wait starts here: nothing at 29.9 seconds, a new
    // load by 30.1. A rewarded ad that fails to show is replaced without this wait.
    scene->RunFrame(0);
    EXPECT_TRUE(logs.Contains("Failed to present the ad (reason: gone)"));
    EXPECT_FALSE(appOpen->IsAdAvailable());
    RunFor(29.9);
    EXPECT_EQ(service.Loads(AdKind::AppOpen), 2);
    RunFor(0.2);
    EXPECT_EQ(service.Loads(AdKind::AppOpen), 3);
}

TEST_F(AdsTest, StartRegistersTheTestDevicesAndUsesTestUnitIds) {
    EXPECT_EQ(service.testDevices, MonetizationSettings::Current().adTestDevices);
    EXPECT_TRUE(AdMgr::Inst()->isTestMode);
    EXPECT_EQ(RewardAdMgr::Inst()->UnitId(), MonetizationSettings::Current().rewardedAd.androidTest);
    // The unit id is worked out on each call, so switching the mode takes effect without a new
    // scene.
    AdMgr::Inst()->isTestMode = false;
    EXPECT_EQ(RewardAdMgr::Inst()->UnitId(), MonetizationSettings::Current().rewardedAd.androidProduction);
}

}  // namespace
