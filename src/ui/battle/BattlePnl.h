#pragma once
// The battle screen of a dungeon run: background, dungeon name and steps, the enemy with its
// bars and icons, the player's HP and conditions, eight battler views, the log, the drop
// counters and the flee, speed and battle-information buttons. BattleMgr drives it through
// IBattlePnl; the enemy's blow lands at the peak of the attack animation (0.1 / speed s of
// game time after the act, also while the battle clock is stopped).
//
//   class BattlePnl* pnl = BuildBattlePnl(*canvas);   // laid out for 540x960, hidden
//   // the run finds it in the scene as its IBattlePnl (managers/RunPorts.h)
//
// Node paths (every view the panel keeps a field for is a node of that name):
//   BattlePnl/_bgContainer/bgImg, BattlePnl/Header/{nameTMP,stepTMP,dngnProgressView}
//   BattlePnl/enmContainer/{enmNameTMP,enmInfoTMP,enmTrn/enmImgTrn/enmImg,eHPBar,presenceBar,
//     permanentTMP,eWeakViews/WeakView<i>,eCondViews/CondView<i>,_eSkl/eSklTMP,
//     _enemyPopupPos,_enemyAttackHitPos<i>,shadowParticle,cyberParticle,_Shield}
//   BattlePnl/dropCountPnl/{_eqp/eqpTMP,_stone/stoneTMP}, BattlePnl/logPnl
//   BattlePnl/Player/{pHPBar,pCondViews/CondView<i>,_playerPopupPos}
//   BattlePnl/Btlers/BtlerView<i>/{atkFillImg,sklFillImg,sklReadyImg,iconImg,sklIconImg,
//     sklIconImg2,infoTMP,sklReadyFx}
//   BattlePnl/Footer/{fleeBtn,btlInfoBtn,speedBtn/speedTMP}
//   BattlePnl/btlInfoPnl/{armTMP<i>,playerTMP,closeBtn}
//   BattlePnl/{guardFx,dmgFx,_dimmer,_pSkl/pSklTMP,eDebugTMP,pDebugTMP,baseDmgDebugTMP}
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "managers/RunPorts.h"
#include "toolkit/Bars.h"
#include "toolkit/LogPnl.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class Btler;
class CondAttr;

