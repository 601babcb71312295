/*
 * Drives the battle screen: it turns battler, condition and enemy state into gauges, icons, texts
 * and tweens, and passes taps on to the battle and dungeon managers. The views hold pointers to
 * model objects they do not own. The Init, Reflect and SetView calls bind them, and the Update
 * calls then read the current values through those pointers. Most animations are linked to a
 * lifetime and start by ending the previous tween on the same target, so repeated calls do not
 * fight over one value. Null parts are skipped, which lets a panel with some pieces absent still
 * work.
 */
#include "masterdata/GameArt.h"
#include "ui/battle/BattlePnl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/EntityMgr.h"
#include "managers/SprMgr.h"
#include "model/Btler.h"
#include "model/CondAttr.h"
#include "model/EnemyAttr.h"
#include "model/PlayerAttr.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"
#include "ui/kit/UiLayout.h"

namespace ad {

namespace {

using gfx::Color;

// The fill of a running condition timer and of a build-up value.
constexpr Color kTimerFillCol{1.0f, 0.86f, 0.35f, 0.9f};
constexpr Color kValueFillCol{0.75f, 0.75f, 0.75f, 0.7f};

// A negative index means no picture and clears the image instead of looking the index up.
void SetSpr(ui::Image* img, SpriteId s) {
    if (!img) return;
    if (s.index < 0)
        img->SetEmptySprite();
    else
        img->SetSprite(s.list, s.index);
}

// Without a sprite manager the id is used directly as an index into the asset list.
SpriteId AssetSpr(int id) {
    if (SprMgr* sm = SprMgr::Inst()) return sm->GetAssetSpr(id);
    return {gfx::SpriteListId::Asset, id};
}

void Sfx(SfxType type, bool throttle) {
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(type, throttle);
}

// Accepts null and calls SetActive only on a real change, so it can be called repeatedly without
// extra activations.
void SetShown(Node* n, bool on) {
    if (n && n->activeSelf() != on) n->SetActive(on);
}

// For components: acts on the node that carries them. A plain Node* picks the overload above,
// since a non-template match is preferred.
template <class C>
void SetShown(C* c, bool on) {
    if (c) SetShown(c->node(), on);
}

// The world point the effects' camera shows on this node, so popups and hits land on it.
Vec3 WorldPos(const Node* n) {
    if (!n) return {};
    // The entity manager does the conversion when there is one. The fallback gives the offset from
    // the screen's centre: a node centred at (300, 500) on a root centred at (270, 480) yields
    // (30, 20, 0).
    if (EntityMgr* em = EntityMgr::Inst()) return em->ScreenUIToWorld(*n);
    const Vec2 p = n->frame().rect.center();
    const Vec2 c = n->scene().rootRect().center();
    return {p.x - c.x, p.y - c.y, 0.0f};
}

// Rounds down, so 2.9 shows as "2": a partly charged count never reads as a full one.
std::string PlainNumber(float v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace

// --- BtlerView ---------------------------------------------------------------------------

void BtlerView::InitBtler(const Btler* btler) {
    _btler = btler;
    isSet = btler != nullptr;
    if (!btler) {
        SetShown(atkFillImg, false);
        SetShown(sklFillImg, false);
        SetShown(iconImg, false);
        SetShown(sklIconImg, false);
        SetShown(sklIconImg2, false);
        SetShown(infoTMP, false);
        SetSklReady(false);
        return;
    }
    // Needs _btler and isSet from above, because both update methods return early without them.
    UpdateBtlerGauge();
    UpdateBtlerSklCount();
    SetShown(atkFillImg, true);
    SetShown(sklFillImg, true);
    SetSpr(iconImg, AssetSpr(btler->sprID));
    SetSpr(sklIconImg, AssetSpr(btler->sklIconSprID));
    SetShown(iconImg, true);
    SetShown(sklIconImg, true);
    // Grade decides the gauge colour here and the glow colour below.
    if (atkFillImg) atkFillImg->color = btler->isHighGrade ? highGradeCol : normalCol;
    if (sklReadyImg) sklReadyImg->color = btler->isHighGrade ? highGradeSklCol : normalSklCol;
    // -1 stands for no second icon. The view must then be hidden explicitly, since the previous
    // battler may have shown one.
    if (btler->sklIconSprID2 != -1) {
        SetSpr(sklIconImg2, AssetSpr(btler->sklIconSprID2));
        SetShown(sklIconImg2, true);
    } else {
        SetShown(sklIconImg2, false);
    }
    SetShown(infoTMP, true);
    // Has to follow the colour choice above: assigning the colour replaces the glow's alpha, and
    // this call sets it back to the low value.
    SetSklReady(false);
}

void BtlerView::UpdateBtlerGauge() {
    if (!isSet || !_btler) return;
    SetAtkGauge(_btler->GetAtkRate());
    SetSklGauge(_btler->GetSklRate());
}

// Refreshes the gauge together with the number, so the two agree after a skill is spent.
void BtlerView::UpdateBtlerSklCount() {
    if (!isSet || !_btler) return;
    SetSklCount(_btler->sklCount);
    SetSklGauge(_btler->GetSklRate());
}

void BtlerView::SetAtkGauge(float rate) {
    if (atkFillImg) atkFillImg->fillAmount = rate;
}

void BtlerView::SetSklGauge(float rate) {
    if (sklFillImg) sklFillImg->fillAmount = rate;
}

void BtlerView::SetSklCount(float count) {
    if (infoTMP) infoTMP->SetText(PlainNumber(count));
}

void EnemyBtn::SetColor(gfx::Color color) {
    if (enemyTMP) enemyTMP->color = color;
    if (shadow) shadow->color = color;
}

// Turning it on starts an endless glow plus one sound and one punch; turning it off stops the glow
// silently. Calling it again with true restarts the glow and repeats the sound and the punch.
void BtlerView::SetSklReady(bool isOn) {
    SetShown(sklReadyFx, isOn);
    if (sklReadyImg) {
        SetShown(sklReadyImg, isOn);
        ui::Image* glow = sklReadyImg;
        // The loop has no end of its own, so it must be killed first; otherwise it would go on
        // overwriting the alpha set on the next line.
        TweenService::Main().Kill(glow);
        glow->color.a = kGlowLow;
        // The lit slot breathes while the skill waits for its tap.
        if (isOn)
            TweenService::Main()
                .To([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, kGlowHigh, 0.6f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(glow)
                .SetLink(lifetimeToken());
    }
    if (isOn) {
        Sfx(SfxType::SkillFull, true);
        CrossFade("BtlerView_ready");
    }
}

void BtlerView::ShowUseFx() {
    CrossFade("BtlerView_use");
}

// Records the state name and plays a short punch on the slot's scale.
void BtlerView::CrossFade(const std::string& state) {
    animState = state;
    Node* n = node();
    if (!n) return;
    auto& tw = TweenService::Main();
    // Finishes a running punch first, so the new one starts from the resting scale. Starting
    // midway would take a distorted scale as its base and could leave the slot the wrong size.
    tw.Complete(this);
    // The ready state breathes; the use state punches once.
    const Vec2 punch = state == "BtlerView_use" ? Vec2{-0.18f, -0.18f} : Vec2{0.08f, 0.08f};
    tw.Punch([n] { return n->rect().localScale; }, [n](Vec2 s) { n->rect().localScale = s; }, punch, 0.3f, 6,
             0.5f)
        .SetTarget(this)
        .SetLink(lifetimeToken());
}

// --- CondView ----------------------------------------------------------------------------

void CondView::SetView(const CondAttr* cond) {
    crntCond = cond;
    // Condition icons lie in a row in the asset list, in the order of the condType values.
    if (iconImg && cond) SetSpr(iconImg, AssetSpr(gfx::icon::kCondFirst + static_cast<int>(cond->condType)));
    if (fillImg) {
        fillImg->fillAmount = 0.0f;
        fillImg->color = kValueFillCol;
    }
    if (iconImg) iconImg->color = disabledCol;
    // Must match the two colours just set, because UpdateView recolours only when this flag
    // differs from the condition.
    ViewIsEffective = false;
    SetShown(_trn ? _trn : node(), false);
}

// Re-reads the bound condition: visibility and fill each time, colours only when isEffective
// flips. Without a condition, or with one that is not visible, the badge hides.
void CondView::UpdateView() {
    Node* n = _trn ? _trn : node();
    if (!crntCond || !crntCond->isVisible()) {
        SetShown(n, false);
        return;
    }
    SetShown(n, true);
    if (fillImg) fillImg->fillAmount = crntCond->GetFillAmount();
    if (crntCond->isEffective != ViewIsEffective) {
        ViewIsEffective = crntCond->isEffective;
        // In effect, the ring shows a running timer in yellow; before that it shows the value
        // building up in grey.
        if (fillImg) fillImg->color = ViewIsEffective ? kTimerFillCol : kValueFillCol;
        if (iconImg) iconImg->color = ViewIsEffective ? enabledCol : disabledCol;
    }
}

// --- BattlePnl: input ----------------------------------------------------------------------

void BattlePnl::OnStart() {
    if (fleeBtn) fleeBtn->onClick.Subscribe([this] { OnFleeBtn(); }).AddTo(lifetime());
    if (speedBtn) speedBtn->onClick.Subscribe([this] { OnSpeedBtn(); }).AddTo(lifetime());
    if (btlInfoBtn) btlInfoBtn->onClick.Subscribe([this] { OnBtlInfoBtn(); }).AddTo(lifetime());
    for (int i = 0; i < kBtlerCount; ++i)
        if (BtlerView* v = btlerViews[static_cast<std::size_t>(i)])
            v->BindClick([this, i] { OnBtlerBtn(i); });
}

// Clears what the last battle left on the stage, so its enemy does not show before SetEnemyView
// runs.
void BattlePnl::OnShow() {
    if (enmImg) enmImg->SetEmptySprite();
    if (_enmCG) _enmCG->alpha = 0.0f;
    SetShown(_Shield, false);
}

void BattlePnl::OnFleeBtn() {
    if (DngnMgr* dm = DngnMgr::Inst()) dm->FleeDngn();
    Sfx(SfxType::Flee, true);
}

void BattlePnl::OnSpeedBtn() {
    DngnMgr* dm = DngnMgr::Inst();
    const int maxSpeed = dm ? dm->MAX_SPEED : 2;
    // Steps through 1 to maxSpeed and wraps: with a maximum of 2 the taps give 2, 1, 2 from a
    // start of 1. Without a dungeon manager 2 is the limit.
    speed = speed + 1 > maxSpeed ? 1 : speed + 1;
    if (dm) dm->ChangeSpeed(speed);
    if (speedTMP) speedTMP->SetText("×" + std::to_string(speed));
}

void BattlePnl::OnBtlInfoBtn() {
    if (BattleMgr* bm = BattleMgr::Inst()) bm->ShowBtlInfo();
}

void BattlePnl::OnBtlerBtn(int index) {
    if (index < 0 || index >= kBtlerCount) return;
    BtlerView* v = btlerViews[static_cast<std::size_t>(index)];
    // An empty slot is still a button, so its tap has to be dropped here.
    if (!v || !v->isSet) return;
    if (BattleMgr* bm = BattleMgr::Inst()) bm->DoActiveSkl(index);
}

// Factor by which battle animations multiply their lengths to keep up with the chosen speed.
// Without a manager it is 1 and the written lengths hold.
float BattlePnl::SpeedInverse() const {
    DngnMgr* dm = DngnMgr::Inst();
    return dm ? dm->SpeedInverse() : 1.0f;
}

// --- BattlePnl: view operations ---------------------------------------------------------

Vec3 BattlePnl::GetEnemyPopupPos(int armPos) {
    // An armPos outside the battler range, such as -1, gets the common point over the enemy.
    if (armPos < 0 || armPos >= kBtlerCount) return WorldPos(_enemyPopupPos);
    return WorldPos(_enemyAttackHitPos[static_cast<std::size_t>(armPos)]);
}
Vec3 BattlePnl::EnemyPopupPoint() {
    return WorldPos(_enemyPopupPos);
}
Vec3 BattlePnl::PlayerPopupPoint() {
    return WorldPos(_playerPopupPos);
}

void BattlePnl::SetBG(int sprID) {
    if (!bgImg) return;
    SprMgr* sm = SprMgr::Inst();
    SetSpr(bgImg, sm ? sm->GetDngnBgSpr(sprID) : SpriteId{gfx::SpriteListId::DngnBg, sprID});
}

void BattlePnl::SetDngnNameTMP(const std::string& name) {
    if (nameTMP) nameTMP->SetText(name);
}

void BattlePnl::UpdateStepTMP(bool isInit) {
    DngnMgr* dm = DngnMgr::Inst();
    const int step = dm ? dm->crntStep : 0;
    const int size = dm ? dm->crntDngn.size : 0;
    // The step is full size and the total follows at 60% in a duller colour, so step 3 of 10 reads
    // as a large "3" and a small "/ 10".
    if (stepTMP) stepTMP->SetText(std::to_string(step) + "<size=60%><#A0938E> / " + std::to_string(size));
    // Entering a dungeon sets the first dot at once, whatever the step; later calls animate to the
    // current one.
    if (isInit)
        SetProgressView(1);
    else
        UpdateProgressView(step);
}

// Sets the progress without animation: 3 shows dots 0 to 2. The scale is reset too, because an
// interrupted pop from UpdateProgressView can leave a dot shrunken.
void BattlePnl::SetProgressView(int num) {
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        Node* d = dots[static_cast<std::size_t>(i)];
        SetShown(d, i < num);
        if (d) d->rect().localScale = {1.0f, 1.0f};
    }
    if (progressBar) progressBar->SetValue(static_cast<float>(num));
}

// Slides the bar first and then pops in the dot it has reached, so step 3 ends with dot 2. Earlier
// dots are not touched; they are expected to be on already.
void BattlePnl::UpdateProgressView(int num) {
    if (!progressBar) return;
    ui::Slider* bar = progressBar;
    auto& tw = TweenService::Main();
    const LifetimeToken life = lifetimeToken();
    tw.To([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, static_cast<float>(num), 0.4f)
        .SetEase(Ease::InCubic)
        .SetLink(life)
        .OnComplete([this, num, life] {
            // The copied token is tested before any member is read, so nothing is touched through
            // this once the panel has ended. A step outside the dots moves the bar but pops
            // nothing.
            if (life.ended() || num < 1 || num > static_cast<int>(dots.size())) return;
            Node* d = dots[static_cast<std::size_t>(num - 1)];
            if (!d) return;
            // Shrunk before it is shown, so the dot does not flash at full size.
            d->rect().localScale = {0.0f, 0.0f};
            SetShown(d, true);
            TweenService::Main()
                .To([d] { return d->rect().localScale; }, [d](Vec2 s) { d->rect().localScale = s; },
                    Vec2{1.0f, 1.0f}, 0.3f)
                .SetEase(Ease::OutBack)
                .SetLink(d->lifetimeToken());
        });
}

void BattlePnl::ClearLog() {
    if (logPnl) logPnl->ClearLog();
}

void BattlePnl::Log(const std::string& line) {
    if (logPnl) logPnl->Log(line);
}

void BattlePnl::UpdatePlayerHP() {
    BattleMgr* bm = BattleMgr::Inst();
    // Outside a battle the loadout's player stands in, so the bar also has values when no fight is
    // set up.
    PlayerAttr& p = bm && bm->_player ? *bm->_player : RunLoadout().Player();
    if (pHPBar) pHPBar->SetBar(static_cast<float>(p.CHP()), static_cast<float>(p.MHP()));
    if (pDebugTMP) pDebugTMP->SetText(p.GetStatus().DebugGetStatusStr());
}

void BattlePnl::UpdateEnemyHP() {
    BattleMgr* bm = BattleMgr::Inst();
    if (!bm || !bm->_enemy) return;
    const EnemyAttr& e = *bm->_enemy;
    if (eHPBar) {
        // The maximum goes first, so the new HP is set against this enemy's range and not the
        // previous one's.
        eHPBar->SetMaxValue(static_cast<float>(e.MHP()));
        eHPBar->SetValue(static_cast<float>(e.CHP()));
    }
    if (eDebugTMP) eDebugTMP->SetText(e.GetStatus().DebugGetStatusStr());
}

// Binds slot i to battler i, or empties the slots when there is no battle manager. The manager's
// list needs an entry for each slot; a null entry gives an empty slot.
void BattlePnl::InitBtlerViews() {
    BattleMgr* bm = BattleMgr::Inst();
    for (std::size_t i = 0; i < btlerViews.size(); ++i)
        if (BtlerView* v = btlerViews[i]) v->InitBtler(bm ? bm->btlers[i].get() : nullptr);
}

void BattlePnl::UpdateBtlerViews() {
    for (BtlerView* v : btlerViews)
        if (v) v->UpdateBtlerGauge();
}

void BattlePnl::OnSklReady(int index) {
    if (index < 0 || index >= kBtlerCount) return;
    if (BtlerView* v = btlerViews[static_cast<std::size_t>(index)]) v->SetSklReady(true);
}

// The ready glow is cleared before the use punch starts, and the count and gauge are read last, so
// the battler's own values must already reflect the use.
void BattlePnl::OnUseSkl(int index) {
    if (index < 0 || index >= kBtlerCount) return;
    BtlerView* v = btlerViews[static_cast<std::size_t>(index)];
    if (!v) return;
    v->SetSklReady(false);
    v->ShowUseFx();
    v->UpdateBtlerSklCount();
}

// Binds badge i to condition i and leaves surplus badges empty: with 2 conditions, badges 0 and 1
// are bound. The badges point into the conditions list itself, so call this again whenever entries
// are added, removed or moved. UpdatePlayerCond then makes them visible.
void BattlePnl::ReflectPlayerCond() {
    BattleMgr* bm = BattleMgr::Inst();
    PlayerAttr& p = bm && bm->_player ? *bm->_player : RunLoadout().Player();
    for (std::size_t i = 0; i < pCondViews.size(); ++i)
        if (pCondViews[i]) pCondViews[i]->SetView(i < p.conditions.size() ? &p.conditions[i] : nullptr);
}

// Same binding for the enemy. It has to run again when the enemy is replaced, since the badges
// point into its list.
void BattlePnl::ReflectEnemyCond() {
    BattleMgr* bm = BattleMgr::Inst();
    const EnemyAttr* e = bm ? bm->_enemy.get() : nullptr;
    for (std::size_t i = 0; i < eCondViews.size(); ++i)
        if (eCondViews[i])
            eCondViews[i]->SetView(e && i < e->conditions.size() ? &e->conditions[i] : nullptr);
}

void BattlePnl::UpdatePlayerCond() {
    for (CondView* v : pCondViews)
        if (v) v->UpdateView();
}

void BattlePnl::UpdateEnemyCond() {
    for (CondView* v : eCondViews)
        if (v) v->UpdateView();
}

// Dresses the stage for a new enemy while it is transparent, then fades it in. HP and conditions
// are read from the battle manager, not from enm, so the manager must already hold this enemy.
void BattlePnl::SetEnemyView(const EnemyAttr& enm) {
    if (_enmCG) _enmCG->alpha = 0.0f;
    UpdateEnemyHP();
    ReflectEnemyCond();
    // Undoes the 0.9 scale that DoEnemyStepBackAction leaves behind.
    if (enmTrn) enmTrn->rect().localScale = {1.0f, 1.0f};
    SprMgr* sm = SprMgr::Inst();
    SetSpr(enmImg, sm ? sm->GetEnemySpr(enm.sprID) : SpriteId{gfx::SpriteListId::Enemy, enm.sprID});

    // Beast is the plain case; other types get particles, a tint and a presence bar.
    const bool hasPresence = enm.presenceType != PresenceType::Beast;
    if (hasPresence) {
        const bool shadow = enm.presenceType == PresenceType::Shadow;
        if (ui::ParticleBurst* p = shadow ? shadowParticle : cyberParticle) {
            SetShown(p, true);
            if (!p->playing()) p->Play();
        }
        if (enmImg) enmImg->color = shadow ? shadowColor : phantomColor;
        if (enmEffect) {
            enmEffect->negative = true;
            enmEffect->whiteningFactor = 1.0f;
            enmEffect->outlineColor = shadow ? Color::White() : Color::Black();
        }
        if (enm.isPermanentPresence)
            SetPresenceBarAsPermanent();
        else
            SetPresenceBar(enm.presenceTimer);
    } else {
        // Sets back each value the other branch changes, because the same picture node is reused
        // from enemy to enemy.
        if (enmImg) enmImg->color = beastColor;
        if (enmEffect) {
            enmEffect->negative = false;
            enmEffect->whiteningFactor = 0.0f;
            enmEffect->outlineColor = Color::Black();
        }
        HidePresenceBar();
    }

    if (enmNameTMP) enmNameTMP->SetText(enm.actorName);
    DngnMgr* dm = DngnMgr::Inst();
    // True when the current step is listed in ownedEnemyList; the icon below is shown for that or
    // for a presence.
    const bool carries = dm && std::find(dm->ownedEnemyList.begin(), dm->ownedEnemyList.end(),
                                         dm->crntStep) != dm->ownedEnemyList.end();
    std::string info = hasPresence || carries ? "<sprite=120 tint> " : "";
    // A pierce rate of 30 adds "Pierce 30%"; zero adds nothing.
    if (enm.pierceRateAtk > 0) info += "Pierce " + std::to_string(enm.pierceRateAtk) + "%";
    if (enmInfoTMP) enmInfoTMP->SetText(info);

    UpdateWeakIcons(enm);

    if (_enmCG) {
        ui::CanvasGroup* cg = _enmCG;
        ui::Slider* hp = eHPBar;
        TweenService::Main()
            .To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 1.0f, 0.4f)
            .SetTarget(cg)
            .SetLink(lifetimeToken())
            .OnComplete([hp] { SetShown(hp, true); });
    }
}

// Gathers element icons first, then weapon icons, and deals them to the views in that order. One
// element and two weapons fill views 0 to 2, the rest are cleared and hidden, and icons beyond the
// last view are dropped.
void BattlePnl::UpdateWeakIcons(const ActorAttr& enm) {
    std::vector<int> icons;
    for (ElemType e : enm.weakElemList) icons.push_back(SprMgr::GetElemIconID(e));
    for (WeaponType w : enm.weakWeaponList) icons.push_back(gfx::icon::kMasteryFirst + static_cast<int>(w));
    for (std::size_t i = 0; i < eWeakViews.size(); ++i) {
        WeakView* v = eWeakViews[i];
        if (!v) continue;
        Node* n = v->_trn ? v->_trn : v->node();
        if (i < icons.size()) {
            SetSpr(v->iconImg, AssetSpr(icons[i]));
            SetShown(n, true);
        } else {
            if (v->iconImg) v->iconImg->SetEmptySprite();
            SetShown(n, false);
        }
    }
}

void BattlePnl::HideEnemy() {
    Sfx(SfxType::MonsterDie, false);
    StopEnemyEffect();
    // The pending hide call is no longer needed, as the banner is hidden right here.
    eSklTwn.Kill();
    SetShown(_eSkl, false);
    if (_enmCG) {
        ui::CanvasGroup* cg = _enmCG;
        ui::Slider* hp = eHPBar;
        // A fade-in may still be running on this group. Unless it is stopped, it would pull the
        // alpha back up against the fade-out.
        TweenService::Main().Kill(cg);
        TweenService::Main()
            .To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, 0.4f)
            .SetTarget(cg)
            .SetLink(lifetimeToken())
            .OnComplete([hp] { SetShown(hp, false); });
    }
}

void BattlePnl::StopEnemyEffect() {
    for (ui::ParticleBurst* p : {shadowParticle, cyberParticle})
        if (p && p->node()->activeInHierarchy()) SetShown(p, false);
}

// Maximum and value both start at the given time, so the bar begins full and
// UpdateEnemyPresenceBar then moves it with the timer.
void BattlePnl::SetPresenceBar(float time) {
    if (!presenceBar) return;
    presenceBar->SetMaxValue(time);
    presenceBar->SetValue(time);
    SetShown(permanentTMP, false);
    SetShown(presenceBar, true);
}

// A permanent presence has no time to count, so the bar is zeroed and the label over it tells the
// state.
void BattlePnl::SetPresenceBarAsPermanent() {
    if (!presenceBar) return;
    presenceBar->SetMaxValue(0.0f);
    presenceBar->SetValue(0.0f);
    SetShown(permanentTMP, true);
    SetShown(presenceBar, true);
}

void BattlePnl::HidePresenceBar() {
    SetShown(presenceBar, false);
}

void BattlePnl::UpdateEnemyPresenceBar() {
    BattleMgr* bm = BattleMgr::Inst();
    if (presenceBar && bm && bm->_enemy) presenceBar->SetValue(bm->_enemy->presenceTimer);
}

// Shows the name for 1.5 seconds, scaled by the battle speed. The earlier delay is cancelled
// first: a second name arriving after 1.0 s would otherwise vanish 0.5 s later.
void BattlePnl::SetEnemySklName(const std::string& name) {
    eSklTwn.Kill();
    if (eSklTMP) eSklTMP->SetText(name);
    SetShown(_eSkl, true);
    Node* label = _eSkl;
    eSklTwn = TweenService::Main()
                  .DelayedCall(
                      1.5f * SpeedInverse(), [label] { SetShown(label, false); }, true)
                  .SetLink(lifetimeToken());
}

// Darkens the screen in 0.2 s and clears it in 0.4 s, while the banner itself switches at once.
// The name is written on both calls, so the closing call replaces the text too.
void BattlePnl::SetSklCutScene(bool isOn, const std::string& name) {
    if (_dimmer) {
        ui::CanvasGroup* cg = _dimmer;
        // A quick on and off would leave two fades pulling the same alpha in opposite directions.
        TweenService::Main().Kill(cg);
        TweenService::Main()
            .To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, isOn ? 1.0f : 0.0f,
                isOn ? 0.2f : 0.4f)
            .SetTarget(cg)
            .SetLink(lifetimeToken());
    }
    if (pSklTMP) pSklTMP->SetText(name);
    SetShown(_pSkl, isOn);
}

// Moves the whitening towards 0.5 from its resting value, which SetEnemyView sets to 0 for a beast
// and 1 for an enemy with a presence.
void BattlePnl::DoEnemyFlash() {
    if (!enmEffect) return;
    ui::ColorEffect* fx = enmEffect;
    TweenService::Main()
        .To([fx] { return fx->whiteningFactor; }, [fx](float f) { fx->whiteningFactor = f; }, 0.5f,
            0.25f * SpeedInverse())
        .SetEase(Ease::Flash, 4.0f)
        .SetLink(lifetimeToken());
}

// Shrinks the enemy to 0.9 and leaves it there. The scale returns to 1 at the end of an attack or
// with the next SetEnemyView.
void BattlePnl::DoEnemyStepBackAction() {
    if (!enmTrn) return;
    Node* n = enmTrn;
    TweenService::Main()
        .To([n] { return n->rect().localScale; }, [n](Vec2 s) { n->rect().localScale = s; }, Vec2{0.9f, 0.9f},
            0.2f * SpeedInverse())
        .SetLink(lifetimeToken());
}

// Swells the enemy to 1.3, lands the blow at the peak and shrinks it back to 1. The damage hangs
// on this animation, so the sequence has to run for the blow to count.
void BattlePnl::DoEnemyAttackAction(const EnemyBlow& blow) {
    BattleMgr* bm = BattleMgr::Inst();
    if (!bm) return;
    const float inv = SpeedInverse();
    auto& tw = TweenService::Main();
    Node* n = enmTrn;
    auto scaleTo = [&](float s, float d) {
        // Without the enemy node an empty tween of the same length takes its place, so the blow
        // still lands at the same moment.
        if (!n) return tw.Virtual(0.0f, 1.0f, d, [](float) {});
        return tw
            .To([n] { return n->rect().localScale; }, [n](Vec2 v) { n->rect().localScale = v; }, Vec2{s, s},
                d)
            .SetEase(Ease::Linear)
            .SetLink(n->lifetimeToken());
    };
    // Never killed: the peak lands the blow even when the battle has stopped meanwhile (the
    // manager drops blows of an enemy that is gone or dead).
    Sequence s = tw.MakeSequence();
    s.Append(scaleTo(1.3f, 0.1f * inv));
    // The blow is captured by value, because the caller's reference may be gone when the peak is
    // reached.
    s.AppendCallback([bm, blow] { bm->LandEnemyBlow(blow); });
    s.Append(scaleTo(1.0f, 0.2f * inv));
    // Tied to the manager and not to the panel, since the callback calls the manager.
    s.SetLink(bm->lifetimeToken());
    enmAtkSeq = s;
}

void BattlePnl::DoGuardFx() {
    if (!guardFx) return;
    ui::CanvasGroup* cg = guardFx;
    // Ends a flash still fading, so it cannot lower the alpha that is set to full next.
    TweenService::Main().Complete(cg);
    cg->alpha = 1.0f;
    TweenService::Main()
        .To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, 1.0f)
        .SetTarget(cg)
        .SetLink(lifetimeToken());
}

// Shakes the background and tints the screen red according to how much HP is lost.
void BattlePnl::DoPlayerShake() {
    auto& tw = TweenService::Main();
    if (_bgContainer) {
        Node* n = _bgContainer;
        // Completing the last shake brings the background back to its resting place. Otherwise the
        // next shake would start from an offset and the background could drift.
        tw.Complete(n);
        tw.Shake([n] { return n->rect().anchoredPosition; }, [n](Vec2 p) { n->rect().anchoredPosition = p; },
                 shakeDuration, shakePower, 40, 90.0f, true)
            .SetTarget(n)
            .SetLink(lifetimeToken());
    }
    if (dmgFx) {
        ui::CanvasGroup* cg = dmgFx;
        tw.Complete(cg);
        BattleMgr* bm = BattleMgr::Inst();
        const PlayerAttr& p = bm && bm->_player ? *bm->_player : RunLoadout().Player();
        // At least 1, so a maximum HP of zero cannot cause a division by zero.
        const float mhp = static_cast<float>(std::max(1, p.MHP()));
        // The tint grows as HP falls: 30 of 100 HP gives 0.7, full HP gives 0. It must be read
        // after the damage has been applied.
        cg->alpha = std::clamp(1.0f - static_cast<float>(p.CHP()) / mhp, 0.0f, 1.0f);
        tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, 1.0f)
            .SetTarget(cg)
            .SetLink(lifetimeToken());
    }
}

