#pragma once
// World-map progress: one record per map node, the area statuses, the highest unlocked area.
//
// Built so far: the saved state, the start-up merge of the saved nodes with the map table,
// and the lookups start-up needs. Taps, entering stages, node rewards, opening next nodes
// and the story runner are added here with the map.
#include <string>
#include <vector>

#include "model/Enums.h"
#include "model/MapInfo.h"
#include "toolkit/Singleton.h"

namespace ad {

// An area's status takes the map statuses' names.
using AreaStatus = MapStatus;

class MapMgr : public Singleton<MapMgr> {
  public:
    static constexpr int AREA_COUNT = 26;
    static constexpr int MAP_COUNT = 10;

    std::vector<MapInfo> mapInfos;           // "MAP_INFOS"
    std::vector<AreaStatus> areaStatusList;  // "AREA_STATUS", loaded and padded, never saved
    // The selected node; points into mapInfos, which only grows during the load.
    MapInfo* crntInfo = nullptr;
    int unlockedArea = 1;  // "UNLOCKED_AREA"
    int crntArea = 1;

    // Start-up: the area statuses and the node list.
    virtual void OnLoad();
    // Saved nodes keep their status and order; rows the save lacks follow in table order.
    void RestoreMapInfos();

    MapInfo* GetMapInfo(const std::string& mapID);
    bool CheckMapIsCleared(const std::string& mapID);
    // The name of area row "m0_<index>" in the current language; "Unknown area" without one.
    std::string GetAreaName(int areaIndex) const;
};

}  // namespace ad
