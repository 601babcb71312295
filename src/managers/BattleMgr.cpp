/*
 * Runs the fight between the player with his battlers and one enemy. Each frame the clock scales
 * the frame time by the run speed and steps the player side first, then the enemy side, as long as
 * the fight is on and no pause reason is set. Damage and heals go through the resolver, and
 * everything shown goes through the battle panel. Skills and presence changes are coroutines that
 * pause the clock and check after each wait that their own fight is still running. InitBattle
 * binds the player and the battlers, SetEnemyView binds the enemy, and BeginBattle starts the
 * clock.
 */
#include "managers/BattleMgr.h"

#include <limits>
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/SaveForms.h"
#include "managers/SaveMgr.h"
#include "model/DngnAttr.h"
#include "model/ModelHooks.h"
#include "services/AudioMgr.h"
#include "toolkit/UtilityMgr.h"
#include "services/UiLabels.h"

namespace ad {

namespace {

float SpeedOfRun() {
    DngnMgr* dm = DngnMgr::Inst();
    return dm ? dm->Speed() : 1.0f;
}

// Turns a percentage modifier into a fraction, so 50 becomes 0.5. An absent modifier stays
// nullopt, which lets callers tell it from one with the value 0.
std::optional<float> GlobalRate(ModType m) {
    const std::optional<int> v = HookGlobalModValue(m);
    if (!v) return std::nullopt;
    return static_cast<float>(*v) / 100.0f;
}

}  // namespace

BattleMgr::~BattleMgr() {
    // Clears the hook only while it still points at this object's env_, so a manager that
    // registered later keeps its own. Running this after OnDestroy is harmless, as the pointers no
    // longer match.
    if (Hooks().btlerEnv == &env_) Hooks().btlerEnv = nullptr;
}

void BattleMgr::Init() {
    // The hook holds a raw pointer to a member, so it has to be cleared before this object goes
    // away.
    Hooks().btlerEnv = &env_;
    resolver.view = this;
}

void BattleMgr::OnDestroy() {
    if (Hooks().btlerEnv == &env_) Hooks().btlerEnv = nullptr;
}

// --- the clock -------------------------------------------------------------------------

void BattleMgr::Update() {
    if (!inBattle) return;
    const float t = time().deltaTime() * SpeedOfRun();
    ElapsePlayerTime(t);
    // The enemy steps in the frame a skill paused the clock, but not after the fight ended.
    if (fightOn_) ElapseEnemyTime(t);
}

void BattleMgr::SetPause(BattlePause reason, bool on) {
    // Each reason has its own flag, so the end of a skill does not lift a pause held by a
    // mutation.
    paused_[static_cast<std::size_t>(reason)] = on;
    RefreshClock();
}

// inBattle is derived from fightOn_ and paused_. Code that changes either one must call this
// afterwards, or Update runs on a stale value.
void BattleMgr::RefreshClock() {
    inBattle = fightOn_ && std::none_of(paused_.begin(), paused_.end(), [](bool p) { return p; });
}

void BattleMgr::BeginBattle() {
    // A new serial makes coroutines and enemy blows left from an earlier fight fail their
    // SameFight check.
    ++battleSerial_;
    fightOn_ = true;
    mutating_ = false;
    paused_.fill(false);
    RefreshClock();
}

void BattleMgr::EndBattle(bool) {
    // A second call for the same fight stops here, so OnBattleEnd is sent once per fight.
    if (!fightOn_) return;
    fightOn_ = false;
    mutating_ = false;
    RefreshClock();
    // Sent last, when this object's state already says the fight is over; nothing here overwrites
    // what the callee may set up.
    if (DngnMgr* dm = DngnMgr::Inst(); dm && _enemy) dm->OnBattleEnd(*_enemy);
}

// Unlike EndBattle, this drops the fight without telling DngnMgr, and it also stops the running
// coroutines and clears the pauses.
void BattleMgr::StopAllSequences() {
    StopAllRoutines();
    fightOn_ = false;
    mutating_ = false;
    paused_.fill(false);
    RefreshClock();
}

void BattleMgr::ElapsePlayerTime(float time) {
    if (!_player || !fightOn_) return;
    _player->ElapseCondTimer(time);
    RunBattlePnl().UpdatePlayerCond();
    // Ticking the conditions can end the fight, so fightOn_ is read again. Under stun the
    // conditions still run down, but attack timers and skill gauges stand still.
    if (!fightOn_ || _player->HasStun()) return;
    for (int i = 0; i < BTLER_COUNT; ++i) {
        Btler* b = btlers[static_cast<std::size_t>(i)].get();
        if (!b || !b->isSet) continue;
        b->ElapseAtkTimer(time);
        if (b->AtkIsReady() && _player->IsAlive() && _enemy) {
            ActInfo packet = b->GetMeleeActInfo(true);
            if (!fightOn_) return;
            const DamageFailedReason r = DoDmgFrom(ActorType::Player, *_player, *_enemy, packet);
            // If the target was already dead the timer keeps its value, so the charged attack is
            // not spent on nothing. Any other result starts the next charge from zero.
            if (r != DamageFailedReason::TargetIsAlreadyDead) b->atkTimer = 0.0f;
            if (!fightOn_) return;
        }
        // The high-speed mode speeds up only the skill gauge; the attack timer above gets the
        // plain time.
        const float t = HIGHSPEED_SKILL_MODE ? time * 10.0f : time;
        if (b->ElapseSklGauge(t)) RunBattlePnl().OnSklReady(i);
    }
    RunBattlePnl().UpdateBtlerViews();
}

void BattleMgr::ElapseEnemyTime(float time) {
    if (!_enemy || !fightOn_) return;
    _enemy->ElapseTime(time);
    // The enemy's own step can end the fight, for instance by an escape, and the panel is then
    // left alone.
    if (!fightOn_) return;
    RunBattlePnl().UpdateEnemyCond();
    if (!_enemy->IsBeast()) RunBattlePnl().UpdateEnemyPresenceBar();
}

// --- run start and enemies -----------------------------------------------------------------

void BattleMgr::InitBattle(const DngnAttr& dngn) {
    // Leaves the clock stopped: nothing moves until BeginBattle, even once the enemy is set.
    StopAllSequences();
    IBattlePnl& pnl = RunBattlePnl();
    pnl.SetBG(dngn.sprID);
    pnl.SetDngnNameTMP(dngn.dngnName);
    pnl.UpdateStepTMP(true);
    pnl.ClearLog();
    IRunLoadout& loadout = RunLoadout();
    _player = &loadout.Player();
    _player->host = this;
    resolver._player = _player;
    resolver.PLAYER_IMMORTAL_MODE = PLAYER_IMMORTAL_MODE;
    resolver.ENEMY_IMMORTAL_MODE = ENEMY_IMMORTAL_MODE;
    pnl.UpdatePlayerHP();
    for (int i = 0; i < BTLER_COUNT; ++i) {
        auto& slot = btlers[static_cast<std::size_t>(i)];
        slot = loadout.GetBtler(i);
        // The flag is only ever switched on here; a battler that already has it keeps it when
        // AIMode is off.
        if (slot && AIMode) slot->AIMode = true;
    }
    pnl.InitBtlerViews();
    pnl.ReflectPlayerCond();
    pnl.InitDropCount();
    pnl.Show();
}

void BattleMgr::SetEnemyView(std::shared_ptr<EnemyAttr> ea) {
    if (!ea) return;
    // The replaced enemy loses its host, so it can't call back into this fight. Passing the
    // current enemy again must not detach it.
    if (_enemy && _enemy != ea) _enemy->host = nullptr;
    _enemy = std::move(ea);
    _enemy->host = this;
    // The resolver gets a raw pointer while _enemy holds the ownership, so the two have to change
    // together.
    resolver._enemy = _enemy.get();
    _enemy->ResetTimer(0.0f);
    IBattlePnl& pnl = RunBattlePnl();
    pnl.SetEnemyView(*_enemy);
    pnl.Log(UiFill(UiMsg::Encounter, _enemy->actorName));
    if (pnl.BtlInfoIsActive()) ShowBtlInfo();
    if (_player) {
        const int d =
            UtilityMgr::CalcDmg(static_cast<float>(_enemy->ATK()), static_cast<float>(_player->DEF()));
        pnl.SetBaseDmgDebugText(d);
    }
}

// --- judgement, escape, mutation -------------------------------------------------------------

void BattleMgr::DoJudge() {
    if (!fightOn_ || !_player || !_enemy) return;
    // The player is judged first, so when both sides are dead the fight counts as lost.
    if (!_player->IsAlive()) {
        EndBattle(false);
        return;
    }
    // A beast waiting for its mutation has no HP left but is not beaten, so mutating_ keeps it
    // from being judged again.
    if (_enemy->IsAlive() || mutating_) return;
    if (_enemy->IsBeast()) {
        DngnMgr* dm = DngnMgr::Inst();
        const PresenceType planned = dm ? dm->GetEnemyPresence() : PresenceType::Beast;
        // A fallen beast with another presence planned changes instead of ending the fight.
        // Without a DngnMgr the plan falls back to Beast, and the enemy is simply defeated.
        if (planned != PresenceType::Beast) {
            mutating_ = true;
            StartRoutine(ChangePresenceCo(planned, battleSerial_));
            RunBattlePnl().SetEnemySklName(UiText(UiMsg::MutationBanner));
            return;
        }
    }
    RunBattlePnl().HideEnemy();
    EndBattle(true);
}

void BattleMgr::EnemyEscape() {
    if (!fightOn_ || !_enemy || !_enemy->canEscape) return;
    RunBattlePnl().HideEnemy();
    RunBattlePnl().SetEnemySklName(UiText(UiMsg::EscapeBanner));
    EndBattle(false);
}

void BattleMgr::ChangeCrntEnemyPresenceTo(PresenceType type) {
    if (!fightOn_ || mutating_) return;
    mutating_ = true;
    StartRoutine(ChangePresenceCo(type, battleSerial_));
}

// The base is 5. Shadow with ShadowDurUp 50 gives 5 + 5 x 0.5 = 7.5. Phantom with PhantomDurUp 50
// and ShadowDurUp 20 gives 7.5, then 7.5 + 7.5 x 0.2 = 9. ShadowDurUp alone leaves Phantom at 5.
float BattleMgr::GetPresenceDuration(PresenceType type) {
    float duration = 5.0f;
    const std::optional<float> shadowUp = GlobalRate(ModType::ShadowDurUp);
    if (type == PresenceType::Shadow) {
        if (shadowUp) duration = 5.0f + 5.0f * *shadowUp;
    } else if (type == PresenceType::Phantom) {
        if (const std::optional<float> phantomUp = GlobalRate(ModType::PhantomDurUp)) {
            duration = 5.0f + 5.0f * *phantomUp;
            if (shadowUp) duration += duration * *shadowUp;
        }
    }
    return duration;
}

Routine BattleMgr::ChangePresenceCo(PresenceType type, std::uint64_t serial) {
    // Waited twice, before and after the change: 4 seconds in all at normal speed or slower, 2
    // when the run is faster.
    const float w = SpeedOfRun() <= 1.0f ? 2.0f : 1.0f;
    log::Info("ChangePresenceCo");
    SetPause(BattlePause::Mutation, true);
    co_await WaitSeconds(w);
    if (!SameFight(serial) || !_enemy) co_return;
    _enemy->SetPresence(type, true, GetPresenceDuration(type), false);
    RunBattlePnl().Log(UiFill(UiMsg::Mutated, _enemy->actorName));
    // The heal must come before mutating_ is cleared below, or DoJudge could take the enemy for a
    // dead one.
    _enemy->HealHPAll();
    RunBattlePnl().SetEnemyView(*_enemy);
    co_await WaitSeconds(w);
    if (!SameFight(serial)) co_return;
    mutating_ = false;
    SetPause(BattlePause::Mutation, false);
    // Saved counts: held at the int range, as the break count is.
    int& count = type == PresenceType::Shadow ? shadowCount : phantomCount;
    // Reached only when the change ran to its end, so a mutation cut short by the end of the fight
    // is not counted. Types other than Shadow go to phantomCount.
    count = UtilityMgr::SumInt(count, 1);
    OnMutation.OnNext(UtilityMgr::SumInt(phantomCount, shadowCount));
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::Statistics, true);
}

