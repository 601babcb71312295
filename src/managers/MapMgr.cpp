#include "managers/MapMgr.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "masterdata/MasterMapDB.h"
#include "model/Texts.h"

namespace ad {

void MapMgr::OnLoad() {
    std::vector<AreaStatus> statuses(AREA_COUNT, MapStatus::Close);
    for (int i = 0; i < AREA_COUNT && i < static_cast<int>(areaStatusList.size()); ++i)
        statuses[static_cast<std::size_t>(i)] = areaStatusList[static_cast<std::size_t>(i)];
    areaStatusList = std::move(statuses);
    RestoreMapInfos();
    crntArea = unlockedArea;
    crntInfo = nullptr;
}

void MapMgr::RestoreMapInfos() {
    crntInfo = nullptr;
    const auto& rows = MasterMapDBData::allData();
    if (mapInfos.empty()) {
        for (const MasterMapDBRow& row : rows) mapInfos.emplace_back().SetInfo(row._key);
    } else if (mapInfos.size() != rows.size()) {
        std::unordered_set<std::string> saved;
        for (const MapInfo& m : mapInfos) saved.insert(m.id);
        for (const MasterMapDBRow& row : rows) {
            if (saved.count(row._key)) continue;
            mapInfos.emplace_back().SetInfo(row._key);
            log::Info("add mapID:" + row._key);
        }
    }
    for (MapInfo& m : mapInfos) m.Restore();
}

MapInfo* MapMgr::GetMapInfo(const std::string& mapID) {
    for (MapInfo& m : mapInfos)
        if (m.id == mapID) return &m;
    return nullptr;
}

bool MapMgr::CheckMapIsCleared(const std::string& mapID) {
    const MapInfo* m = GetMapInfo(mapID);
    return m && m->isCleared();
}

std::string MapMgr::GetAreaName(int areaIndex) const {
    const MasterMapDBRow* row = MasterMapDBData::Get("m0_" + std::to_string(areaIndex));
    if (!row) return "Unknown area";
    return row->_name.At(texts::CrntLang());
}

}  // namespace ad
