/*
 * Builds two lists of named debug actions, runs them by name, and carries out the tools behind
 * them: money and stones, time scale, map, save wipe, mod dump and a test drop. Start fills the
 * lists and ties the time scale to the highSpeedMode and timeScale values, so RunAction finds the
 * built-in names only after it. The tools work directly on the other managers and mostly do
 * nothing when a manager has no instance. Several of them save at once, so their effects outlast
 * the session.
 */
#include "managers/DebugMgr.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/GameMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "model/EnemyAttr.h"
#include "model/Texts.h"
#include "toolkit/UtilityMgr.h"
#include "services/FileMgr.h"

namespace ad {

namespace {

// Joins the entries as type:value with a slash between them, so two entries give "A:1/B:2"; an
// empty dictionary gives an empty string.
std::string ModsStr(const ModDict& mods) {
    std::string s;
    for (const auto& [type, val] : mods) {
        if (!s.empty()) s += "/";
        s += EnumName(type) + ":" + std::to_string(val);
    }
    return s;
}

}  // namespace

void DebugMgr::SetTest(std::string name, std::function<void()> act) {
    testActions.push_back({std::move(act), std::move(name), true});
}
void DebugMgr::SetDebug(std::string name, std::function<void()> act) {
    debugActions.push_back({std::move(act), std::move(name), true});
}
// A default entry with no name or action, which keeps its place in the list as a gap between
// groups.
void DebugMgr::SetTestSpace() {
    testActions.push_back({});
}
void DebugMgr::SetDebugSpace() {
    debugActions.push_back({});
}

std::string DebugMgr::ShownTitle() const {
    if (debugIndex == 1) return "TEST";
    if (debugIndex == 2) return "DEBUG";
    return "";
}

// Points into the member list itself, so adding an action can invalidate its elements; null for an
// index other than 1 or 2.
const std::vector<DebugAction>* DebugMgr::ShownActions() const {
    if (debugIndex == 1) return &testActions;
    if (debugIndex == 2) return &debugActions;
    return nullptr;
}

// Test actions are searched first, and the first set entry with the name wins. True means the name
// was found, even if its action is empty and nothing ran.
bool DebugMgr::RunAction(std::string_view name) {
    for (const auto* list : {&testActions, &debugActions}) {
        for (const DebugAction& a : *list) {
            if (!a.isSet || a.name != name) continue;
            if (a.act) a.act();
            return true;
        }
    }
    log::Warn("[DebugMgr] no action named " + std::string(name));
    return false;
}

void DebugMgr::Start() {
    SetTest("お金 +1000", [] {
        if (DataMgr* d = DataMgr::Inst()) d->AddMoney(1000, true);
    });
    SetTest("課金石 +100", [] {
        if (DataMgr* d = DataMgr::Inst()) d->AddFreeStone(100, true);
    });
    SetDebug("データ初期化", [this] { Reset(); });
    SetDebugSpace();
    SetDebug("倍速", [this] { SpeedUp(); });
    SetDebugSpace();
    SetDebug("マップ全開放", [this] { OpenAllMap(); });

    highSpeedMode.Changed().Subscribe([this](const bool&) { ApplyHighSpeed(); }).AddTo(lifetime());
    timeScale.Changed()
        .Subscribe([this](const int&) {
            // With the mode off, applying here would write 1.0 and cancel a speed set by SpeedUp.
            if (highSpeedMode.Value()) ApplyHighSpeed();
        })
        .AddTo(lifetime());
    // Sets the scale from the starting values, without waiting for a first change.
    ApplyHighSpeed();
}

void DebugMgr::SetTimeScale(float scale) {
    node()->scene().time().SetTimeScale(scale);
}

void DebugMgr::ApplyHighSpeed() {
    SetTimeScale(highSpeedMode.Value() ? static_cast<float>(timeScale.Value()) : 1.0f);
}

// The data is deleted first, and also when there is no GameMgr to quit through.
void DebugMgr::Reset() {
    FileMgr::DeleteAllData();
    if (GameMgr* g = GameMgr::Inst()) g->QuitApp();
}

// Writes the same scale as ApplyHighSpeed without touching highSpeedMode, so the later of the two
// calls decides the speed.
void DebugMgr::SpeedUp() {
    isFast = !isFast;
    SetTimeScale(isFast ? kFastTimeScale : 1.0f);
}

void DebugMgr::OpenAllMap() {
    MapMgr* map = MapMgr::Inst();
    if (!map) return;
    map->unlockedArea = MapMgr::AREA_COUNT;
    for (MapInfo& m : map->mapInfos) m.DoOpen();
    // Saved after the loop, so the area count and the opened maps go out together.
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::Map, true);
}

