#pragma once
// What the game benches share: a throwaway data folder, a time manager that answers at once,
// and a forced loadout of up to eight arm-weapon pairs (the run's loadout port).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fstream>
#include <functional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLists.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "toolkit/Dispatcher.h"
#include "engine/storage/KvStore.h"
#include "managers/DngnMgr.h"
#include "managers/GameMgr.h"
#include "managers/MainScene.h"
#include "managers/RunPorts.h"
#include "monetization/AdService.h"
#include "model/Btler.h"
#include "model/EnemyAttr.h"
#include "model/EqpAttr.h"
#include "model/PlayerAttr.h"
#include "services/TimeMgr.h"
#include "ui/shell/TownShell.h"

namespace ad::bench {

// A fresh data folder for one bench, removed afterwards; seeds the start-up and keeps the
// console quiet (a frame's log lines would time the terminal, not the game).
class BenchDataDir {
  public:
    // base: the folder to make it in (/dev/shm keeps the saves' syncs off the disk).
    explicit BenchDataDir(const std::string& base = "/tmp") {
        std::string tmpl =
            (std::filesystem::is_directory(base) ? base : std::string("/tmp")) + "/ad-bench-XXXXXX";
        if (const char* made = ::mkdtemp(tmpl.data())) root_ = made;
        storage::SetDataRoot(root_);
        GameMgr::StartOptions seeded;
        seeded.seed = 7;
        GameMgr::SetStartOptions(seeded);
        log::SetConsoleLevel(log::Level::Error);
    }
    ~BenchDataDir() {
        GameMgr::SetStartOptions({});
        storage::SetDataRoot("");
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

// Network time answered at once, so the start-up never waits on a socket.
class InstantTimeMgr : public TimeMgr {
  protected:
    void Start() override {
        UpdateOnlineTime([] { return std::optional<std::int64_t>(1'700'000'000); });
    }
};

// Eight arms, each with a weapon of another kind, all at one level.
class BenchLoadout : public Component, public IRunLoadout {
  public:
    PlayerAttr player;
    std::map<int, std::pair<ArmAttr, WpnAttr>> pairs;

    void SetParty(int lv, int count = 8) {
        static const char* const kWpns[] = {"Sword6", "Axe6",   "Knife6", "Hammer6",
                                            "Spear6", "Staff6", "Book6",  "Orb6"};
        player.SetPlayer(lv);
        pairs.clear();
        for (int i = 0; i < count && i < 8; ++i) {
            ArmAttr arm;
            arm.id = "Arm" + std::to_string(i);
            arm.lv = lv;
            arm.Restore();
            WpnAttr wpn;
            wpn.id = kWpns[i];
            wpn.lv = lv;
            wpn.Restore();
            pairs[i] = {arm, wpn};
        }
    }
    PlayerAttr& Player() override { return player; }
    std::unique_ptr<Btler> GetBtler(int index) override {
        auto it = pairs.find(index);
        if (it == pairs.end() || !it->second.first.isSet || !it->second.second.isSet) return nullptr;
        auto b = std::make_unique<Btler>();
        b->SetBtler(index, it->second.first, it->second.second, ModDict{});
        return b;
    }
};

// The run's boss with one and a half billion more hit points: the fight goes on, every blow lands.
inline std::shared_ptr<EnemyAttr> EndlessBoss(DngnMgr& dm) {
    std::shared_ptr<EnemyAttr> boss = dm.GetEnemy(true);
    boss->AddExtraBattleStats(BattleStats::MHP, 1'500'000'000);
    boss->GetStatus().chp = boss->MHP();
    return boss;
}

// The services of the app's main scene, with the time manager answering at once.
inline void AddBenchServices(Scene& s) {
    Node* services = s.CreateNode("Services");
    services->CreateChild("TimeMgr")->AddComponent<InstantTimeMgr>();
    services->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
    services->CreateChild("LangMgr")->AddComponent<LangMgr>();
    services->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
    services->CreateChild("Dispatcher")->AddComponent<Dispatcher>();
}

// The main scene of the game's managers and the town, with the bench services.
inline void BuildBenchTownScene(Scene& s) {
    CreateGameManagers(s);
    AddBenchServices(s);
    BuildTownShell(s);
}

// The app's main scene drawn headless by the software renderer at 540 x 960, in English,
// over a fresh data folder where the opening story is seen (the first map node cleared), so
// the town opens without it. One frame has run when it is made.
class DrawnMainScene {
  public:
    DrawnMainScene(std::function<void(Scene&)> build, const std::string& base = "/tmp") : dir_(base) {
        std::filesystem::create_directories(dir_.root() + "/DATA");
        std::ofstream(dir_.root() + "/DATA/Map.json")
            << R"({"MAP_INFOS":[{"id":"m1_0","status":"Clear"}],"UNLOCKED_AREA":1})";
        LangMgr::SetOverride("en");
        savedLang_ = texts::CrntLang();
        texts::SetCrntLang(static_cast<int>(LangType::en));
        fonts_.SetFace(gfx::FontFace::JP);
        ren_ = gfx::Renderer::CreateHeadless(gfx::kCanvasWidth, gfx::kCanvasHeight, kBannerHeight);
        art_.emplace(*ren_, fonts_);
        ui_.emplace(*ren_, fonts_, *art_);
        app_.emplace(FrameClock::Virtual());
        frame_.emplace(*app_, *ui_, true);
        app_->scenes().Register("Main", std::move(build));
        app_->scenes().LoadScene("Main");
        app_->RunFrame();
    }
    ~DrawnMainScene() {
        frame_.reset();
        app_.reset();
        TweenService::Main().KillAll();
        texts::SetCrntLang(savedLang_);
        LangMgr::SetOverride("");
    }
    DrawnMainScene(const DrawnMainScene&) = delete;
    DrawnMainScene& operator=(const DrawnMainScene&) = delete;

    App& app() { return *app_; }
    gfx::Renderer& renderer() { return *ren_; }
    ui::UiFrame& frame() { return *frame_; }

  private:
    BenchDataDir dir_;
    int savedLang_ = 0;
    platform::SdlSession sdl_{true};
    gfx::FontLibrary fonts_;
    std::unique_ptr<gfx::Renderer> ren_;
    std::optional<gfx::SpriteLists> art_;
    std::optional<ui::UiSystem> ui_;
    std::optional<App> app_;
    std::optional<ui::UiFrame> frame_;
};

}  // namespace ad::bench
