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
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "model/BattlePorts.h"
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
class IRunEffects : public virtual IPopupFx {
  public:
    // A notice with an item's icon, and an information notice.
    virtual void CreateNotif(const std::string& /*text*/) {}
    virtual void CreateInfoNotif(const std::string& /*text*/) {}
};

// The battle screen's frame: itself, its background, the dungeon's name and step counter.
class IBattleStage {
  public:
    virtual ~IBattleStage() = default;
    virtual void Show() {}
    virtual void SetBG(int /*sprID*/) {}
    virtual void SetDngnNameTMP(const std::string& /*name*/) {}
    virtual void UpdateStepTMP(bool /*isInit*/) {}
    // The developer line of the enemy's base damage on the player (before conditions).
    virtual void SetBaseDmgDebugText(int /*baseDmg*/) {}
};

// The enemy on screen, beyond its status and cues (model/BattlePorts.h).
class IEnemyView : public virtual IEnemyCues {
  public:
    virtual void SetEnemyView(const EnemyAttr& /*enm*/) {}
    virtual void HideEnemy() {}
    virtual void StopEnemyEffect() {}
    virtual void UpdateEnemyPresenceBar() {}
    // Plays the attack; at its peak (0.1 / speed s of game time) the screen calls
    // BattleMgr::LandEnemyBlow(blow), also while the battle clock is stopped. Without
    // pictures the blow lands at that time all the same.
    virtual void DoEnemyAttackAction(const EnemyBlow& blow);
};

// The party on screen: the battler views, their skills and the player's conditions.
class IPartyView {
  public:
    virtual ~IPartyView() = default;
    virtual void InitBtlerViews() {}
    virtual void UpdateBtlerViews() {}
    virtual void OnSklReady(int /*index*/) {}
    virtual void OnUseSkl(int /*index*/) {}
    virtual void ReflectPlayerCond() {}
    virtual void SetSklCutScene(bool /*isOn*/, const std::string& /*name*/) {}
};

// The battle log.
class IBattleLog {
  public:
    virtual ~IBattleLog() = default;
    virtual void ClearLog() {}
    virtual void Log(const std::string& /*line*/) {}
};

// The chances of the battle information panel, in percent: each slot's battler's chance to
// hit (none for an empty slot) and the player's chance to evade the enemy.
struct BtlInfoRates {
    std::array<std::optional<int>, 8> hit{};
    int evade = 0;
};

// The battle information panel (each battler's numbers and the player's).
class IBattleInfo {
  public:
    virtual ~IBattleInfo() = default;
    virtual bool BtlInfoIsActive() const { return false; }
    virtual void SetBtlInfo(const BtlInfoRates& /*rates*/) {}
    virtual void HideBtlInfo() {}
};

// The battle screen as the game core drives it: all of its ports, found in the scene as one.
// A screen overrides what it draws; the rest stays a no-op.
class IBattlePnl : public virtual IBattleStage,
                   public virtual IActorStatusView,
                   public virtual IPopupAnchors,
                   public virtual IHitReactions,
                   public virtual IEnemyView,
                   public virtual IPartyView,
                   public virtual IDropCounters,
                   public virtual IBattleInfo,
                   public virtual IBattleLog {};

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
    IBattlePresenter* presenter = nullptr;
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
// What shows the battle's hits, heals and ticks (the battle screen's presenter).
IBattlePresenter& RunBattlePresenter();

}  // namespace ad
