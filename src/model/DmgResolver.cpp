/*
 * Turns one attack packet into damage, misses, heals, conditions and stones. ResolveDmg fills a
 * base vector v and a coefficient vector c over four channels, multiplies them, rounds and sums,
 * then applies the result to both actors; the Check helpers each adjust c, or v and the sum,
 * through references. DoDmgFrom wraps it with the side that needs the view: paying stones, showing
 * the outcome and judging the battle. Their order is part of the rules, since additive and
 * multiplying bonuses mix and the helpers draw from one battle generator.
 */
#include "model/DmgResolver.h"
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "model/ActInfo.h"
#include "model/BattleRandom.h"
#include "model/EnemyAttr.h"
#include "model/PlayerAttr.h"
#include "toolkit/UtilityMgr.h"

namespace ad {
namespace {

using Vec4 = std::array<float, 4>;

void AddAll(Vec4& a, float value) {
    for (float& x : a) x += value;
}

void MultiplyAll(Vec4& a, float value) {
    for (float& x : a) x *= value;
}

template <class T>
bool Holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

struct ElemMods {
    ElemType elem;
    ModType absorb;
    ModType resist;
};
// Physical has no row, so CheckElemMod leaves its coefficient alone.
constexpr ElemMods kElemMods[] = {
    {ElemType::Heat, ModType::HeatAbsorb, ModType::HeatResUp},
    {ElemType::Volt, ModType::VoltAbsorb, ModType::VoltResUp},
    {ElemType::Cold, ModType::ColdAbsorb, ModType::ColdResUp},
};

}  // namespace

DamageFailedReason DmgResolver::DoDmgFromPlayerToEnemy(ActInfo& act) {
    return DoDmgFrom(ActorType::Player, *_player, *_enemy, act);
}

DamageFailedReason DmgResolver::DoDmgFromEnemyToPlayer(ActInfo& act) {
    return DoDmgFrom(ActorType::Enemy, *_enemy, *_player, act);
}

// The stones are paid before ShowDmg because the outcome shown carries the run's new total.
// Judging comes last, after the HP changes and the presentation call.
DamageFailedReason DmgResolver::DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act) {
    DmgOutcome o = ResolveDmg(actorType, from, to, act);
    if (o.stone > 0) o.stoneTotal = view->AddRunStone(o.stone);
    view->Presenter().ShowDmg(o, to);
    // A miss or a dead target changes no HP: nothing to judge.
    if (o.Landed()) view->DoJudge();
    return o.result;
}

