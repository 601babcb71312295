/*
 * Runs an actor's attack timer and its condition slots. ElapseTime is the clock: it moves the
 * attack timer and then the slots, whose Poison and Regen ticks change HP through status and are
 * shown through the virtual hooks. AddCond feeds build-up into a slot, which turns effective at
 * its threshold. Slots, timing table and resistances are all indexed by CondType, so their order
 * must match the enum.
 */
#include "model/ActorAttr.h"

#include <algorithm>

namespace ad {
namespace {

// InitCond copies ticks into the slot's hasInterval, without which the interval timer never runs
// down.
struct CondTiming {
    float playerTime;
    float enemyTime;
    bool ticks;
};

// Durations in seconds by CondType, for the player and for an enemy.
constexpr std::array<CondTiming, ActorAttr::kCondCount> kCondTimings{{
    {10.0f, 5.0f, false},   // Bleed
    {5.0f, 5.0f, true},     // Poison
    {3.0f, 3.0f, false},    // Stun
    {5.0f, 5.0f, false},    // Slow
    {5.0f, 5.0f, false},    // Blind
    {10.0f, 6.0f, false},   // AtkDown
    {10.0f, 6.0f, false},   // DefDown
    {20.0f, 20.0f, false},  // Excite
    {8.0f, 8.0f, false},    // Fast
    {9.0f, 9.0f, false},    // Hawkeye
    {10.0f, 10.0f, false},  // Might
    {10.0f, 10.0f, false},  // Solid
    {5.0f, 5.0f, true},     // Regen
}};

}  // namespace

ActorAttr::ActorAttr() {
    for (int i = 0; i < kCondCount; ++i)
        conditions[static_cast<std::size_t>(i)] = CondAttr(static_cast<CondType>(i), 0.0f);
}

void ActorAttr::ElapseTime(float time) {
    // A dead actor stands still: neither its attack timer nor its conditions move.
    if (status.chp <= 0) return;
    actTimer += time;
    ElapseCondTimer(time);
}

bool ActorAttr::HasDebuff() const {
    return HasBleed() || HasPoison() || HasStun() || HasSlow() || HasBlind() || HasPowerless() ||
           HasFragile();
}

bool ActorAttr::HasBuff() const {
    return HasExcite() || HasFast() || HasHawkeye() || HasMight() || HasSolid() || HasRegen();
}

// Builds fresh slots, so build-up, running effects, permanent and automatic settings are lost and
// thresholds return to 100. Set status.actorType before this call, and call
// UpdateCondEffectiveValue after it.
void ActorAttr::InitCond() {
    const bool isPlayer = status.actorType == ActorType::Player;
    for (int i = 0; i < kCondCount; ++i) {
        const auto& timing = kCondTimings[static_cast<std::size_t>(i)];
        CondAttr cond(static_cast<CondType>(i), 0.0f);
        cond.effectiveTime = isPlayer ? timing.playerTime : timing.enemyTime;
        cond.hasInterval = timing.ticks;
        conditions[static_cast<std::size_t>(i)] = cond;
    }
}

void ActorAttr::UpdateCondEffectiveValue() {
    // A resistance of 30 gives a threshold of 130.
    for (std::size_t i = 0; i < conditions.size(); ++i) conditions[i].effectiveValue = condResist[i] + 100.0f;
}

// Drops build-up only; effects already running keep their time.
void ActorAttr::ResetCondValue() {
    for (auto& cond : conditions) cond.value = 0.0f;
}

void ActorAttr::ClearCond() {
    for (auto& cond : conditions) cond.Reset();
}

void ActorAttr::AddCond(CondType condType, float value, bool force) {
    if (std::find(condImmune.begin(), condImmune.end(), condType) != condImmune.end()) return;
    // Excite itself passes, so that a forced call can still refill its timer.
    if (HasExcite() && condType != CondType::Excite) return;
    CondAttr& cond = Cond(condType);
    if (cond.isEffective) {
        // A running effect takes no build-up; only force restarts its duration.
        if (force) cond.RefillTimer();
        return;
    }
    cond.AddValue(value);
    if (cond.isEffective && condType == CondType::Excite) {
        // Excite wipes every other slot, buffs too; automatic settings stay.
        for (auto& other : conditions)
            if (other.condType != CondType::Excite) other.Reset();
    }
}

void ActorAttr::ElapseCondTimer(float time) {
    for (auto& cond : conditions) {
        // An idle slot that builds up by itself must still get its time.
        if (!cond.isEffective && !cond.isAutoBuildUp) continue;
        cond.ElapseTimer(time);
        if (cond.condType == CondType::Poison && cond.IsTriggered()) {
            // Starts a full period again, so one call gives at most one tick, however long the
            // step.
            cond.ResetInterval();
            const int dmg = status.GetHPByRate(poisonDmgNormRate);
            // HP changes first, so that the bar and the judgement see the new value.
            status.TakeDmg(dmg);
            UpdateActorHp();
            ShowCondTick(CondType::Poison, dmg);
            if (host) host->DoJudge();
        } else if (cond.condType == CondType::Regen && cond.IsTriggered()) {
            cond.ResetInterval();
            const int heal = status.GetHPByRate(regenHpNormRate);
            status.HealHP(heal);
            UpdateActorHp();
            ShowCondTick(CondType::Regen, heal);
        }
    }
}

}  // namespace ad
