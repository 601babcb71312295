/*
 * Turns an arm, a weapon and shard mods into a battler and builds its attack packets. SetBtler
 * comes first: it merges the mods and derives damage, crit, speed and skill values from them. The
 * elapse methods then fill the attack timer and skill gauge, and GetMeleeActInfo and GetSklActInfo
 * make the packets, which CheckMod adjusts by the merged mods. Battle state comes from
 * Hooks().btlerEnv, which may be null.
 */
#include "model/Btler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "model/BattleRandom.h"
#include "model/ModelHooks.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {
// Mod values are whole percents: 25 becomes 0.25.
float Rate(int value) {
    return static_cast<float>(value) / 100.0f;
}

// channel is the index into the packet's targetDmg; index 0 is the one the weapon and situation
// bonuses in CheckMod scale.
struct ElemMods {
    ModType plus, up;
    int channel;
};
constexpr ElemMods kElemMods[] = {{ModType::HeatDmgPlus, ModType::HeatDmgUp, 1},
                                  {ModType::VoltDmgPlus, ModType::VoltDmgUp, 2},
                                  {ModType::ColdDmgPlus, ModType::ColdDmgUp, 3}};

constexpr std::pair<ModType, CondType> kAddConds[] = {
    {ModType::AddBleed, CondType::Bleed},      {ModType::AddBlind, CondType::Blind},
    {ModType::AddFragile, CondType::DefDown},  {ModType::AddPoison, CondType::Poison},
    {ModType::AddSlow, CondType::Slow},        {ModType::AddStun, CondType::Stun},
    {ModType::AddPowerless, CondType::AtkDown}};

constexpr std::pair<ModType, ElemType> kAddWeakElems[] = {{ModType::HeatAddWeak, ElemType::Heat},
                                                          {ModType::ColdAddWeak, ElemType::Cold},
                                                          {ModType::VoltAddWeak, ElemType::Volt}};

// The weapon-type families, in the order the mods apply.
struct WeaponMods {
    WeaponType type;
    ModType addWeak, dmgUp, multiHit;
};
constexpr WeaponMods kWeaponMods[] = {
    {WeaponType::Axe, ModType::AxeAddWeak, ModType::AxeDmgUp, ModType::AxeMultiHit},
    {WeaponType::Book, ModType::BookAddWeak, ModType::BookDmgUp, ModType::BookMultiHit},
    {WeaponType::Hammer, ModType::HammerAddWeak, ModType::HammerDmgUp, ModType::HammerMultiHit},
    {WeaponType::Knife, ModType::KnifeAddWeak, ModType::KnifeDmgUp, ModType::KnifeMultiHit},
    {WeaponType::Orb, ModType::OrbAddWeak, ModType::OrbDmgUp, ModType::OrbMultiHit},
    {WeaponType::Spear, ModType::SpearAddWeak, ModType::SpearDmgUp, ModType::SpearMultiHit},
    {WeaponType::Staff, ModType::StaffAddWeak, ModType::StaffDmgUp, ModType::StaffMultiHit},
    {WeaponType::Sword, ModType::SwordAddWeak, ModType::SwordDmgUp, ModType::SwordMultiHit}};

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
float RoundF(float v) {
    return std::nearbyint(v);
}
}  // namespace

