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
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "services/ColorMgr.h"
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

std::string Fill0(std::string_view pattern, const std::string& value) {
    return texts::Fill(pattern, {value});
}

struct ElemMods {
    ElemType elem;
    ModType absorb;
    ModType resist;
};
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

DamageFailedReason DmgResolver::DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act) {
    const bool fromPlayer = actorType == ActorType::Player;
    if (!to.IsAlive()) {
        log::Info(to.actorName + " はすでに死亡しています");
        return DamageFailedReason::TargetIsAlreadyDead;
    }
    PopupInfo pi = CreateBaseDmgPopupInfo(act, fromPlayer);
    const bool guard = CheckGuard(to);

    if (!act.isNoDmgSkl) {
        const bool hawkeye = from.HasHawkeye();
        const bool missed = EndedByBlind(from, to, pi, fromPlayer) ||
                            (!hawkeye && EndedByEvade(from, to, act, pi, fromPlayer));
        if (missed) {
            view->RequestSfx(SfxType::Miss, true);
            return DamageFailedReason::Miss;
        }
    }

    const bool elemSkl = act.isSkl && act.sklElemType != ElemType::None;
    const auto sklElem = static_cast<std::size_t>(act.sklElemType);
    if (elemSkl && act.targetDmg[sklElem] == 0.0f) act.targetDmg[sklElem] = 1.0f;
    if (from.HasHawkeye()) act.isCrit = battle_random::Value() < 0.25f;
    if (to.HasStun()) act.pierceRateAtk += 50;

    Vec4 v{CalcDmgWithPierce(act.Dmg(), to.DEF(), act.pierceRateAtk), act.targetDmg[1], act.targetDmg[2],
           act.targetDmg[3]};
    Vec4 c{1.0f, 1.0f, 1.0f, 1.0f};

    if (fromPlayer) {
        v[0] += static_cast<float>(from.GetBattleStats(BattleStats::ATK, 0, false));
        if (Holds(to.weakWeaponList, act.weaponType)) c[0] += 0.5f;
        for (ElemType e : to.weakElemList) c[static_cast<std::size_t>(e)] += 0.5f;
        if (to.pierceRateDef < 100.0f) c[0] = c[0] * to.pierceRateDef / 100.0f;
        const PresenceType presence = to.CheckPresenceType();
        if (presence == PresenceType::Phantom && act.HasMod(ModType::PhantomDmgUp))
            AddAll(c, act.GetModValueNormRate(ModType::PhantomDmgUp));
        if ((presence == PresenceType::Phantom || presence == PresenceType::Shadow) &&
            act.HasMod(ModType::ShadowDmgUp))
            AddAll(c, act.GetModValueNormRate(ModType::ShadowDmgUp));
    }

    CheckBuffDebuffMod(from, to, act, c);
    CheckElemMod(to, act, c);
    CheckCritical(act, c);
    CheckMultiHit(act, c, pi);

    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0f) v[i] *= c[i];
    if (act.HasMod(ModType::DmgPlus)) v[0] += static_cast<float>(act.GetModValue(ModType::DmgPlus));
    if (act.HasMod(ModType::DmgUp)) v[0] *= 1.0f + act.GetModValueNormRate(ModType::DmgUp);

    if (guard && !act.isNoDmgSkl) {
        int cut = to.GetStatus().DMC();
        if (to.HasMod(ModType::GuardCutUp))
            cut = std::min(UtilityMgr::SumInt(cut, to.GetModValue(ModType::GuardCutUp)), 95);
        v[0] = static_cast<float>(100 - cut) / 100.0f * v[0];
    }
    if (elemSkl) {
        v[sklElem] += v[0] * c[sklElem];
        v[0] = 0.0f;
    }
    for (float& x : v) x = std::nearbyint(x);
    float sum = v[0] + v[1] + v[2] + v[3];

    CheckInstantKill(act, to, v, sum);

    bool damageBranch = false;
    if (!fromPlayer && PLAYER_IMMORTAL_MODE) sum = 0.0f;
    if (fromPlayer && ENEMY_IMMORTAL_MODE) {
        sum = 0.0f;
        damageBranch = true;
    }

    if (sum < 0.0f && !damageBranch)
        HealActor(to, fromPlayer, RoundToInt(-sum), false, "");
    else if (!act.isNoDmgSkl)
        to.TakeDmg(RoundToInt(sum));

    if (act.selfAbsorb > 0) {
        const int heal = std::max(RoundToInt(sum * static_cast<float>(act.selfAbsorb) / 100.0f), 1);
        HealActor(from, !fromPlayer, heal, true, texts::Msg(UiMsg::Absorb));
    }

    if (guard && !act.isNoDmgSkl && to.HasMod(ModType::GuardReflection)) {
        const int r = std::max(RoundToInt(sum * to.GetModValueNormRate(ModType::GuardReflection)), 1);
        from.TakeDmg(r);
        const auto white = gfx::Color::White();
        if (fromPlayer)
            PopupOnPlayer(std::to_string(r), texts::Msg(UiMsg::Reflect), Vec3{}, white, white, -1);
        else
            PopupOnEnemy(std::to_string(r), texts::Msg(UiMsg::Reflect), Vec3{0.0f, 4.0f, 0.0f}, white, white,
                         -1);
    }

    if (to.HasBleed()) {
        const int b = to.GetStatus().GetHPByRate(0.02f);
        to.TakeDmg(b);
        const std::string text = Fill0("<size=50%><sprite=56></size>{0}", std::to_string(b));
        if (fromPlayer)
            PopupOnEnemy(text, "", Vec3{}, ColorMgr::BLEED, gfx::Color::White(), 1);
        else
            PopupOnPlayer(text, "", Vec3{0.0f, 4.0f, 0.0f}, ColorMgr::BLEED, gfx::Color::White(), 1);
    }

    ApplyCondition(act, from, to, act.isSkl);
    if (fromPlayer && act.hasAddWeak) AddWeakness(act, to);

    if (!act.isNoDmgSkl) {
        const int main = act.isSkl ? static_cast<int>(act.sklElemType) : 0;
        for (int i = 0; i < 4; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            const bool weak = i == 0 ? Holds(to.weakWeaponList, act.weaponType)
                                     : Holds(to.weakElemList, static_cast<ElemType>(i));
            pi.SetBg(weak ? 0 : -1);
            const float amount = i == 0 ? v[0] : act.targetDmg[ui];
            if (amount == 0.0f) continue;
            if (i == main) {
                pi.popupType = PopupType::Jump;
                pi.main = GetMainDmgStr(main, v[ui], true);
                if (i == 0) {
                    if (act.isCrit) pi.main += "!";
                    if (guard) pi.info = texts::Msg(UiMsg::Guard) + "\n" + pi.info;
                }
                view->CreatePopupWorldToCanvas(pi);
                if (fromPlayer) {
                    view->CreateFx(act.pos % 2, pi.pos, 4.0f);
                    if (!guard) view->DoEnemyShake();
                    view->RequestSfx(SfxType::DmgS, true);
                } else {
                    view->CreateFx(2, pi.pos, 5.0f);
                    if (guard)
                        view->DoGuardFx();
                    else
                        view->DoPlayerShake();
                    view->RequestSfx(SfxType::DmgM, true);
                }
            } else {
                pi.popupType = PopupType::Upper;
                pi.main = GetMainDmgStr(i, v[ui], false);
                pi.info.clear();
                pi.pos = pi.pos + Vec3{view->PopupDrift(), 3.0f, 0.0f};
                view->CreatePopupWorldToCanvas(pi);
            }
        }
    }

    UpdateHPAndCond();
    if (fromPlayer) GetStone(to);
    view->DoJudge();
    return DamageFailedReason::Success;
}