// Rebuilds both lists in step: index i in one belongs to index i in the other. Names use the
// language at the time of the call.
void DebugMgr::UpdateDngnData() {
    dngnIDs.clear();
    dngnNames.clear();
    const int lang = texts::CrntLang();
    for (const MasterDngnDBRow& row : MasterDngnDBData::allData()) {
        dngnIDs.push_back(row._key);
        std::string name = "[" + row._key + "] ";
        // Without a boss, or with one the enemy table lacks, the name stays as the bracketed key.
        if (!row._boss.empty()) {
            if (const MasterEnemyDBRow* boss = MasterEnemyDBData::Get(row._boss))
                name += boss->_name.At(lang);
        }
        dngnNames.push_back(std::move(name));
    }
}

void DebugMgr::DebugModDicts() {
    PlayerMgr* p = PlayerMgr::Inst();
    if (!p) return;
    std::string s;
    for (int i = 0; i < PlayerMgr::MAX_ARM_COUNT; ++i) {
        const auto& arm = p->armSlot[static_cast<std::size_t>(i)];
        // A slot without an arm is skipped whole, including any weapon in it.
        if (!arm) continue;
        s += "腕[" + std::to_string(i) + "] \n  " + ModsStr(arm->modDict) + "\n";
        if (const auto& wpn = p->wpnSlot[static_cast<std::size_t>(i)])
            s += "武器[" + std::to_string(i) + "] \n  " + ModsStr(wpn->modDict) + "\n";
    }
    s += "かけら \n  " + ModsStr(p->shardModDict) + "\n";
    s += "グローバル \n  " + ModsStr(p->globalModDict) + "\n";
    log::Info(s);
}

std::shared_ptr<WpnAttr> DebugMgr::CreateDropWeaponInDngn(const std::string& dngnID) {
    const MasterDngnDBRow* dngn = MasterDngnDBData::Get(dngnID);
    if (!dngn) {
        log::Error("dngnID:" + dngnID + " not found.");
        return nullptr;
    }
    if (dngn->_enm.empty()) {
        log::Warn("dngnID:" + dngnID + " has no enemies.");
        return nullptr;
    }
    // The empty check above guarantees an element to pick; with three enemies the call is Range(0,
    // 3), for indices 0 to 2.
    const std::string& enmID =
        dngn->_enm[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(dngn->_enm.size())))];
    const MasterEnemyDBRow* enm = MasterEnemyDBData::Get(enmID);
    if (!enm) {
        log::Error("enmID " + enmID + " not found.");
        return nullptr;
    }
    DngnMgr* run = DngnMgr::Inst();
    InvMgr* inv = InvMgr::Inst();
    if (!run || !inv) return nullptr;
    const std::string drop = EnemyAttr::RollDrop(*enm);
    // The level comes from the dungeon's enemy level, not from the enemy picked.
    const int lv = DngnMgr::GetDropEqpLv(dngn->_enmLv);
    const int rarity = UtilityMgr::GetWeightedIndex(run->rarityRate);
    std::shared_ptr<WpnAttr> wpn = inv->CreateWpn(drop, lv, rarity, 1);
    // The inventory gets the same weapon the caller receives; a failed creation adds nothing and
    // returns null.
    if (wpn) inv->AddEqpToInv(wpn, true);
    return wpn;
}

void DebugMgr::startFromTitle() {
    // The app registers the title scene as "Title".
    if (App* app = App::Current()) app->scenes().LoadScene("Title");
}

}  // namespace ad