void Btler::SetBtler(int index, const ArmAttr& arm, const WpnAttr& wpn, const ModDict& shardModDict) {
    if (!arm.isSet || !wpn.isSet) {
        // An item without its table row has no stats to fight with.
        log::Error("SetBtler: arm " + arm.id + " or weapon " + wpn.id + " is not set");
        // Only the flag changes; the other fields keep what an earlier call left in them.
        isSet = false;
        return;
    }
    // A new dictionary each time, because packets share the old one by pointer and must keep their
    // mods.
    auto mods = std::make_shared<ModDict>();
    for (const auto& [kind, value] : arm.modDict) mods->Add(kind, value);
    for (const auto& [kind, value] : wpn.modDict) mods->Add(kind, value);
    for (const auto& [kind, value] : shardModDict) mods->Add(kind, value);
    // Must happen before the stats below, since HasMod and GetModValue read this dictionary.
    btlerModDict = std::move(mods);

    name = arm.eqpName + " x " + wpn.eqpName;
    pos = index;
    sprID = wpn.sprIconID;
    isHighGrade = arm.isHighGrade;

    // The flat bonus comes before the percentage, which therefore raises it too: power 100 with
    // StrPlus 10 and StrUp 25 gives 110 + 28 = 138. Weapon damage follows the same order.
    float p = arm.GetPow();
    if (HasMod(ModType::StrPlus)) p += static_cast<float>(GetModValue(ModType::StrPlus));
    if (HasMod(ModType::StrUp)) p += RoundF(p * GetModValueNormRate(ModType::StrUp));

    float d = static_cast<float>(wpn.dmg);
    if (HasMod(ModType::AtkPlus)) d += static_cast<float>(GetModValue(ModType::AtkPlus));
    if (HasMod(ModType::AtkUp)) d += RoundF(d * GetModValueNormRate(ModType::AtkUp));

    // Weapon damage counts as a percentage of power: 138 and 50 give 69 before the mastery
    // coefficient.
    atkDmg = p * d * 0.01f * arm.GetMasteryCoef(wpn, shardModDict);

    critRate = 0.0f + static_cast<float>(GetModValue(ModType::CritRateUp));
    // In percent, and scaled rather than added to: CritDmgUp 20 gives 180, not 170.
    critDmg = 150.0f * (1.0f + GetModValueNormRate(ModType::CritDmgUp));

    atkTimer = 0.0f;
    atkCooldown = arm.spd;
    // A high-grade arm starts 5 points short of the 100 that SklIsReady asks for.
    sklGauge = arm.isHighGrade ? 95.0f : 0.0f;

    activeSkl = arm.skl ? *arm.skl : Skill{};
    hasASkl = arm.skl.has_value();
    sklSpd = activeSkl.spd;
    sklCount = static_cast<float>(activeSkl.count);
    sklIconSprID = arm.sklIconSprID;
    sklIconSprID2 = arm.sklIconSprID2;
    atkCount = 0;
    weaponType = wpn.weaponType;

    sklIsHeal = activeSkl.SklIsHeal();
    // The player's HP share below which AI mode fires the heal: a HealHpRate of 30 gives 0.7.
    healHpRate = sklIsHeal ? 1.0f - static_cast<float>(activeSkl.HealHpRate()) / 100.0f : 0.0f;

    if (HasMod(ModType::SklCountUp)) sklCount += static_cast<float>(GetModValue(ModType::SklCountUp));
    atkTimerBaseSpeed = 1.0f;
    sklGaugeBaseSpeed = 1.0f;
    // Both speed bonuses stop at threefold: SpdUp 250 would give 3.5 and is cut to 3. Slow and
    // Fast multiply on top of that, so Fast can still make it 6.
    if (HasMod(ModType::SpdUp))
        atkTimerBaseSpeed = std::min(1.0f + GetModValueNormRate(ModType::SpdUp), 3.0f);
    if (HasMod(ModType::SklSpdUp))
        sklGaugeBaseSpeed = std::min(1.0f + GetModValueNormRate(ModType::SklSpdUp), 3.0f);

    isSet = true;
}

float Btler::SpeedFactor() {
    const BtlerEnv* env = Hooks().btlerEnv;
    if (!env) return 1.0f;
    if (env->PlayerHasSlow()) return 0.5f;
    if (env->PlayerHasFast()) return 2.0f;
    return 1.0f;
}

void Btler::ElapseAtkTimer(float time) {
    atkTimer += atkTimerBaseSpeed * time * SpeedFactor();
}

bool Btler::ElapseSklGauge(float time) {
    // A gauge that is already ready returns false, so the caller hears of each filling once.
    if (SklIsReady()) return false;
    sklGauge += sklGaugeBaseSpeed * time * sklSpd * SpeedFactor();
    return SklIsReady();
}

void Btler::CnsmSklCount() {
    // Any surplus above 100 is lost with the rest of the gauge.
    sklGauge = 0.0f;
    sklCount -= 1.0f;
}

float Btler::GetAtkRate() const {
    // An arm without a speed would divide by zero; its bar shows full.
    if (atkCooldown <= 0.0f) return 1.0f;
    return atkTimer / atkCooldown;
}

float Btler::GetModValueNormRate(ModType modType) const {
    return Rate(GetModValue(modType));
}

// Without withCheckMod the packet is bare: no mod bonuses, no crit roll and no AI decision.
// GetSklActInfo starts from such a packet.
ActInfo Btler::GetMeleeActInfo(bool withCheckMod) {
    // Skill packets count as well, and the count feeds AtkCountDmgUp.
    ++atkCount;
    ActInfo act;
    act.SetDmg(atkDmg);
    act.pos = pos;
    act.atkCount = atkCount;
    act.weaponType = weaponType;
    act.critRate = critRate;
    act.critDmg = critDmg;
    act.condToTarget = meleeCondList;
    act.modDict = btlerModDict;
    if (!withCheckMod) return act;

    CheckMod(act);
    // A critRate of 25 needs a draw below 0.25; a rate of 0 never crits, as no draw is below 0.
    act.isCrit = battle_random::Value() < critRate / 100.0f;

    BtlerEnv* env = Hooks().btlerEnv;
    if (AIMode && env && SklIsReady()) {
        // A heal waits for low HP. In a dungeon with a boss, other skills are kept for the boss,
        // unless the player is below half HP and faces a beast above 60 percent. Elsewhere a beast
        // above 60 percent is enough.
        bool fire = false;
        if (sklIsHeal)
            fire = healHpRate > env->PlayerHpRate();
        else if (env->DngnHasBoss())
            fire = env->EnemyIsBoss() ||
                   (env->PlayerHpRate() < 0.5f && env->EnemyHpRate() > 0.6f && env->EnemyIsBeast());
        else
            fire = env->EnemyHpRate() > 0.6f && env->EnemyIsBeast();
        // The packet is already complete, so its SklFullDmgUp bonus doesn't depend on what this
        // call does to the gauge.
        if (fire) env->DoActiveSkl(pos);
    }
    return act;
}

