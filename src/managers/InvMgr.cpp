/*
 * Holds the player's arms, weapons and shards, and carries them between the save, the equipment
 * slots and the screens. ReadSection fills the lists from the save; OnLoad then settles whether a
 * game was saved, and either restores and equips the loaded items or makes the starter kit.
 * Breaking a weapon turns it into a shard: shardDict keeps the best value per mod id and is what
 * gets saved, while shardList holds the matching objects and is brought up to date from it by
 * UpdateShardList. Methods with a withSave flag change memory first and save afterwards, so a
 * batch passes false and saves once at its end.
 */
#include "managers/InvMgr.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveForms.h"
#include "managers/SaveMgr.h"
#include "model/ModelHooks.h"
#include "services/UiLabels.h"

namespace ad {

namespace {

// Screens() hands this out while no screens are attached, so callers can report without a null
// check.
IInvScreens g_noScreens;

// Without a SaveMgr nothing is written and the caller is not told; the change then lives in memory
// alone.
void SaveCategory(SaveFileName f) {
    if (SaveMgr* s = SaveMgr::Inst()) s->Save(f, true);
}

// Highest level first. The sort is stable, so an item just pushed to the back lands behind those
// of its own level: levels 3, 1 plus a new 3 give 3, new 3, 1.
template <class List>
void SortByLevel(List& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->lv > b->lv; });
}

struct KitPart {
    const char* arm;
    const char* wpn;
    const char* mod;
};
// The index is also the equipment position: entry 0 goes to slot 0, entry 1 to slot 1. The mod
// belongs to the weapon of the same entry.
constexpr KitPart kStarterKit[] = {{"Arm0", "Sword0", "DefPlus"}, {"Arm1", "Knife0", "MHPPlus"}};

}  // namespace

void InvMgr::Init() {
    factory.InitModLists();
    // A hook someone installed first (a test's scripted pool) is left in place.
    if (Hooks().createRandomMod) return;
    // The hook holds a plain this, so it must not outlive the manager; OnDestroy takes it out
    // again.
    Hooks().createRandomMod = [this](int lv, ModCreationMode mode, const std::vector<ModType>& exclude) {
        return factory.CreateRandomMod(lv, mode, exclude);
    };
    ownsModHook_ = true;
}

void InvMgr::OnDestroy() {
    // Only a hook this manager installed is cleared. One that was there before Init left
    // ownsModHook_ false and stays.
    if (ownsModHook_) Hooks().createRandomMod = nullptr;
    ownsModHook_ = false;
}

IInvScreens& InvMgr::Screens() {
    return screens ? *screens : g_noScreens;
}