// Writes to the packet as well as to both actors: a zero element damage, the crit flag and the
// pierce rate can change in act. A dead target returns before the first draw; a miss returns
// before any damage, condition or stone.
DmgOutcome DmgResolver::ResolveDmg(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act) {
    DmgOutcome o;
    o.fromPlayer = actorType == ActorType::Player;
    o.armPos = act.pos;
    o.isSkl = act.isSkl;
    o.isNoDmg = act.isNoDmgSkl;
    if (!to.IsAlive()) {
        log::Info(to.actorName + " はすでに死亡しています");
        o.result = DamageFailedReason::TargetIsAlreadyDead;
        return o;
    }
    o.guard = CheckGuard(to);

    if (!act.isNoDmgSkl) {
        // Blind is tested first, so an attack it ends draws no evade roll. Hawkeye skips only the
        // evade test. A no-damage skill skips both and cannot miss.
        if (EndedByBlind(from))
            o.miss = DmgMiss::Blind;
        else if (!from.HasHawkeye() && EndedByEvade(from, to, act))
            o.miss = DmgMiss::Evade;
        if (o.miss != DmgMiss::None) {
            o.evadeHeal = EvadeHeal(to);
            o.result = DamageFailedReason::Miss;
            return o;
        }
    }

    const bool elemSkl = act.isSkl && act.sklElemType != ElemType::None;
    const DmgChannel sklCh = ChannelOf(act.sklElemType);
    const auto sklElem = static_cast<std::size_t>(act.sklElemType);
    // CheckElemMod passes over channels that are not above 0. Raising an empty one to 1 lets the
    // target's absorb and resistance reach the coefficient that later scales the converted skill
    // damage, and gives the channel its popup.
    if (elemSkl && act.targetDmg[sklElem] == 0.0f) act.targetDmg[sklElem] = 1.0f;
    // Replaces whatever crit flag the packet came with.
    if (from.HasHawkeye()) act.isCrit = battle_random::Value() < 0.25f;
    if (to.HasStun()) act.pierceRateAtk += 50;

    // Only the physical part meets defence; the element parts enter as the packet carries them.
    DmgChannels v{{CalcDmgWithPierce(act.Dmg(), to.DEF(), act.pierceRateAtk), act.targetDmg[1],
                   act.targetDmg[2], act.targetDmg[3]}};
    DmgChannels c{{1.0f, 1.0f, 1.0f, 1.0f}};
    const auto phys = DmgChannel::Phys;

    // Player-only bonuses. ATK joins after defence was taken off, so defence does not reduce it.
    // With a weak weapon and a pierceRateDef of 80 the physical coefficient becomes (1 + 0.5) * 80
    // / 100 = 1.2.
    if (o.fromPlayer) {
        v[phys] += static_cast<float>(from.GetBattleStats(BattleStats::ATK, 0, false));
        if (Holds(to.weakWeaponList, act.weaponType)) c[phys] += 0.5f;
        for (ElemType e : to.weakElemList) c[ChannelOf(e)] += 0.5f;
        if (to.pierceRateDef < 100.0f) c[phys] = c[phys] * to.pierceRateDef / 100.0f;
        const PresenceType presence = to.CheckPresenceType();
        // A Phantom target collects both bonuses, a Shadow target only the second. They are added
        // after the pierceRateDef scaling and so are not reduced by it.
        if (presence == PresenceType::Phantom && act.HasMod(ModType::PhantomDmgUp))
            AddAll(c.v, act.GetModValueNormRate(ModType::PhantomDmgUp));
        if ((presence == PresenceType::Phantom || presence == PresenceType::Shadow) &&
            act.HasMod(ModType::ShadowDmgUp))
            AddAll(c.v, act.GetModValueNormRate(ModType::ShadowDmgUp));
    }

    CheckBuffDebuffMod(from, to, act, c);
    CheckElemMod(to, act, c);
    CheckCritical(act, c);
    o.multiHitCount = CheckMultiHit(act, c);
    o.crit = act.isCrit;

    // Skipping zeros keeps an empty channel at plain 0; a negative absorb coefficient would make
    // it -0.
    for (std::size_t i = 0; i < v.v.size(); ++i)
        if (v.v[i] != 0.0f) v.v[i] *= c.v[i];
    // The flat bonus comes after the coefficients, so crit and multi-hit do not multiply it, but
    // the rate below does: 100 with a bonus of 10 and a rate of 0.2 gives 132.
    if (act.HasMod(ModType::DmgPlus)) v[phys] += static_cast<float>(act.GetModValue(ModType::DmgPlus));
    if (act.HasMod(ModType::DmgUp)) v[phys] *= 1.0f + act.GetModValueNormRate(ModType::DmgUp);

    // Cuts the physical part only, yet before an element skill converts it, so converted damage is
    // cut too. A DMC of 30 with a GuardCutUp of 20 leaves half. The cap of 95 applies where
    // GuardCutUp is present.
    if (o.guard && !act.isNoDmgSkl) {
        int cut = to.GetStatus().DMC();
        if (to.HasMod(ModType::GuardCutUp))
            cut = std::min(UtilityMgr::SumInt(cut, to.GetModValue(ModType::GuardCutUp)), 95);
        v[phys] = static_cast<float>(100 - cut) / 100.0f * v[phys];
    }
    // An element skill moves its physical damage, already scaled, into its own channel under that
    // channel's coefficient: 80 physical at 1.5 adds 120, and at an absorbed -1.5 takes 120 away.
    if (elemSkl) {
        v[sklCh] += v[phys] * c[sklCh];
        v[phys] = 0.0f;
    }
    // Rounding before summing keeps the total equal to the channel numbers shown.
    for (float& x : v.v) x = std::nearbyint(x);
    float sum = v.Sum();

    CheckInstantKill(act, to, v, sum);
    // Recorded before the immortal modes zero the local sum, so the outcome still reports the
    // damage while HP stays. Absorb and reflection below work from the zeroed sum.
    o.dmg = v;
    o.sum = sum;

    bool damageBranch = false;
    if (!o.fromPlayer && PLAYER_IMMORTAL_MODE) sum = 0.0f;
    if (o.fromPlayer && ENEMY_IMMORTAL_MODE) {
        sum = 0.0f;
        damageBranch = true;
    }

    // Absorbed channels can outweigh the rest: a sum of -30 heals the target by 30.
    if (sum < 0.0f && !damageBranch) {
        o.targetHeal = RoundToInt(-sum);
        to.GetStatus().HealHP(*o.targetHeal);
    } else if (!act.isNoDmgSkl) {
        to.TakeDmg(RoundToInt(sum));
    }

    // A sum of 250 at 20 percent heals 50. The floor of 1 also holds when the sum is zero or
    // negative.
    if (act.selfAbsorb > 0) {
        o.absorb = std::max(RoundToInt(sum * static_cast<float>(act.selfAbsorb) / 100.0f), 1);
        from.GetStatus().HealHP(*o.absorb);
    }

    if (o.guard && !act.isNoDmgSkl && to.HasMod(ModType::GuardReflection)) {
        o.reflect = std::max(RoundToInt(sum * to.GetModValueNormRate(ModType::GuardReflection)), 1);
        from.TakeDmg(*o.reflect);
    }

    // Checked before ApplyCondition, so a bleed this packet inflicts first hurts on a later one.
    if (to.HasBleed()) {
        o.bleed = to.GetStatus().GetHPByRate(0.02f);
        to.TakeDmg(*o.bleed);
    }

    ApplyCondition(act, from, to, act.isSkl);
    // Added after the damage, so new weaknesses raise only later packets, though the weak flags
    // below already include them.
    if (o.fromPlayer && act.hasAddWeak) {
        to.AddWeakElem(act.addWeakElem);
        to.AddWeakWeapon(act.addWeakWeapon);
        o.addedWeak = true;
    }

    if (!act.isNoDmgSkl) {
        o.mainChannel = act.isSkl ? sklCh : phys;
        for (int i = 0; i < kDmgChannelCount; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            o.weak[ui] = i == 0 ? Holds(to.weakWeaponList, act.weaponType)
                                : Holds(to.weakElemList, static_cast<ElemType>(i));
            // Elements show what the packet carried, the physical part what landed.
            o.shown[ui] = (i == 0 ? v.v[0] : act.targetDmg[ui]) != 0.0f;
        }
    }

    if (o.fromPlayer) o.stone = RollStone(to);
    return o;
}