ActInfo Btler::GetSklActInfo() {
    // Passes false so that the mods apply once only, after SetSkl has put the skill into the
    // packet.
    ActInfo act = GetMeleeActInfo(false);
    const int dmgOffset = GetModValue(ModType::SklDmgUp);
    act.SetSkl(activeSkl, dmgOffset);
    CheckMod(act);
    return act;
}

void Btler::CheckMod(ActInfo& act) const {
    // All flat bonuses go in before the percentages: from 0, HeatDmgPlus 20 and HeatDmgUp 50 give
    // 30. The other way round the percentage would miss the flat part.
    for (const ElemMods& e : kElemMods)
        if (HasMod(e.plus)) act.targetDmg[e.channel] += static_cast<float>(GetModValue(e.plus));
    for (const ElemMods& e : kElemMods)
        if (HasMod(e.up)) act.targetDmg[e.channel] *= 1.0f + GetModValueNormRate(e.up);

    if (HasMod(ModType::AbsorbUp))
        act.selfAbsorb = UtilityMgr::SumInt(act.selfAbsorb, GetModValue(ModType::AbsorbUp));

    // A condition the packet already carries sums its build-ups.
    for (const auto& [kind, cond] : kAddConds)
        if (HasMod(kind)) act.AddCondToTarget(cond, GetModValue(kind));

    // Each mod rolls for itself, so one packet can add several weaknesses; an absent mod draws no
    // number.
    for (const auto& [kind, elem] : kAddWeakElems)
        if (HasMod(kind) && UtilityMgr::RollDice(100) < GetModValue(kind)) act.AddWeakElem(elem);
    for (const WeaponMods& w : kWeaponMods)
        if (HasMod(w.addWeak) && UtilityMgr::RollDice(100) < GetModValue(w.addWeak))
            act.AddWeakWeapon(w.type);

    // Damage bonuses on channel 0 multiply one another: 50 percent here and 20 percent from a
    // later mod give 1.5 * 1.2 = 1.8.
    for (const WeaponMods& w : kWeaponMods)
        if (act.weaponType == w.type && HasMod(w.dmgUp))
            act.targetDmg[0] *= 1.0f + GetModValueNormRate(w.dmgUp);
    // Multi-hit rates add up instead: 0.5 from the weapon type and 0.3 from MeleeMultiHit raise
    // multiHit by 0.8.
    for (const WeaponMods& w : kWeaponMods)
        if (act.weaponType == w.type && HasMod(w.multiHit)) act.multiHit += GetModValueNormRate(w.multiHit);
    if (HasMod(ModType::MeleeMultiHit)) act.multiHit += GetModValueNormRate(ModType::MeleeMultiHit);

    if (HasMod(ModType::SklFullDmgUp) && SklIsReady())
        act.targetDmg[0] *= 1.0f + GetModValueNormRate(ModType::SklFullDmgUp);
    if (HasMod(ModType::AtkCountDmgUp)) {
        // The first attack gets nothing, since atkCount is already 1. With a value of 10 the
        // fourth attack gains 30 percent; the cap of 3 below limits the factor to 4.
        const float bonus = GetModValueNormRate(ModType::AtkCountDmgUp) * static_cast<float>(atkCount - 1);
        act.targetDmg[0] *= 1.0f + std::min(bonus, 3.0f);
    }
    if (HasMod(ModType::DyingDmgUp)) {
        const BtlerEnv* env = Hooks().btlerEnv;
        // Without an environment the HP share is unknown and the bonus is left out.
        if (env && env->PlayerHpRate() < 0.2f)
            act.targetDmg[0] *= 1.0f + GetModValueNormRate(ModType::DyingDmgUp);
    }
    // DyingIKUp raises ikRate50 alone, while IKUp below raises both rates.
    if (HasMod(ModType::DyingIKUp)) {
        act.hasIK = true;
        act.ikRate50 = UtilityMgr::SumInt(act.ikRate50, GetModValue(ModType::DyingIKUp));
    }
    if (HasMod(ModType::IKUp)) {
        act.hasIK = true;
        act.ikRate100 = UtilityMgr::SumInt(act.ikRate100, GetModValue(ModType::IKUp));
        act.ikRate50 = UtilityMgr::SumInt(act.ikRate50, GetModValue(ModType::IKUp));
    }
}

}  // namespace ad
