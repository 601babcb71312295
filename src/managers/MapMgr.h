#pragma once
// World-map progress and the story runner: one record per map node, the highest unlocked
// area, what a tap on a node does, entering stages, the one-time rewards of reward nodes,
// opening the next nodes and areas, and turning a talk's story rows into talk-screen steps.
//
//   MapMgr* map = MapMgr::Inst();
//   map->OnMapSelect(*map->GetMapInfo("m1_0"));  // first tap selects, the second enters
//   map->FirstClear("m1_0");                     // the dungeon run's first win: clear, open next
//   map->StartTalk(1);                           // the talk screen plays talk 1
//
// The screens and the other managers come through MapPorts.h (mapPnl, talkPnl, views, game);
// without them the screens' calls do nothing and the game calls reach the scene's managers.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "managers/MapPorts.h"
#include "managers/RunPorts.h"
#include "managers/SaveSections.h"
#include "model/Enums.h"
#include "model/MapInfo.h"
#include "services/AudioMgr.h"
#include "toolkit/Singleton.h"

namespace ad {

// An area's status takes the map statuses' names.
using AreaStatus = MapStatus;

class MapMgr : public Singleton<MapMgr>, public ISaveSections {
  public:
    // Area ("AREA_STATUS") and Map ("MAP_INFOS", "UNLOCKED_AREA").
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

    static constexpr int AREA_COUNT = 26;
    static constexpr int MAP_COUNT = 10;  // read by nothing

    // The town button that opens the map; set in the scene (may be absent).
    Ref<ui::Button> openMapBtn;
    // The screens and the game; null: none (see MapPorts.h).
    IMapPnl* mapPnl = nullptr;
    ITalkScreen* talkPnl = nullptr;
    IMapViews* views = nullptr;
    IMapGame* game = nullptr;

    std::vector<MapInfo> mapInfos;           // "MAP_INFOS"
    std::vector<AreaStatus> areaStatusList;  // "AREA_STATUS", loaded and padded, never saved
    // The selected node; points into mapInfos, which changes only at load (which clears it).
    MapInfo* crntInfo = nullptr;
    int unlockedArea = 1;  // "UNLOCKED_AREA"
    int crntArea = 1;

    // Start-up: the area statuses, the node list, the map screen's buttons and page
    // unlockedArea (kept within 1..AREA_COUNT).
    virtual void OnLoad();
    // Saved nodes keep their status and order; every row the save lacks follows in table
    // order ("add mapID:" + key), whatever the counts; a saved node without a row stays.
    void RestoreMapInfos();

    MapInfo* GetMapInfo(const std::string& mapID);
    bool CheckMapIsCleared(const std::string& mapID);
    // The name of area row "m0_<index>" in the current language; "Unknown area" without one.
    std::string GetAreaName(int areaIndex) const;
    std::string GetCrntAreaName() const { return GetAreaName(crntArea); }
    // The same row's name and description; ("Unknown area", "No data") without one.
    std::pair<std::string, std::string> GetAreaNameAndDes(int areaIndex) const;

    // Shows page areaID: crntArea becomes areaID, crntInfo is dropped unless kept, the
    // screen redraws.
    void SetArea(int areaID, bool keepCrntInfo);

    // A tap on a node button: the first selects it, a second on the same node acts.
    void OnMapSelect(MapInfo& info);
    // The enter button: the selected stage's dungeon, or "UI_NoEquipment" without a weapon.
    void DoEnter();
    // The access button: the selected reward or story node.
    void DoAccess();
    // Opens the nodes of ids (area headers are cleared too and may raise unlockedArea);
    // true when an area header was among them. Writes no save.
    bool UnlockNextStage(const std::vector<std::string>& ids, bool keepCrntInfo);
    // The dungeon run's first win from a node: clears it and opens its next nodes (without
    // keeping the selection). False (logged) when there is no such node. Writes no save.
    bool FirstClear(const std::string& mapID);
    // Queues talk talkID's story rows on the talk screen and opens it.
    void StartTalk(int talkID);

    // Programmatic selection (no caller in the game): none when there is no candidate.
    MapInfo* SelectNextMap();
    MapInfo* SelectMapForLeveling();

  protected:
    void Start() override;

  private:
    IMapPnl& Pnl();
    IMapViews& Views();
    IMapGame& Game();
    void RequestSfx(SfxType sfx);
    // Shows the map with node info selected as by a first tap.
    MapInfo* SelectProgrammatically(MapInfo* info);
    void OnOpenMapBtn();
    // The slot unlocks of ArmSlot and ShardSlot nodes (and the FreeSlot choice).
    void GetArmSlot(bool withFooterCheck);
    void GetShardSlot();
};

// The dungeon run's map port (RunPorts.h) over the scene's map manager: a scene object that
// the scene builder adds next to the managers.
class MapRunPort : public Component, public IRunMap {
  public:
    void UnlockNextStage(const std::string& mapID) override;
};

}  // namespace ad
