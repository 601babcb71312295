/*
 * Runs a dungeon from start to payout and keeps the dungeon list and the task flags. StartDngn
 * resets the run's fields and enters DoCrawl, whose routine makes an enemy and begins its battle;
 * OnBattleEnd credits the kill, then crawls on or calls EndDngn. The end routine adds rewards to
 * the same totals and loots, credits the totals and shows the result. runState_ gates the loop:
 * DoCrawl, OnBattleEnd, FleeDngn and EndDngn do nothing unless it is Crawling. OnLoad must fill
 * dngnList before a run can start by ID.
 */
#include "managers/DngnMgr.h"

#include <limits>
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/BattleMgr.h"
#include "managers/SaveForms.h"
#include "managers/DataMgr.h"
#include "managers/MapMgr.h"
#include "managers/RunPorts.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "model/ModelHooks.h"
#include "services/AudioMgr.h"
#include "toolkit/UtilityMgr.h"
#include "services/UiLabels.h"

namespace ad {

namespace {}  // namespace

namespace {
// The manager whose hook is installed: a manager going away must not take a newer one's.
const DngnMgr* hookOwner = nullptr;

// OnDestroy and the destructor both call this. After the first call this manager is no longer
// hookOwner, so the second does nothing.
void ReleaseHook(const DngnMgr* mgr) {
    if (hookOwner != mgr) return;
    Hooks().getDropEqpLv = nullptr;
    hookOwner = nullptr;
}
}  // namespace

DngnMgr::~DngnMgr() {
    ReleaseHook(this);
}

std::vector<int> DngnMgr::DefaultTaskClearFlags() {
    std::vector<int> flags(TASK_LAYER_COUNT, -1);
    flags[0] = 0;
    return flags;
}

void DngnMgr::Init() {
    Hooks().getDropEqpLv = [](int lv) { return DngnMgr::GetDropEqpLv(lv); };
    hookOwner = this;
}

void DngnMgr::Start() {
    resultHideSub_ = OnResultHide.Subscribe([this](const std::string&) {
        if (!checkNotifQueue) return;
        log::Info("OnResultHide Queue");
        // Lowered before the queue is shown, so a later hide without a new task payout does
        // nothing. PayTaskReturns raises it and fills the queue, which holds reward notices back
        // until the result screen is hidden.
        checkNotifQueue = false;
        while (!notifQueue.empty()) {
            RunEffects().CreateInfoNotif(notifQueue.front());
            notifQueue.pop_front();
        }
    });
    resultHideSub_.AddTo(lifetime());
}

void DngnMgr::OnDestroy() {
    ReleaseHook(this);
}

void DngnMgr::OnLoad() {
    dngnList.clear();
    MapMgr* map = MapMgr::Inst();
    for (const MasterDngnDBRow& row : MasterDngnDBData::allData()) {
        DngnAttr& d = dngnList.emplace_back();
        d.SetAttr(row._key);
        // Stage rows carry no name: the area's name and the stage number.
        if (d.dngnName.empty() && map)
            d.dngnName = map->GetAreaName(d.area) + " " + std::to_string(d.index + 1);
    }
    // The save's sections have to be read before this point, or a cleared game would not get its
    // end contents here.
    if (gameClearFlag) UnlockEndContents();
    if (taskClearFlags.empty()) taskClearFlags = DefaultTaskClearFlags();
}

void DngnMgr::UnlockEndContents() {
    RunTasks().ShowTaskBtn();
    MAX_SPEED = 3;
}

std::string DngnMgr::GetDngnName(const std::string& dngnID) const {
    for (const DngnAttr& d : dngnList)
        if (d.dngnID == dngnID) return d.dngnName;
    return "???";
}

bool DngnMgr::ResultPnlIsActive() const {
    return RunScreens().ResultPnlIsActive();
}

// --- starting ------------------------------------------------------------------------------

DngnAttr* DngnMgr::FindDngn(const std::string& dngnID) {
    for (DngnAttr& d : dngnList)
        if (d.dngnID == dngnID) return &d;
    log::Warn("dngnID:" + dngnID + " not exists.");
    return nullptr;
}

void DngnMgr::StartDngnByID(const std::string& dngnID) {
    if (DngnAttr* d = FindDngn(dngnID)) StartDngn(*d, DngnMode::None);
}

void DngnMgr::StartDngnByIDWithRisk(const std::string& dngnID, const std::vector<RiskType>& riskTypes) {
    DngnAttr* d = FindDngn(dngnID);
    if (!d) return;
    // The risks go on the list entry before StartDngn copies it into crntDngn; set afterwards,
    // they would miss the run.
    d->hasRisk = true;
    d->taskRisks = riskTypes;
    StartDngn(*d, DngnMode::Task);
}

void DngnMgr::StartExDngnByID(const std::string& dngnID, const std::vector<RiskType>& riskTypes) {
    std::string names;
    for (std::size_t i = 0; i < riskTypes.size(); ++i) names += (i ? "/" : "") + EnumName(riskTypes[i]);
    log::Info(names);
    StartDngnByIDWithRisk(dngnID, riskTypes);
}

std::string DngnMgr::FindMapID(const std::string& dngnID) {
    MapMgr* map = MapMgr::Inst();
    if (!map) return "";
    for (const MapInfo& m : map->mapInfos)
        if (m.mapType == MapType::Stage && m.val == dngnID) return m.id;
    return map->crntInfo ? map->crntInfo->id : "";
}

bool DngnMgr::StageIsCleared() const {
    // Task runs leave crntMapID empty, so they count as not cleared.
    if (crntMapID.empty()) return false;
    MapMgr* map = MapMgr::Inst();
    return map && map->CheckMapIsCleared(crntMapID);
}

void DngnMgr::StartDngn(const DngnAttr& dngn, DngnMode mode) {
    // A new run replaces whatever sequence the last one left.
    StopAllRoutines();
    dngnMode = mode;
    // The run reads this copy from here on, so a reload of dngnList does not disturb it.
    crntDngn = dngn;
    crntMapID = mode == DngnMode::None ? FindMapID(dngn.dngnID) : "";
    RunScreens().ShowDngnName(dngn.dngnName);
    crntStep = 0;
    totalMoney = 0;
    totalStone = 0;
    loots.clear();
    fleeFlg = false;
    lastFirstClear_ = false;
    runState_ = RunState::Crawling;
    PlayerAttr& player = RunLoadout().Player();
    player.HealHPAll();
    player.ResetCondValue();
    player.CheckCondOnStartDngn();
    if (BattleMgr* bm = BattleMgr::Inst()) bm->InitBattle(crntDngn);
    // The order matters: the drop list is worked out from the owned list just made.
    ownedEnemyList = crntDngn.GetOwnedEnemyList();
    dropEnemyList = crntDngn.GetDropEnemyList(ownedEnemyList);
    presenceIndexList = crntDngn.GetPresenceIndexList();
    if (AudioMgr* audio = AudioMgr::Inst()) audio->PlayBGM(1, false);
    DoCrawl();
}

// --- the crawl -------------------------------------------------------------------------------

void DngnMgr::DoCrawl() {
    if (runState_ != RunState::Crawling) return;
    StartRoutine(CrawlCo());
}

Routine DngnMgr::CrawlCo() {
    // crntStep starts at 0, so the first battle is step 1. With size 5, steps 1 to 4 are ordinary
    // and step 5 meets crntStep >= size, which asks for the boss.
    ++crntStep;
    RunBattlePnl().UpdateStepTMP(false);
    co_await WaitSeconds(0.5);
    // The run may have ended during the wait; without this test a battle would open on a finished
    // run.
    if (runState_ != RunState::Crawling) co_return;
    std::shared_ptr<EnemyAttr> enm = GetEnemy(crntStep >= crntDngn.size);
    enm->MultiplyTargetDmg(0, 1.0f);
    if (crntDngn.hasRisk) enm->ApplyRisk(crntDngn.taskRisks);
    if (BattleMgr* bm = BattleMgr::Inst()) {
        bm->SetEnemyView(enm);
        bm->BeginBattle();
    }
    // Again, so that the first wait starts now and the queued acts carry every risk.
    enm->MultiplyTargetDmg(0, 1.0f);
    if (crntStep == 1) OnBattleStart.OnNext(crntDngn.dngnID);
}

// Builds the enemy in a fixed order: extra stats, then identity and presence, then a full heal, so
// that HP is filled after everything that can change its maximum here.
std::shared_ptr<EnemyAttr> DngnMgr::GetEnemy(bool isBoss) {
    auto enm = std::make_shared<EnemyAttr>();
    enm->isBoss = isBoss;
    auto addExtras = [&](const std::array<int, 3>& s) {
        enm->AddExtraBattleStats(BattleStats::MHP, s[0]);
        enm->AddExtraBattleStats(BattleStats::ATK, s[1]);
        enm->AddExtraBattleStats(BattleStats::DEF, s[2]);
    };
    auto pickOrdinary = [&] {
        if (crntDngn.enmIDList.empty()) {
            log::Warn("dngnID:" + crntDngn.dngnID + " has no enemies");
            return;
        }
        const int i = Random::Global().Range(0, static_cast<int>(crntDngn.enmIDList.size()));
        enm->SetEnemy(crntDngn.enmIDList[static_cast<std::size_t>(i)], crntDngn.enmLv);
    };
    addExtras(crntDngn.enmExtraStats);
    if (isBoss) addExtras(crntDngn.bossExtraStats);
    // The last step of a dungeon without a boss ID takes an ordinary enemy, but isBoss stays true
    // on it, so beating it still ends the run.
    if (!isBoss || crntDngn.bossID.empty()) {
        pickOrdinary();
    } else if (dngnMode == DngnMode::Task) {
        enm->SetEnemy(crntDngn.bossID, crntDngn.enmLv);
        enm->SetPresence(PresenceType::Beast, false, 0.0f, false);
    } else if (StageIsCleared()) {
        // A replayed stage meets the second boss with Beast presence. The first boss, with the
        // dungeon's own bossType, is the branch below.
        enm->SetEnemy(crntDngn.bossSecondID, crntDngn.enmLv);
        enm->SetPresence(PresenceType::Beast, false, 0.0f, false);
    } else {
        const bool isEventBoss = crntDngn.bossID.find("enm99") != std::string::npos;
        enm->SetEnemy(crntDngn.bossID, crntDngn.enmLv);
        enm->SetPresence(crntDngn.bossType, false, 0.0f, isEventBoss);
    }
    enm->HealHPAll();
    const int r = Random::Global().Range(95, 105);
    // About twice the level: level 50 gives 10000 / r, which is 105 at r = 95 and 100 at r = 100,
    // fractions dropped. The product is taken in long long so that a high level cannot overflow
    // before the division.
    enm->money = static_cast<int>(static_cast<long long>(enm->LV()) * 200 / r);
    return enm;
}

// Steps count from 1 and the list from 0, hence the shift. A step outside the list, or a value
// that is no PresenceType, yields Beast rather than an invalid enum.
PresenceType DngnMgr::GetEnemyPresence() const {
    const int i = crntStep - 1;
    if (i < 0 || i >= static_cast<int>(presenceIndexList.size())) return PresenceType::Beast;
    const int v = presenceIndexList[static_cast<std::size_t>(i)];
    if (v < 0 || v >= EnumCount<PresenceType>()) return PresenceType::Beast;
    return static_cast<PresenceType>(v);
}

// --- battle ends -------------------------------------------------------------------------------

void DngnMgr::OnBattleEnd(const EnemyAttr& enm) {
    // A battle end after the run ended (poison, an escape, a late blow) belongs to no run.
    if (runState_ != RunState::Crawling) return;
    // Tested before the enemy, so a battle in which both fall is a loss and pays nothing for that
    // enemy.
    if (!RunLoadout().Player().IsAlive()) {
        EndDngn(BattleResultType::Lose);
        return;
    }
    if (fleeFlg) return;
    if (enm.IsAlive() && enm.canEscape) {
        RunBattlePnl().Log(UiFill(UiMsg::Fled, enm.actorName));
    } else {
        int money = enm.money;
        if (const std::optional<int> up = HookGlobalModValue(ModType::MoneyDropUp)) {
            // The bonus is at least 1: money 3 with up 10 is 0.3, rounds to 0 and becomes 1, while
            // money 200 gives 20.
            const int extra =
                std::max(RoundToInt(static_cast<float>(money) * static_cast<float>(*up) / 100.0f), 1);
            money = UtilityMgr::SumInt(money, extra);
        }
        if (!enm.isBoss) {
            if (const std::optional<int> heal = HookGlobalModValue(ModType::KillHealUp)) {
                PlayerAttr& player = RunLoadout().Player();
                if (BattleMgr* bm = BattleMgr::Inst())
                    bm->HealPlayer(
                        RoundToInt(static_cast<float>(player.MHP()) * static_cast<float>(*heal) / 100.0f),
                        true, UiText(UiMsg::KillHeal));
            }
        }
        totalMoney = UtilityMgr::SumInt(totalMoney, money);
        DropWeapon(enm);
    }
    // Comes last because EndDngn leads to the crediting of totalMoney, so this kill's money and
    // drop have to be in by now.
    if (enm.isBoss)
        EndDngn(BattleResultType::Win);
    else
        DoCrawl();
}

void DngnMgr::DropWeapon(const EnemyAttr& enm) {
    const int lv = GetDropEqpLv(enm.LV());
    // r is an index into rarityRate, 0 to 3. Phantoms and shadows add one, giving 1 to 4, and
    // differ from each other in modRank.
    const int r = UtilityMgr::GetWeightedIndex(rarityRate);
    int rarity = r;
    int modRank = 1;
    if (enm.IsPhantom()) {
        rarity = r + 1;
        modRank = 2;
    } else if (enm.IsShadow()) {
        rarity = r + 1;
        modRank = 3;
    } else if (std::find(dropEnemyList.begin(), dropEnemyList.end(), crntStep) == dropEnemyList.end()) {
        // Ordinary enemies drop only at the steps listed in dropEnemyList; phantoms and shadows
        // took an earlier branch and skip that test.
        return;
    }
    if (enm.drop.empty()) {
        log::Warn(enm.actorName + " has no drop");
        return;
    }
    std::shared_ptr<WpnAttr> wpn = RunInventory().CreateWpn(enm.drop, lv, rarity, modRank);
    if (wpn) AddToLoots(wpn);
}

void DngnMgr::AddToLoots(const std::shared_ptr<EqpAttr>& eqp) {
    if (!eqp) return;
    loots.push_back(eqp);
    if (auto wpn = std::dynamic_pointer_cast<WpnAttr>(eqp)) RunInventory().AddWpnToInv(wpn, true);
    RunEffects().CreateNotif(UiFill(UiMsg::GotItem, eqp->GetName()));
    RunBattlePnl().SetEqpCount(static_cast<int>(loots.size()));
}

// Draws 80 to 95 percent of the enemy's level, and about one time in ten replaces that with 95 to
// 105 percent. Level 100 thus gives 80 to 95 or, rarely, 95 to 105; level 0 rounds to 0 and is
// lifted to 1.
int DngnMgr::GetDropEqpLv(int enmLv) {
    Random& rng = Random::Global();
    const float f = rng.Range(0.80f, 0.95f);
    int lv = RoundToInt(f * static_cast<float>(enmLv));
    if (rng.Value() < 0.1f) {
        const float g = rng.Range(0.95f, 1.05f);
        lv = RoundToInt(g * static_cast<float>(enmLv));
    }
    return std::max(lv, 1);
}

// --- the end of a run ----------------------------------------------------------------------------

void DngnMgr::FleeDngn() {
    if (runState_ != RunState::Crawling) return;
    fleeFlg = true;
    log::Info("FleeDngn called");
    if (BattleMgr* bm = BattleMgr::Inst()) bm->StopAllSequences();
    EndDngn(BattleResultType::Flee);
}

void DngnMgr::EndDngn(BattleResultType result) {
    if (runState_ != RunState::Crawling) return;
    // The state changes before anything is stopped, so a battle end raised by the calls below is
    // ignored and cannot end the run twice.
    runState_ = RunState::Ending;
    // Has to come before StartRoutine below, or it would stop the end sequence too.
    StopAllRoutines();
    if (BattleMgr* bm = BattleMgr::Inst()) bm->StopAllSequences();
    RunBattlePnl().SetSklCutScene(false, "");
    RunBattlePnl().HideBtlInfo();
    StartRoutine(EndDngnCo(result));
}

// Pays the returns that the layer's flag does not count yet. The flag is the number already paid:
// at 2, a win that earns four returns pays indices 2 and 3 and stores 4. A win that earns no more
// than the flag pays nothing and leaves it alone.
void DngnMgr::PayTaskReturns() {
    const int layer = crntDngn.index;
    if (layer < 0 || layer >= static_cast<int>(taskClearFlags.size())) {
        log::Warn("task layer " + std::to_string(layer) + " of " + crntDngn.dngnID + " has no flag");
        return;
    }
    IRunTasks& tasks = RunTasks();
    std::vector<TaskReturn> returns = tasks.GetTaskReturns(static_cast<int>(crntDngn.taskRisks.size()));
    // A layer has no more returns than its row: the flag never counts past them.
    if (returns.size() > static_cast<std::size_t>(TASK_RETURN_COUNT))
        returns.resize(static_cast<std::size_t>(TASK_RETURN_COUNT));
    checkNotifQueue = true;
    SaveUnit unit;  // the arms and the flag that says they are paid land together
    const int paid = taskClearFlags[static_cast<std::size_t>(layer)];
    IRunInventory& inv = RunInventory();
    for (int i = std::max(paid, 0); i < static_cast<int>(returns.size()); ++i) {
        const TaskReturn& ret = returns[static_cast<std::size_t>(i)];
        if (ret.isEmpty) continue;
        if (ret.IsNextLayer()) {
            const std::size_t next = static_cast<std::size_t>(layer) + 1;
            if (next >= taskClearFlags.size()) {
                // The last layer opens nothing; its own flag is not the next one.
                log::Warn("task layer " + std::to_string(layer) + ": no layer after the last to open");
                continue;
            }
            // Only a locked layer is opened; one at 0 or above keeps its count and gives no
            // notice.
            if (taskClearFlags[next] == -1) {
                taskClearFlags[next] = 0;
                notifQueue.push_back(ret.notifStr);
            }
        } else if (ret.IsArm()) {
            if (ret.IsHighGradeArm())
                inv.GetHighGradeArm(ret.armID, true);
            else
                inv.AddArmToInv(inv.CreateArm(ret.armID), true);
            notifQueue.push_back(ret.notifStr);
        }
    }
    if (paid < static_cast<int>(returns.size()))
        taskClearFlags[static_cast<std::size_t>(layer)] = static_cast<int>(returns.size());
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::TaskClearFlags, true);
    unit.Commit();
    tasks.UpdateTaskList();
    tasks.SetRiskPnl(crntDngn.dngnID);
}

