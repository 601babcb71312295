// The enemy's presence (Beast, Phantom, Shadow) and the harder rules of a task run.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "model/EnemyAttr.h"

namespace ad {
namespace {}  // namespace

// Flags are set for any enemy; stats, timer and pierceRateDef change only when isEventBoss is
// false. A Phantom gains 3 times its current MHP and DEF on top, a Shadow 7 times: with MHP() at
// 1000 the extra is 3000 or 7000. Beast returns before the timer is stored, so duration matters
// for Phantom and Shadow only.
void EnemyAttr::SetPresence(PresenceType type, bool hasTimeLimit, float duration, bool isEventBoss) {
    presenceType = type;
    canEscape = false;
    isPermanentPresence = !hasTimeLimit;
    if (isEventBoss) return;
    int factor = 0;
    switch (type) {
        case PresenceType::Beast:
            pierceRateDef = 100.0f;
            return;
        case PresenceType::Phantom:
            factor = 3;
            pierceRateDef = 60.0f;
            break;
        case PresenceType::Shadow:
            factor = 7;
            pierceRateDef = 20.0f;
            break;
    }
    presenceTimer = duration;
    // Both stats are read before either extra is added, so the two amounts come from the same
    // starting state.
    const std::int64_t mhp = MHP();
    const std::int64_t def = DEF();
    // The products are made in 64 bits because a factor of 7 can leave the int range: 7 *
    // 400,000,000 is 2,800,000,000, which is cut to 2,147,483,647 here instead of overflowing.
    const auto clampInt = [](std::int64_t v) {
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    status.AddExtraBattleStats(BattleStats::MHP, clampInt(factor * mhp));
    status.AddExtraBattleStats(BattleStats::DEF, clampInt(factor * def));
}

// Counts down until the timer drops below zero; exactly 0 still waits for the next tick. canEscape
// then works as a latch: the first test returns early from then on, so the host hears of the
// escape once until SetPresence clears the flag.
void EnemyAttr::ElapsePresenceTimer(float time) {
    if (canEscape || isPermanentPresence) return;
    presenceTimer -= time;
    if (presenceTimer < 0.0f) {
        canEscape = true;
        if (host) host->EnemyEscape();
    }
}

// Turns a factor into an extra amount, since status takes additions: a stat of 500 with m 3 gets
// 1000 more. Factors below 1 are ignored, so this can't lower a stat.
void EnemyAttr::MultiplyBattleStats(BattleStats stat, float m) {
    if (m < 1.0f) return;
    const float now = static_cast<float>(status.GetBattleStats(stat));
    status.AddExtraBattleStats(stat, RoundToInt((m - 1.0f) * now));
}

// Scales one channel in place, so repeated calls compound. The channel must be 0 to 3, as the
// array access has no bounds check.
void EnemyAttr::MultiplyTargetDmg(int channel, float m) {
    auto& dmg = targetDmg[static_cast<std::size_t>(channel)];
    dmg = RoundToInt(static_cast<float>(dmg) * m);
    // Rebuild the pattern with the new damage; a new wait starts.
    actQueue.clear();
    // The current act cycle is dropped: the queue is already empty and the machine is sent back to
    // Init.
    _fsm.SetState(EnemyState::Init, true);
}

// Sets the channel of the enemy's own element to a percentage of the plain channel 0: with 80
// there, rate 300 gives 240. The old value is replaced, so calls don't add up, and a later change
// to channel 0 isn't carried over.
void EnemyAttr::ChangeMeleeElmRateTo(int rate) {
    targetDmg[static_cast<std::size_t>(elem)] =
        RoundToInt(static_cast<float>(rate) * static_cast<float>(targetDmg[0]) / 100.0f);
}

// Shortens the waits in place: rate 50 gives a factor of 100/150, so 3 seconds become 2, and rate
// 100 halves them. Calls compound. waitTime is a separate copy and isn't touched here.
void EnemyAttr::SetHighSpeed(int rate) {
    const float factor = 100.0f / static_cast<float>(rate + 100);
    for (float& wait : waitList) wait *= factor;
}

void EnemyAttr::MakePermanent(CondType type) {
    Cond(type).SetToPermanent();
}

void EnemyAttr::CheckCondOnCreate() {
    for (CondType type : permanentCond) {
        switch (type) {
            case CondType::Excite:
            case CondType::Fast:
            case CondType::Hawkeye:
            case CondType::Might:
            case CondType::Regen:
            case CondType::Solid:
                MakePermanent(type);
                break;
            default:
                break;
        }
    }
}

// List order matters where risks read each other's results. With channel 0 at 100, MeleeElem200
// followed by Atkx2 leaves the element channel at 200, while the reverse order gives 400. A throw
// for an unknown value comes in mid-loop, so the risks before it stay applied.
void EnemyAttr::ApplyRisk(const std::vector<RiskType>& riskTypes) {
    std::string names;
    for (std::size_t i = 0; i < riskTypes.size(); ++i) {
        if (i > 0) names += "/";
        names += EnumName(riskTypes[i]);
    }
    log::Info("riskTypes:" + names);

    const auto immune = [this](CondType c) { condImmune.push_back(c); };
    // Keeps the highest rate, so Pierce70 followed by Pierce40 stays at 70.
    const auto raisePierce = [this](int to) { pierceRateAtk = std::max(pierceRateAtk, to); };
    for (RiskType risk : riskTypes) {
        switch (risk) {
            case RiskType::NoRisk:
                break;
            case RiskType::Hpx2:
                MultiplyBattleStats(BattleStats::MHP, 2.0f);
                // Healing has to follow the raise, so that HP fills up to the new maximum.
                HealHPAll();
                break;
            case RiskType::Hpx3:
                MultiplyBattleStats(BattleStats::MHP, 3.0f);
                HealHPAll();
                break;
            case RiskType::Hpx4:
                MultiplyBattleStats(BattleStats::MHP, 4.0f);
                HealHPAll();
                break;
            case RiskType::Atkx2:
                MultiplyTargetDmg(0, 2.0f);
                break;
            case RiskType::Atkx3:
                MultiplyTargetDmg(0, 3.0f);
                break;
            case RiskType::Atkx4:
                MultiplyTargetDmg(0, 4.0f);
                break;
            case RiskType::Defx3:
                MultiplyBattleStats(BattleStats::DEF, 3.0f);
                break;
            case RiskType::Defx6:
                MultiplyBattleStats(BattleStats::DEF, 6.0f);
                break;
            case RiskType::Defx9:
                MultiplyBattleStats(BattleStats::DEF, 9.0f);
                break;
            case RiskType::ImmuneToBleed:
                immune(CondType::Bleed);
                break;
            case RiskType::ImmuneToPoison:
                immune(CondType::Poison);
                break;
            case RiskType::ImmuneToStun:
                immune(CondType::Stun);
                break;
            case RiskType::ImmuneToSlow:
                immune(CondType::Slow);
                break;
            case RiskType::ImmuneToBlind:
                immune(CondType::Blind);
                break;
            case RiskType::ImmuneToAtkDown:
                immune(CondType::AtkDown);
                break;
            case RiskType::ImmuneToDefDown:
                immune(CondType::DefDown);
                break;
            case RiskType::AlwaysExcite:
                MakePermanent(CondType::Excite);
                break;
            case RiskType::AlwaysHawkeye:
                MakePermanent(CondType::Hawkeye);
                break;
            case RiskType::AlwaysRegen:
                MakePermanent(CondType::Regen);
                break;
            case RiskType::NoElemWeakness:
                weakElemList.clear();
                break;
            case RiskType::NoWeaponWeakness:
                weakWeaponList.clear();
                break;
            case RiskType::NoWeakness:
                weakElemList.clear();
                weakWeaponList.clear();
                break;
            case RiskType::Pierce40:
                raisePierce(40);
                break;
            case RiskType::Pierce70:
                raisePierce(70);
                break;
            case RiskType::Pierce100:
                raisePierce(100);
                break;
            case RiskType::MeleeElem100:
                ChangeMeleeElmRateTo(100);
                break;
            case RiskType::MeleeElem200:
                ChangeMeleeElmRateTo(200);
                break;
            case RiskType::MeleeElem300:
                ChangeMeleeElmRateTo(300);
                break;
            case RiskType::MeleeElem400:
                ChangeMeleeElmRateTo(400);
                break;
            case RiskType::MeleeElem500:
                ChangeMeleeElmRateTo(500);
                break;
            case RiskType::ManySkl:
                // Replaces the whole pattern, including one set by an earlier HardMode. Index 1
                // stands twice among the three entries of the first phase, index 2 twice in the
                // second.
                mainPatterns = {{true, {1, 1, 2}}, {true, {1, 2, 2}}};
                break;
            case RiskType::HighSpeed50:
                SetHighSpeed(50);
                break;
            case RiskType::HighSpeed100:
                SetHighSpeed(100);
                break;
            case RiskType::HardMode:
                IncHardModeLv();
                break;
            default:
                throw std::out_of_range("RiskType " + std::to_string(static_cast<int>(risk)));
        }
    }
}

// Every call is one step up. Levels 1 to 4 bring a special rule each, and the block after the
// switch runs at any level, so level 5 and beyond still grow stronger.
void EnemyAttr::IncHardModeLv() {
    ++hardModeLv;
    log::Info("hardModeLv:" + std::to_string(hardModeLv) + " を適用");
    switch (hardModeLv) {
        case 1:
            mainPatterns = {{true, {0, 1, 1, 2}}, {true, {0, 1, 2, 2}}};
            break;
        case 2:
            weakWeaponList.clear();
            break;
        case 3:
            weakElemList.clear();
            break;
        case 4:
            MakePermanent(CondType::Hawkeye);
            break;
        default:
            break;
    }
    // The level rises first, so the MHP multiplier below works on status after that change.
    status.SetLv(status.crntLv + 5);
    // Runs before channel 0 is raised, so the element channel is taken from the damage of the
    // previous step.
    ChangeMeleeElmRateTo(hardModeLv * 100);
    // Assigned outright: level 1 gives 10, level 4 gives 25.
    pierceRateAtk = hardModeLv * 5 + 5;
    MultiplyBattleStats(BattleStats::MHP, 1.0f + 0.25f * static_cast<float>(hardModeLv));
    // The steps build on each other: a channel 0 of 100 becomes 110 at level 1 and 132 at level 2.
    // This call also restarts the act cycle, so the pattern set at level 1 is picked up.
    MultiplyTargetDmg(0, 1.0f + 0.1f * static_cast<float>(hardModeLv));
    HealHPAll();
}

}  // namespace ad
