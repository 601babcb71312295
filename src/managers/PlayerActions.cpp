/*
 * Runs the player's actions as check, pay, apply, commit. The guard clauses return before a
 * SaveUnit exists, so a refusal has nothing to undo or commit. After that point the managers
 * change their state and ask for their saves inside the unit, and Commit() decides the outcome's
 * saved flag. Prices are read from the managers or the item at the time of the call, and kept in
 * the outcome as paid.
 */
#include "managers/PlayerActions.h"

#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"

namespace ad::actions {

namespace {

// The outcome's defaults describe a success (Done, saved), so a refusal has to overwrite both
// fields.
ActionOutcome Refused(ActionResult r) {
    ActionOutcome o;
    o.result = r;
    o.saved = false;
    return o;
}

// Ends the action's unit; the outcome says whether it reached storage.
template <class O>
O Committed(SaveUnit& unit, O o) {
    // A failed commit rolls nothing back: result stays Done and only saved turns false, so a
    // caller that cares about storage has to look at both.
    o.saved = unit.Commit();
    if (!o.saved)
        log::Error(
            "[actions] the action's save did not reach storage; the change stands until the next save");
    return o;
}

// Overwrites only the ActionOutcome part of the derived outcome; its own fields keep their
// defaults, such as a count of 0 and an empty list of breaks.
template <class O>
O RefusedAs(ActionResult r) {
    O o;
    static_cast<ActionOutcome&>(o) = Refused(r);
    return o;
}

// The count comes in apart from the list because BreakAll knows how many weapons went but has no
// result for each.
BreakOutcome Broken(SaveUnit& unit, int count, std::vector<WpnBreak> breaks) {
    BreakOutcome o;
    o.count = count;
    o.breaks = std::move(breaks);
    return Committed(unit, std::move(o));
}

}  // namespace

ActionOutcome LvUp() {
    PlayerMgr* pm = PlayerMgr::Inst();
    DataMgr* data = DataMgr::Inst();
    if (!pm || !data) return Refused(ActionResult::Unavailable);
    if (!pm->_player.CanLvUp()) return Refused(ActionResult::AtMax);
    // The price of the level the player is at now, whatever a screen showed before.
    const int cost = pm->GetLvUpCost();
    if (!data->CheckMoney(cost)) return Refused(ActionResult::NotEnoughMoney);
    SaveUnit unit;
    // The cost was fixed before this line: GetLvUpCost reads the current level, so asking again
    // after LvUpPlayer would give the price of the next level.
    data->CnsmMoney(cost, false, true);
    pm->LvUpPlayer();
    // Must follow both the payment and the level-up, since the badge compares the money left with
    // the new level's price.
    pm->CheckIfPlayerCanLvUp();
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::PlayerLv, true);
    ActionOutcome o;
    o.paid = cost;
    return Committed(unit, o);
}

ActionOutcome UpgradeArm(const std::shared_ptr<EqpAttr>& arm) {
    DataMgr* data = DataMgr::Inst();
    if (!arm || arm->eqpType != EqpType::Arm || !data) return Refused(ActionResult::Unavailable);
    if (!arm->CanLvUp()) return Refused(ActionResult::AtMax);
    // Read before DoLvUp, so that the price checked, the price paid and the price reported are the
    // same number.
    const int cost = arm->GetUpgradeCost();
    if (!data->CheckStone(cost, false)) return Refused(ActionResult::NotEnoughStones);
    SaveUnit unit;
    data->CnsmStone(cost, false, true);
    arm->DoLvUp();
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::ArmList, true);
    ActionOutcome o;
    o.paid = cost;
    return Committed(unit, o);
}

BreakOutcome BreakWpn(const std::shared_ptr<WpnAttr>& wpn) {
    InvMgr* inv = InvMgr::Inst();
    if (!wpn || !inv) return RefusedAs<BreakOutcome>(ActionResult::Unavailable);
    SaveUnit unit;
    return Broken(unit, 1, {inv->DoBreakWpn(wpn, true, true)});
}

BreakOutcome BulkBreak() {
    InvMgr* inv = InvMgr::Inst();
    if (!inv) return RefusedAs<BreakOutcome>(ActionResult::Unavailable);
    SaveUnit unit;
    std::vector<WpnBreak> breaks = inv->DoBulkBreakWpn();
    // Taken before the list is moved. Written as arguments of one call, breaks.size() and
    // std::move(breaks) would have no fixed order, and the size could be read from an emptied
    // vector.
    const int count = static_cast<int>(breaks.size());
    return Broken(unit, count, std::move(breaks));
}

BreakOutcome BreakAll() {
    InvMgr* inv = InvMgr::Inst();
    if (!inv) return RefusedAs<BreakOutcome>(ActionResult::Unavailable);
    SaveUnit unit;
    // The number broken is the shrinkage of the list: 40 weapons before and 12 after gives 28.
    const std::size_t before = inv->wpnList.size();
    inv->DoBreakAllWpn();
    return Broken(unit, static_cast<int>(before - inv->wpnList.size()), {});
}