// Heals the player, pays, waits, then shows the result. Money and stones are credited before the
// wait, so stopping the routine during the pause costs the result screen and not the earnings.
Routine DngnMgr::EndDngnCo(BattleResultType result) {
    PlayerAttr& player = RunLoadout().Player();
    player.HealHPAll();
    player.ClearCond();
    RunBattlePnl().StopEnemyEffect();
    bool firstClear = false;
    int bonusMoney = 0;
    float pause = 0.0f;
    // A flight skips the rewards and has the shorter pause, but what was collected so far is still
    // credited below.
    if (result == BattleResultType::Flee) {
        if (BattleMgr* bm = BattleMgr::Inst()) bm->StopAllSequences();
        pause = 0.5f;
    } else {
        if (result == BattleResultType::Win && dngnMode == DngnMode::Task) {
            PayTaskReturns();
        } else if (result == BattleResultType::Win && dngnMode == DngnMode::None) {
            if (crntMapID.empty()) {
                log::Warn("dngnID:" + crntDngn.dngnID + " has no map node");
            } else if (!StageIsCleared()) {
                firstClear = true;
                RunMap().UnlockNextStage(crntMapID);
                if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::Map, true);
                // bonusMoney is part of totalMoney, not on top of it: 300 collected and a reward
                // of 500 give a total of 800 and a bonus of 500.
                bonusMoney = crntDngn.rewardMoney;
                totalMoney = UtilityMgr::SumInt(totalMoney, bonusMoney);
                IRunInventory& inv = RunInventory();
                for (const std::string& key : crntDngn.rewardList) {
                    // Reward weapons come at the dungeon's enemy level with rarity 0 and mod rank
                    // 1. They bypass AddToLoots and so its notice.
                    std::shared_ptr<WpnAttr> wpn = inv.CreateWpn(key, crntDngn.enmLv, 0, 1);
                    if (!wpn) continue;
                    loots.push_back(wpn);
                    inv.AddWpnToInv(wpn, true);
                }
                MapMgr* map = MapMgr::Inst();
                const MapInfo* node = map ? map->GetMapInfo(crntMapID) : nullptr;
                log::Info("map:" + (node ? node->name : crntMapID) + " DoClear");
            }
        }
        pause = 1.0f;
    }
    lastFirstClear_ = firstClear;
    if (DataMgr* data = DataMgr::Inst()) {
        data->AddMoney(totalMoney, true);
        data->AddFreeStone(totalStone, true);
        data->UpdateMoneyTMP();
    }
    co_await WaitSeconds(pause);
    runState_ = RunState::Idle;
    RunScreens().SetResult(result, totalMoney, totalStone, loots, firstClear, bonusMoney);
}

void DngnMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    if (cat == SaveFileName::GameClear) out.Put("GAME_CLEAR", true);
    if (cat == SaveFileName::TaskClearFlags) out.Put("TASK_FLAGS", storage::Json(taskClearFlags));
}

void DngnMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    if (cat == SaveFileName::GameClear)
        gameClearFlag = saveform::ReadBool(in.Find("GAME_CLEAR"), "GAME_CLEAR", false);
    // Replaces the whole list; OnLoad fills in the defaults if it is empty.
    if (cat == SaveFileName::TaskClearFlags) taskClearFlags = saveform::ReadTaskFlags(in.Find("TASK_FLAGS"));
}

}  // namespace ad
