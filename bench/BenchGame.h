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

#include "engine/core/Log.h"
#include "engine/storage/KvStore.h"
#include "managers/DngnMgr.h"
#include "managers/GameMgr.h"
#include "managers/RunPorts.h"
#include "model/Btler.h"
#include "model/EnemyAttr.h"
#include "model/EqpAttr.h"
#include "model/PlayerAttr.h"
#include "services/TimeMgr.h"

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

}  // namespace ad::bench
