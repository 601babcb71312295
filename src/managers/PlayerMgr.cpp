/*
 * Keeps the loadout and derives the player's equipment bonuses from it. An equipped item is
 * recorded twice, as the slot's pointer and as the item's own pos, and shards a third time as an
 * id in the current shard set; the equip and remove methods keep these in step. A change then
 * flows through UpdateEqpStats, which rebuilds the global and shard modifier totals and hands the
 * resulting stats to the player. Model code reads those totals through the hooks installed by
 * Init. On loading, ReadSection only fills the stored fields, and OnLoad turns them into a live
 * level, slots and capacities.
 */
#include "managers/PlayerMgr.h"

#include <limits>
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/SaveForms.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterMapDB.h"
#include "model/ModelHooks.h"
#include "model/PlayerRules.h"

namespace ad {

namespace {

// A filled slot needs more than a pointer: the object in it must also carry isSet.
template <class T>
bool IsSet(const std::shared_ptr<T>& ea) {
    return ea && ea->isSet;
}

// Without a save manager this does nothing, so the loadout also works where no saving is set up.
void SaveCategory(SaveFileName f) {
    if (SaveMgr* s = SaveMgr::Inst()) s->Save(f, true);
}

void SaveKind(EqpType type) {
    if (SaveMgr* s = SaveMgr::Inst()) s->SaveEqpList(type);
}

ILoadoutScreens g_noScreens;
IBadgeViews g_noBadges;

}  // namespace

void PlayerMgr::Init() {
    // A hook someone installed first (a test's forced loadout) is left in place.
    if (!Hooks().shardModDict) {
        // The lambda holds this and hands out a pointer to the member itself, so readers see later
        // rebuilds of the totals. It must be taken down before the manager goes away.
        Hooks().shardModDict = [this]() -> const ModDict* { return &shardModDict; };
        ownsShardHook_ = true;
    }
    if (!Hooks().globalModValue) {
        // An absent modifier gives nullopt, which a reader can tell apart from a stored value of
        // 0.
        Hooks().globalModValue = [this](ModType t) -> std::optional<int> {
            if (const int* v = globalModDict.Find(t)) return *v;
            return std::nullopt;
        };
        ownsGlobalHook_ = true;
    }
}

// Takes down only the hooks that this manager installed; one that was there before Init stays.
// Clearing the flags makes a second call harmless to hooks set in the meantime.
void PlayerMgr::OnDestroy() {
    if (ownsShardHook_) Hooks().shardModDict = nullptr;
    if (ownsGlobalHook_) Hooks().globalModValue = nullptr;
    ownsShardHook_ = ownsGlobalHook_ = false;
}

ILoadoutScreens& PlayerMgr::Screens() {
    return screens ? *screens : g_noScreens;
}

IBadgeViews& PlayerMgr::Badges() {
    return badges ? *badges : g_noBadges;
}

void PlayerMgr::OnLoad() {
    // The level goes in first: ChangeSet ends in UpdateEqpStats, which reads the player's own MHP
    // and DEF, and the badge check further down prices the current level.
    _player.SetPlayer(loadedPlayerLv);
    // Every set exists: the array holds SetCount sets of ten ids, empty ones included.
    ChangeSet(0);
    Screens().UpdateEqpBtns();
    CheckIfPlayerCanLvUp();
    CheckSlot();
}

// Falls back on the level read from the save while the player has none yet, so WriteSection does
// not store a 0 if a save comes before OnLoad.
int PlayerMgr::PlayerLv() const {
    return _player.status.crntLv > 0 ? _player.status.crntLv : loadedPlayerLv;
}

// Builds a new fighter from the arm and weapon that share a position; the caller owns it. Null
// means that the index is out of range or that one half of the pair is missing. The shard totals
// are passed as they stand, so the stats must be up to date.
std::unique_ptr<Btler> PlayerMgr::GetBtler(int index) {
    if (index < 0 || index >= MAX_ARM_COUNT) return nullptr;
    const auto& arm = armSlot[static_cast<std::size_t>(index)];
    const auto& wpn = wpnSlot[static_cast<std::size_t>(index)];
    if (!IsSet(arm) || !IsSet(wpn)) return nullptr;
    auto b = std::make_unique<Btler>();
    b->SetBtler(index, *arm, *wpn, shardModDict);
    return b;
}

// Only weapons are looked at: one in a single position is enough to be ready, whether or not an
// arm is there.
bool PlayerMgr::BtlerIsNotReady() const {
    return std::all_of(wpnSlot.begin(), wpnSlot.end(), [](const auto& w) { return w == nullptr; });
}

void PlayerMgr::SetEqp(const std::shared_ptr<EqpAttr>& ea, int pos, bool withSave, bool withStatsUpdate) {
    if (!ea) return;
    // Arms and weapons share one range of positions because they work in pairs; shards have their
    // own.
    const int count = ea->eqpType == EqpType::Shard ? MAX_SHARD_COUNT : MAX_ARM_COUNT;
    if (pos < 0 || pos >= count) {
        log::Error("SetEqp: no slot " + std::to_string(pos) + " for " + ea->id);
        return;
    }
    const auto p = static_cast<std::size_t>(pos);
    switch (ea->eqpType) {
        case EqpType::Arm: {
            // eqpType is only a tag on the item. The cast confirms the real class, and a mismatch
            // leaves before the slot or pos is changed.
            auto arm = std::dynamic_pointer_cast<ArmAttr>(ea);
            if (!arm) return;
            // The item pushed out must lose its position before the pointer is overwritten;
            // otherwise it would go on reporting itself as equipped.
            if (IsSet(armSlot[p])) armSlot[p]->pos = -1;
            armSlot[p] = arm;
            break;
        }
        case EqpType::Weapon: {
            auto wpn = std::dynamic_pointer_cast<WpnAttr>(ea);
            if (!wpn) return;
            if (IsSet(wpnSlot[p])) wpnSlot[p]->pos = -1;
            wpnSlot[p] = wpn;
            break;
        }
        case EqpType::Shard: {
            auto shard = std::dynamic_pointer_cast<ShardAttr>(ea);
            if (!shard) return;
            PlaceShard(shard, pos);
            break;
        }
        default:
            return;
    }
    ea->pos = pos;
    if (withSave) SaveKind(ea->eqpType);
    // AutoEquipBestWeapons passes false here and updates once after its last change, rather than
    // for each weapon.
    if (withStatsUpdate) UpdateEqpStats();
}

// Writes the three records of a shard together: the slot, the id in the current set, and the
// shard's pos. It checks nothing, so callers must pass a non-null shard and a position within
// MAX_SHARD_COUNT.
void PlayerMgr::PlaceShard(const std::shared_ptr<ShardAttr>& shard, int pos) {
    const auto p = static_cast<std::size_t>(pos);
    if (IsSet(shardSlot[p])) shardSlot[p]->pos = -1;
    shardSlot[p] = shard;
    // The set keeps the modifier id rather than the pointer; ChangeSet later looks the shard up by
    // it.
    shardSet[static_cast<std::size_t>(setIndex)].shardIDs[p] = shard->mod.modID;
    shard->pos = pos;
}

void PlayerMgr::RemoveEqp(const std::shared_ptr<EqpAttr>& ea, bool withSave) {
    if (!ea || ea->pos == -1) return;
    const int pos = ea->pos;
    const auto p = static_cast<std::size_t>(pos);
    switch (ea->eqpType) {
        case EqpType::Arm:
            // The slot is emptied only if it holds this very item, so an outdated pos cannot throw
            // out another one.
            if (pos < MAX_ARM_COUNT && armSlot[p] == ea) armSlot[p].reset();
            break;
        case EqpType::Weapon:
            if (pos < MAX_ARM_COUNT && wpnSlot[p] == ea) wpnSlot[p].reset();
            break;
        case EqpType::Shard:
            if (pos < MAX_SHARD_COUNT && shardSlot[p] == ea) {
                shardSlot[p].reset();
                shardSet[static_cast<std::size_t>(setIndex)].shardIDs[p].clear();
            }
            break;
    }
    ea->pos = -1;
    if (withSave) SaveKind(ea->eqpType);
    // Runs whatever withSave says; that flag only governs storage here.
    UpdateEqpStats();
}

void PlayerMgr::SetShard(const std::shared_ptr<ShardAttr>& shard, int pos, bool withSave) {
    if (!shard) return;
    if (pos < 0 || pos >= MAX_SHARD_COUNT) {
        log::Error("SetShard: no slot " + std::to_string(pos));
        return;
    }
    PlaceShard(shard, pos);
    // With withSave off, neither the save nor the stats update happens, so such a caller has to
    // run UpdateEqpStats itself before the new shard counts.
    if (withSave) {
        SaveCategory(SaveFileName::ShardSet);
        UpdateEqpStats();
    }
}

void PlayerMgr::RemoveShard(const std::shared_ptr<ShardAttr>& shard, bool withSave) {
    if (!shard || shard->pos == -1) return;
    const int pos = shard->pos;
    if (pos < MAX_SHARD_COUNT) {
        const auto p = static_cast<std::size_t>(pos);
        if (shardSlot[p] == shard) shardSlot[p].reset();
        shardSet[static_cast<std::size_t>(setIndex)].shardIDs[p].clear();
    }
    shard->pos = -1;
    if (withSave) SaveCategory(SaveFileName::ShardSet);
    // Unlike SetShard, removal refreshes the stats even when nothing is saved.
    UpdateEqpStats();
}

// Null stands both for an empty slot and for an index outside the range of that type.
std::shared_ptr<EqpAttr> PlayerMgr::GetEqp(EqpType eqpType, int index) const {
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    switch (eqpType) {
        case EqpType::Arm:
            return index < MAX_ARM_COUNT ? armSlot[i] : nullptr;
        case EqpType::Weapon:
            return index < MAX_ARM_COUNT ? wpnSlot[i] : nullptr;
        case EqpType::Shard:
            return index < MAX_SHARD_COUNT ? shardSlot[i] : nullptr;
    }
    return nullptr;
}

// Moves to another shard set and refills the slots from its ids. A step of 0 reloads the current
// set, which is how OnLoad turns the loaded ids into shards.
void PlayerMgr::ChangeSet(int num) {
    setIndex += num;
    if (setIndex < 0) {
        setIndex = 0;
        return;
    }
    if (setIndex >= SetCount) {
        setIndex = SetCount - 1;
        return;
    }
    // The old shards are released before the new ones are placed, because a shard may belong to
    // both sets. One that moves from slot 3 to slot 0 gets pos -1 here and 0 below; in the reverse
    // order it would end up marked as unequipped.
    for (auto& s : shardSlot) {
        if (s) s->pos = -1;
        s.reset();
    }
    InvMgr* inv = InvMgr::Inst();
    const ShardSet& set = shardSet[static_cast<std::size_t>(setIndex)];
    for (int i = 0; i < MAX_SHARD_COUNT; ++i) {
        const std::string& id = set.shardIDs[static_cast<std::size_t>(i)];
        if (id.empty() || !inv) continue;
        auto shard = inv->GetShard(id);
        // When the lookup gives null the slot stays empty, but the id remains in the set.
        shardSlot[static_cast<std::size_t>(i)] = shard;
        if (shard) shard->pos = i;
    }
    SaveCategory(SaveFileName::ShardSetIndex);
    UpdateEqpStats();
}

// Modifiers not marked global are dropped here, so callers can pass an item's whole list.
void PlayerMgr::AddModToGlobalModDict(const ModAttr& mod) {
    if (!mod.isGlobal) return;
    globalModDict.Add(mod.modType, mod.val);
}

void PlayerMgr::AddModListToGlobalModDict(const std::vector<ModAttr>& mods) {
    for (const ModAttr& m : mods) AddModToGlobalModDict(m);
}

void PlayerMgr::UpdateGlobalAndShardMod() {
    // Both totals are rebuilt from nothing, so an item that was taken off leaves no trace and
    // repeated calls do not pile up.
    globalModDict.Clear();
    shardModDict.Clear();
    for (int i = 0; i < MAX_ARM_COUNT; ++i) {
        const auto& arm = armSlot[static_cast<std::size_t>(i)];
        // Skips the whole position: a weapon's global modifiers count only when an arm holds it.
        if (!IsSet(arm)) continue;
        AddModListToGlobalModDict(arm->modList);
        const auto& wpn = wpnSlot[static_cast<std::size_t>(i)];
        if (IsSet(wpn)) AddModListToGlobalModDict(wpn->modList);
    }
    for (const auto& s : shardSlot) {
        if (!IsSet(s)) continue;
        // A shard can feed both totals: the global one only if its modifier is global, the shard
        // one regardless.
        AddModToGlobalModDict(s->mod);
        shardModDict.Add(s->mod.modType, s->mod.val);
    }
}

// Turns a percentage into a factor: a stored 25 becomes 0.25.
float PlayerMgr::GetGlobalModValueNormRate(ModType modType) const {
    return static_cast<float>(GetGlobalModValue(modType)) / 100.0f;
}

// A weapon type without a mastery modifier of its own gives false and does not reach the lookup.
bool PlayerMgr::ShardHasMasteryMod(WeaponType weaponType) const {
    const auto kind = MasteryModOf(weaponType);
    return kind && HasShardMod(*kind);
}

void PlayerMgr::UpdateEqpStats() {
    // Has to come first, as everything below reads the totals it rebuilds.
    UpdateGlobalAndShardMod();
    const float res = HasGlobalMod(ModType::DebuffResPlus)
                          ? static_cast<float>(GetGlobalModValue(ModType::DebuffResPlus))
                          : 0.0f;
    // One resistance value is used for every condition, and 0 replaces the former value once the
    // modifier is gone.
    _player.condResist.fill(res);
    _player.UpdateCondEffectiveValue();
    _player.status.InitExtraBattleStats();
    std::vector<int> stats(EnumCount<BattleStats>(), 0);
    // References into the vector, so the steps below build up the bonuses in place; the stats not
    // named here stay 0.
    int& mhp = stats[static_cast<std::size_t>(BattleStats::MHP)];
    int& def = stats[static_cast<std::size_t>(BattleStats::DEF)];
    int& eva = stats[static_cast<std::size_t>(BattleStats::EVA)];
    // Flat bonuses come before the percentage ones, so that the percentage also applies to them.
    // The sums are made in 64 bits and clamped, so large modifiers stop at the limits of int
    // instead of overflowing.
    if (HasGlobalMod(ModType::MHPPlus))
        mhp = ClampToInt(std::int64_t{mhp} + GetGlobalModValue(ModType::MHPPlus));
    if (HasGlobalMod(ModType::DefPlus))
        def = ClampToInt(std::int64_t{def} + GetGlobalModValue(ModType::DefPlus));
    if (HasGlobalMod(ModType::MHPUp)) {
        // With 1000 MHP from the player, a flat 200 and MHPUp at 10, base is 1200, the share is
        // 120, and the equipment bonus becomes 200 + 120 = 320. Only the bonus is stored, without
        // the player's 1000.
        const float base =
            static_cast<float>(std::int64_t{_player.GetBattleStats(BattleStats::MHP, 0, true)} + mhp);
        mhp = ClampToInt(std::int64_t{mhp} + RoundToInt(GetGlobalModValueNormRate(ModType::MHPUp) * base));
    }
    if (HasGlobalMod(ModType::DefUp)) {
        const float base =
            static_cast<float>(std::int64_t{_player.GetBattleStats(BattleStats::DEF, 0, true)} + def);
        def = ClampToInt(std::int64_t{def} + RoundToInt(GetGlobalModValueNormRate(ModType::DefUp) * base));
    }
    // Evasion is added in points and not as a share, unlike the two Up modifiers before it.
    if (HasGlobalMod(ModType::EvaUp)) eva = ClampToInt(std::int64_t{eva} + GetGlobalModValue(ModType::EvaUp));
    _player.SetEqpStats(stats);
}

// Recounts from the starting capacities instead of adding to the old ones, so it can run at any
// time and as often as needed. With three cleared ArmSlot nodes armCap goes from 2 to 5, as far as
// MAX_ARM_COUNT allows.
void PlayerMgr::CheckSlot() {
    armCap = 2;
    shardCap = 1;
    MapMgr* map = MapMgr::Inst();
    if (!map) return;
    for (const MasterMapDBRow& row : MasterMapDBData::allData()) {
        const bool arm = row._type == "ArmSlot";
        const bool shard = row._type == "ShardSlot";
        if (!arm && !shard) continue;
        const MapInfo* info = map->GetMapInfo(row._key);
        // A node unknown to the map manager counts as not cleared.
        if (!info || !info->isCleared()) continue;
        if (arm && armCap < MAX_ARM_COUNT) ++armCap;
        if (shard && shardCap < MAX_SHARD_COUNT) ++shardCap;
    }
}

// The node must already be marked as cleared when this is called, since the recount looks only at
// the map. Subscribers get the new total, not the increase.
bool PlayerMgr::UnlockArmSlot() {
    CheckSlot();
    OnGetArmSlot.OnNext(armCap);
    return true;
}

bool PlayerMgr::UnlockShardSlot() {
    CheckSlot();
    OnGetShardSlot.OnNext(shardCap);
    return true;
}

int PlayerMgr::DpsOf(const ArmAttr* arm, const WpnAttr* wpn, bool withMasteryCoef) const {
    if (!arm || !wpn) return 0;
    // A null dictionary is how CalcDPS is told to leave the shards' mastery out.
    return rules::CalcDPS(*arm, *wpn, dpsCoef, withMasteryCoef ? &shardModDict : nullptr);
}

int PlayerMgr::GetDPS(int index, bool withMasteryCoef) const {
    if (index < 0 || index >= MAX_ARM_COUNT) return 0;
    const auto i = static_cast<std::size_t>(index);
    return DpsOf(armSlot[i].get(), wpnSlot[i].get(), withMasteryCoef);
}

// Answers what a position would do with another item in it, by swapping a local pointer; slots and
// pos stay as they are. An item that is neither weapon nor arm leaves the pair unchanged, and a
// pair still missing one half gives 0.
int PlayerMgr::GetDPSIf(int index, const EqpAttr& tryOnEqp) const {
    if (index < 0 || index >= MAX_ARM_COUNT) return 0;
    const auto i = static_cast<std::size_t>(index);
    const ArmAttr* arm = armSlot[i].get();
    const WpnAttr* wpn = wpnSlot[i].get();
    if (tryOnEqp.eqpType == EqpType::Weapon) {
        if (const auto* w = dynamic_cast<const WpnAttr*>(&tryOnEqp)) wpn = w;
    } else if (tryOnEqp.eqpType == EqpType::Arm) {
        if (const auto* a = dynamic_cast<const ArmAttr*>(&tryOnEqp)) arm = a;
    }
    return DpsOf(arm, wpn, true);
}

int PlayerMgr::GetDPSTotal(bool withMasteryCoef) const {
    // Summed in 64 bits, so that only the final total needs clamping.
    std::int64_t total = 0;
    for (int i = 0; i < MAX_ARM_COUNT; ++i) total += GetDPS(i, withMasteryCoef);
    return ClampToInt(total);
}

int PlayerMgr::GetLvUpCost() const {
    return rules::CalcLvUpCost(_player.status.crntLv);
}

// Neither charges nor saves; that is up to the caller. The stats follow because the percentage
// bonuses are shares of the player's own values.
void PlayerMgr::LvUpPlayer() {
    _player.DoLvUp();
    UpdateEqpStats();
}

void PlayerMgr::CheckIfPlayerCanLvUp() {
    DataMgr* data = DataMgr::Inst();
    if (data && data->CheckMoney(GetLvUpCost()))
        Badges().ShowBadge(BadgeType::LvUp);
    else
        Badges().HideBadge(BadgeType::LvUp);
}

int PlayerMgr::GetSupplyMoney() const {
    return rules::CalcSupplyMoney(_player.status.crntLv);
}

int PlayerMgr::GetSupplyStone() const {
    return rules::CalcSupplyStone(_player.status.crntLv);
}

// Fills the positions in two passes, first by mastery and then by damage. It works with saving and
// stats updates switched off in SetEqp, then saves once and refreshes the stats and the screen at
// the end.
void PlayerMgr::AutoEquipBestWeapons() {
    // The temporary pointer keeps the weapon alive while RemoveEqp resets the slot that w refers
    // to.
    for (auto& w : wpnSlot)
        if (IsSet(w)) RemoveEqp(std::shared_ptr<EqpAttr>(w), false);
    InvMgr* inv = InvMgr::Inst();
    if (!inv) return;
    // A reference, so the sorting below reorders the inventory's own list. The sort is stable,
    // which keeps weapons of equal level in their previous order.
    auto& list = inv->wpnList;
    auto byLevel = [&] {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->lv > b->lv; });
    };
    byLevel();
    // Pass 1: the first (highest-level) free weapon each arm masters.
    for (int pos = 0; pos < MAX_ARM_COUNT; ++pos) {
        const auto& arm = armSlot[static_cast<std::size_t>(pos)];
        if (!IsSet(arm)) continue;
        for (const auto& w : list) {
            // Skipping equipped weapons keeps two positions from taking the same one; the lower
            // position has the first pick.
            if (w->isEqped() || !arm->ArmHasMasteryMod(w->weaponType)) continue;
            SetEqp(w, pos, false, false);
            log::Info("pos:" + std::to_string(pos) + " best:" + w->eqpName +
                      " dps:" + std::to_string(GetDPS(pos, true)));
            break;
        }
    }
    // Pass 2: a free weapon that does strictly better anywhere replaces the choice.
    for (int pos = 0; pos < MAX_ARM_COUNT; ++pos) {
        const auto& arm = armSlot[static_cast<std::size_t>(pos)];
        if (!IsSet(arm)) continue;
        std::vector<std::pair<int, std::shared_ptr<WpnAttr>>> cands;
        // The weapon already in this position is equipped and so not a candidate; it is compared
        // separately below.
        for (const auto& w : list)
            if (!w->isEqped()) cands.emplace_back(GetDPSIf(pos, *w), w);
        std::stable_sort(cands.begin(), cands.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        if (pos == MAX_ARM_COUNT - 1) {
            std::string line;
            for (std::size_t i = 0; i < cands.size(); ++i) {
                if (i > 0) line += "/";
                line += cands[i].second->eqpName + "[" + std::to_string(cands[i].second->lv) + "]";
            }
            log::Info(line);
        }
        // Strictly less, so a tie keeps the mastery choice: 120 against 120 stays, 121 replaces
        // it. The weapon pushed out becomes free and may be picked for a later position. An arm
        // left without a weapon counts as 0.
        if (!cands.empty() && GetDPS(pos, true) < cands.front().first) {
            SetEqp(cands.front().second, pos, false, false);
            byLevel();
        }
    }
    std::int64_t total = 0;
    // The logged total leaves mastery out, although the choices above were made with it.
    for (int i = 0; i < MAX_ARM_COUNT; ++i) total += GetDPS(i, false);
    log::Info("total:" + std::to_string(total));
    SaveKind(EqpType::Weapon);
    UpdateEqpStats();
    Screens().UpdateEqpBtns();
}

