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

// Records what the rules hand the presenter, one line each: "dmg <result> <lost>",
// "heal enemy|player <amount>[ popup][ info]", "tick enemy|player <cond> <amount>", and the
// bars and condition rows redrawn.
class RecordingPresenter : public IBattlePresenter {
  public:
    std::vector<std::string>* calls = nullptr;  // not owned
    std::vector<DmgOutcome> outcomes;
    const ActorAttr* weakIconsOf = nullptr;

    void ShowDmg(const DmgOutcome& o, const ActorAttr&) override {
        outcomes.push_back(o);
        Add("dmg " + EnumName(o.result) + " " + std::to_string(static_cast<int>(o.sum)));
    }
    void ShowHeal(bool isEnemy, int heal, bool withPopup, const std::string& info) override {
        Add(std::string("heal ") + (isEnemy ? "enemy " : "player ") + std::to_string(heal) +
            (withPopup ? " popup" : "") + (info.empty() ? "" : " " + info));
    }
    void ShowCondTick(bool onEnemy, CondType cond, int amount) override {
        Add(std::string("tick ") + (onEnemy ? "enemy " : "player ") + EnumName(cond) + " " +
            std::to_string(amount));
    }
    void UpdatePlayerHP() override { Add("playerHP"); }
    void UpdateEnemyHP() override { Add("enemyHP"); }
    void UpdatePlayerCond() override { Add("playerCond"); }
    void UpdateEnemyCond() override { Add("enemyCond"); }
    void UpdateWeakIcons(const ActorAttr& enm) override {
        weakIconsOf = &enm;
        Add("weakIcons");
    }

  private:
    void Add(std::string line) {
        if (calls) calls->push_back(std::move(line));
    }
};

// The resolver's view: the judgement and the run's stones recorded, and a presenter (a
// recording one unless `shows` is set).
class RecordingView : public BattleView {
  public:
    std::vector<std::string> calls;
    int judges = 0;
    int runStone = 0;
    RecordingPresenter recorder;
    IBattlePresenter* shows = nullptr;

    RecordingView() { recorder.calls = &calls; }
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    IBattlePresenter& Presenter() override { return shows ? *shows : recorder; }
    int AddRunStone(int amount) override {
        runStone += amount;
        calls.push_back("stone +" + std::to_string(amount));
        return runStone;
    }
    void DoJudge() override {
        ++judges;
        calls.push_back("judge");
    }
    bool Called(const std::string& line) const {
        for (const auto& c : calls)
            if (c == line) return true;
        return false;
    }
};

// The actors' host: what an actor shows goes to `shows` when set (as the battle manager hands
// it to the battle's presenter), else it is recorded with the rest; the enemy's attack lands at
// once unless `holdAttacks`.
class TestHost : public ActorHost {
  public:
    IBattlePresenter* shows = nullptr;
    EnemyAttr* enemy = nullptr;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ActInfo>> attacks;
    int judges = 0;
    int escapes = 0;

    TestHost() { recorder_.calls = &calls; }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    IBattlePresenter& Presenter() override { return shows ? *shows : recorder_; }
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

  private:
    RecordingPresenter recorder_;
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
