#pragma once
// A main scene of the game managers over a fresh data folder. Boot() builds it and runs its
// first frame (the whole start-up); a second Boot() is a restart over the same folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/storage/KvStore.h"
#include "managers/GameMgr.h"
#include "managers/MainScene.h"
#include "managers/ViewPorts.h"
#include "services/AudioMgr.h"
#include "services/TimeMgr.h"

namespace ad::test {

// A time manager that answers at once with a fixed time and notes what it found at its start.
class FakeTimeMgr : public TimeMgr {
  public:
    static constexpr std::int64_t kNow = 1'700'000'000;
    int subscribersAtStart = -1;
    std::function<void()> onStart;

  protected:
    void Start() override {
        subscribersAtStart = OnTimeCheckDone.ObserverCount();
        if (onStart) onStart();
        UpdateOnlineTime([] { return std::optional<std::int64_t>(kNow); });
    }
};

class ManagersTest : public ::testing::Test {
  protected:
    using Extra = std::function<void(Scene&, Node* managers)>;

    void SetUp() override {
        std::string tmpl = inMemory && std::filesystem::is_directory("/dev/shm")
                               ? "/dev/shm/ad-managers-XXXXXX"
                               : "/tmp/ad-managers-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
        ASSERT_NE(made, nullptr);
        root_ = made;
        storage::SetDataRoot(root_);
        GameMgr::StartOptions seeded;
        seeded.seed = 7;
        GameMgr::SetStartOptions(seeded);
    }
    void TearDown() override {
        scene.reset();
        GameMgr::SetStartOptions({});
        storage::SetDataRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Builds the main scene (managers, a recording view, sound and a fake time manager,
    // then `extra`); with `start` runs the first frame, in which the game starts.
    void Boot(const Extra& extra = {}, bool start = true) {
        scene.reset();
        scene = std::make_unique<Scene>("Main");
        scene->MakeCurrent();
        scene->Build([&](Scene& s) {
            Node* mgrs = CreateGameManagers(s);
            view = mgrs->CreateChild("ViewMgr")->AddComponent<RecordingViewMgr>();
            audio = mgrs->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
            timeMgr = mgrs->CreateChild("TimeMgr")->AddComponent<FakeTimeMgr>();
            if (extra) extra(s, mgrs);
        });
        if (start) scene->RunFrame();
    }

    std::string dataDir() const { return root_ + "/DATA/"; }
    std::string fileOf(const std::string& category) const { return dataDir() + category + ".json"; }
    bool fileExists(const std::string& category) const { return std::filesystem::exists(fileOf(category)); }
    // The category file as stored; null when there is none.
    nlohmann::json ReadFile(const std::string& category) const {
        std::ifstream in(fileOf(category));
        if (!in) return nullptr;
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    void WriteFile(const std::string& category, const std::string& text) const {
        std::filesystem::create_directories(dataDir());
        std::ofstream(fileOf(category)) << text;
    }

    // The data folder in memory (/dev/shm where there is one), set before SetUp: for tests that
    // kill the game at its write points, whose files do not hang on reaching a disk.
    bool inMemory = false;
    std::unique_ptr<Scene> scene;
    RecordingViewMgr* view = nullptr;
    AudioMgr* audio = nullptr;
    FakeTimeMgr* timeMgr = nullptr;

  private:
    std::string root_;
};

}  // namespace ad::test