// Serves the wishes first, with modList[i] meant for slot i, then fills what is left at random. A
// wish that no shard matches leaves its slot to the random part.
void PlayerMgr::AutoEquipShards(const std::vector<ModType>& modList) {
    for (auto& s : shardSlot)
        if (IsSet(s)) RemoveEqp(std::shared_ptr<EqpAttr>(s), false);
    InvMgr* inv = InvMgr::Inst();
    if (!inv) return;
    for (std::size_t i = 0; i < modList.size() && i < static_cast<std::size_t>(MAX_SHARD_COUNT); ++i) {
        for (const auto& s : inv->shardList) {
            if (s->mod.modType != modList[i]) continue;
            SetShard(s, static_cast<int>(i), true);
            break;
        }
    }
    // A shuffle that leaves the game's generator alone: fresh GUIDs decide the order.
    std::vector<std::pair<std::string, std::shared_ptr<ShardAttr>>> rest;
    // Collected after the wishes are served, so shards just placed are not drawn again.
    for (const auto& s : inv->shardList)
        if (!s->isEqped()) rest.emplace_back(NewGuid(), s);
    // The level matters only if two GUIDs are equal, so in effect the order is random.
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->mod.lv < b.second->mod.lv;
    });
    // Goes no further than the unlocked capacity: with shardCap at 3, only slots 0 to 2 are filled
    // here.
    for (int p = 0; p < MAX_SHARD_COUNT && p < static_cast<int>(rest.size()) && p < shardCap; ++p) {
        if (shardSlot[static_cast<std::size_t>(p)]) continue;
        SetShard(rest[static_cast<std::size_t>(p)].second, p, true);
    }
    Screens().UpdateEqpBtns();
}