// Shakes sideways on the inner node, so it can run together with the attack's scaling on enmTrn.
void BattlePnl::DoEnemyShake() {
    if (!enmImgTrn) return;
    Node* n = enmImgTrn;
    auto& tw = TweenService::Main();
    tw.Complete(n);
    tw.Shake([n] { return n->rect().anchoredPosition; }, [n](Vec2 p) { n->rect().anchoredPosition = p; },
             0.2f * SpeedInverse(), Vec2{6.0f, 0.0f}, 20, 0.0f, true)
        .SetTarget(n)
        .SetLink(lifetimeToken());
}

void BattlePnl::SetBaseDmgDebugText(int baseDmg) {
    if (baseDmgDebugTMP)
        baseDmgDebugTMP->SetText("Base Damage\n<size=200%>" + std::to_string(baseDmg) +
                                 "</size>\n理想HP:" + std::to_string(20 * baseDmg));
}

// Parks both counters off to the side, empty and hidden. Clearing the flags makes the next count
// slide its counter in again.
void BattlePnl::InitDropCount() {
    for (Node* c : {_eqp, _stone})
        if (c) {
            // A slide still running would carry the counter back in after it has been parked.
            TweenService::Main().Kill(c);
            c->rect().anchoredPosition.x = kDropCounterOut;
            SetShown(c, false);
        }
    if (eqpTMP) eqpTMP->SetText("");
    if (stoneTMP) stoneTMP->SetText("");
    eqpIsVisible = false;
    stoneIsVisible = false;
}

