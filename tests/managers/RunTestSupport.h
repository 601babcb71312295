#pragma once
// Recording stand-ins for what the dungeon run and the battle ask of the other managers and
// the screens (the ports of managers/RunPorts.h), and a fixture that boots the main scene
// with them and a forced loadout.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ManagersTestSupport.h"
#include "engine/core/Random.h"
#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/MapMgr.h"
#include "managers/RunPorts.h"
#include "model/ModelHooks.h"

namespace ad::test {

// The battle screen: records the calls that matter (not the per-frame refreshes) and lands
// enemy blows at the attack's peak; with holdBlows it keeps them for the test instead.
class RecordingBattlePnl : public Component, public IBattlePnl {
  public:
    // One text line for each call, in call order across the methods, so a test can check the
    // sequence as well as the count.
    std::vector<std::string> calls;
    std::vector<EnemyBlow> heldBlows;
    bool holdBlows = false;
    bool btlInfoActive = false;
    int blowsSent = 0;
    int playerHpUpdates = 0;

    // Only counted, as a line for each refresh would swamp the calls.
    void UpdatePlayerHP() override { ++playerHpUpdates; }
    void Show() override { calls.push_back("Show"); }
    void UpdateStepTMP(bool isInit) override { calls.push_back(isInit ? "Step init" : "Step"); }
    void Log(const std::string& line) override { calls.push_back("Log " + line); }
    void OnSklReady(int index) override { calls.push_back("SklReady " + std::to_string(index)); }
    void OnUseSkl(int index) override { calls.push_back("UseSkl " + std::to_string(index)); }
    void SetEnemyView(const EnemyAttr& enm) override { calls.push_back("EnemyView " + enm.actorName); }
    void HideEnemy() override { calls.push_back("HideEnemy"); }
    void SetEnemySklName(const std::string& name) override { calls.push_back("SklName " + name); }
    void SetSklCutScene(bool isOn, const std::string& name) override {
        calls.push_back(std::string("CutScene ") + (isOn ? "on " : "off ") + name);
    }
    void DoEnemyAttackAction(const EnemyBlow& blow) override {
        // Counted before the hold check, so held blows count as sent. A held blow is not passed
        // on; the test has to deliver it itself.
        ++blowsSent;
        if (holdBlows)
            heldBlows.push_back(blow);
        else
            IEnemyView::DoEnemyAttackAction(blow);
    }
    void SetEqpCount(int count) override { calls.push_back("EqpCount " + std::to_string(count)); }
    bool BtlInfoIsActive() const override { return btlInfoActive; }
    // "BtlInfo <evade>|<hit of slot 0>|...", an empty slot empty.
    void SetBtlInfo(const BtlInfoRates& rates) override {
        // Each slot adds its own bar even when it has no rate, so positions can be read off the
        // line: with slot 0 empty, two bars stand side by side after the evade value.
        std::string line = "BtlInfo " + std::to_string(rates.evade);
        for (const auto& h : rates.hit) line += "|" + (h ? std::to_string(*h) : std::string());
        calls.push_back(line);
    }
    void HideBtlInfo() override { calls.push_back("HideBtlInfo"); }

    // Whole lines only: Count("Step") leaves out "Step init".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    // Matches the start of a line, so "Step" also takes in "Step init", and "SklReady 1" would
    // match "SklReady 10" as well.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// What one SetResult call carried, with the loot reduced to its count. The step is not an argument
// of that call; it is read from the manager at that moment. The fields are filled by position, so
// their order must match the braces in SetResult.
struct ResultCall {
    BattleResultType result = BattleResultType::Win;
    int money = 0;
    int stone = 0;
    std::size_t loots = 0;
    bool firstClear = false;
    int bonusMoney = 0;
    int step = 0;
};

// The result, risk and task screens: task returns from the run's own dungeon row.
class RecordingScreens : public Component, public IRunScreens, public IRunTasks {
  public:
    std::vector<ResultCall> results;
    std::vector<std::string> calls;
    // Optional. Runs inside SetResult after the result is stored, so a test can look at the
    // managers while the run is still ending and already finds the result in the list.
    std::function<void(const ResultCall&)> onResult;