void PlayerMgr::TestAutoLvUp() {
    DataMgr* data = DataMgr::Inst();
    if (!data) return;
    for (int i = 0; i < 10 && _player.CanLvUp(); ++i) {
        // The price is asked for anew in each round because LvUpPlayer raises it along with the
        // level. The loop ends after ten levels, at the top level, or when the money runs out.
        if (!data->CheckMoney(GetLvUpCost())) break;
        data->CnsmMoney(GetLvUpCost(), true, true);
        LvUpPlayer();
    }
    SaveCategory(SaveFileName::PlayerLv);
}

std::string PlayerMgr::TestAutoArmLvUp() {
    DataMgr* data = DataMgr::Inst();
    if (!data || !data->CheckStone(10, false)) return {};
    std::string str;
    for (const auto& arm : armSlot) {
        // An arm that cannot rise is passed over, while the first one that costs too much ends the
        // whole run. An arm gains at most one level per call.
        if (!IsSet(arm) || !arm->CanLvUp()) continue;
        if (!data->CheckStone(arm->GetUpgradeCost(), false)) break;
        data->CnsmStone(arm->GetUpgradeCost(), true, true);
        arm->DoLvUp();
        str += arm->eqpName + "[" + std::to_string(arm->lv) + "] ";
    }
    SaveKind(EqpType::Arm);
    return str;
}

