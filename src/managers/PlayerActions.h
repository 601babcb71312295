#pragma once
// The player's actions: each is one call that checks, pays, applies and saves, as one commit
// unit (SaveUnit, managers/SaveMgr.h), and returns what came of it. A screen calls the action
// and shows the outcome; it neither pays, prices nor saves.
//
//   const ActionOutcome o = actions::LvUp();
//   if (o.result == ActionResult::NotEnoughMoney) ...   // the screen says so
//   if (o.done()) ...                                   // paid o.paid, saved when o.saved
//
// A refused action changes nothing and saves nothing. Adding one: a function here that opens
// a SaveUnit first, refuses before it changes anything, then pays and applies through the
// managers (their saves join the unit), and returns unit.Commit() as `saved`.
#include <memory>
#include <vector>

#include "managers/InvPorts.h"
#include "model/EqpAttr.h"

namespace ad {

enum class ActionResult {
    Done,
    NotEnoughMoney,
    NotEnoughStones,
    AtMax,        // the level or the item's level is at its top
    Unavailable,  // nothing to act on: no item, sold out, no manager, already done
};

struct ActionOutcome {
    ActionResult result = ActionResult::Done;
    bool saved = true;  // the unit is on storage (false: logged; the change stands in memory)
    int paid = 0;       // money or stones taken
    bool done() const { return result == ActionResult::Done; }
};

// A break: the weapons broken and, for each in order, what it gave (none for BreakAll).
struct BreakOutcome : ActionOutcome {
    int count = 0;
    std::vector<WpnBreak> breaks;
};

// The supply gift as credited.
struct SupplyOutcome : ActionOutcome {
    int money = 0;
    int stone = 0;
};

namespace actions {

inline constexpr int kInnPrice = 100;

// One player level for money.
ActionOutcome LvUp();
// One level of an arm for stones.
ActionOutcome UpgradeArm(const std::shared_ptr<EqpAttr>& arm);
// One weapon into a shard; its notice is shown as the inventory shows notices.
BreakOutcome BreakWpn(const std::shared_ptr<WpnAttr>& wpn);
// Every weapon neither equipped nor a favourite.
BreakOutcome BulkBreak();
// Every weapon not equipped (developer tools).
BreakOutcome BreakAll();
// A copy of the shop's offer for its price; the offer is sold out after.
ActionOutcome Buy(const std::shared_ptr<EqpAttr>& offer);
// The supply gift on offer: money and free stones.
SupplyOutcome GiveSupply(int money, int stone);
// A night at the inn for kInnPrice.
ActionOutcome StayInn();
// The end of the story: the clear flag and what it unlocks; Unavailable when cleared before.
ActionOutcome ClearGame();

// The loadout.
ActionOutcome Equip(const std::shared_ptr<EqpAttr>& item, int pos);
ActionOutcome Unequip(const std::shared_ptr<EqpAttr>& item);
ActionOutcome AutoEquipWeapons();
ActionOutcome SetShard(const std::shared_ptr<ShardAttr>& shard, int pos);
ActionOutcome RemoveShard(const std::shared_ptr<ShardAttr>& shard);
// Marks a weapon a favourite, or no longer one.
ActionOutcome ToggleFav(const std::shared_ptr<EqpAttr>& item);
// Steps the shard set by num (PlayerMgr::ChangeSet).
ActionOutcome ChangeShardSet(int num);

}  // namespace actions
}  // namespace ad