// --- skills --------------------------------------------------------------------------------

bool BattleMgr::DoActiveSkl(int index) {
    // False means that no skill can be taken now: the clock is stopped or there is no living
    // enemy. True does not promise that a skill started, as a bad index or an unready skill also
    // returns true.
    if (!inBattle || !_enemy || !_enemy->IsAlive()) return false;
    if (index < 0 || index >= BTLER_COUNT) return true;
    Btler* b = btlers[static_cast<std::size_t>(index)].get();
    if (b && b->isSet && b->SklIsReady()) {
        ActInfo packet = b->GetSklActInfo();
        // The packet is moved into the coroutine, which keeps its own copy across the waits.
        StartRoutine(SklCo(std::move(packet), battleSerial_));
        b->CnsmSklCount();
        RunBattlePnl().OnUseSkl(index);
        if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(SfxType::Skill, false);
    }
    return true;
}

// Timeline: the cut-in shows at once, the hit lands after 0.5 s, the cut-in goes at 1.0 s and the
// clock resumes at 1.4 s.
Routine BattleMgr::SklCo(ActInfo packet, std::uint64_t serial) {
    SetPause(BattlePause::Skill, true);
    RunBattlePnl().SetSklCutScene(true, packet.name);
    co_await WaitSeconds(0.5);
    if (!SameFight(serial)) {
        // The fight ended under the cut-in: take it down; a newer fight owns the clock.
        RunBattlePnl().SetSklCutScene(false, "");
        co_return;
    }
    if (_player && _enemy) {
        DoDmgFrom(ActorType::Player, *_player, *_enemy, packet);
        // The heal is a percentage of maximum HP: 10 with 250 MHP heals 25. It is requested even
        // when the hit just ended the fight.
        if (packet.HasSelfHeal())
            HealPlayer(
                RoundToInt(static_cast<float>(_player->MHP()) * static_cast<float>(packet.selfHeal) / 100.0f),
                true, "");
    }
    co_await WaitSeconds(0.5);
    // Taken down before the fight is checked, so the cut-in does not stay up when the hit ended
    // the fight.
    RunBattlePnl().SetSklCutScene(false, "");
    if (!SameFight(serial)) co_return;
    co_await WaitSeconds(0.4);
    if (!SameFight(serial)) co_return;
    SetPause(BattlePause::Skill, false);
}

