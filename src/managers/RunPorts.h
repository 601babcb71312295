#pragma once
// What the dungeon run and the battle ask of the other managers and of the screens. Each
// port is an interface a scene object implements (the loadout, the inventory, the map, the
// battle screen, the result screen, the task and risk screens, the effects); the run finds
// it in the current scene, hidden objects included, and falls back to a do-nothing port.
// InvMgr and PlayerMgr are the inventory and loadout ports of the main scene.
//
//   class InvMgr : public Singleton<InvMgr>, public IRunInventory { ... };   // found by type
//   RunInventory().CreateWpn("Sword0", 5, 1, 1);
//
// Tests put recording stand-ins in the scene (tests/managers/RunTestSupport.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "model/BattleView.h"
#include "toolkit/PopupInfo.h"
#include "model/Btler.h"
#include "model/EqpAttr.h"
#include "model/Enums.h"

namespace ad {

class ActInfo;
class EnemyAttr;
class PlayerAttr;

// One reward of a task layer, as the risk screen holds it.
struct TaskReturn {
    bool isEmpty = false;
    int nextLayerIndex = -1;
    std::string notifStr;
    std::string armID;

    bool IsNextLayer() const { return nextLayerIndex >= 0; }
    bool IsArm() const { return !armID.empty(); }
    bool IsHighGradeArm() const { return !armID.empty() && armID[0] == 'z'; }
};

// An enemy blow on its way to the player: the battle screen keeps it until its attack
// animation peaks and then hands it back to BattleMgr::LandEnemyBlow.
struct EnemyBlow {
    std::shared_ptr<ActInfo> act;
    std::weak_ptr<EnemyAttr> enemy;
    std::uint64_t battleSerial = 0;
};

// The loadout (PlayerMgr): the player actor and the battler of a position.
class IRunLoadout {
  public:
    virtual ~IRunLoadout() = default;
    virtual PlayerAttr& Player() = 0;
    // A new battler when the position's arm and weapon are both set, else null.
    virtual std::unique_ptr<Btler> GetBtler(int index) = 0;
};

// The inventory (InvMgr): making and adding drops and rewards.
class IRunInventory {
  public:
    virtual ~IRunInventory() = default;
    virtual std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity,
                                               int modRank) = 0;
    virtual std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) = 0;
    virtual bool AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) = 0;
    virtual bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) = 0;
    virtual void GetHighGradeArm(const std::string& hgArmID, bool withSave) = 0;
};

// The map (MapMgr): a first clear clears the node and opens the next ones.
class IRunMap {
  public:
    virtual ~IRunMap() = default;
    virtual void UnlockNextStage(const std::string& mapID) = 0;
};

// The result screen and the view manager's banner. Every call does nothing unless a screen
// answers it.
class IRunScreens {
  public:
    virtual ~IRunScreens() = default;
    virtual void ShowDngnName(const std::string&) {}
    virtual void SetResult(BattleResultType, int /*money*/, int /*stone*/,
                           const std::vector<std::shared_ptr<EqpAttr>>& /*loots*/, bool /*isFirstClear*/,
                           int /*bonusMoney*/) {}
    virtual bool ResultPnlIsActive() const { return false; }
};

// The task button, the task list and the risk screen of a cleared game.
class IRunTasks {
  public:
    virtual ~IRunTasks() = default;
    virtual void ShowTaskBtn() {}
    // The returns in play for count checked risks, of the layer the risk screen shows.
    virtual std::vector<TaskReturn> GetTaskReturns(int /*count*/) { return {}; }
    // The risk screen again for that layer, its checks kept.
    virtual void SetRiskPnl(const std::string& /*dngnID*/) {}
    virtual void UpdateTaskList() {}
};

// Popups, effects and notices (EntityMgr).
class IRunEffects {
  public:
    virtual ~IRunEffects() = default;
    virtual void CreatePopupWorldToCanvas(const PopupInfo& popup) = 0;
    virtual void CreateFx(int fxIndex, Vec3 pos, float scale) = 0;
    // A sideways drift in [-2, 2] from the view's own generator.
    virtual float PopupDrift() = 0;
    // A notice with an item's icon, and an information notice.
    virtual void CreateNotif(const std::string& text) = 0;
    virtual void CreateInfoNotif(const std::string& text) = 0;
};