    void ShowDngnName(const std::string& name) override { calls.push_back("DngnName " + name); }
    void ShowTaskBtn() override { calls.push_back("TaskBtn"); }
    void SetResult(BattleResultType result, int money, int stone,
                   const std::vector<std::shared_ptr<EqpAttr>>& loots, bool isFirstClear,
                   int bonusMoney) override {
        ResultCall r{result, money, stone, loots.size(), isFirstClear, bonusMoney, DngnMgr::Inst()->crntStep};
        results.push_back(r);
        if (onResult) onResult(r);
    }
    // The panel counts as open from the first result until the test clears the list; nothing here
    // closes it.
    bool ResultPnlIsActive() const override { return !results.empty(); }
    // Builds one entry for each key of the current dungeon. Empty keys stay as empty entries, so
    // an entry's index is still its position in the row.
    std::vector<TaskReturn> GetTaskReturns(int count) override {
        std::vector<TaskReturn> all;
        const DngnAttr& d = DngnMgr::Inst()->crntDngn;
        for (const std::string& key : d.taskReturns) {
            TaskReturn t;
            if (key.empty())
                t.isEmpty = true;
            else if (key == "Next")
                t.nextLayerIndex = d.index + 1;
            else
                t.armID = key;
            t.notifStr = key.empty() ? "" : "got " + key;
            all.push_back(t);
        }
        // Keeps the first count + 1 entries: a count of 0 leaves one return and a count of 2
        // leaves three. A shorter list stays as it is.
        if (static_cast<int>(all.size()) > count + 1) all.resize(static_cast<std::size_t>(count + 1));
        return all;
    }
    void SetRiskPnl(const std::string& dngnID) override { calls.push_back("RiskPnl " + dngnID); }
    void UpdateTaskList() override { calls.push_back("TaskList"); }
};

// The inventory: items made through the model, kept here.
class RecordingInventory : public Component, public IRunInventory {
  public:
    // Filled by the Add calls only; an item that was created but not added is not here.
    std::vector<std::shared_ptr<WpnAttr>> wpns;
    std::vector<std::shared_ptr<ArmAttr>> arms;
    std::vector<std::string> calls;

    // Rarity and rank appear only in the recorded line. The weapon itself gets just the ID and the
    // level, so tests of rarity or rank must read the calls.
    std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity,
                                       int modRank) override {
        calls.push_back("CreateWpn " + eqpID + " " + std::to_string(lv) + " " + std::to_string(wpnRarity) +
                        " " + std::to_string(modRank));
        auto w = std::make_shared<WpnAttr>();
        w->id = eqpID;
        w->lv = lv;
        // Restore takes no arguments, so the ID and the level have to be on the weapon first.
        w->Restore();
        w->isNew = true;
        return w;
    }
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override {
        auto a = std::make_shared<ArmAttr>();
        a->id = eqpID;
        a->Restore();
        return a;
    }
    // Accepts each weapon, with no limit on space. The list shares the caller's object, so later
    // changes to the weapon show here too. Nothing is written to disk; the flag only adds " save"
    // to the line.
    bool AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) override {
        wpns.push_back(wpn);
        calls.push_back("AddWpn " + wpn->id + (withSave ? " save" : ""));
        return true;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override {
        arms.push_back(arm);
        calls.push_back("AddArm " + arm->id + (withSave ? " save" : ""));
        return true;
    }
    // Only the line is kept: no arm is made, and the arm list does not grow.
    void GetHighGradeArm(const std::string& hgArmID, bool withSave) override {
        calls.push_back("HighGrade " + hgArmID + (withSave ? " save" : ""));
    }
};

// The map: clears the node and opens its next nodes.
class RecordingMap : public Component, public IRunMap {
  public:
    std::vector<std::string> unlocked;
    // The ID is noted before the lookup, so one without a map node is still recorded, and then
    // nothing is cleared or opened.
    void UnlockNextStage(const std::string& mapID) override {
        unlocked.push_back(mapID);
        MapMgr* map = MapMgr::Inst();
        if (MapInfo* m = map->GetMapInfo(mapID)) {
            m->DoClear();
            // A next node that is already cleared is left alone, so replaying a stage does not
            // turn it back into a merely open one.
            for (const std::string& next : m->nextMapIDs)
                if (MapInfo* n = map->GetMapInfo(next); n && !n->isCleared()) n->DoOpen();
        }
    }
};

class RecordingEffects : public Component, public IRunEffects {
  public:
    // Both kinds of notice share one list, which keeps their order; the prefix tells them apart.
    std::vector<std::string> notifs;
    int popups = 0;
    void CreatePopupWorldToCanvas(const PopupInfo&) override { ++popups; }
    void CreateFx(int, Vec3, float) override {}
    float PopupDrift() override { return 0.0f; }
    void CreateNotif(const std::string& text) override { notifs.push_back("notif " + text); }
    void CreateInfoNotif(const std::string& text) override { notifs.push_back("info " + text); }
};

// The battle's presenter of a run without screens: each outcome shown, heal with a popup and
// tick counts as one popup of the effects stand-in, and the bars go to the battle screen's.
class CountingPresenter : public Component, public IBattlePresenter {
  public:
    // Both are set by the fixture after the component is made. Each use checks for null, so either
    // may be left out.
    RecordingEffects* fx = nullptr;
    IBattlePnl* pnl = nullptr;