void BattleMgr::ShowBtlInfo() {
    if (!_player || !_enemy) return;
    BtlInfoRates rates;
    // The enemy's miss chance: HIT 110 against EVA 30 hits at 80, so the evade rate is 20. The
    // clamp keeps extreme stats within 0 to 100.
    rates.evade = std::clamp(100 - (_enemy->HIT() - _player->EVA()), 0, 100);
    for (std::size_t i = 0; i < btlers.size(); ++i) {
        const Btler* b = btlers[i].get();
        if (!b || !b->isSet) continue;
        const int hitUp = b->HasMod(ModType::HitUp) ? b->GetModValue(ModType::HitUp) : 0;
        // HIT 90 with HitUp 10 against EVA 25 shows 75.
        rates.hit[i] = std::clamp(_player->HIT() + hitUp - _enemy->EVA(), 0, 100);
    }
    RunBattlePnl().SetBtlInfo(rates);
}

// --- the enemy's act cycle ---------------------------------------------------------------------

// The enemy's act cycle may run on inside the step in which its fight ended (an escape):
// an ended fight shows and sends nothing more.
void BattleMgr::DoEnemyFlash() {
    if (!fightOn_) return;
    RunBattlePnl().DoEnemyFlash();
}

void BattleMgr::DoEnemyStepBackAction() {
    // Set even after the fight has ended, so the enemy's own state stays in step with its act
    // cycle; only the display is held back.
    if (_enemy) _enemy->isStepBack = true;
    if (!fightOn_) return;
    RunBattlePnl().DoEnemyStepBackAction();
}