PopupInfo DmgResolver::CreateBaseDmgPopupInfo(const ActInfo& act, bool fromPlayer) const {
    PopupInfo pi;
    pi.popupType = PopupType::Jump;
    pi.duration = act.isSkl ? 1.0f : 0.5f;
    if (fromPlayer) {
        pi.offset = Vec3{0.0f, 20.0f, 0.0f};
        pi.pos = view->GetEnemyPopupPos(act.pos);
    } else {
        pi.pos = view->PlayerPopupPoint();
    }
    return pi;
}

bool DmgResolver::CheckGuard(const ActorAttr& to) {
    // Rolled for every packet, guarded or not.
    const int roll = battle_random::RollDice(100);
    return to.HasMod(ModType::GuardUp) && roll <= std::min(to.GetModValue(ModType::GuardUp), 80);
}

bool DmgResolver::EndedByBlind(const ActorAttr& from, ActorAttr& to, PopupInfo& pi, bool fromPlayer) {
    if (!from.HasBlind() || !(battle_random::Value() < 0.8f)) return false;
    pi.main += texts::Msg(UiMsg::Miss);
    view->CreatePopupWorldToCanvas(pi);
    EvadeHeal(to, fromPlayer);
    return true;
}

bool DmgResolver::EndedByEvade(const ActorAttr& from, ActorAttr& to, const ActInfo& act, PopupInfo& pi,
                               bool fromPlayer) {
    const int hit = UtilityMgr::SumInt(from.HIT(), act.GetModValue(ModType::HitUp));
    const std::int64_t chance = static_cast<std::int64_t>(hit) - to.EVA();
    if (!(chance < battle_random::RollDice(100))) return false;
    pi.main = texts::Msg(UiMsg::Evade);
    view->CreatePopupWorldToCanvas(pi);
    EvadeHeal(to, fromPlayer);
    return true;
}