// Expects ReadSection to have filled the lists already. Three things make a saved game: the start
// flag, a flag file that exists but gives a read error, or lists holding more than a starter kit.
// Without a SaveMgr the first two cannot apply.
void InvMgr::OnLoad() {
    factory.InitModLists();
    SaveMgr* save = SaveMgr::Inst();
    bool savedGame = save && save->FileExists(SaveFileName::GameStartFlag, "GAME_START");
    // A start flag that is there but cannot be read still tells of a saved game: a new game's
    // kit would be saved over the player's lists.
    if (!savedGame && save) {
        const storage::KvFile* flag = save->fileMgr.FileAt(static_cast<int>(SaveFileName::GameStartFlag));
        savedGame = flag && !flag->readError().empty();
    }
    const bool listsEmpty = armList.empty() && wpnList.empty();
    // One arm of level 2 is enough to count as a lost flag. Arm0 and Arm1 at level 1 with no
    // weapons are not: that is what a kit cut short between its saves looks like.
    if (!savedGame && !listsEmpty && !ListsAreAStarterKitAtMost()) {
        // The flag's file was lost, not the game: a new game would bury what the player owns.
        log::Warn("[InvMgr] GAME_START is missing but the save holds " + std::to_string(armList.size()) +
                  " arms and " + std::to_string(wpnList.size()) + " weapons; loading them as the saved game");
        savedGame = true;
        // Writes the flag again so that the next start takes the ordinary saved-game path.
        SaveCategory(SaveFileName::GameStartFlag);
    }
    PlayerMgr* player = PlayerMgr::Inst();
    if (savedGame) {
        for (const auto& arm : armList) {
            arm->Restore();
            // A negative pos means the arm is in no slot. Arms are equipped here before the
            // weapons below, the same order the starter kit uses within a slot.
            if (arm->pos >= 0 && player) player->SetEqp(arm, arm->pos, false, false);
        }
        if (armList.empty()) {
            // The arm list was lost (a damaged file): with no arm every battle is lost, and
            // nothing else would give one back.
            for (int pos = 0; pos < 2; ++pos) AddStarterArm(pos)->isNew = false;
            log::Warn("[InvMgr] the saved game holds no arm; the starter arms " +
                      std::string(kStarterKit[0].arm) + " and " + kStarterKit[1].arm + " are granted again");
            SaveCategory(SaveFileName::ArmList);
        }
        for (const auto& wpn : wpnList) {
            wpn->Restore();
            if (wpn->pos >= 0 && player) player->SetEqp(wpn, wpn->pos, false, true);
        }
    } else {
        if (!listsEmpty || !shardDict.empty()) {
            // A start that died between the starter kit's saves: make the kit once, afresh.
            log::Warn("[InvMgr] a starter kit cut short; the new game starts from empty lists");
            // Without this clearing, CreateStarterKit would add its items beside the leftovers and
            // the player would hold duplicates.
            armList.clear();
            wpnList.clear();
            shardDict.Clear();
            // UpdateShardList adds and updates entries but never drops one, so emptying shardDict
            // alone would leave old shards here.
            shardList.clear();
        }
        CreateStarterKit();
    }
    // ReadSection fills shardDict only; the shard objects are made here, ahead of the PlayerMgr
    // update that follows.
    UpdateShardList();
    if (player) player->UpdateGlobalAndShardMod();
    // Runs for new and saved games alike. The time manager reports once, so this has to happen
    // before it starts.
    shop.Start(lifetime());
}

// True when the loaded lists could be an unfinished starter kit, empty lists included. A shard, a
// counted break, a level other than 1, a repeated id or an id outside the kit makes it false.
// Slots and mods are not looked at.
bool InvMgr::ListsAreAStarterKitAtMost() const {
    if (!shardDict.empty() || breakCount > 0) return false;
    // The member pointer picks which kit column to compare, so one test serves arms and weapons.
    // Any kit entry may match, whatever the item's place in the list.
    auto partOfKit = [](const EqpAttr& ea, auto member) {
        if (ea.lv != 1) return false;
        return std::any_of(std::begin(kStarterKit), std::end(kStarterKit),
                           [&](const KitPart& k) { return ea.id == k.*member; });
    };
    auto noTwoAlike = [](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                if (list[i]->id == list[j]->id) return false;
        return true;
    };
    // The size tests come first, so the pairwise comparison never sees more than two items.
    if (armList.size() > 2 || wpnList.size() > 2 || !noTwoAlike(armList) || !noTwoAlike(wpnList))
        return false;
    for (const auto& a : armList)
        if (!partOfKit(*a, &KitPart::arm)) return false;
    for (const auto& w : wpnList)
        if (!partOfKit(*w, &KitPart::wpn)) return false;
    return true;
}