    void ShowDmg(const DmgOutcome& o, const ActorAttr&) override {
        // A hit on a target that was already dead leaves no trace: no popup counted and no bar
        // refreshed.
        if (o.result == DamageFailedReason::TargetIsAlreadyDead) return;
        if (fx) ++fx->popups;
        UpdatePlayerHP();
        UpdateEnemyHP();
    }
    // The bar of the healed side is refreshed even when no popup is wanted. The amount is not
    // recorded.
    void ShowHeal(bool isEnemy, int, bool withPopup, const std::string&) override {
        if (isEnemy)
            UpdateEnemyHP();
        else
            UpdatePlayerHP();
        if (withPopup && fx) ++fx->popups;
    }
    void ShowCondTick(bool, CondType, int) override {
        if (fx) ++fx->popups;
    }
    void UpdatePlayerHP() override {
        if (pnl) pnl->UpdatePlayerHP();
    }
    void UpdateEnemyHP() override {
        if (pnl) pnl->UpdateEnemyHP();
    }
    void UpdatePlayerCond() override {
        if (pnl) pnl->UpdatePlayerCond();
    }
    void UpdateEnemyCond() override {
        if (pnl) pnl->UpdateEnemyCond();
    }
};

// A forced loadout: its own player actor and arm-weapon pairs by position, and the party's
// global mods from a plain table (installed as the loadout's hook while it lives).
class TestLoadout : public Component, public IRunLoadout {
  public:
    PlayerAttr player;
    std::map<int, std::pair<ArmAttr, WpnAttr>> pairs;
    std::map<ModType, int> globalMods;

    TestLoadout() {
        player.SetPlayer(1);
        // The hook is global and captures this object, so only one TestLoadout can serve at a
        // time: a second would replace the first one's hook. The table is read on each call, so a
        // test may change globalMods in the middle of a run.
        Hooks().globalModValue = [this](ModType m) -> std::optional<int> {
            auto it = globalMods.find(m);
            // A mod missing from the table gives no value, which differs from an entry of 0.
            if (it == globalMods.end()) return std::nullopt;
            return it->second;
        };
    }
    // Without this the global hook would go on pointing at a destroyed loadout.
    ~TestLoadout() override { Hooks().globalModValue = nullptr; }

