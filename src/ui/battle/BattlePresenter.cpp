/*
 * Turns the outcome of a blow or a condition tick into what the player sees and hears: popups, hit
 * effects, shakes, sounds and refreshed bars. ShowDmg is the main path: it builds one PopupInfo
 * for the blow, shows the side results such as heals, reflect and bleed, then the damage per
 * channel, and last refreshes HP and conditions on both sides. The battle screen and the effects
 * layer are fetched through RunBattlePnl and RunEffects on each use, so no pointer to them is kept
 * here. The numbers arrive already worked out; this code only formats and places them.
 */
#include "ui/battle/BattlePresenter.h"

#include "engine/core/NumberText.h"
#include "managers/RunPorts.h"
#include "model/Texts.h"
#include "services/ColorMgr.h"
#include "services/UiLabels.h"

namespace ad {

namespace {

// Fills a pattern that has a single placeholder: "+{0}" with "12" gives "+12".
std::string Fill0(std::string_view pattern, const std::string& value) {
    return texts::Fill(pattern, {value});
}

}  // namespace

BattlePresenter::BattlePresenter() {
    // The audio manager is looked up at each call, not captured, so a sound requested while there
    // is none is simply dropped.
    sfx = [](SfxType type, bool withThrottle) {
        if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(type, withThrottle);
    };
}

// The side that popups land on follows from fromPlayer: the target is the enemy when it is true,
// the player when it is false. Absorb and reflect concern the attacker, so they use the opposite
// side.
void BattlePresenter::ShowDmg(const DmgOutcome& o, const ActorAttr& to) {
    if (o.result == DamageFailedReason::TargetIsAlreadyDead) return;
    IBattlePnl& pnl = RunBattlePnl();
    IRunEffects& fx = RunEffects();
    const bool fromPlayer = o.fromPlayer;
    PopupInfo pi = CreateBaseDmgPopupInfo(o);

    if (o.miss != DmgMiss::None) {
        if (o.miss == DmgMiss::Blind)
            pi.main += texts::Msg(UiMsg::Miss);
        else
            pi.main = texts::Msg(UiMsg::Evade);
        fx.CreatePopupWorldToCanvas(pi);
        // The target heals: the enemy when the player attacked.
        if (o.evadeHeal) ShowHeal(fromPlayer, *o.evadeHeal, true, texts::Msg(UiMsg::EvadeHeal));
        sfx(SfxType::Miss, true);
        // A miss ends here, so none of the damage steps or the full refresh below run; an evade
        // heal has already refreshed its own HP bar in ShowHeal.
        return;
    }
    // The hit count goes on its own line and only from two hits up. A guard line added later is
    // put above it.
    if (o.multiHitCount >= 2)
        pi.info = Fill0(texts::Msg(UiMsg::MultiHit), std::to_string(o.multiHitCount)) + "\n" + pi.info;

    // Only the bar moves for this heal, as withPopup is false.
    if (o.targetHeal) ShowHeal(fromPlayer, *o.targetHeal, false, "");
    if (o.absorb) ShowHeal(!fromPlayer, *o.absorb, true, texts::Msg(UiMsg::Absorb));
    if (o.reflect) {
        const auto white = gfx::Color::White();
        if (fromPlayer)
            PopupOnPlayer(std::to_string(*o.reflect), texts::Msg(UiMsg::Reflect), Vec3{}, white, white, -1);
        else
            PopupOnEnemy(std::to_string(*o.reflect), texts::Msg(UiMsg::Reflect), Vec3{0.0f, 4.0f, 0.0f},
                         white, white, -1);
    }
    if (o.bleed) {
        const std::string text = Fill0("<size=50%><sprite=56></size>{0}", std::to_string(*o.bleed));
        if (fromPlayer)
            PopupOnEnemy(text, "", Vec3{}, ColorMgr::BLEED, gfx::Color::White(), 1);
        else
            PopupOnPlayer(text, "", Vec3{0.0f, 4.0f, 0.0f}, ColorMgr::BLEED, gfx::Color::White(), 1);
    }
    if (o.addedWeak) UpdateWeakIcons(to);

    // isNoDmg skips just the channel numbers, effects and shakes; the side results above and the
    // refresh below still happen.
    if (!o.isNoDmg) {
        for (int i = 0; i < kDmgChannelCount; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            const auto ch = static_cast<DmgChannel>(i);
            pi.SetBg(o.weak[ui] ? 0 : -1);
            if (!o.shown[ui]) continue;
            if (ch == o.mainChannel) {
                pi.popupType = PopupType::Jump;
                pi.main = GetMainDmgStr(i, o.dmg[ch], true);
                // The crit mark and the guard line are written only when the main channel is
                // physical, while the guard test for the shakes below applies to whichever channel
                // is main.
                if (ch == DmgChannel::Phys) {
                    if (o.crit) pi.main += "!";
                    if (o.guard) pi.info = texts::Msg(UiMsg::Guard) + "\n" + pi.info;
                }
                fx.CreatePopupWorldToCanvas(pi);
                if (fromPlayer) {
                    // Even and odd arm positions alternate between effects 0 and 1, so arm 5 gives
                    // 1; effect 2 is used for the enemy's blows.
                    fx.CreateFx(o.armPos % 2, pi.pos, 4.0f);
                    if (!o.guard) pnl.DoEnemyShake();
                    sfx(SfxType::DmgS, true);
                } else {
                    fx.CreateFx(2, pi.pos, 5.0f);
                    if (o.guard)
                        pnl.DoGuardFx();
                    else
                        pnl.DoPlayerShake();
                    sfx(SfxType::DmgM, true);
                }
            } else {
                pi.popupType = PopupType::Upper;
                pi.main = GetMainDmgStr(i, o.dmg[ch], false);
                pi.info.clear();
                // pi is shared by the whole loop, so the shift adds up and the numbers stack: with
                // channel 0 as main and 1 and 2 also shown, they sit 3 and 6 above it.
                pi.pos = pi.pos + Vec3{fx.PopupDrift(), 3.0f, 0.0f};
                fx.CreatePopupWorldToCanvas(pi);
            }
        }
    }

    UpdateHPAndCond();
    if (o.stone > 0) ShowStone(o.stone, o.stoneTotal);
}

// The duration set here, 1.0 for a skill and 0.5 otherwise, holds for each popup ShowDmg makes
// from this object.
PopupInfo BattlePresenter::CreateBaseDmgPopupInfo(const DmgOutcome& o) const {
    PopupInfo pi;
    pi.popupType = PopupType::Jump;
    pi.duration = o.isSkl ? 1.0f : 0.5f;
    if (o.fromPlayer) {
        pi.offset = Vec3{0.0f, 20.0f, 0.0f};
        pi.pos = RunBattlePnl().GetEnemyPopupPos(o.armPos);
    } else {
        pi.pos = RunBattlePnl().PlayerPopupPoint();
    }
    return pi;
}

// The bar is refreshed even when no popup is wanted. The lane and height offsets belong to the
// player's branch of the conditional only; the enemy's popup sits right on its anchor.
void BattlePresenter::ShowHeal(bool isEnemy, int heal, bool withPopup, const std::string& info) {
    IBattlePnl& pnl = RunBattlePnl();
    if (isEnemy)
        pnl.UpdateEnemyHP();
    else
        pnl.UpdatePlayerHP();
    if (!withPopup) return;
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos =
        isEnemy ? pnl.EnemyPopupPoint() : pnl.PlayerPopupPoint() + kPlayerHealLane + Vec3{0.0f, 4.0f, 0.0f};
    if (!info.empty()) pi.info = info;
    pi.main = Fill0("+{0}", std::to_string(heal));
    pi.mainColor = ColorMgr::HEAL;
    pi.SetBg(4);
    RunEffects().CreatePopupWorldToCanvas(pi);
}

// Any condition other than poison is shown as a heal, with a plus sign and the heal colour. No HP
// bar is refreshed here.
void BattlePresenter::ShowCondTick(bool onEnemy, CondType cond, int amount) {
    const bool poison = cond == CondType::Poison;
    const std::string text = poison ? Fill0("<size=50%><sprite=57></size>{0}", std::to_string(amount))
                                    : Fill0("+{0}", std::to_string(amount));
    const gfx::Color color = poison ? ColorMgr::POISON : ColorMgr::HEAL;
    if (onEnemy)
        PopupOnEnemy(text, "", Vec3{}, color, gfx::Color::White(), 4);
    else
        PopupOnPlayer(text, "", kPlayerHealLane, color, gfx::Color::White(), 4);
}

void BattlePresenter::PopupOnPlayer(const std::string& main, const std::string& info, Vec3 offset,
                                    gfx::Color mainColor, gfx::Color infoColor, int) {
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos = RunBattlePnl().PlayerPopupPoint() + offset;
    pi.SetStr(main, info);
    pi.SetColor(mainColor, infoColor);
    RunEffects().CreatePopupWorldToCanvas(pi);
}

void BattlePresenter::PopupOnEnemy(const std::string& main, const std::string& info, Vec3 offset,
                                   gfx::Color mainColor, gfx::Color infoColor, int bgId) {
    PopupInfo pi;
    pi.popupType = PopupType::Upper;
    pi.pos = RunBattlePnl().EnemyPopupPoint() + offset;
    pi.SetStr(main, info);
    pi.SetColor(mainColor, infoColor);
    // A bgId of -1 leaves the popup's default background in place.
    if (bgId != -1) pi.SetBg(bgId);
    RunEffects().CreatePopupWorldToCanvas(pi);
}

void BattlePresenter::ShowStone(int amount, int total) {
    PopupInfo pi;  // at the world origin
    pi.popupType = PopupType::Upper;
    pi.main = "<sprite=25>" + std::to_string(amount);
    RunEffects().CreatePopupWorldToCanvas(pi);
    // The popup shows the gain, the counter the running total: amount 3 with total 15 pops up 3
    // and sets the counter to 15.
    RunBattlePnl().SetStoneCount(total);
}

// Both sides are refreshed because one blow can also change its attacker, through absorb or
// reflect.
void BattlePresenter::UpdateHPAndCond() {
    UpdateEnemyHP();
    UpdateEnemyCond();
    UpdatePlayerHP();
    UpdatePlayerCond();
}

void BattlePresenter::UpdatePlayerHP() {
    RunBattlePnl().UpdatePlayerHP();
}
void BattlePresenter::UpdateEnemyHP() {
    RunBattlePnl().UpdateEnemyHP();
}
void BattlePresenter::UpdatePlayerCond() {
    RunBattlePnl().UpdatePlayerCond();
}
void BattlePresenter::UpdateEnemyCond() {
    RunBattlePnl().UpdateEnemyCond();
}
void BattlePresenter::UpdateWeakIcons(const ActorAttr& enm) {
    RunBattlePnl().UpdateWeakIcons(enm);
}

// A negative amount means the channel healed, so -12 is written in green as +12 whether or not it
// is the main channel. The index picks the row in all three tables, so a further channel needs a
// row in each and a wider bound check; an index outside 0 to 3 gives an empty string.
std::string BattlePresenter::GetMainDmgStr(int index, float dmg, bool isMain) {
    if (index < 0 || index > 3) return "";
    dmg += 0.0f;  // a rounded -0.4 is -0: show it as 0
    if (dmg < 0.0f) {
        static constexpr const char* kHeal[] = {
            "<size=70%><#70A933>+{0}",
            "<size=40%><sprite=72><size=70%><#70A933>+{0}",
            "<size=40%><sprite=73><size=70%><#70A933>+{0}",
            "<size=40%><sprite=74><size=70%><#70A933>+{0}",
        };
        return Fill0(kHeal[index], FormatN0(-dmg));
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
    return Fill0(isMain ? kMain[index] : kOther[index], FormatN0(dmg));
}

}  // namespace ad