std::string PlayerMgr::GetWeaponInfoStr() const {
    std::string str;
    for (int i = 0; i < MAX_ARM_COUNT; ++i) {
        // The separator is written for empty positions too, so the place in the text still tells
        // the position.
        if (i > 0) str += " | ";
        const auto& w = wpnSlot[static_cast<std::size_t>(i)];
        if (!w) continue;
        str += w->eqpName + " dps:" + std::to_string(GetDPS(i, false)) + " mod:";
        for (const ModAttr& m : w->modList) str += m.name + std::to_string(m.val) + " ";
    }
    return str;
}

std::string PlayerMgr::GetShardInfoStr() const {
    std::string str;
    for (const auto& s : shardSlot)
        if (s) str += s->GetName() + " ";
    return str;
}

// Other categories fall through without writing, so this manager can be offered any of them.
void PlayerMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    switch (cat) {
        case SaveFileName::PlayerLv:
            // Goes through PlayerLv() for its fallback to the loaded level.
            out.Put("PLAYER_LV", PlayerLv());
            break;
        case SaveFileName::ShardSet:
            out.Put("SHARD_SET", saveform::ShardSetsToJson(shardSet));
            break;
        case SaveFileName::ShardSetIndex:
            out.Put("SHARD_SET_INDEX", setIndex);
            break;
        default:
            break;
    }
}

// Fills only the stored fields; the player, slots and stats do not change until OnLoad runs.
void PlayerMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    using saveform::ReadInt;
    switch (cat) {
        case SaveFileName::PlayerLv:
            loadedPlayerLv = ReadInt(in.Find("PLAYER_LV"), "PLAYER_LV", 1, 1, saveform::kPlayerMaxLv);
            break;
        case SaveFileName::ShardSet:
            shardSet = saveform::ReadShardSets(in.Find("SHARD_SET"));
            break;
        case SaveFileName::ShardSetIndex:
            // The range ends at the last set, so the index can be used on shardSet directly.
            setIndex = ReadInt(in.Find("SHARD_SET_INDEX"), "SHARD_SET_INDEX", 1, 0, saveform::kSetCount - 1);
            break;
        default:
            break;
    }
}

}  // namespace ad
