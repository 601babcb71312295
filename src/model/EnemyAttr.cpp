/*
 * Builds an enemy from its table row and runs its turn cycle. SetEnemy fills stats, patterns and
 * waits, then starts a state machine that goes through SetAct, Wait, StepBack and Act and back to
 * SetAct. ElapseTime drives it: it stores the frame's step, which the two timed states consume
 * through a shared clock. Acts wait in a queue as ready packets, and one leaves it per cycle. The
 * host pointer is optional, and without it the same cycle runs with nothing shown.
 */
#include "model/EnemyAttr.h"
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "masterdata/MasterEnemyDB.h"
#include "model/ActInfo.h"
#include "model/BattleRandom.h"
#include "model/Skill.h"
#include "model/Texts.h"
#include "toolkit/UtilityMgr.h"

namespace ad {
namespace {

std::string RandomWeaponName() {
    return EnumName(static_cast<WeaponType>(battle_random::Range(0, EnumCount<WeaponType>())));
}

}  // namespace

// The actions capture a raw pointer, so the enemy must outlive them and must not move in memory.
// Clearing first lets SetEnemy run again without stacking old actions.
void FSMforEnemy::initFSM(EnemyAttr* enm) {
    Clear();
    Add(EnemyState::Init, [enm] { enm->OnInit(); });
    Add(EnemyState::SetAct, [enm] { enm->OnSetAct(); });
    Add(
        EnemyState::Wait, [enm] { enm->OnWaitStart(); }, [enm] { enm->OnWaitUpdate(); });
    Add(
        EnemyState::StepBack, [enm] { enm->OnStepBackStart(); }, [enm] { enm->OnStepBackUpdate(); });
    Add(EnemyState::Act, [enm] { enm->OnAct(); });
    SetState(EnemyState::Init, true);
}

std::string EnemyAttr::RollDrop(const MasterEnemyDBRow& row) {
    // Rank 99 means any weapon with a number from 0 to 12. Other ranks give the row's own drop on
    // draws below 0.5, else a random weapon with the rank as its number.
    if (row._dropRank == 99) {
        // Drawn in its own statement because the operands of + have no fixed order; this keeps the
        // sequence of draws the same everywhere.
        const std::string type = RandomWeaponName();
        return type + std::to_string(battle_random::Range(0, 13));
    }
    if (battle_random::Value() < 0.5f) return row._drop;
    return RandomWeaponName() + std::to_string(row._dropRank);
}

// Starts with an empty packet so that nextAct is not null before the first StepBack.
EnemyAttr::EnemyAttr() : nextAct(std::make_shared<ActInfo>()) {}

EnemyAttr::~EnemyAttr() {
    // The state actions point at this enemy.
    _fsm.Clear();
}

// An unknown id is logged and returns before the state machine is set up.
void EnemyAttr::SetEnemy(std::string_view enmID, int lv) {
    status.actorType = ActorType::Enemy;
    const MasterEnemyDBRow* row = MasterEnemyDBData::Get(enmID);
    if (!row) {
        log::Error("enmID " + std::string(enmID) + " not found.");
        return;
    }
    enmID_ = std::string(enmID);
    status.SetLv(lv);
    status.SetStatusType(UtilityMgr::StrToEnum<StatusType>(row->_weight));
    status.ikRes = row->_ikRes;
    elem = UtilityMgr::StrToEnum<ElemType>(row->_elm);

    // Index 0 takes ATK, and the enemy's element takes a share of it: an ATK of 200 at a rate of
    // 30 gives 60. Index 0 must be filled first. With ElemType::None both tests meet at index 0,
    // so the rate scales the physical damage itself.
    const auto elemChannel = static_cast<std::size_t>(elem);
    for (std::size_t i = 0; i < targetDmg.size(); ++i) {
        if (i == 0) targetDmg[0] = ATK();
        if (i == elemChannel)
            targetDmg[i] = RoundToInt(static_cast<float>(targetDmg[0]) *
                                      static_cast<float>(row->_meleeElmRate) / 100.0f);
    }

    AddWeakElem({UtilityMgr::StrToEnum<ElemType>(row->_weakElm)});
    std::vector<WeaponType> weapons;
    for (const auto& name : row->_weakWeapon) weapons.push_back(UtilityMgr::StrToEnum<WeaponType>(name));
    AddWeakWeapon(weapons);

    sprID = row->_sprID;
    actorName = row->_name.At(texts::CrntLang());

    drop = RollDrop(*row);
    dropRate = row->_dropRate;

    mainPatterns.clear();
    for (const auto& text : row->_mainPattern) {
        MainPattern mp;
        // "R12" means a random choice between sequences 1 and 2. Each digit is one index, so only
        // sequences 0 to 9 can be named. Other characters are logged and skipped.
        for (char ch : text) {
            if (ch == 'R') {
                mp.isRandom = true;
            } else if (ch >= '0' && ch <= '9') {
                mp.subIndexList.push_back(ch - '0');
            } else {
                log::Error("enmID " + enmID_ + ": act pattern \"" + text + "\" holds '" + std::string(1, ch) +
                           "', which is no sub-pattern digit");
            }
        }
        mainPatterns.push_back(std::move(mp));
    }
    subPatterns.clear();
    for (const auto& text : row->_subPattern) subPatterns.push_back({text, UtilityMgr::SplitStr(text)});
    waitList = row->_wait;
    if (waitList.empty()) log::Warn("enmID " + enmID_ + " has no waits; it acts without waiting");

    // With a base of 10 and an entry of 20 the resistance is 30. Conditions beyond the row's list
    // get 0, without the base.
    for (std::size_t i = 0; i < condResist.size(); ++i) {
        condResist[i] = i < row->_resist.size()
                            ? static_cast<float>(UtilityMgr::SumInt(row->_baseResist, row->_resist[i]))
                            : 0.0f;
    }
    pierceRateAtk = row->_pierce;
    if (!row->_alwaysBuff.empty()) permanentCond.push_back(UtilityMgr::StrToEnum<CondType>(row->_alwaysBuff));

    InitCond();
    UpdateCondEffectiveValue();
    // Comes last so that the states start with patterns, waits and damage in place.
    _fsm.initFSM(this);
}

void EnemyAttr::ResetTimer(float time) {
    actTimer = time;
}

// Condition timers run before the stun test, or a stun could never run out. While stunned, the
// presence timer and the act cycle both stand still. The step is stored before Update because the
// wait handlers read it from there.
void EnemyAttr::ElapseTime(float time) {
    if (status.chp <= 0) return;
    ElapseCondTimer(time);
    if (HasStun()) return;
    if (!IsBeast()) ElapsePresenceTimer(time);
    frameStep_ = time;
    _fsm.Update();
}

// Slow stretches a wait of 2 to 4 and Fast shortens it to 1; with both, Slow wins. Returns true
// once when the wait is over and resets the timer for the next user.
bool EnemyAttr::AdvanceWaitClock() {
    float step = frameStep_;
    if (HasSlow())
        step *= 0.5f;
    else if (HasFast())
        step *= 2.0f;
    actTimer += step;
    if (actTimer > waitTime) {
        actTimer = 0.0f;
        return true;
    }
    return false;
}

void EnemyAttr::OnInit() {
    // OnSetAct advances before it reads, so -1 makes phase 0 the first.
    mainIndex = -1;
    _fsm.SetState(EnemyState::SetAct);
}

// Picks a new phase only when the queue is empty, so a sequence of several acts plays out before
// the pattern moves on. Phases cycle in order: with three, 0, 1, 2, then 0 again.
void EnemyAttr::OnSetAct() {
    if (actQueue.empty()) {
        const int phases = static_cast<int>(mainPatterns.size());
        std::string fault;
        if (phases == 0) {
            fault = "has no act pattern";
        } else {
            mainIndex = mainIndex + 1 >= phases ? 0 : mainIndex + 1;
            const MainPattern& mp = mainPatterns[static_cast<std::size_t>(mainIndex)];
            const int count = static_cast<int>(mp.subIndexList.size());
            if (count == 0) {
                fault = "has an empty act phase " + std::to_string(mainIndex);
            } else {
                // Without the R mark only the first digit is used: "12" plays sequence 1 each
                // time.
                const int pick = mp.isRandom ? battle_random::Range(0, count) : 0;
                subIndex = mp.subIndexList[static_cast<std::size_t>(pick)];
                if (subIndex >= static_cast<int>(subPatterns.size()))
                    fault = "names act sequence " + std::to_string(subIndex) + " of " +
                            std::to_string(subPatterns.size());
            }
        }
        if (fault.empty()) {
            for (const auto& code : subPatterns[static_cast<std::size_t>(subIndex)].actList) QueueAct(code);
        } else {
            // A broken pattern must not stop the fight: the enemy attacks plainly instead.
            log::Warn("enmID " + enmID_ + " " + fault + "; plain attack instead");
            QueueAct("m");
        }
    }
    _fsm.SetState(EnemyState::Wait);
}

void EnemyAttr::QueueAct(const std::string& code) {
    actQueue.push_back(code == "m" ? GetMeleeActInfo(true) : GetSklActInfo(code));
}

// With no waits the time is 0, and the next update with a positive step ends the state.
void EnemyAttr::OnWaitStart() {
    const int count = static_cast<int>(waitList.size());
    const int pick = battle_random::Range(0, count);
    waitTime = count > 0 ? waitList[static_cast<std::size_t>(pick)] : 0.0f;
    actTimer = 0.0f;
}

void EnemyAttr::OnWaitUpdate() {
    if (AdvanceWaitClock()) _fsm.SetState(EnemyState::StepBack);
}

void EnemyAttr::OnStepBackStart() {
    // Taking the front of an empty queue is undefined behaviour, so a plain attack fills it first.
    if (actQueue.empty()) QueueAct("m");
    nextAct = actQueue.front();
    actQueue.pop_front();
    if (nextAct->isSkl) {
        stepBackTime = nextAct->spd;
        if (host) host->SetEnemySklName(nextAct->name);
    } else {
        stepBackTime = 0.25f;
    }
    // A skill with no step-back time goes straight to Act. The flash call then stands in for the
    // step-back action, and OnAct, which tests for a positive time, does not call the attack
    // action.
    if (stepBackTime == 0.0f) {
        if (host) host->DoEnemyFlash();
        _fsm.SetState(EnemyState::Act);
        return;
    }
    if (host) host->DoEnemyStepBackAction();
    // The clock of the Wait state is reused here, so Slow and Fast change the step-back time too.
    actTimer = 0.0f;
    waitTime = stepBackTime;
}

void EnemyAttr::OnStepBackUpdate() {
    if (AdvanceWaitClock()) _fsm.SetState(EnemyState::Act);
}

void EnemyAttr::OnAct() {
    if (stepBackTime > 0.0f && host) host->DoEnemyAttackAction(nextAct);
    _fsm.SetState(EnemyState::SetAct);
}

// Pass false when more is to be set on the packet first; the caller then applies the mods itself.
std::shared_ptr<ActInfo> EnemyAttr::GetMeleeActInfo(bool withMod) const {
    auto act = std::make_shared<ActInfo>();
    act->SetAtkDmg(static_cast<float>(targetDmg[0]), static_cast<float>(targetDmg[1]),
                   static_cast<float>(targetDmg[2]), static_cast<float>(targetDmg[3]));
    act->critDmg = 150.0f;
    act->pierceRateAtk = pierceRateAtk;
    act->modDict = enmModDict;
    if (withMod) ApplyEnemyMods(*act);
    return act;
}

// Starts from a melee packet without mods, because ApplyEnemyMods adds to what is there: applying
// it both before and after would count AbsorbUp and the multi-hit bonus twice.
std::shared_ptr<ActInfo> EnemyAttr::GetSklActInfo(const std::string& sklID) const {
    auto act = GetMeleeActInfo(false);
    Skill skill;
    skill.SetSkl(sklID);
    const int dmgOffset = HasMod(ModType::SklDmgUp) ? GetModValue(ModType::SklDmgUp) : 0;
    act->SetSkl(skill, dmgOffset);
    act->spd = skill.stepBack;
    ApplyEnemyMods(*act);
    return act;
}

void EnemyAttr::ApplyEnemyMods(ActInfo& act) const {
    if (HasMod(ModType::AbsorbUp)) act.selfAbsorb += GetModValue(ModType::AbsorbUp);
    static constexpr std::pair<ModType, CondType> kAddMods[] = {
        {ModType::AddBleed, CondType::Bleed},       {ModType::AddBlind, CondType::Blind},
        {ModType::AddFragile, CondType::DefDown},   {ModType::AddPoison, CondType::Poison},
        {ModType::AddSlow, CondType::Slow},         {ModType::AddStun, CondType::Stun},
        {ModType::AddPowerless, CondType::AtkDown},
    };
    for (const auto& [mod, cond] : kAddMods)
        if (HasMod(mod)) act.AddCondToTarget(cond, GetModValue(mod));
    // Applies to skills as well as melee. A value of 100 adds 1.0 to the packet's multi-hit.
    if (HasMod(ModType::MeleeMultiHit)) act.multiHit += GetModValueNormRate(ModType::MeleeMultiHit);
}

void EnemyAttr::ShowCondTick(CondType cond, int amount) {
    if (host) host->Presenter().ShowCondTick(true, cond, amount);
}

void EnemyAttr::UpdateActorHp() {
    if (host) host->Presenter().UpdateEnemyHP();
}

void EnemyAttr::UpdateActorCond() {
    if (host) host->Presenter().UpdateEnemyCond();
}

// Without a dictionary the enemy simply has no mods, and the getters below read 0.
bool EnemyAttr::HasMod(ModType kind) const {
    return enmModDict && enmModDict->Has(kind);
}

int EnemyAttr::GetModValue(ModType kind) const {
    return enmModDict ? enmModDict->Get(kind) : 0;
}

float EnemyAttr::GetModValueNormRate(ModType kind) const {
    return static_cast<float>(GetModValue(kind)) / 100.0f;
}

// Weakness is tested first, so an enemy weak to its own element gives 1.5, not 0.5.
float EnemyAttr::GetElemNormCoef(ElemType elemType) const {
    if (std::find(weakElemList.begin(), weakElemList.end(), elemType) != weakElemList.end()) return 1.5f;
    if (elemType == elem) return 0.5f;
    return 1.0f;
}

// Duplicates must stay out: ResolveDmg adds 0.5 for each entry, so a repeated element would count
// twice.
void EnemyAttr::AddWeakElem(const std::vector<ElemType>& list) {
    for (ElemType e : list)
        if (std::find(weakElemList.begin(), weakElemList.end(), e) == weakElemList.end())
            weakElemList.push_back(e);
}

void EnemyAttr::AddWeakWeapon(const std::vector<WeaponType>& list) {
    for (WeaponType w : list)
        if (std::find(weakWeaponList.begin(), weakWeaponList.end(), w) == weakWeaponList.end())
            weakWeaponList.push_back(w);
}

}  // namespace ad