// Activates the counter and moves it to x = 0, its resting place. The tween is linked to the
// counter's own node, which it writes to.
void BattlePnl::SlideIn(Node* counter) {
    if (!counter) return;
    SetShown(counter, true);
    TweenService::Main()
        .To([counter] { return counter->rect().anchoredPosition.x; },
            [counter](float x) { counter->rect().anchoredPosition.x = x; }, 0.0f, 0.4f)
        .SetTarget(counter)
        .SetLink(counter->lifetimeToken());
}

void BattlePnl::SetEqpCount(int count) {
    if (eqpTMP) eqpTMP->SetText(std::to_string(count));
    // Only the first count after InitDropCount slides the counter in, even a count of 0; later
    // ones just change the number.
    if (!eqpIsVisible) {
        eqpIsVisible = true;
        SlideIn(_eqp);
    }
}

void BattlePnl::SetStoneCount(int count) {
    if (stoneTMP) stoneTMP->SetText(std::to_string(count));
    if (!stoneIsVisible) {
        stoneIsVisible = true;
        SlideIn(_stone);
    }
}

void BattlePnl::ShowShield(bool isOn) {
    SetShown(_Shield, isOn);
}

// Labels without a matching line are blanked, so text from an earlier call does not linger, and
// lines beyond the labels are dropped. An open panel is refreshed in place instead of being shown
// again.
void BtlInfoPnl::SetBtlInfo(const std::vector<std::string>& armsInfo, const std::string& playerInfo) {
    for (std::size_t i = 0; i < armTMPs.size(); ++i)
        if (armTMPs[i]) armTMPs[i]->SetText(i < armsInfo.size() ? armsInfo[i] : "");
    if (playerTMP) playerTMP->SetText(playerInfo);
    if (!IsActive()) Show();
}