// Makes and equips both arm and weapon pairs. Expects empty lists, as it does not check for items
// already there.
void InvMgr::CreateStarterKit() {
    PlayerMgr* player = PlayerMgr::Inst();
    // Keeps its own pointers because adding an item re-sorts the lists, so an index into them
    // would not stay with its item.
    std::vector<std::shared_ptr<EqpAttr>> made;
    for (int pos = 0; pos < 2; ++pos) {
        const KitPart& part = kStarterKit[pos];
        auto arm = AddStarterArm(pos);
        // Level 1 matters beyond the kit's strength: ListsAreAStarterKitAtMost recognises a kit by
        // it.
        auto wpn = AddWpnToInvByID(part.wpn, 1, 0, false);
        if (player) player->SetEqp(wpn, pos, false, true);
        wpn->OverwriteModList({factory.CreateMod(part.mod, 1)});
        made.push_back(arm);
        made.push_back(wpn);
    }
    // Cleared so that HasNewEqp does not announce the starter items as finds.
    for (const auto& ea : made) ea->isNew = false;
    SaveCategory(SaveFileName::ArmList);
    SaveCategory(SaveFileName::WpnList);
    SaveCategory(SaveFileName::ShardDict);
    // The flag goes last. If the start dies after the arm and weapon saves, the next OnLoad finds
    // no flag and lists no richer than a kit, empties them and makes the kit again. Saved first,
    // the flag would make a half-saved kit pass for a full game.
    SaveCategory(SaveFileName::GameStartFlag);
}

// pos indexes the kit and is also the slot, so it must be 0 or 1. Saves nothing; both callers save
// ArmList themselves.
std::shared_ptr<ArmAttr> InvMgr::AddStarterArm(int pos) {
    auto arm = factory.CreateArm(kStarterKit[pos].arm);
    AddArmToInv(arm, false);
    if (PlayerMgr* player = PlayerMgr::Inst()) player->SetEqp(arm, pos, false, false);
    return arm;
}

// ---- lists ----

bool InvMgr::AddEqpToInv(const std::shared_ptr<EqpAttr>& ea, bool withSave) {
    if (!ea) return false;
    if (ea->eqpType == EqpType::Weapon) {
        // The cast guards against an eqpType that does not match the object's class: the result is
        // false and nothing is added.
        auto wpn = std::dynamic_pointer_cast<WpnAttr>(ea);
        return wpn && AddWpnToInv(wpn, withSave);
    }
    if (ea->eqpType == EqpType::Arm) {
        auto arm = std::dynamic_pointer_cast<ArmAttr>(ea);
        return arm && AddArmToInv(arm, withSave);
    }
    // Shards are refused here; they enter through AddShard, which merges them by mod id.
    return false;
}

// Accepts an arm whose id is already owned; a caller that wants no duplicates asks ArmIsOwned
// first. The pointer must not be null, since sorting reads its level.
bool InvMgr::AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) {
    armList.push_back(arm);
    SortByLevel(armList);
    if (withSave) SaveCategory(SaveFileName::ArmList);
    return true;
}

bool InvMgr::AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) {
    wpnList.push_back(wpn);
    // The whole list is sorted again in the order sortIndex names, so the new weapon rarely stays
    // at the back.
    SortWpnList(static_cast<SortType>(sortIndex));
    if (withSave) SaveCategory(SaveFileName::WpnList);
    return true;
}

std::shared_ptr<ArmAttr> InvMgr::AddArmToInvByID(const std::string& eqpID, bool withSave) {
    auto arm = factory.CreateArm(eqpID);
    AddArmToInv(arm, withSave);
    return arm;
}

std::shared_ptr<WpnAttr> InvMgr::AddWpnToInvByID(const std::string& eqpID, int lv, int rarity,
                                                 bool withSave) {
    auto wpn = factory.CreateWpn(eqpID, lv, rarity, 1);
    AddWpnToInv(wpn, withSave);
    return wpn;
}

// Matches the object itself, not its id, so of two equal weapons the given one goes. It does not
// unequip, and it saves when asked even if nothing was found.
bool InvMgr::RemoveWpnFromInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) {
    auto it = std::find(wpnList.begin(), wpnList.end(), wpn);
    const bool found = it != wpnList.end();
    if (found) wpnList.erase(it);
    if (withSave) SaveCategory(SaveFileName::WpnList);
    return found;
}

