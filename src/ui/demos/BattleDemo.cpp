#include "ui/demos/BattleDemo.h"

#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "managers/BattleMgr.h"
#include "managers/DebugMgr.h"
#include "managers/InvMgr.h"
#include "managers/MainScene.h"
#include "model/ActorAttr.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/shell/TownShell.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

// One condition the demo keeps on an actor: in effect for good, or built up to a share of
// its threshold (a grey bar).
struct DemoCond {
    CondType type;
    float buildUp;  // 0: in effect
};

constexpr DemoCond kPlayerConds[] = {
    {CondType::Slow, 0.45f}, {CondType::Might, 0.0f}, {CondType::Solid, 0.0f}, {CondType::Regen, 0.0f}};
// None that hurts: the fights last as long as in the game.
constexpr DemoCond kEnemyConds[] = {
    {CondType::Bleed, 0.7f}, {CondType::Stun, 0.35f}, {CondType::Blind, 0.0f}, {CondType::AtkDown, 0.0f}};

// True when a slot had to be set again.
template <std::size_t N>
bool KeepConds(ActorAttr& actor, const DemoCond (&conds)[N]) {
    bool changed = false;
    for (const DemoCond& d : conds) {
        CondAttr& c = actor.Cond(d.type);
        if (d.buildUp <= 0.0f) {
            if (c.isEffective && c.isPermanent) continue;
            c.SetToPermanent();
            changed = true;
        } else if (!c.isEffective && c.value < d.buildUp * c.effectiveValue) {
            c.value = d.buildUp * c.effectiveValue;
            changed = true;
        }
    }
    return changed;
}

class BattleDemoHost : public Component {
  protected:
    // Starts run after the game manager's start-up: the opening story is already on.
    void Start() override {
        if (DebugMgr* debug = DebugMgr::Inst()) debug->OpenAllMap();
        // The tabs the map's nodes would unlock, so every town screen can be shown.
        if (ViewMgr* vm = ViewMgr::Inst())
            for (FooterBtn* f : vm->footerBtnList)
                if (f) f->UnlockBtn(true);
        log::Info("[BattleDemo] the whole map is open, and the footer");
    }
    void Update() override {
        BattleMgr* bm = BattleMgr::Inst();
        if (!bm || !bm->FightIsOn() || !bm->_player || !bm->_enemy) return;
        if (KeepConds(*bm->_player, kPlayerConds)) RunBattlePnl().UpdatePlayerCond();
        if (KeepConds(*bm->_enemy, kEnemyConds)) RunBattlePnl().UpdateEnemyCond();
    }
};

// Every fight won: the party takes no damage and each foe falls a moment after it shows.
class TaskDemoHost : public Component {
  public:
    static constexpr float kFellAfter = 0.5f;
    static constexpr const char* kArm = "Arm8";  // the low grade of the first layer's second arm

  protected:
    void Start() override {
        if (DebugMgr* debug = DebugMgr::Inst()) debug->OpenAllMap();
        if (InvMgr* inv = InvMgr::Inst(); inv && !inv->CheckArmIsOwned(kArm))
            inv->AddArmToInvByID(kArm, true);
        if (BattleMgr* bm = BattleMgr::Inst()) bm->PLAYER_IMMORTAL_MODE = true;
        log::Info("[TaskDemo] the whole map is open, every fight is won");
    }
    void Update() override {
        BattleMgr* bm = BattleMgr::Inst();
        if (!bm || !bm->FightIsOn() || !bm->_enemy || !bm->_enemy->IsAlive() ||
            bm->IsPaused(BattlePause::Mutation)) {
            return;
        }
        if (bm->_enemy != foe_) {
            foe_ = bm->_enemy;
            shownAt_ = time().time();
        }
        if (time().time() - shownAt_ < kFellAfter) return;
        bm->_enemy->TakeDmg(bm->_enemy->MHP());
        bm->DoJudge();
    }

  private:
    std::shared_ptr<EnemyAttr> foe_;
    float shownAt_ = 0.0f;
};

// The managers, the services and the town shell, as the game builds them.
void BuildDemoMain(Scene& scene) {
    CreateGameManagers(scene);  // first: the game manager's start runs the start-up
    Node* services = scene.CreateNode("Services");
    services->CreateChild("TimeMgr")->AddComponent<TimeMgr>();
    services->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
    auto* lang = services->CreateChild("LangMgr")->AddComponent<LangMgr>();
    // The story and the other table texts follow the interface's language.
    lang->CheckDeviceLang();
    texts::SetCrntLang(static_cast<int>(lang->crntLang));
    services->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
    services->CreateChild("Dispatcher")->AddComponent<Dispatcher>();
    BuildTownShell(scene);
}

}  // namespace

void BuildBattleDemo(Scene& scene) {
    BuildDemoMain(scene);
    if (Node* main = scene.Find("Main")) main->CreateChild("BattleDemo")->AddComponent<BattleDemoHost>();
}

void BuildTaskDemo(Scene& scene) {
    BuildDemoMain(scene);
    if (Node* main = scene.Find("Main")) main->CreateChild("TaskDemo")->AddComponent<TaskDemoHost>();
}

}  // namespace ad
