#pragma once
// Recording stand-ins for the battle around the model: the damage resolver's view and the
// actors' host, plus small builders of actors with chosen numbers.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "model/ActInfo.h"
#include "model/DmgResolver.h"
#include "model/EnemyAttr.h"
#include "model/ModelHooks.h"
#include "model/PlayerAttr.h"

namespace ad::test {

// The view's popup anchors: the hit point of the battler at armPos, the enemy's and the
// player's popup points. Stacked popups drift by kDrift each.
inline Vec3 EnemyHitPos(int armPos) {
    return {100.0f + static_cast<float>(armPos), 10.0f, 0.0f};
}
inline constexpr Vec3 kEnemyPoint{0.0f, 50.0f, 0.0f};
inline constexpr Vec3 kPlayerPoint{0.0f, -50.0f, 0.0f};
inline constexpr float kDrift = 0.25f;

// The anchor a popup was placed at, by region.
inline std::string Where(Vec3 p) {
    if (p == Vec3{}) return "Origin";
    if (p.x >= 100.0f) return "EnemyHit";
    if (p.y >= 50.0f) return "Enemy";
    if (p.y <= -40.0f) return "Player";
    return "?";
}

inline std::string PopupLine(const PopupInfo& p) {
    return EnumName(p.popupType) + " " + Where(p.pos) + " main=" + p.main + " info=" + p.info +
           " bg=" + (p.HasBg ? std::to_string(p.bgId) : "none");
}

// Records every view call as a line, and every popup in full.
class RecordingView : public BattleView {
  public:
    std::vector<std::string> calls;
    std::vector<PopupInfo> popups;
    int judges = 0;
    int runStone = 0;
    int drifts = 0;
    const ActorAttr* weakIconsOf = nullptr;

    Vec3 GetEnemyPopupPos(int armPos) override { return EnemyHitPos(armPos); }
    Vec3 EnemyPopupPoint() override { return kEnemyPoint; }
    Vec3 PlayerPopupPoint() override { return kPlayerPoint; }
    float PopupDrift() override {
        ++drifts;
        return kDrift;
    }
    void CreatePopupWorldToCanvas(const PopupInfo& p) override {
        popups.push_back(p);
        calls.push_back("popup " + PopupLine(p));
    }
    void CreateFx(int fx, Vec3, float scale) override {
        calls.push_back("fx " + std::to_string(fx) + " x" + std::to_string(static_cast<int>(scale)));
    }
    void DoEnemyShake() override { calls.push_back("enemyShake"); }
    void DoPlayerShake() override { calls.push_back("playerShake"); }
    void DoGuardFx() override { calls.push_back("guardFx"); }
    void RequestSfx(SfxType sfx, bool withThrottle) override {
        calls.push_back("sfx " + EnumName(sfx) + (withThrottle ? "" : " at once"));
    }
    void UpdatePlayerHP() override { calls.push_back("playerHP"); }
    void UpdateEnemyHP() override { calls.push_back("enemyHP"); }
    void UpdatePlayerCond() override { calls.push_back("playerCond"); }
    void UpdateEnemyCond() override { calls.push_back("enemyCond"); }
    void UpdateWeakIcons(const ActorAttr& enm) override {
        weakIconsOf = &enm;
        calls.push_back("weakIcons");
    }
    int AddRunStone(int amount) override {
        runStone += amount;
        calls.push_back("stone +" + std::to_string(amount));
        return runStone;
    }
    void SetStoneCount(int total) override { calls.push_back("stoneCount " + std::to_string(total)); }
    void DoJudge() override {
        ++judges;
        calls.push_back("judge");
    }

    std::vector<std::string> PopupMains() const {
        std::vector<std::string> out;
        for (const auto& p : popups) out.push_back(p.main);
        return out;
    }
    bool Called(const std::string& line) const {
        for (const auto& c : calls)
            if (c == line) return true;
        return false;
    }
};

// The actors' host: popups go to the resolver (as the battle manager does), the rest is
// recorded; the enemy's attack lands at once unless `holdAttacks`.
class TestHost : public ActorHost {
  public:
    DmgResolver* resolver = nullptr;
    EnemyAttr* enemy = nullptr;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ActInfo>> attacks;
    int judges = 0;
    int escapes = 0;

    void PopupOnPlayer(const std::string& m, const std::string& i, Vec3 o, gfx::Color mc, gfx::Color ic,
                       int bg) override {
        calls.push_back("popupOnPlayer " + m);
        if (resolver) resolver->PopupOnPlayer(m, i, o, mc, ic, bg);
    }
    void PopupOnEnemy(const std::string& m, const std::string& i, Vec3 o, gfx::Color mc, gfx::Color ic,
                      int bg) override {
        calls.push_back("popupOnEnemy " + m);
        if (resolver) resolver->PopupOnEnemy(m, i, o, mc, ic, bg);
    }
    void UpdatePlayerHP() override { calls.push_back("playerHP"); }
    void UpdatePlayerCond() override { calls.push_back("playerCond"); }
    void UpdateEnemyHP() override { calls.push_back("enemyHP"); }
    void UpdateEnemyCond() override { calls.push_back("enemyCond"); }
    void DoJudge() override {
        ++judges;
        calls.push_back("judge");
    }
    void DoEnemyFlash() override { calls.push_back("flash"); }
    void DoEnemyStepBackAction() override {
        if (enemy) enemy->isStepBack = true;
        calls.push_back("stepBack");
    }
    void DoEnemyAttackAction(const std::shared_ptr<ActInfo>& act) override {
        if (enemy) enemy->isStepBack = false;
        attacks.push_back(act);
        calls.push_back(act->isSkl ? "attack " + act->name : "attack m");
    }
    void SetEnemySklName(const std::string& name) override { calls.push_back("sklName " + name); }
    void EnemyEscape() override {
        ++escapes;
        calls.push_back("escape");
    }
};

// Party-wide mods from a plain table, installed as the loadout's hook while it lives.
class MapMods {
  public:
    std::map<ModType, int> mods;
    MapMods() : previous_(Hooks().globalModValue) {
        Hooks().globalModValue = [this](ModType m) -> std::optional<int> {
            auto it = mods.find(m);
            if (it == mods.end()) return std::nullopt;
            return it->second;
        };
    }
    ~MapMods() { Hooks().globalModValue = previous_; }
    MapMods(const MapMods&) = delete;
    MapMods& operator=(const MapMods&) = delete;

  private:
    std::function<std::optional<int>(ModType)> previous_;
};

// An enemy with exactly these numbers (no table row): level lv, MHP, DEF and EVA set
// through the extras over zero main stats, full HP.
inline void ShapeEnemy(EnemyAttr& e, int lv, int mhp, int def, int eva = 0) {
    e.status.actorType = ActorType::Enemy;
    e.status.SetLv(lv);
    e.status.mainStats = {0, 0, 0, 0};
    e.status.InitExtraBattleStats();
    e.status.AddExtraBattleStats(BattleStats::MHP, mhp);
    e.status.AddExtraBattleStats(BattleStats::DEF, def - e.status.GetBattleStatsRaw(BattleStats::DEF));
    e.status.AddExtraBattleStats(BattleStats::EVA, eva);
    e.status.HealHPAll();
    e.InitCond();
    e.UpdateCondEffectiveValue();
}

inline std::shared_ptr<ModDict> Mods(std::initializer_list<std::pair<ModType, int>> list) {
    auto d = std::make_shared<ModDict>();
    for (const auto& [k, v] : list) d->Set(k, v);
    return d;
}

}  // namespace ad::test