void DmgResolver::EvadeHeal(ActorAttr& to, bool fromPlayer) {
    if (!to.HasMod(ModType::EvaHealUp)) return;
    const int heal = to.GetStatus().GetHPByRate(to.GetModValueNormRate(ModType::EvaHealUp));
    // The target heals: the enemy when the player attacked.
    HealActor(to, fromPlayer, heal, true, texts::Msg(UiMsg::EvadeHeal));
}

float DmgResolver::CalcDmgWithPierce(float dmg, int def, int pierceRate) {
    float defense = static_cast<float>(def);
    if (pierceRate != 0) defense = (1.0f - static_cast<float>(pierceRate) / 100.0f) * defense;
    return static_cast<float>(UtilityMgr::CalcDmg(dmg, defense));
}

void DmgResolver::CheckBuffDebuffMod(const ActorAttr& from, const ActorAttr& to, const ActInfo& act,
                                     Vec4& c) {
    if (from.HasPowerless()) c[0] *= 0.5f;
    if (from.HasMight()) c[0] *= 2.0f;
    if (to.HasFragile()) c[0] *= 2.0f;
    if (to.HasSolid()) c[0] *= 0.5f;
    if (to.HasBuff() && act.HasMod(ModType::BuffDmgUp))
        AddAll(c, act.GetModValueNormRate(ModType::BuffDmgUp));
    if (to.HasDebuff() && act.HasMod(ModType::DebuffDmgUp))
        AddAll(c, act.GetModValueNormRate(ModType::DebuffDmgUp));
}

void DmgResolver::CheckElemMod(const ActorAttr& to, const ActInfo& act, Vec4& c) {
    for (const auto& m : kElemMods) {
        const auto e = static_cast<std::size_t>(m.elem);
        if (!(act.targetDmg[e] > 0.0f)) continue;
        if (to.HasMod(m.absorb)) {
            if (c[e] > 0.0f) c[e] = -c[e];
        } else {
            c[e] -= to.GetModValueNormRate(ModType::ElemResUp);
            c[e] -= to.GetModValueNormRate(m.resist);
            c[e] = std::max(c[e], 0.0f);
        }
    }
}

void DmgResolver::CheckCritical(const ActInfo& act, Vec4& c) {
    if (act.isCrit) c[0] *= act.GetCritDmgNormRate();
}

void DmgResolver::CheckMultiHit(const ActInfo& act, Vec4& c, PopupInfo& pi) {
    if (!(act.multiHit > 1.0f)) return;
    const int n = act.GetMultiHitCount();  // one draw
    if (n >= 2) {
        MultiplyAll(c, static_cast<float>(n));
        pi.info = Fill0(texts::Msg(UiMsg::MultiHit), std::to_string(n)) + "\n" + pi.info;
    }
}