bool BattlePnl::BtlInfoIsActive() const {
    return btlInfoPnl && btlInfoPnl->IsActive();
}

// Turns the rates into text: one line per battler plus the evade line.
std::pair<std::vector<std::string>, std::string> BattlePnl::BtlInfoLines(const BtlInfoRates& rates) {
    std::vector<std::string> lines;
    for (const std::optional<int>& h : rates.hit) {
        if (!h) {
            // An absent rate still adds an empty line, so the lines after it stay on their own
            // battlers.
            lines.emplace_back();
            continue;
        }
        const std::string hit = UiFill(UiMsg::HitRate, std::to_string(*h)) + "</color>";
        // A rate below 100 is marked orange: 95 gets the colour, 100 does not.
        lines.push_back(*h < 100 ? "<#F47E22>" + hit : hit);
    }
    return {lines, UiFill(UiMsg::EvadeRate, std::to_string(rates.evade))};
}

void BattlePnl::SetBtlInfo(const BtlInfoRates& rates) {
    if (!btlInfoPnl) return;
    const auto [lines, evade] = BtlInfoLines(rates);
    btlInfoPnl->SetBtlInfo(lines, evade);
}

// Hides only an open panel, so it can be called whatever the panel's state.
void BattlePnl::HideBtlInfo() {
    if (btlInfoPnl && btlInfoPnl->IsActive()) btlInfoPnl->Hide();
}

}  // namespace ad
