/*
 * Keeps the progress of the map's nodes and turns taps, wins and talks into calls on the screens
 * and the game. ReadSection fills the saved state, OnLoad then completes it from the master table,
 * and after that taps reach OnMapSelect, which selects a node or hands over to DoEnter or
 * DoAccess. Both DoAccess and a dungeon win (FirstClear) clear a node and pass its next ids to
 * UnlockNextStage. The selection crntInfo is a pointer into mapInfos, so whatever rebuilds that
 * list must reset it first.
 */
#include "managers/MapMgr.h"

#include <limits>

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "managers/SaveMgr.h"
#include "managers/SaveForms.h"
#include "managers/ViewPorts.h"
#include "masterdata/MasterMapDB.h"
#include "masterdata/MasterStoryDB.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "services/AudioMgr.h"

namespace ad {

namespace {

// One shared object stands in for an absent screen, so callers use Pnl() and Views() without a
// null check.
IMapPnl& NoPnl() {
    static IMapPnl none;
    return none;
}

IMapViews& NoViews() {
    static IMapViews none;
    return none;
}

// A Story node's value: the talk number in decimal; none for anything else.
std::optional<int> ParseTalkID(const std::string& val) {
    // from_chars takes no leading space or plus sign and stops at the first non-digit, so the
    // whole string must be used up: "12" gives 12, while "12a" stops early and gives none. A
    // number too big for int sets ec and gives none too.
    int n = 0;
    const char* end = val.data() + val.size();
    auto [p, ec] = std::from_chars(val.data(), end, n);
    if (ec != std::errc() || p != end || val.empty()) return std::nullopt;
    return n;
}

// Without a talk screen the steps go nowhere.
class NullTalkScreen final : public ITalkScreen {
  public:
    void InitTalk() override {}
    void SetTalk(int, const std::string&) override {}
    void SetTalker(int, int, bool) override {}
    void ChangeTalker(int, int, bool) override {}
    void ShowItem(int, bool) override {}
    void SetFlash(bool) override {}
    void SetBlink(int) override {}
    void SetCharWhiteout(int) override {}
    void SetCharDisappear(int, bool) override {}
    void SetWelcome() override {}
    void SetCredit() override {}
    void SetTitle(const std::string&, const std::string&) override {}
    void SetTalkMode(TalkScreenMode, bool) override {}
};

void SaveMap() {
    if (SaveMgr* s = SaveMgr::Inst()) s->Save(SaveFileName::Map, true);
}

}  // namespace

IMapPnl& MapMgr::Pnl() {
    return mapPnl ? *mapPnl : NoPnl();
}

IMapViews& MapMgr::Views() {
    return views ? *views : NoViews();
}

// Unlike the two above, the fallback here does real work: it reaches the scene's own managers.
IMapGame& MapMgr::Game() {
    return game ? *game : SceneMapGame();
}

void MapMgr::RequestSfx(SfxType sfx) {
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(sfx, false);
}

// The handler captures this, so its subscription is bound to lifetime().
void MapMgr::Start() {
    if (ui::Button* btn = openMapBtn.get())
        btn->onClick.Subscribe([this] { OnOpenMapBtn(); }).AddTo(lifetime());
}

void MapMgr::OnOpenMapBtn() {
    if (ui::Button* btn = openMapBtn.get()) btn->node()->SetActive(false);
    // The screen shows the page again as it opens, which drops the selection.
    Pnl().SetMap([ref = openMapBtn] {
        // The town button stays hidden until the map screen runs this callback. It holds the Ref,
        // not the raw pointer, and asks again, since the button may be gone by then.
        if (ui::Button* b = ref.get()) b->node()->SetActive(true);
    });
    RequestSfx(SfxType::Map);
}

// --- loading ---------------------------------------------------------------------------

void MapMgr::OnLoad() {
    // The list gets exactly AREA_COUNT entries whatever the save held: 3 saved statuses are
    // followed by 23 Close ones, and entries past the 26th are dropped.
    std::vector<AreaStatus> statuses(AREA_COUNT, MapStatus::Close);
    for (int i = 0; i < AREA_COUNT && i < static_cast<int>(areaStatusList.size()); ++i)
        statuses[static_cast<std::size_t>(i)] = areaStatusList[static_cast<std::size_t>(i)];
    areaStatusList = std::move(statuses);
    RestoreMapInfos();
    // The map has pages 1 to AREA_COUNT only.
    unlockedArea = std::clamp(unlockedArea, 1, AREA_COUNT);
    Pnl().InitMapBtns();
    // Opens on the furthest page reached, with nothing selected.
    SetArea(unlockedArea, false);
}

void MapMgr::RestoreMapInfos() {
    // Adding nodes below can move the vector's storage, which would leave this pointer dangling.
    crntInfo = nullptr;
    const auto& rows = MasterMapDBData::allData();
    if (mapInfos.empty()) {
        // With no saved nodes, the list is the table itself, row by row.
        for (const MasterMapDBRow& row : rows) mapInfos.emplace_back().SetInfo(row._key);
    } else {
        // Every missing row is added, also when a save holds as many nodes as the table but
        // some of them are no rows: otherwise those rows' nodes could never be reached.
        std::unordered_set<std::string> saved;
        for (const MapInfo& m : mapInfos) saved.insert(m.id);
        for (const MasterMapDBRow& row : rows) {
            if (saved.count(row._key)) continue;
            mapInfos.emplace_back().SetInfo(row._key);
            log::Info("add mapID:" + row._key);
        }
    }
    // Runs for saved and new nodes alike, once the list is complete.
    for (MapInfo& m : mapInfos) m.Restore();
}

// --- lookups ---------------------------------------------------------------------------

MapInfo* MapMgr::GetMapInfo(const std::string& mapID) {
    // Returns the first match, or null for an unknown id. The pointer holds until mapInfos is next
    // rebuilt or grown.
    for (MapInfo& m : mapInfos)
        if (m.id == mapID) return &m;
    return nullptr;
}

// An unknown id counts as not cleared.
bool MapMgr::CheckMapIsCleared(const std::string& mapID) {
    const MapInfo* m = GetMapInfo(mapID);
    return m && m->isCleared();
}

std::string MapMgr::GetAreaName(int areaIndex) const {
    // Area header rows have keys of the form "m0_3" for area 3; UnlockNextStage recognises headers
    // by the same prefix.
    const MasterMapDBRow* row = MasterMapDBData::Get("m0_" + std::to_string(areaIndex));
    if (!row) return texts::Msg(UiMsg::UnknownArea);
    return row->_name.At(texts::CrntLang());
}

std::pair<std::string, std::string> MapMgr::GetAreaNameAndDes(int areaIndex) const {
    const MasterMapDBRow* row = MasterMapDBData::Get("m0_" + std::to_string(areaIndex));
    if (!row) return {texts::Msg(UiMsg::UnknownArea), texts::Msg(UiMsg::NoAreaData)};
    const int lang = texts::CrntLang();
    return {row->_name.At(lang), row->_des.At(lang)};
}

// --- the map screen ----------------------------------------------------------------------

void MapMgr::SetArea(int areaID, bool keepCrntInfo) {
    crntArea = areaID;
    if (!keepCrntInfo) crntInfo = nullptr;
    Pnl().SetArea(areaID, keepCrntInfo);
}

// The address of info is kept and compared to detect a second tap, so info must be an element of
// mapInfos and not a copy.
void MapMgr::OnMapSelect(MapInfo& info) {
    const bool secondTap = crntInfo == &info;
    if (!secondTap) {
        crntInfo = &info;
        Pnl().UpdateDesTMP();
        Pnl().MoveCursor(crntArea, info);
        if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestBtnClick();
    }
    // A node that can't be used is still selected and described; just its buttons are switched
    // off, and a second tap does nothing more.
    if (!info.isInteractable()) {
        Pnl().SetEnterBtn(false);
        Pnl().SetAccessBtn(false);
        return;
    }
    bool enter = false;
    bool access = false;
    switch (info.mapType) {
        case MapType::None:
            break;
        case MapType::Area:
            // An area node acts on the first tap: index 3 turns to page 3. SetArea also drops the
            // selection, so the next tap on any node is a first one.
            if (info.index != 0) SetArea(info.index, false);
            break;
        case MapType::Stage:
            if (secondTap) DoEnter();
            enter = true;
            break;
        case MapType::Arm:
        case MapType::Weapon:
        case MapType::ArmSlot:
        case MapType::ShardSlot:
        case MapType::FreeSlot:
        case MapType::Story:
            // DoAccess keeps the selection, so a third tap acts again; for a story node that
            // replays the talk.
            if (secondTap) DoAccess();
            access = true;
            break;
    }
    Pnl().SetEnterBtn(enter);
    Pnl().SetAccessBtn(access);
}

void MapMgr::DoEnter() {
    if (!crntInfo) return;
    if (Game().BtlerIsNotReady()) {
        View().ShowMsgByLangID("UI_NoEquipment");
        return;
    }
    // The callback gets its own copy of the id, so it doesn't depend on what is selected when it
    // runs.
    const std::string dngnID = crntInfo->val;
    Views().DoFade([this, dngnID] { Game().StartDngnByID(dngnID); });
    RequestSfx(SfxType::DngnStart);
}

void MapMgr::DoAccess() {
    MapInfo* info = crntInfo;
    if (!info) return;
    // Must be read before DoClear below; afterwards every node would look already visited and no
    // reward would be given.
    const bool firstAccess = !info->isCleared();
    if (firstAccess) {
        info->DoClear();
        // A copy, so the ids being walked don't depend on the nodes that UnlockNextStage changes.
        const std::vector<std::string> next = info->nextMapIDs;
        UnlockNextStage(next, true);
        SaveMap();
    }
    switch (info->mapType) {
        case MapType::Arm: {
            if (!firstAccess) break;
            std::shared_ptr<ArmAttr> arm = Game().CreateArm(info->val);
            if (!arm) {
                log::Error("[MapMgr] no arm " + info->val + " for " + info->id);
                break;
            }
            Game().AddArmToInv(arm, true);
            Views().ShowNewGear(arm);
            RequestSfx(SfxType::MenuOpen);
            break;
        }
        case MapType::Weapon: {
            if (!firstAccess) break;
            // Makes and adds the weapon in one call, at level 1 and rarity 0, where an arm takes
            // two calls.
            std::shared_ptr<WpnAttr> wpn = Game().AddWpnToInvByID(info->val, 1, 0, true);
            if (!wpn) {
                log::Error("[MapMgr] no weapon " + info->val + " for " + info->id);
                break;
            }
            Views().ShowNewGear(wpn);
            RequestSfx(SfxType::MenuOpen);
            break;
        }
        case MapType::ArmSlot:
            if (firstAccess) GetArmSlot(true);
            break;
        case MapType::ShardSlot:
            if (firstAccess) GetShardSlot();
            break;
        case MapType::FreeSlot:
            if (!firstAccess) break;
            // The node is already cleared and saved when the choice is offered. The choice arrives
            // through the callback: 0 gives an arm slot, 1 a shard slot, and any other value
            // nothing.
            Views().SetSlotSelPnl([this](int choice) {
                if (choice == 0) GetArmSlot(false);
                if (choice == 1) GetShardSlot();
            });
            break;
        // Not limited to the first access, so a cleared story node can be played again.
        case MapType::Story: {
            const std::optional<int> talkID = ParseTalkID(info->val);
            if (!talkID) {
                log::Error("[MapMgr] story node " + info->id + " has no talk number: " + info->val);
                break;
            }
            StartTalk(*talkID);
            RequestSfx(SfxType::TalkStart);
            break;
        }
        case MapType::None:
        case MapType::Area:
        case MapType::Stage:
            break;
    }
}

// The footer check comes after the unlock, so it runs with the new slot in place. ArmSlot nodes
// ask for it; the FreeSlot choice does not.
void MapMgr::GetArmSlot(bool withFooterCheck) {
    View().ShowDialogByLangID("UI_Upgrade", "UI_ArmSlotIncreased");
    Views().ShowBadge(BadgeType::Eqp);
    Game().UnlockArmSlot();
    if (withFooterCheck) Views().CheckAndUnlockFooter();
}

void MapMgr::GetShardSlot() {
    View().ShowDialogByLangID("UI_Upgrade", "UI_ShardSlotIncreased");
    Views().ShowBadge(BadgeType::Eqp);
    Game().UnlockShardSlot();
}

bool MapMgr::UnlockNextStage(const std::vector<std::string>& ids, bool keepCrntInfo) {
    bool areaOpened = false;
    for (const std::string& id : ids) {
        MapInfo* node = GetMapInfo(id);
        if (!node) continue;  // "m26_13" names no row
        node->DoOpen();
        // Only area headers go further. "m0_4" matches, while "m10_4" does not, because its m is
        // followed by 1.
        if (id.find("m0_") == std::string::npos) continue;
        node->DoClear();
        // The limit rises only from the furthest page, and by one page, whatever the header's
        // number. On page 3 with 3 unlocked it becomes 4; on page 2 with 3 unlocked it stays 3. A
        // second header in the same call finds 4 against 3 and raises nothing more. On page 26 the
        // limit stays 26.
        if (unlockedArea == crntArea) {
            unlockedArea = std::min(crntArea + 1, AREA_COUNT);
            // Shows the same page again with the new limit. keepCrntInfo matters only here, so a
            // call that raises no area leaves the selection alone.
            SetArea(crntArea, keepCrntInfo);
        }
        // Set for a header even when unlockedArea did not rise.
        areaOpened = true;
    }
    Pnl().UpdateCrntArea();
    return areaOpened;
}

bool MapMgr::FirstClear(const std::string& mapID) {
    MapInfo* node = GetMapInfo(mapID);
    if (!node) {
        log::Error("[MapMgr] no map node " + mapID + " to clear");
        return false;
    }
    node->DoClear();
    const std::vector<std::string> next = node->nextMapIDs;
    UnlockNextStage(next, false);
    return true;
}

// Does nothing without a map manager, and ignores FirstClear's result, which has already logged an
// unknown node.
void MapRunPort::UnlockNextStage(const std::string& mapID) {
    if (MapMgr* map = MapMgr::Inst()) map->FirstClear(mapID);
}

// --- the story runner ----------------------------------------------------------------------

void MapMgr::StartTalk(int talkID) {
    std::vector<const MasterStoryDBRow*> rows;
    for (const MasterStoryDBRow& row : MasterStoryDBData::allData())
        if (row._index == talkID) rows.push_back(&row);
    // Rows with an equal _order keep their table order, which a plain sort would not promise.
    std::stable_sort(rows.begin(), rows.end(), [](const MasterStoryDBRow* a, const MasterStoryDBRow* b) {
        return a->_order < b->_order;
    });

    static NullTalkScreen none;
    ITalkScreen& talk = talkPnl ? *talkPnl : none;

    const int lang = texts::CrntLang();
    talk.InitTalk();
    std::string label;
    std::string title;
    bool cinema = false;
    bool sepia = false;
    // A row whose type matches no branch is skipped silently. Some columns change meaning with the
    // type: Item passes _talkerID as the item to show, and Blink and Whiteout pass _pos.
    for (const MasterStoryDBRow* r : rows) {
        const std::string& type = r->_type;
        const bool flag = r->_isVisible == 1;
        if (type == "Talk") {
            talk.SetTalk(r->_talkerID, r->_talk.At(lang));
        } else if (type == "Set") {
            talk.SetTalker(r->_talkerID, r->_pos, flag);
        } else if (type == "Change") {
            talk.ChangeTalker(r->_talkerID, r->_pos, flag);
        } else if (type == "Item") {
            log::Info("Item called.");
            talk.ShowItem(r->_talkerID, flag);
        } else if (type == "Flash") {
            talk.SetFlash(flag);
        } else if (type == "Blink") {
            talk.SetBlink(r->_pos);
        } else if (type == "Whiteout") {
            talk.SetCharWhiteout(r->_pos);
        } else if (type == "Disappear") {
            talk.SetCharDisappear(r->_pos, flag);
        } else if (type == "Welcome") {
            talk.SetWelcome();
        } else if (type == "Credit") {
            talk.SetCredit();
        } else if (type == "Label") {
            // With several Label rows the last one wins; Title works the same way.
            label = r->_talk.At(lang);
        } else if (type == "Title") {
            title = r->_talk.At(lang);
        } else if (type == "Cinema") {
            cinema = true;
        } else if (type == "Sepia") {
            sepia = true;
        }
    }
    talk.SetTitle(label, title);
    // Cinema beats Sepia when a talk has both, wherever their rows stand.
    const TalkScreenMode mode =
        cinema ? TalkScreenMode::Cinematic : (sepia ? TalkScreenMode::Sepia : TalkScreenMode::Normal);
    talk.SetTalkMode(mode, true);
}

// --- programmatic selection ----------------------------------------------------------------

MapInfo* MapMgr::SelectProgrammatically(MapInfo* info) {
    if (!info) return nullptr;
    Pnl().SetMap({});
    Pnl().SetCrntBtn(crntArea, *info);
    // Makes the call below a first tap. If the node were still selected, it would count as a
    // second tap and enter the stage or access the node.
    crntInfo = nullptr;
    OnMapSelect(*info);
    return info;
}

MapInfo* MapMgr::SelectNextMap() {
    // Picks the open node with the highest index on the current page; on a tie the earlier one in
    // the list stays. With none open, best is null and SelectProgrammatically returns null.
    MapInfo* best = nullptr;
    for (MapInfo& m : mapInfos)
        if (m.area == crntArea && m.isOpen() && (!best || m.index > best->index)) best = &m;
    return SelectProgrammatically(best);
}

MapInfo* MapMgr::SelectMapForLeveling() {
    auto clearedStages = [this](int area) {
        std::vector<MapInfo*> out;
        for (MapInfo& m : mapInfos)
            if (m.area == area && m.mapType == MapType::Stage && m.isCleared()) out.push_back(&m);
        return out;
    };
    std::vector<MapInfo*> candidates = clearedStages(crntArea);
    // Falls back one page when the current one has no cleared stage. Page 1 has no page before it.
    if (candidates.empty() && crntArea != 1) candidates = clearedStages(crntArea - 1);
    if (candidates.empty()) return nullptr;
    // The index must stay below the size: with 3 candidates, 0 to 2. The draw moves the global
    // generator on, which other draws share, and an empty list returns before it.
    const int pick = Random::Global().Range(0, static_cast<int>(candidates.size()));
    return SelectProgrammatically(candidates[static_cast<std::size_t>(pick)]);
}

// Each category writes its own keys; SaveMap asks for Map, so progress made here doesn't rewrite
// the area statuses.
void MapMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    if (cat == SaveFileName::Area) out.Put("AREA_STATUS", saveform::AreaStatusToJson(areaStatusList));
    if (cat == SaveFileName::Map) {
        out.Put("MAP_INFOS", saveform::MapInfosToJson(mapInfos));
        out.Put("UNLOCKED_AREA", unlockedArea);
    }
}

void MapMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    if (cat == SaveFileName::Area) areaStatusList = saveform::ReadAreaStatus(in.Find("AREA_STATUS"));
    if (cat == SaveFileName::Map) {
        // The old nodes go away with the assignment below, and the selection points at one of
        // them.
        crntInfo = nullptr;
        // The list is as saved, possibly empty or short of rows; OnLoad has to follow to complete
        // it.
        mapInfos = saveform::ReadMapInfos(in.Find("MAP_INFOS"));
        unlockedArea =
            saveform::ReadInt(in.Find("UNLOCKED_AREA"), "UNLOCKED_AREA", 1, 1, saveform::kAreaCount);
    }
}

}  // namespace ad