void DmgResolver::CheckInstantKill(const ActInfo& act, const ActorAttr& to, Vec4& v, float& sum) {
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
        v[0] = sum;
    }
}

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

void DmgResolver::AddWeakness(const ActInfo& act, ActorAttr& to) {
    to.AddWeakElem(act.addWeakElem);
    to.AddWeakWeapon(act.addWeakWeapon);
    view->UpdateWeakIcons(to);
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
    if (isEnemy)
        view->UpdateEnemyHP();
    else
        view->UpdatePlayerHP();
    if (!withPopup) return;
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos = isEnemy ? view->EnemyPopupPoint() : view->PlayerPopupPoint() + Vec3{0.0f, 4.0f, 0.0f};
    if (!info.empty()) pi.info = info;
    pi.main = Fill0("+{0}", std::to_string(heal));
    pi.mainColor = ColorMgr::HEAL;
    pi.SetBg(4);
    view->CreatePopupWorldToCanvas(pi);
}

void DmgResolver::PopupOnPlayer(const std::string& main, const std::string& info, Vec3 offset,
                                gfx::Color mainColor, gfx::Color infoColor, int) {
    // Popups at the player have no background.
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos = view->PlayerPopupPoint() + offset;
    pi.SetStr(main, info);
    pi.SetColor(mainColor, infoColor);
    view->CreatePopupWorldToCanvas(pi);
}

void DmgResolver::PopupOnEnemy(const std::string& main, const std::string& info, Vec3 offset,
                               gfx::Color mainColor, gfx::Color infoColor, int bgId) {
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos = view->EnemyPopupPoint() + offset;
    pi.SetStr(main, info);
    pi.SetColor(mainColor, infoColor);
    if (bgId != -1) pi.SetBg(bgId);
    view->CreatePopupWorldToCanvas(pi);
}

void DmgResolver::GetStone(const ActorAttr& to) {
    const PresenceType presence = to.CheckPresenceType();
    if (presence == PresenceType::Beast || to.CheckIsPermanentPresence()) return;
    const int lv = to.LV();
    const int b = lv < 20 ? 1 : lv / 20;
    const int top = presence == PresenceType::Shadow ? UtilityMgr::SumInt(b, b) : b;
    const int amount = battle_random::Range(0, UtilityMgr::SumInt(top, 1));
    if (amount <= 0) return;
    const int total = view->AddRunStone(amount);
    PopupInfo pi;  // at the world origin
    pi.popupType = PopupType::Upper;
    pi.main = "<sprite=25>" + std::to_string(amount);
    view->CreatePopupWorldToCanvas(pi);
    view->SetStoneCount(total);
}

void DmgResolver::UpdateHPAndCond() {
    view->UpdateEnemyHP();
    view->UpdateEnemyCond();
    view->UpdatePlayerHP();
    view->UpdatePlayerCond();
}

std::string DmgResolver::GetMainDmgStr(int index, float dmg, bool isMain) {
    if (index < 0 || index > 3) return "";
    dmg += 0.0f;  // a rounded -0.4 is -0: show it as 0
    if (dmg < 0.0f) {
        static constexpr const char* kHeal[] = {
            "<size=70%><#70A933>+{0}",
            "<size=40%><sprite=72><size=70%><#70A933>+{0}",
            "<size=40%><sprite=73><size=70%><#70A933>+{0}",
            "<size=40%><sprite=74><size=70%><#70A933>+{0}",
        };
        return Fill0(kHeal[index], texts::FormatN0(-dmg));
    }
    static constexpr const char* kMain[] = {
        "{0}",
        "<size=70%><sprite=72></size><#E6482E>{0}",
        "<size=70%><sprite=73></size><#F4B42A>{0}",
        "<size=70%><sprite=74></size><#28CCDF>{0}",
    };
    static constexpr const char* kOther[] = {
        "<size=70%>{0}",
        "<size=40%><sprite=72><size=70%><#E6482E>{0}",
        "<size=40%><sprite=73><size=70%><#F4B42A>{0}",
        "<size=40%><sprite=74><size=70%><#28CCDF>{0}",
    };
    return Fill0(isMain ? kMain[index] : kOther[index], texts::FormatN0(dmg));
}

}  // namespace ad