// The battle screen and its information panel, as the game core drives them.
class IBattlePnl {
  public:
    virtual ~IBattlePnl() = default;
    virtual void Show() = 0;
    // World positions of the popup anchors.
    virtual Vec3 GetEnemyPopupPos(int armPos) = 0;
    virtual Vec3 EnemyPopupPoint() = 0;
    virtual Vec3 PlayerPopupPoint() = 0;
    virtual void SetBG(int sprID) = 0;
    virtual void SetDngnNameTMP(const std::string& name) = 0;
    virtual void UpdateStepTMP(bool isInit) = 0;
    virtual void ClearLog() = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void UpdatePlayerHP() = 0;
    virtual void UpdateEnemyHP() = 0;
    virtual void InitBtlerViews() = 0;
    virtual void UpdateBtlerViews() = 0;
    virtual void OnSklReady(int index) = 0;
    virtual void OnUseSkl(int index) = 0;
    virtual void ReflectPlayerCond() = 0;
    virtual void UpdatePlayerCond() = 0;
    virtual void UpdateEnemyCond() = 0;
    virtual void SetEnemyView(const EnemyAttr& enm) = 0;
    virtual void UpdateWeakIcons(const ActorAttr& enm) = 0;
    virtual void HideEnemy() = 0;
    virtual void StopEnemyEffect() = 0;
    virtual void UpdateEnemyPresenceBar() = 0;
    virtual void SetEnemySklName(const std::string& name) = 0;
    virtual void SetSklCutScene(bool isOn, const std::string& name) = 0;
    virtual void DoEnemyFlash() = 0;
    virtual void DoEnemyStepBackAction() = 0;
    // Plays the attack; at its peak (0.1 / speed s of game time) the screen calls
    // BattleMgr::LandEnemyBlow(blow), also while the battle clock is stopped.
    virtual void DoEnemyAttackAction(const EnemyBlow& blow) = 0;
    virtual void DoGuardFx() = 0;
    virtual void DoPlayerShake() = 0;
    virtual void DoEnemyShake() = 0;
    virtual void SetBaseDmgDebugText(const std::string& text) = 0;
    // DropCountPnl.
    virtual void InitDropCount() = 0;
    virtual void SetEqpCount(int count) = 0;
    virtual void SetStoneCount(int count) = 0;
    // BtlInfoPnl.
    virtual bool BtlInfoIsActive() const = 0;
    virtual void SetBtlInfo(const std::vector<std::string>& armsInfo, const std::string& playerInfo) = 0;
    virtual void HideBtlInfo() = 0;
};

// A battle screen without pictures: it lands each enemy blow at the attack's peak, on game
// time, as the screen's tween would. Screens and stand-ins derive from it.
class HeadlessBattlePnl : public IBattlePnl {
  public:
    void Show() override {}
    Vec3 GetEnemyPopupPos(int) override { return {}; }
    Vec3 EnemyPopupPoint() override { return {}; }
    Vec3 PlayerPopupPoint() override { return {}; }
    void SetBG(int) override {}
    void SetDngnNameTMP(const std::string&) override {}
    void UpdateStepTMP(bool) override {}
    void ClearLog() override {}
    void Log(const std::string&) override {}
    void UpdatePlayerHP() override {}
    void UpdateEnemyHP() override {}
    void InitBtlerViews() override {}
    void UpdateBtlerViews() override {}
    void OnSklReady(int) override {}
    void OnUseSkl(int) override {}
    void ReflectPlayerCond() override {}
    void UpdatePlayerCond() override {}
    void UpdateEnemyCond() override {}
    void SetEnemyView(const EnemyAttr&) override {}
    void UpdateWeakIcons(const ActorAttr&) override {}
    void HideEnemy() override {}
    void StopEnemyEffect() override {}
    void UpdateEnemyPresenceBar() override {}
    void SetEnemySklName(const std::string&) override {}
    void SetSklCutScene(bool, const std::string&) override {}
    void DoEnemyFlash() override {}
    void DoEnemyStepBackAction() override {}
    void DoEnemyAttackAction(const EnemyBlow& blow) override;
    void DoGuardFx() override {}
    void DoPlayerShake() override {}
    void DoEnemyShake() override {}
    void SetBaseDmgDebugText(const std::string&) override {}
    void InitDropCount() override {}
    void SetEqpCount(int) override {}
    void SetStoneCount(int) override {}
    bool BtlInfoIsActive() const override { return false; }
    void SetBtlInfo(const std::vector<std::string>&, const std::string&) override {}
    void HideBtlInfo() override {}
};

// Ports set here win over the scene's objects (tests and tools put their stand-ins here and
// clear them before the stand-ins go away).
struct RunPortSet {
    IRunLoadout* loadout = nullptr;
    IRunInventory* inventory = nullptr;
    IRunMap* map = nullptr;
    IRunScreens* screens = nullptr;
    IRunEffects* effects = nullptr;
    IBattlePnl* battlePnl = nullptr;
    IRunTasks* tasks = nullptr;
};
RunPortSet& RunPortOverrides();

// The ports in use: the override, else the first scene object implementing the port (also on
// a hidden node: a screen is a port while it is hidden), else the fallback.
IRunLoadout& RunLoadout();
IRunInventory& RunInventory();
IRunMap& RunMap();
IRunScreens& RunScreens();
IRunTasks& RunTasks();
IRunEffects& RunEffects();
IBattlePnl& RunBattlePnl();

}  // namespace ad