// The mod value is capped at 80, so a GuardUp of 95 guards no more often than 80.
bool DmgResolver::CheckGuard(const ActorAttr& to) {
    // Rolled for every packet, guarded or not.
    const int roll = battle_random::RollDice(100);
    return to.HasMod(ModType::GuardUp) && roll <= std::min(to.GetModValue(ModType::GuardUp), 80);
}

bool DmgResolver::EndedByBlind(const ActorAttr& from) {
    return from.HasBlind() && battle_random::Value() < 0.8f;
}

// A hit total of 120 against an EVA of 30 gives 90: a roll of 90 still hits, 91 evades. The 64-bit
// subtraction cannot overflow on extreme stats.
bool DmgResolver::EndedByEvade(const ActorAttr& from, const ActorAttr& to, const ActInfo& act) {
    const int hit = UtilityMgr::SumInt(from.HIT(), act.GetModValue(ModType::HitUp));
    const std::int64_t chance = static_cast<std::int64_t>(hit) - to.EVA();
    return chance < battle_random::RollDice(100);
}

// Runs for blind misses as well as evades. The empty result means no heal took place, which
// differs from a heal of 0.
std::optional<int> DmgResolver::EvadeHeal(ActorAttr& to) {
    if (!to.HasMod(ModType::EvaHealUp)) return std::nullopt;
    const int heal = to.GetStatus().GetHPByRate(to.GetModValueNormRate(ModType::EvaHealUp));
    to.GetStatus().HealHP(heal);
    return heal;
}

// A pierce rate of 50 turns a defence of 40 into 20 before the damage formula sees it.
float DmgResolver::CalcDmgWithPierce(float dmg, int def, int pierceRate) {
    float defense = static_cast<float>(def);
    if (pierceRate != 0) defense = (1.0f - static_cast<float>(pierceRate) / 100.0f) * defense;
    return static_cast<float>(UtilityMgr::CalcDmg(dmg, defense));
}

// The four conditions multiply the physical coefficient alone; the two mods are then added to all
// channels. Order matters: Might on 1.0 with a bonus of 0.3 gives 2.3, not 2.6.
void DmgResolver::CheckBuffDebuffMod(const ActorAttr& from, const ActorAttr& to, const ActInfo& act,
                                     DmgChannels& c) {
    const auto phys = DmgChannel::Phys;
    if (from.HasPowerless()) c[phys] *= 0.5f;
    if (from.HasMight()) c[phys] *= 2.0f;
    if (to.HasFragile()) c[phys] *= 2.0f;
    if (to.HasSolid()) c[phys] *= 0.5f;
    if (to.HasBuff() && act.HasMod(ModType::BuffDmgUp))
        AddAll(c.v, act.GetModValueNormRate(ModType::BuffDmgUp));
    if (to.HasDebuff() && act.HasMod(ModType::DebuffDmgUp))
        AddAll(c.v, act.GetModValueNormRate(ModType::DebuffDmgUp));
}