    PlayerAttr& Player() override { return player; }
    // Null for a position without a pair, negative ones included, and for a pair with an item that
    // is not set. Otherwise each call makes a new battler from the stored pair, without extra
    // mods, and the caller owns it.
    std::unique_ptr<Btler> GetBtler(int index) override {
        auto it = pairs.find(index);
        if (it == pairs.end() || !it->second.first.isSet || !it->second.second.isSet) return nullptr;
        auto b = std::make_unique<Btler>();
        b->SetBtler(index, it->second.first, it->second.second, ModDict{});
        return b;
    }
    // Replaces the pair at this position and leaves the others alone. Both items are restored from
    // ID and level, so changes made to the earlier pair are lost.
    void SetPair(int pos, const std::string& armID, int armLv, const std::string& wpnID, int wpnLv) {
        ArmAttr arm;
        arm.id = armID;
        arm.lv = armLv;
        arm.Restore();
        WpnAttr wpn;
        wpn.id = wpnID;
        wpn.lv = wpnLv;
        wpn.Restore();
        pairs[pos] = {arm, wpn};
    }
};

class RunTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        Boot([this](Scene&, Node* mgrs) {
            Node* ports = mgrs->CreateChild("RunPorts");
            pnl = ports->AddComponent<RecordingBattlePnl>();
            screens = ports->AddComponent<RecordingScreens>();
            inv = ports->AddComponent<RecordingInventory>();
            map = ports->AddComponent<RecordingMap>();
            fx = ports->AddComponent<RecordingEffects>();
            loadout = ports->AddComponent<TestLoadout>();
            presenter = ports->AddComponent<CountingPresenter>();
            presenter->fx = fx;
            presenter->pnl = pnl;
        });
        // The stand-ins win over any port the main scene makes.
        RunPortOverrides() = RunPortSet{loadout, inv, map, screens, fx, pnl, screens, presenter};
        // Fetched after Boot, which brings up the scene these managers belong to.
        dm = DngnMgr::Inst();
        bm = BattleMgr::Inst();
        // Seeded last, so whatever the boot drew from the global generator does not shift a test's
        // rolls.
        Random::Global().Seed(11);
    }
    void TearDown() override {
        // The overrides are plain pointers to components of the scene, so they are cleared before
        // the base fixture takes it down.
        RunPortOverrides() = RunPortSet{};
        ManagersTest::TearDown();
    }

    // A party strong enough for the early stages.
    void StrongParty(int lv = 80) {
        // Fills positions 0 and 1 only; pairs a test put at other positions stay in the party.
        loadout->player.SetPlayer(lv);
        loadout->SetPair(0, "Arm0", lv, "Sword0", lv);
        loadout->SetPair(1, "Arm1", lv, "Knife0", lv);
    }

    // Runs frames until pred holds; false after maxFrames.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 20000) {
        // The condition is checked before each frame and once more after the last. If it already
        // holds, no frame runs; otherwise at most maxFrames do.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            scene->RunFrame();
        }
        return pred();
    }
    bool RunToResult(int maxFrames = 40000) {
        // A result left from an earlier run satisfies this at once, so clear the results before
        // starting another.
        return RunUntil([&] { return !screens->results.empty(); }, maxFrames);
    }
    // Frames for about this many seconds of game time.
    void RunSeconds(double seconds) {
        // Thirty frames a second, rounded to the nearest: 0.6 gives 18 frames and 1.5 gives 45.
        const int frames = static_cast<int>(seconds * 30.0 + 0.5);
        scene->RunFrames(frames);
    }
    // Waits for the current step's fight to start.
    bool RunToFight(int maxFrames = 200) {
        return RunUntil([&] { return bm->FightIsOn(); }, maxFrames);
    }
    // Kills the current enemy as a landed hit would.
    void KillEnemy() {
        // Needs a current enemy. Damage of its full maximum is enough whatever HP it has left, and
        // DoJudge then lets the battle act on the death.
        bm->_enemy->TakeDmg(bm->_enemy->MHP());
        bm->DoJudge();
    }

    // Plain pointers into the booted scene, which owns the objects; use them only between SetUp
    // and TearDown.
    DngnMgr* dm = nullptr;
    BattleMgr* bm = nullptr;
    RecordingBattlePnl* pnl = nullptr;
    RecordingScreens* screens = nullptr;
    RecordingInventory* inv = nullptr;
    RecordingMap* map = nullptr;
    RecordingEffects* fx = nullptr;
    TestLoadout* loadout = nullptr;
    CountingPresenter* presenter = nullptr;
};

}  // namespace ad::test