ActionOutcome Buy(const std::shared_ptr<EqpAttr>& offer) {
    DataMgr* data = DataMgr::Inst();
    InvMgr* inv = InvMgr::Inst();
    // Nothing to sell: no offer, or one already bought.
    if (!offer || !offer->hasStock || !data || !inv) return Refused(ActionResult::Unavailable);
    if (!data->CheckMoney(offer->price)) return Refused(ActionResult::NotEnoughMoney);
    SaveUnit unit;
    data->CnsmMoney(offer->price, false, true);
    // The inventory gets its own object, so equipping or levelling the bought item does not touch
    // the offer, which stays in the shop as sold out.
    std::shared_ptr<EqpAttr> copy = offer->Clone();
    copy->isShopItem = false;
    inv->AddEqpToInv(copy, true);
    // This flag is also what refuses a second purchase of the same offer. It has to change before
    // the shop works out its stock flag on the next line.
    offer->hasStock = false;
    inv->shop.UpdateShopItemStockFlag();
    // The level-up badge shows only while a level is affordable, and the money just went down.
    if (PlayerMgr* pm = PlayerMgr::Inst()) pm->CheckIfPlayerCanLvUp();
    ActionOutcome o;
    o.paid = offer->price;
    return Committed(unit, o);
}

SupplyOutcome GiveSupply(int money, int stone) {
    DataMgr* data = DataMgr::Inst();
    if (!data) return RefusedAs<SupplyOutcome>(ActionResult::Unavailable);
    SaveUnit unit;
    data->AddMoney(money, true);
    data->AddFreeStone(stone, true);
    // Echoes the amounts for the screen to show; paid stays 0 because nothing is taken.
    SupplyOutcome o;
    o.money = money;
    o.stone = stone;
    return Committed(unit, o);
}

ActionOutcome StayInn() {
    DataMgr* data = DataMgr::Inst();
    if (!data) return Refused(ActionResult::Unavailable);
    if (!data->CheckMoney(kInnPrice)) return Refused(ActionResult::NotEnoughMoney);
    SaveUnit unit;
    data->CnsmMoney(kInnPrice, false, true);
    ActionOutcome o;
    o.paid = kInnPrice;
    return Committed(unit, o);
}

ActionOutcome ClearGame() {
    DngnMgr* dngn = DngnMgr::Inst();
    if (!dngn || dngn->gameClearFlag) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    // Set before the save that stores it, and also the guard that turns a second call into
    // Unavailable.
    dngn->gameClearFlag = true;
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::GameClear, true);
    dngn->UnlockEndContents();
    return Committed(unit, ActionOutcome{});
}

ActionOutcome Equip(const std::shared_ptr<EqpAttr>& item, int pos) {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm || !item) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    // Both flags are on: the item's list is saved and the stats are worked out again within this
    // call.
    pm->SetEqp(item, pos, true, true);
    return Committed(unit, ActionOutcome{});
}

ActionOutcome Unequip(const std::shared_ptr<EqpAttr>& item) {
    PlayerMgr* pm = PlayerMgr::Inst();
    // RemoveEqp would quietly return for an item that is not equipped; testing here lets the
    // screen learn that nothing happened.
    if (!pm || !item || !item->isEqped()) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    pm->RemoveEqp(item, true);
    return Committed(unit, ActionOutcome{});
}

ActionOutcome AutoEquipWeapons() {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    pm->AutoEquipBestWeapons();
    return Committed(unit, ActionOutcome{});
}

ActionOutcome SetShard(const std::shared_ptr<ShardAttr>& shard, int pos) {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm || !shard) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    // The save flag also makes SetShard refresh the stats, so no separate update is needed.
    pm->SetShard(shard, pos, true);
    return Committed(unit, ActionOutcome{});
}

ActionOutcome RemoveShard(const std::shared_ptr<ShardAttr>& shard) {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm || !shard || !shard->isEqped()) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    pm->RemoveShard(shard, true);
    return Committed(unit, ActionOutcome{});
}

ActionOutcome ToggleFav(const std::shared_ptr<EqpAttr>& item) {
    if (!item) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    // Flips the present state, so two calls in a row bring the mark back to where it was.
    item->SetFav(!item->IsFav());
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(SaveFileName::WpnList, true);
    return Committed(unit, ActionOutcome{});
}

ActionOutcome ChangeShardSet(int num) {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return Refused(ActionResult::Unavailable);
    SaveUnit unit;
    // num is a step and not a set number: from set 2, a num of -1 goes to set 1.
    pm->ChangeSet(num);
    return Committed(unit, ActionOutcome{});
}

}  // namespace ad::actions
