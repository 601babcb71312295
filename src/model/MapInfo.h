#pragma once
// One node of the world map: its key and status carry state, the rest comes from the map row.
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"

namespace ad {

class MapInfo {
  public:
    std::string id;  // "m" + area + "_" + index
    MapStatus status = MapStatus::Hide;
    MapType mapType = MapType::None;
    int index = 0;
    int area = 0;
    std::string name;
    std::string des;
    std::string val;  // a dungeon key, a talk number or an arm key
    int sprID = 0;
    std::vector<std::string> nextMapIDs;

    // A new node: the row's initial status, then Restore.
    void SetInfo(std::string_view mapID);
    void Restore();

    bool isInteractable() const { return status == MapStatus::Open || status == MapStatus::Clear; }
    bool isOpen() const { return status == MapStatus::Open; }
    bool isCleared() const { return status == MapStatus::Clear; }
    void DoOpen() { status = MapStatus::Open; }
    void DoClear() { status = MapStatus::Clear; }
    const std::string& GetMapID() const { return id; }
};

}  // namespace ad