void BattleMgr::DoEnemyAttackAction(const std::shared_ptr<ActInfo>& act) {
    if (_enemy) _enemy->isStepBack = false;
    if (!act || !fightOn_) return;
    // The blow carries its act, enemy and serial, so LandEnemyBlow can tell later whether it still
    // belongs to the current fight.
    RunBattlePnl().DoEnemyAttackAction(EnemyBlow{act, _enemy, battleSerial_});
}

void BattleMgr::SetEnemySklName(const std::string& name) {
    if (!fightOn_) return;
    RunBattlePnl().SetEnemySklName(name);
}

void BattleMgr::LandEnemyBlow(const EnemyBlow& blow) {
    const std::shared_ptr<EnemyAttr> from = blow.enemy.lock();
    // A blow is dropped when its enemy is gone or replaced, or when its fight is over.
    if (!from || from != _enemy || !SameFight(blow.battleSerial) || !blow.act) return;
    // An enemy killed between starting its attack and landing it neither heals nor hits.
    if (!from->IsAlive()) return;
    ActInfo& act = *blow.act;
    if (act.HasSelfHeal())
        HealEnemy(RoundToInt(static_cast<float>(from->MHP()) * static_cast<float>(act.selfHeal) / 100.0f),
                  true, "");
    // Damage comes after the heal because it may end the fight.
    if (act.HasTargetDmg()) DoDmgFromEnemyToPlayer(act);
}