void DmgResolver::CheckElemMod(const ActorAttr& to, const ActInfo& act, DmgChannels& c) {
    for (const auto& m : kElemMods) {
        const DmgChannel e = ChannelOf(m.elem);
        if (!(act.targetDmg[static_cast<std::size_t>(m.elem)] > 0.0f)) continue;
        if (to.HasMod(m.absorb)) {
            if (c[e] > 0.0f) c[e] = -c[e];
        } else {
            c[e] -= to.GetModValueNormRate(ModType::ElemResUp);
            c[e] -= to.GetModValueNormRate(m.resist);
            c[e] = std::max(c[e], 0.0f);
        }
    }
}

void DmgResolver::CheckCritical(const ActInfo& act, DmgChannels& c) {
    if (act.isCrit) c[DmgChannel::Phys] *= act.GetCritDmgNormRate();
}

// Folds the hits into one packet: three hits triple each coefficient, and conditions, absorb and
// bleed still happen once. Returns 0 for a single hit.
int DmgResolver::CheckMultiHit(const ActInfo& act, DmgChannels& c) {
    if (!(act.multiHit > 1.0f)) return 0;
    const int n = act.GetMultiHitCount();  // one draw
    if (n < 2) return 0;
    MultiplyAll(c.v, static_cast<float>(n));
    return n;
}

// A resistance of 100 is immune without a draw, 0 goes straight to the kill roll, and anything
// between draws twice. At 30, draws of 0 to 29 resist. Success replaces the sum with the target's
// full MHP, whatever the other channels hold.
void DmgResolver::CheckInstantKill(const ActInfo& act, const ActorAttr& to, DmgChannels& v, float& sum) {
    if (!act.hasIK) return;
    const int ikRes = to.GetStatus().ikRes;
    if (ikRes != 0) {
        if (ikRes == 100) return;
        if (battle_random::Range(0, 100) < ikRes) return;
    }
    const int roll = battle_random::Range(0, 100);
    const int rate = to.GetStatus().GetHPRate() <= 0.5f ? act.ikRate50 : act.ikRate100;
    if (roll < rate) {
        sum = static_cast<float>(to.MHP());
        v[DmgChannel::Phys] = sum;
    }
}

// Conditions on the attacker go in unchanged. For the target the grant bonus is added before
// resistance scales it: 30 plus 20 at a resistance of 0.4 gives 30. The floor keeps strong
// resistance from passing a negative value.
void DmgResolver::ApplyCondition(const ActInfo& act, ActorAttr& from, ActorAttr& to, bool force) {
    for (const auto& [type, value] : act.condToSelf) from.AddCond(type, static_cast<float>(value), force);
    for (const auto& [type, base] : act.condToTarget) {
        int value = base;
        if (act.HasMod(ModType::DebuffGrantUp))
            value = UtilityMgr::SumInt(value, act.GetModValue(ModType::DebuffGrantUp));
        if (to.HasMod(ModType::DebuffResUp))
            value =
                RoundToInt((1.0f - to.GetModValueNormRate(ModType::DebuffResUp)) * static_cast<float>(value));
        to.AddCond(type, static_cast<float>(std::max(value, 0)), force);
    }
}

void DmgResolver::HealEnemy(int heal, bool withPopup, const std::string& info) {
    HealActor(*_enemy, true, heal, withPopup, info);
}

void DmgResolver::HealPlayer(int heal, bool withPopup, const std::string& info) {
    HealActor(*_player, false, heal, withPopup, info);
}

void DmgResolver::HealActor(ActorAttr& actor, bool isEnemy, int heal, bool withPopup,
                            const std::string& info) {
    actor.GetStatus().HealHP(heal);
    view->Presenter().ShowHeal(isEnemy, heal, withPopup, info);
}

// Level 45 gives b = 2, so a Phantom drops 0 to 2 and a Shadow 0 to 4. Beasts and permanent
// presences return 0 without a draw.
int DmgResolver::RollStone(const ActorAttr& to) {
    const PresenceType presence = to.CheckPresenceType();
    if (presence == PresenceType::Beast || to.CheckIsPermanentPresence()) return 0;
    const int lv = to.LV();
    const int b = lv < 20 ? 1 : lv / 20;
    const int top = presence == PresenceType::Shadow ? UtilityMgr::SumInt(b, b) : b;
    return std::max(battle_random::Range(0, UtilityMgr::SumInt(top, 1)), 0);
}

}  // namespace ad