// Each order is a stable sort over the current one, so ties keep their earlier places. Sorting by
// Lv and then by New puts new weapons first, with levels still falling inside both groups.
void InvMgr::SortWpnList(SortType sortType) {
    log::Info("SortEqpList:" + std::string(EnumName(sortType)));
    auto sortBy = [&](auto less) { std::stable_sort(wpnList.begin(), wpnList.end(), less); };
    using W = std::shared_ptr<WpnAttr>;
    switch (sortType) {
        case SortType::Lv:
            sortBy([](const W& a, const W& b) { return a->lv > b->lv; });
            break;
        case SortType::Type:
            sortBy([](const W& a, const W& b) {
                if (a->weaponType != b->weaponType) return a->weaponType < b->weaponType;
                return a->lv > b->lv;
            });
            break;
        case SortType::New:
            sortBy([](const W& a, const W& b) { return a->isNew && !b->isNew; });
            break;
        case SortType::Fav:
            // Favourites first; within favourites and within the rest, equipped weapons lead.
            sortBy([](const W& a, const W& b) {
                if (a->IsFav() != b->IsFav()) return a->IsFav();
                return a->isEqped() && !b->isEqped();
            });
            break;
        default:
            break;
    }
}

// The returned vector is a copy, so a caller may filter or reorder it freely, but its items are
// the inventory's own objects and changes to them show everywhere.
std::vector<std::shared_ptr<EqpAttr>> InvMgr::ReferAllEqpList(EqpType eqpType) const {
    log::Info("ReferEqpList:" + std::string(EnumName(eqpType)));
    std::vector<std::shared_ptr<EqpAttr>> list;
    switch (eqpType) {
        case EqpType::Arm:
            list.assign(armList.begin(), armList.end());
            break;
        case EqpType::Weapon:
            list.assign(wpnList.begin(), wpnList.end());
            break;
        case EqpType::Shard:
            list.assign(shardList.begin(), shardList.end());
            break;
    }
    return list;
}

std::vector<std::shared_ptr<EqpAttr>> InvMgr::ReferEqpList(EqpType eqpType) const {
    std::vector<std::shared_ptr<EqpAttr>> list = ReferAllEqpList(eqpType);
    std::erase_if(list, [](const auto& ea) { return ea->isEqped(); });
    return list;
}

std::vector<std::shared_ptr<ShardAttr>> InvMgr::ReferShardList() const {
    std::vector<std::shared_ptr<ShardAttr>> list;
    for (const auto& s : shardList)
        if (!s->isEqped()) list.push_back(s);
    return list;
}

bool InvMgr::HasNewEqp() const {
    auto anyNew = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& ea) { return ea->isNew; });
    };
    return anyNew(armList) || anyNew(wpnList) || anyNew(shardList);
}

// ---- shards and breaking ----

ShardResult InvMgr::AddShard(const ShardAttr& shard) {
    const std::string& key = shard.mod.modID;
    const int* stored = shardDict.Find(key);
    if (!stored) {
        shardDict.Set(key, shard.mod.val);
        UpdateShardList();
        return ShardResult::New;
    }
    // Only a strictly better value replaces the stored one. With 5 stored, an 8 is Upgraded and
    // leaves 8; a 5 or a 3 gives None and changes nothing. Saving is left to the caller.
    if (*stored < shard.mod.val) {
        shardDict.Set(key, shard.mod.val);
        UpdateShardList();
        return ShardResult::Upgraded;
    }
    return ShardResult::None;
}

// A known shard is updated in place instead of being replaced, so whoever holds its pointer sees
// the new value and its equipped and new marks survive.
void InvMgr::UpdateShardList() {
    for (const auto& [key, value] : shardDict) {
        // A named copy: clang before 16 cannot capture a structured binding.
        auto it = std::find_if(shardList.begin(), shardList.end(),
                               [&id = key](const auto& s) { return s->mod.modID == id; });
        if (it != shardList.end()) {
            (*it)->mod.val = value;
            continue;
        }
        ModAttr m;
        m.SetMod(key, value);
        auto shard = std::make_shared<ShardAttr>();
        shard->SetAttr(std::move(m));
        shardList.push_back(std::move(shard));
    }
    // New entries were appended at the back, so the display order is restored after every pass.
    std::stable_sort(shardList.begin(), shardList.end(),
                     [](const auto& a, const auto& b) { return a->mod.sort < b->mod.sort; });
}

