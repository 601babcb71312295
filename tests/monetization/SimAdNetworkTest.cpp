// The simulated ad network on its own worker thread (run these under the tsan preset too).
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "monetization/SimAdNetwork.h"

namespace {

using namespace ad;

// What the network's handlers saw, written from its thread.
struct Seen {
    std::mutex m;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(std::string e) {
        std::lock_guard lock(m);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(m);
        return events;
    }
};

AdHandlers Recording(Seen& seen) {
    AdHandlers h;
    h.loaded = [&seen] { seen.Add("loaded"); };
    h.failedToLoad = [&seen](const std::string&) { seen.Add("failedToLoad"); };
    h.opening = [&seen] { seen.Add("opening"); };
    h.failedToShow = [&seen](const std::string&) { seen.Add("failedToShow"); };
    h.earnedReward = [&seen](const std::string&, double) { seen.Add("earned"); };
    h.closed = [&seen] { seen.Add("closed"); };
    return h;
}

class SimNetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.Build([this](Scene& s) { net = s.CreateNode("Net")->AddComponent<SimAdNetwork>(); });
    }
    // A network of its own in scene s, so each case starts with no load made.
    static SimAdNetwork* NetIn(Scene& s, const AdSimSettings& settings) {
        SimAdNetwork* n = nullptr;
        s.Build([&n](Scene& sc) { n = sc.CreateNode("Net")->AddComponent<SimAdNetwork>(); });
        n->Configure(settings);
        return n;
    }
    Scene scene{"Sim"};
    SimAdNetwork* net = nullptr;
};

struct FillCase {
    int failFirstLoads;
    std::vector<std::string> answers;  // to four loads in a row
};

TEST_F(SimNetTest, LoadsAnswerAfterTheLatencyByTheFillOnTheNetworksThread) {
    const FillCase cases[] = {
        {0, {"loaded", "loaded", "loaded", "loaded"}},
        {-1, {"failedToLoad", "failedToLoad", "failedToLoad", "failedToLoad"}},
        {2, {"failedToLoad", "failedToLoad", "loaded", "loaded"}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.failFirstLoads);
        Scene s("Sim");
        SimAdNetwork* n = NetIn(s, {c.failFirstLoads, 0.5, AdShowOutcome::Watched, 0.0});
        Seen seen;
        double t = 0.0;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            auto ad = n->Create(AdKind::Rewarded, "unit", Recording(seen));
            ad->Load();
            ad->Load();  // under way: ignored
            n->Advance(t + 0.49);
            EXPECT_EQ(seen.Events().size(), i) << "not before the latency";
            t += 0.5;
            n->Advance(t);
            ASSERT_EQ(seen.Events().size(), i + 1);
            EXPECT_EQ(seen.Events()[i], c.answers[i]);
            EXPECT_EQ(ad->IsLoaded(), c.answers[i] == "loaded");
        }
        for (std::thread::id id : seen.threads) EXPECT_NE(id, std::this_thread::get_id());
    }
}

struct ShowCase {
    AdShowOutcome outcome;
    std::vector<std::string> after;  // the answers after "loaded"
};

TEST_F(SimNetTest, AShownAdEndsByTheOutcomeAndIsSpent) {
    const ShowCase cases[] = {
        {AdShowOutcome::Watched, {"opening", "earned", "closed"}},
        {AdShowOutcome::Skipped, {"opening", "closed"}},
        {AdShowOutcome::FailToShow, {"failedToShow"}},
    };
    double t = 0.0;
    for (const ShowCase& c : cases) {
        net->Configure({0, 0.1, c.outcome, 5.0});
        Seen seen;
        auto ad = net->Create(AdKind::Rewarded, "unit", Recording(seen));
        ad->Load();
        t += 0.1;
        net->Advance(t);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();  // no presenter: it ends at once
        EXPECT_FALSE(ad->IsLoaded());
        net->Advance(t);
        std::vector<std::string> want = {"loaded"};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(seen.Events(), want);
    }
}

TEST_F(SimNetTest, ADestroyedAdAnswersNothingAndTheNetworkStopsCleanly) {
    Seen seen;
    auto ad = net->Create(AdKind::Interstitial, "unit", Recording(seen));
    ad->Load();
    ad->Destroy();
    net->Advance(5.0);
    EXPECT_TRUE(seen.Events().empty());
    // Answers still queued when the scene goes are dropped with the worker.
    auto late = net->Create(AdKind::Interstitial, "unit", Recording(seen));
    late->Load();
}

TEST_F(SimNetTest, FramesAdvanceTheNetworkWithTheUnscaledClock) {
    net->Configure({0, 1.0, AdShowOutcome::Watched, 0.0});
    Seen seen;
    scene.RunFrame(10'000);
    auto ad = net->Create(AdKind::Rewarded, "unit", Recording(seen));
    ad->Load();
    scene.time().SetTimeScale(0.0f);  // a paused game still gets its ads
    for (int i = 0; i < 99; ++i) scene.RunFrame(10'000);
    EXPECT_TRUE(seen.Events().empty());
    scene.RunFrame(10'000);
    EXPECT_EQ(seen.Events(), std::vector<std::string>{"loaded"});
}

// What the banner's presenter was asked to do.
struct BannerCalls : IBannerPresenter {
    std::vector<std::string> calls;
    void ShowBanner(const std::string& unitId) override { calls.push_back("show " + unitId); }
    void HideBanner() override { calls.push_back("hide"); }
};

struct BannerCase {
    const char* what;
    int failFirstLoads;
    // A show before the load, the load, two shows, two hides; a show and a destroy.
    std::vector<std::string> calls;
};

TEST_F(SimNetTest, ABannerIsDrawnOnlyOnceLoadedAndUntilHidden) {
    const BannerCase cases[] = {
        {"fills", 0, {"show unit", "hide", "show unit", "hide"}},
        {"no fill", -1, {}},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s("Sim");
        SimAdNetwork* n = NetIn(s, {c.failFirstLoads, 1.0, AdShowOutcome::Watched, 0.0});
        BannerCalls presenter;
        n->SetBannerPresenter(&presenter);
        Seen seen;
        auto banner = n->Create(AdKind::Banner, "unit", Recording(seen));
        banner->Load();
        banner->Show();  // not loaded yet: nothing to draw
        n->Advance(0.99);
        EXPECT_TRUE(presenter.calls.empty());
        n->Advance(1.0);
        banner->Show();
        banner->Show();  // already on screen
        banner->Hide();
        banner->Hide();
        // Destroyed while shown, it leaves the screen.
        banner->Show();
        banner->Destroy();
        banner->Show();
        EXPECT_EQ(presenter.calls, c.calls);
        n->SetBannerPresenter(nullptr);
    }
}

}  // namespace
