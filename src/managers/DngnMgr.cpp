#include "managers/DngnMgr.h"

#include "managers/MapMgr.h"
#include "masterdata/MasterDngnDB.h"

namespace ad {

std::vector<int> DngnMgr::DefaultTaskClearFlags() {
    std::vector<int> flags(TASK_LAYER_COUNT, -1);
    flags[0] = 0;
    return flags;
}

void DngnMgr::OnLoad() {
    dngnList.clear();
    MapMgr* map = MapMgr::Inst();
    for (const MasterDngnDBRow& row : MasterDngnDBData::allData()) {
        DngnAttr& d = dngnList.emplace_back();
        d.SetAttr(row._key);
        // Stage rows carry no name: the area's name and the stage number.
        if (d.dngnName.empty() && map)
            d.dngnName = map->GetAreaName(d.area) + " " + std::to_string(d.index + 1);
    }
    if (gameClearFlag) UnlockEndContents();
    if (taskClearFlags.empty()) taskClearFlags = DefaultTaskClearFlags();
}

void DngnMgr::UnlockEndContents() {
    MAX_SPEED = 3;
}

std::string DngnMgr::GetDngnName(const std::string& dngnID) const {
    for (const DngnAttr& d : dngnList)
        if (d.dngnID == dngnID) return d.dngnName;
    return "???";
}

}  // namespace ad