// --- damage, heals and popups ------------------------------------------------------------------

DamageFailedReason BattleMgr::DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act) {
    // Copied before every hit, so a mode switched during the fight counts from the next hit on.
    resolver.PLAYER_IMMORTAL_MODE = PLAYER_IMMORTAL_MODE;
    resolver.ENEMY_IMMORTAL_MODE = ENEMY_IMMORTAL_MODE;
    return resolver.DoDmgFrom(actorType, from, to, act);
}

DamageFailedReason BattleMgr::DoDmgFromPlayerToEnemy(ActInfo& act) {
    // A missing side is reported as a dead target, so callers need no separate case for it.
    if (!_player || !_enemy) return DamageFailedReason::TargetIsAlreadyDead;
    return DoDmgFrom(ActorType::Player, *_player, *_enemy, act);
}

DamageFailedReason BattleMgr::DoDmgFromEnemyToPlayer(ActInfo& act) {
    if (!_player || !_enemy) return DamageFailedReason::TargetIsAlreadyDead;
    return DoDmgFrom(ActorType::Enemy, *_enemy, *_player, act);
}

void BattleMgr::HealEnemy(int heal, bool withPopup, const std::string& info) {
    if (_enemy) resolver.HealEnemy(heal, withPopup, info);
}

void BattleMgr::HealPlayer(int heal, bool withPopup, const std::string& info) {
    if (_player) resolver.HealPlayer(heal, withPopup, info);
}

IBattlePresenter& BattleMgr::Presenter() {
    return RunBattlePresenter();
}

int BattleMgr::AddRunStone(int amount) {
    DngnMgr* dm = DngnMgr::Inst();
    // Returns the new total, or 0 when there is no DngnMgr to hold it.
    if (!dm) return 0;
    dm->totalStone = UtilityMgr::SumInt(dm->totalStone, amount);
    return dm->totalStone;
}

// --- the battlers' view of the battle ------------------------------------------------------------

bool BattleMgr::Env::PlayerHasSlow() const {
    return bm_._player && bm_._player->HasSlow();
}
bool BattleMgr::Env::PlayerHasFast() const {
    return bm_._player && bm_._player->HasFast();
}
float BattleMgr::Env::PlayerHpRate() const {
    // A missing player reads as 0, the same as one without HP, and the test also prevents a
    // division by zero.
    if (!bm_._player || bm_._player->MHP() <= 0) return 0.0f;
    return static_cast<float>(bm_._player->CHP()) / static_cast<float>(bm_._player->MHP());
}
bool BattleMgr::Env::DngnHasBoss() const {
    DngnMgr* dm = DngnMgr::Inst();
    // Asks whether the dungeon has a boss at all; EnemyIsBoss answers for the enemy being fought.
    return dm && !dm->crntDngn.bossID.empty();
}
bool BattleMgr::Env::EnemyIsBoss() const {
    return bm_._enemy && bm_._enemy->isBoss;
}
float BattleMgr::Env::EnemyHpRate() const {
    if (!bm_._enemy || bm_._enemy->MHP() <= 0) return 0.0f;
    return static_cast<float>(bm_._enemy->CHP()) / static_cast<float>(bm_._enemy->MHP());
}
bool BattleMgr::Env::EnemyIsBeast() const {
    return bm_._enemy && bm_._enemy->IsBeast();
}

void BattleMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    if (cat != SaveFileName::Statistics) return;
    // ReadSection looks these keys up by the same names, so renaming one here alone would lose the
    // saved count.
    out.Put("PHANTOM_COUNT", phantomCount);
    out.Put("SHADOW_COUNT", shadowCount);
}

void BattleMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    if (cat != SaveFileName::Statistics) return;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // The bounds passed are 0 and the int maximum, the same ceiling that SumInt holds the count to
    // when it grows.
    phantomCount = saveform::ReadInt(in.Find("PHANTOM_COUNT"), "PHANTOM_COUNT", 0, 0, kIntMax);
    shadowCount = saveform::ReadInt(in.Find("SHADOW_COUNT"), "SHADOW_COUNT", 0, 0, kIntMax);
}

}  // namespace ad