std::shared_ptr<ShardAttr> InvMgr::GetShard(const std::string& modID) const {
    for (const auto& s : shardList)
        if (s->mod.modID == modID) return s;
    return nullptr;
}

WpnBreak InvMgr::DoBreakWpn(const std::shared_ptr<WpnAttr>& wpn, bool withNotif, bool withSave) {
    WpnBreak broken;
    if (!wpn) return broken;
    // A weapon may yield no shard. It is removed even so, but then breakCount stays as it was and
    // OnBreak is not raised.
    broken.shard = wpn->DoExtract();
    // Passes false because the weapon list is saved below, together with the other categories.
    RemoveWpnFromInv(wpn, false);
    if (!broken.shard) {
        Screens().CreateInfoNotif(UiText(UiMsg::GotNothing));
        // The weapon is gone all the same: without this save it came back at the next start.
        if (withSave) SaveCategory(SaveFileName::WpnList);
        return broken;
    }
    // Stops at the largest int, since one more step would overflow.
    if (breakCount < std::numeric_limits<int>::max()) ++breakCount;
    // Subscribers hear the new count before the shard is added, so shardDict still shows the
    // earlier state to them.
    OnBreak.OnNext(breakCount);
    log::Info("breakCount:" + std::to_string(breakCount));
    broken.result = AddShard(*broken.shard);
    if (withNotif) Screens().ShowBreakNotif(*broken.shard, broken.result);
    if (withSave) {
        SaveCategory(SaveFileName::Statistics);
        SaveCategory(SaveFileName::ShardDict);
        SaveCategory(SaveFileName::WpnList);
    }
    return broken;
}

std::vector<WpnBreak> InvMgr::DoBulkBreakWpn() {
    // DoBreakWpn erases from wpnList, which would invalidate the loop's iterators; the copy also
    // keeps the weapons alive meanwhile.
    const auto copy = wpnList;
    std::vector<WpnBreak> broken;
    for (const auto& w : copy) {
        if (w->isEqped() || w->IsFav()) continue;
        broken.push_back(DoBreakWpn(w, false, false));
    }
    // One round of saves for the whole batch: 200 weapons with shards cost 3 saves instead of 600.
    // It runs even if every weapon was spared.
    SaveCategory(SaveFileName::Statistics);
    SaveCategory(SaveFileName::ShardDict);
    SaveCategory(SaveFileName::WpnList);
    return broken;
}

// Unlike DoBulkBreakWpn this breaks favourites too; equipped weapons alone are spared. The results
// are dropped.
void InvMgr::DoBreakAllWpn() {
    const auto copy = wpnList;
    for (const auto& w : copy)
        if (!w->isEqped()) DoBreakWpn(w, false, false);
    SaveCategory(SaveFileName::Statistics);
    SaveCategory(SaveFileName::ShardDict);
    SaveCategory(SaveFileName::WpnList);
}

// ---- arms ----

std::shared_ptr<ArmAttr> InvMgr::FindArm(const std::string& id) const {
    for (const auto& a : armList)
        if (a->id == id) return a;
    return nullptr;
}

bool InvMgr::ArmIsOwned(const std::string& id) const {
    return FindArm(id) != nullptr;
}

// Raises an owned arm to its high grade by renaming the same object, so it keeps its place in the
// list. If the low grade is not owned, no arm changes.
void InvMgr::GetHighGradeArm(const std::string& hgArmID, bool withSave) {
    // substr(1) throws on an empty string, so an empty id must leave here.
    if (hgArmID.empty()) return;
    // A high-grade id is the low one behind a single letter: "zArm3" gives "Arm3". The letter
    // itself is not checked.
    const std::string armID = hgArmID.substr(1);
    if (ArmIsOwned(hgArmID)) {
        log::Info("すでに　腕:" + hgArmID + "　をもっています");
        return;
    }
    if (auto arm = FindArm(armID)) {
        log::Info("腕:" + armID + "　をもっています");
        arm->id = hgArmID;
        arm->Restore();
    } else {
        log::Info("腕:" + armID + "　をもっていません");
    }
    if (withSave) SaveCategory(SaveFileName::ArmList);
}