// One battler slot: arm picture, skill icons, skill count and the two radial gauges.
class BtlerView : public BtnBase {
  public:
    static constexpr gfx::Color normalCol{0.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f};
    static constexpr gfx::Color highGradeCol{0.4f, 0.0f, 0.0f, 1.0f};
    static constexpr gfx::Color normalSklCol{244.0f / 255.0f, 180.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    static constexpr gfx::Color highGradeSklCol{244.0f / 255.0f, 74.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    // The ready glow's opacity swings between these.
    static constexpr float kGlowLow = 0.3f;
    static constexpr float kGlowHigh = 0.75f;

    ui::Image* iconImg = nullptr;
    ui::Image* sklIconImg = nullptr;
    ui::Image* sklIconImg2 = nullptr;
    ui::Text* infoTMP = nullptr;
    ui::Image* atkFillImg = nullptr;
    ui::Image* sklFillImg = nullptr;
    ui::Image* sklReadyImg = nullptr;
    Node* sklReadyFx = nullptr;
    const Btler* _btler = nullptr;
    bool isSet = false;
    // The animator's last state ("BtlerView_ready", "BtlerView_use"), empty before any.
    std::string animState;

    void InitBtler(const Btler* btler);
    void UpdateBtlerGauge();
    void UpdateBtlerSklCount();
    void SetSklReady(bool isOn);
    void ShowUseFx();
    // One gauge's fill (0 to 1) or the count text.
    void SetAtkGauge(float rate);
    void SetSklGauge(float rate);
    void SetSklCount(float count);  // written as a whole number

  private:
    void CrossFade(const std::string& state);
};

// An enemy's name plate with its shadow. The battle screen writes the enemy's name itself.
class EnemyBtn : public BtnBase {
  public:
    ui::Text* enemyTMP = nullptr;
    ui::Image* shadow = nullptr;

    void Show() { node()->SetActive(true); }
    void Hide() { node()->SetActive(false); }
    // The text and the shadow in one colour.
    void SetColor(gfx::Color color);
};

// One condition icon: a radial fill over the icon, grey while building up.
class CondView : public Component {
  public:
    static constexpr gfx::Color enabledCol{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr gfx::Color disabledCol{1.0f, 1.0f, 1.0f, 128.0f / 255.0f};

    Node* _trn = nullptr;
    ui::CanvasGroup* _cg = nullptr;
    ui::Image* fillImg = nullptr;
    ui::Image* iconImg = nullptr;
    const CondAttr* crntCond = nullptr;
    bool ViewIsEffective = false;

    void SetView(const CondAttr* cond);
    void UpdateView();
};

class WeakView : public Component {
  public:
    Node* _trn = nullptr;
    ui::CanvasGroup* _cg = nullptr;
    ui::Image* iconImg = nullptr;
};

// The battle information: one line per battler slot and the player's line, over the slots.
class BtlInfoPnl : public PnlBase {
  public:
    std::vector<ui::Text*> armTMPs;  // by battler slot
    ui::Text* playerTMP = nullptr;

    // Texts i = armsInfo[i] (missing lines are left empty); shows the panel if hidden.
    void SetBtlInfo(const std::vector<std::string>& armsInfo, const std::string& playerInfo);
};

class BattlePnl : public PnlBase, public IBattlePnl {
  public:
    static constexpr int kBtlerCount = 8;
    static constexpr int kWeakCount = 4;
    // One view per condition slot (view i shows slot i), packed left by the row.
    static constexpr int kCondCount = 13;
    static constexpr int kDotCount = 10;
    // How far right of its rest a drop counter waits before it slides in.
    static constexpr float kDropCounterOut = 62.0f;

    // dungeon
    ui::Image* bgImg = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* stepTMP = nullptr;
    ui::Slider* progressBar = nullptr;  // dngnProgressView's
    std::vector<Node*> dots;
    // enemy picture
    Node* enmContainer = nullptr;
    ui::Image* enmImg = nullptr;
    ui::ColorEffect* enmEffect = nullptr;
    Node* enmImgTrn = nullptr;
    Node* enmTrn = nullptr;
    ui::CanvasGroup* _enmCG = nullptr;
    ui::ParticleBurst* shadowParticle = nullptr;
    ui::ParticleBurst* cyberParticle = nullptr;
    // enemy texts and bars
    ui::Text* enmNameTMP = nullptr;
    ui::Text* enmInfoTMP = nullptr;
    ui::Slider* eHPBar = nullptr;
    ui::Slider* presenceBar = nullptr;
    Node* permanentTMP = nullptr;
    std::vector<WeakView*> eWeakViews;
    std::vector<CondView*> eCondViews;
    Node* _eSkl = nullptr;
    ui::Text* eSklTMP = nullptr;
    Tween eSklTwn;
    // player
    Bar* pHPBar = nullptr;
    std::vector<CondView*> pCondViews;
    ui::CanvasGroup* guardFx = nullptr;
    ui::CanvasGroup* dmgFx = nullptr;
    Node* _bgContainer = nullptr;
    std::array<BtlerView*, kBtlerCount> btlerViews{};
    // skill cut-in
    ui::CanvasGroup* _dimmer = nullptr;
    Node* _pSkl = nullptr;
    ui::Text* pSklTMP = nullptr;
    // counters and log
    Node* _eqp = nullptr;
    Node* _stone = nullptr;
    ui::Text* eqpTMP = nullptr;
    ui::Text* stoneTMP = nullptr;
    bool eqpIsVisible = false;
    bool stoneIsVisible = false;
    LogPnl* logPnl = nullptr;
    BtlInfoPnl* btlInfoPnl = nullptr;
    // buttons
    ui::Button* fleeBtn = nullptr;
    ui::Button* speedBtn = nullptr;
    ui::Text* speedTMP = nullptr;
    ui::Button* btlInfoBtn = nullptr;
    // popup anchors
    Node* _enemyPopupPos = nullptr;
    Node* _playerPopupPos = nullptr;
    std::array<Node*, kBtlerCount> _enemyAttackHitPos{};
    // debug texts
    ui::Text* eDebugTMP = nullptr;
    ui::Text* pDebugTMP = nullptr;
    ui::Text* baseDmgDebugTMP = nullptr;
    Node* _Shield = nullptr;

    // state and settings
    int speed = 1;
    gfx::Color beastColor{1.0f, 1.0f, 1.0f, 1.0f};
    gfx::Color phantomColor{0.0f, 1.0f, 1.0f, 1.0f};
    gfx::Color shadowColor{0.3f, 1.0f, 1.0f, 1.0f};
    Sequence enmAtkSeq;
    float shakeDuration = 1.0f;
    float shakePower = 1.0f;

    // --- IBattlePnl -----------------------------------------------------------------------
    void Show() override { PnlBase::Show(); }
    Vec3 GetEnemyPopupPos(int armPos) override;
    Vec3 EnemyPopupPoint() override;
    Vec3 PlayerPopupPoint() override;
    void SetBG(int sprID) override;
    void SetDngnNameTMP(const std::string& name) override;
    void UpdateStepTMP(bool isInit) override;
    void ClearLog() override;
    void Log(const std::string& line) override;
    void UpdatePlayerHP() override;
    void UpdateEnemyHP() override;
    void InitBtlerViews() override;
    void UpdateBtlerViews() override;
    void OnSklReady(int index) override;
    void OnUseSkl(int index) override;
    void ReflectPlayerCond() override;
    void UpdatePlayerCond() override;
    void UpdateEnemyCond() override;
    void SetEnemyView(const EnemyAttr& enm) override;
    void UpdateWeakIcons(const ActorAttr& enm) override;
    void HideEnemy() override;
    void StopEnemyEffect() override;
    void UpdateEnemyPresenceBar() override;
    void SetEnemySklName(const std::string& name) override;
    void SetSklCutScene(bool isOn, const std::string& name) override;
    void DoEnemyFlash() override;
    void DoEnemyStepBackAction() override;
    void DoEnemyAttackAction(const EnemyBlow& blow) override;
    void DoGuardFx() override;
    void DoPlayerShake() override;
    void DoEnemyShake() override;
    void SetBaseDmgDebugText(int baseDmg) override;
    void InitDropCount() override;
    void SetEqpCount(int count) override;
    void SetStoneCount(int count) override;
    bool BtlInfoIsActive() const override;
    void SetBtlInfo(const BtlInfoRates& rates) override;
    // The panel's texts of rates: a line per slot (a chance below 100 in the warning colour,
    // empty for an empty slot) and the player's evade line.
    static std::pair<std::vector<std::string>, std::string> BtlInfoLines(const BtlInfoRates& rates);
    void HideBtlInfo() override;

    // --- the screen's own -------------------------------------------------------------------
    void ReflectEnemyCond();
    void SetPresenceBar(float time);
    void SetPresenceBarAsPermanent();
    void HidePresenceBar();
    void ShowShield(bool isOn);
    // The progress dots: SetView at once, UpdateView with the bar's tween and the dot's pop.
    void SetProgressView(int num);
    void UpdateProgressView(int num);
    // The four inputs (the buttons call these).
    void OnFleeBtn();
    void OnSpeedBtn();
    void OnBtlInfoBtn();
    void OnBtlerBtn(int index);

  protected:
    void OnStart() override;
    void OnShow() override;

  private:
    float SpeedInverse() const;
    void SlideIn(Node* counter);
};

using BattleScreen = class BattlePnl;

// The battle screen under parent (the 540x960 canvas), hidden; the run finds it as its
// IBattlePnl while it is hidden too.
class BattlePnl* BuildBattlePnl(Node& parent);

}  // namespace ad
