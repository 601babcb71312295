#pragma once
// The ad managers in a scene of their own, over a fake ad service whose answers the test
// sends, from a thread of its own as a network would. The view is a recording one, so the
// messages shown are visible.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "managers/ViewPorts.h"
#include "monetization/AdMgr.h"
#include "toolkit/Dispatcher.h"

namespace ad::test {

// One ad of the fake service: counts what the game asked of it.
struct FakeAd : IAd {
    AdKind kind;
    AdHandlers h;
    int loads = 0, shows = 0;
    bool loaded = false, destroyed = false;

    FakeAd(AdKind k, AdHandlers handlers) : kind(k), h(std::move(handlers)) {}
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override { ++shows; }
    void Hide() override {}
    void Destroy() override { destroyed = true; }
};

class FakeAdService : public IAdService {
  public:
    std::vector<std::shared_ptr<FakeAd>> made;
    std::vector<std::string> testDevices;

    void Initialize(std::function<void()>) override {}
    void SetTestDevices(const std::vector<std::string>& ids) override { testDevices = ids; }
    std::shared_ptr<IAd> Create(AdKind kind, const std::string&, AdHandlers handlers) override {
        made.push_back(std::make_shared<FakeAd>(kind, std::move(handlers)));
        return made.back();
    }
    // The newest ad of that kind, or null.
    FakeAd* Last(AdKind kind) const {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if ((*it)->kind == kind) return it->get();
        return nullptr;
    }
    // Loads asked of that kind's ads so far.
    int Loads(AdKind kind) const {
        int n = 0;
        for (const auto& a : made)
            if (a->kind == kind) n += a->loads;
        return n;
    }
};

// Runs fn on a thread of its own and waits for it: the network's side of a callback.
inline void FromNetworkThread(const std::function<void()>& fn) {
    std::thread t(fn);
    t.join();
}

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        service.made.clear();
        service.testDevices.clear();
        utc = 1'800'000'000;
        scene = std::make_unique<Scene>("Main");
        scene->MakeCurrent();
        scene->Build([this](Scene& s) {
            Node* root = s.CreateNode("Ads");
            root->CreateChild("Dispatcher")->AddComponent<Dispatcher>();
            view = root->CreateChild("View")->AddComponent<RecordingViewMgr>();
            root->CreateChild("AdMgr")->AddComponent<AdMgr>()->service = &service;
            root->CreateChild("BannerAdMgr")->AddComponent<BannerAdMgr>();
            root->CreateChild("InterAdMgr")->AddComponent<InterAdMgr>();
            root->CreateChild("RewardAdMgr")->AddComponent<RewardAdMgr>();
            appOpen = root->CreateChild("AppOpenAdMgr")->AddComponent<AppOpenAdMgr>();
        });
        appOpen->utcNow = [this] { return utc; };
        scene->RunFrame();  // AdMgr's start: every kind requested
    }
    void TearDown() override {
        scene.reset();
        TweenService::Main().KillAll();
    }

    // The fake's newest ad of that kind answers "loaded", from the network's thread, and the
    // frame after it runs.
    void Loaded(AdKind kind) {
        FakeAd* a = service.Last(kind);
        ASSERT_NE(a, nullptr);
        a->loaded = true;
        FromNetworkThread([a] {
            if (a->h.loaded) a->h.loaded();
        });
        scene->RunFrame();
    }
    void RunFor(double seconds) {
        const std::int64_t end =
            scene->time().unscaledTimeMicros() + static_cast<std::int64_t>(seconds * 1e6);
        while (scene->time().unscaledTimeMicros() < end) scene->RunFrame(10'000);
    }

    FakeAdService service;
    std::unique_ptr<Scene> scene;
    RecordingViewMgr* view = nullptr;
    AppOpenAdMgr* appOpen = nullptr;
    std::int64_t utc = 1'800'000'000;
};

}  // namespace ad::test