// Either grade counts as owned. "Arm3" and "zArm3" both lead to the same pair of ids to look up.
bool InvMgr::CheckArmIsOwned(const std::string& armID) const {
    std::string low = armID;
    std::string high = "z" + armID;
    if (!armID.empty() && armID[0] == 'z') {
        low = armID.substr(1);
        high = armID;
    }
    return ArmIsOwned(low) || ArmIsOwned(high);
}

// Every listed arm must be owned, in either grade; an empty list gives true.
bool InvMgr::CheckLowGradeArmIsOwned(const std::vector<std::string>& hgArmIDs) const {
    return std::all_of(hgArmIDs.begin(), hgArmIDs.end(),
                       [&](const std::string& id) { return CheckArmIsOwned(id); });
}

void InvMgr::DebugRollbackToLowGradeArm(const std::string& hgArmID, bool withSave) {
    // The test for an empty id protects the substr(1) below.
    if (auto arm = FindArm(hgArmID); arm && !hgArmID.empty()) {
        log::Info("腕:" + hgArmID + "　をもっています");
        arm->id = hgArmID.substr(1);
        arm->Restore();
    } else {
        log::Info("腕:" + hgArmID + "　をもっていません");
    }
    if (withSave) SaveCategory(SaveFileName::ArmList);
}

void InvMgr::DebugRollbackAllToLowGradeArm(bool withSave) {
    // Covers zArm0 to zArm32, 33 ids; those not owned are just logged. Passing false leaves a
    // single save for the end.
    for (int i = 0; i <= 32; ++i) DebugRollbackToLowGradeArm("zArm" + std::to_string(i), false);
    if (withSave) SaveCategory(SaveFileName::ArmList);
}

// Keys and categories must stay paired with those in ReadSection. shardList is not written, as it
// can be made again from shardDict.
void InvMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    switch (cat) {
        case SaveFileName::ArmList:
            out.Put("ARM_LIST", saveform::ArmListToJson(armList));
            break;
        case SaveFileName::WpnList:
            // Written over the list saved before: a list of thousands is saved often.
            if (storage::Json* slot = out.Slot("WPN_LIST")) saveform::WriteWpnList(*slot, wpnList);
            break;
        case SaveFileName::ShardDict:
            out.Put("SHARD_DICT", saveform::ShardDictToJson(shardDict));
            break;
        case SaveFileName::Statistics:
            out.Put("BREAK_COUNT", breakCount);
            break;
        default:
            break;
    }
}

// Replaces the held data without restoring or equipping anything; OnLoad does that once loading is
// done.
void InvMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    switch (cat) {
        case SaveFileName::ArmList:
            armList = saveform::ReadArmList(in.Find("ARM_LIST"));
            break;
        case SaveFileName::WpnList: {
            // A big list still text is read straight from it, unless something in it wants the
            // tree reader's repairs.
            const std::optional<std::string_view> text = in.Unparsed("WPN_LIST");
            // Falls back to the tree reader both when the list is no longer plain text and when
            // the text reader gives up.
            auto straight = text ? saveform::ReadWpnListText(*text) : std::nullopt;
            wpnList = straight ? std::move(*straight) : saveform::ReadWpnList(in.Find("WPN_LIST"));
            break;
        }
        case SaveFileName::ShardDict:
            shardDict = saveform::ReadShardDict(in.Find("SHARD_DICT"));
            break;
        case SaveFileName::Statistics:
            breakCount = saveform::ReadInt(in.Find("BREAK_COUNT"), "BREAK_COUNT", 0, 0,
                                           std::numeric_limits<int>::max());
            break;
        default:
            break;
    }
}

}  // namespace ad
