#pragma once
// The gear screens of the main scene and the ports the loadout, the inventory and the map
// drive them through. BuildGearScreens lays them out under the canvas and sets the ports:
//
//   GearScreens* gear = BuildGearScreens(scene, *canvas, vm);   // the managers' screens, map views
//   gear->invPnl->SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
//
// Paths (under the canvas): EqpPnl, ArmEditPnl, InvPnl, BulkBreakPnl, NewGearPnl,
// ShardEditPnl, ShardPnl, TotalStatsPnl, SlotSelPnl, each with its frame "Bg".
#include "managers/PlayerActions.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "managers/InvPorts.h"
#include "model/EqpAttr.h"
#include "toolkit/Singleton.h"

namespace ad {

class ArmEditPnl;
class BulkBreakPnl;
class EqpPnl;
class InvPnl;
class NewGearPnl;
class ShardEditPnl;
class ShardPnl;
class SlotSelPnl;
class TotalStatsPnl;
class ViewMgr;

namespace gear {
// A broken weapon's line: the shard's mark, coloured by what the shard did (no better than
// the one owned, new, better), and its name.
std::string BreakLine(const ShardAttr& shard, ShardResult result);
// A bulk break's result: one line per weapon broken, empty for one that gave nothing.
std::string BreakLines(const std::vector<WpnBreak>& breaks);
}  // namespace gear

class GearScreens : public Singleton<GearScreens>, public ILoadoutScreens, public IInvScreens {
  public:
    EqpPnl* eqpPnl = nullptr;
    ArmEditPnl* armEditPnl = nullptr;
    ShardEditPnl* shardEditPnl = nullptr;
    TotalStatsPnl* totalStatsPnl = nullptr;
    InvPnl* invPnl = nullptr;
    ShardPnl* shardPnl = nullptr;
    BulkBreakPnl* bulkBreakPnl = nullptr;
    NewGearPnl* newGearPnl = nullptr;
    SlotSelPnl* slotSelPnl = nullptr;

    // ILoadoutScreens
    void UpdateEqpBtns() override;
    void ShowArmEditPnl(int index);
    // IInvScreens
    void CreateInfoNotif(const std::string& text) override;
    void ShowBreakNotif(const ShardAttr& shard, ShardResult result) override;
    // After a bulk break: its result on the bulk-break panel; the inventory screen drops its
    // selection, reloads its current category and refreshes its card.
    void ShowBulkBreakDone(const BreakOutcome& o);

    // The map's two panels.
    void ShowNewGear(const std::shared_ptr<EqpAttr>& eqp);
    void SetSlotSelPnl(std::function<void(int)> onSelect);

  protected:
    void OnDestroy() override;
};

// Builds every gear screen under canvas (hidden), binds the Eqp and Inv tabs and the map's
// new-gear and slot-choice panels through the view manager, and sets the managers' ports.
GearScreens* BuildGearScreens(Scene& scene, Node& canvas, ViewMgr* vm);

}  // namespace ad
