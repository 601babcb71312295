#pragma once
// World map nodes, the unused field-effect rows, and the map pages' node layout.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterMapDBRow {
    std::string _key;
    std::string _tag;
    int _area = 0;
    int _index = 0;
    std::string _type;
    int _sprID = 0;
    std::string _status;
    md::Texts _name;
    md::Texts _des;
    std::vector<std::string> _nextMapIDs;
    std::string _val;

    static constexpr const char* kFile = "map";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterMapDBRow, _key), AD_FIELD(MasterMapDBRow, _tag), AD_FIELD(MasterMapDBRow, _area),
        AD_FIELD(MasterMapDBRow, _index), AD_FIELD(MasterMapDBRow, _type), AD_FIELD(MasterMapDBRow, _sprID),
        AD_FIELD(MasterMapDBRow, _status), AD_FIELD(MasterMapDBRow, _name), AD_FIELD(MasterMapDBRow, _des),
        AD_FIELD(MasterMapDBRow, _nextMapIDs), AD_FIELD(MasterMapDBRow, _val));
};
struct MasterMapDBData : md::TableClass<MasterMapDBRow> {};

// No game code reads this table.
struct MasterFieldEffectDBRow {
    std::string _key;
    std::string _tag;
    int _index = 0;
    int _sprID = 0;
    md::Texts _name;
    md::Texts _des;
    std::vector<std::string> _effect;

    static constexpr const char* kFile = "ffx";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterFieldEffectDBRow, _key), AD_FIELD(MasterFieldEffectDBRow, _tag),
                        AD_FIELD(MasterFieldEffectDBRow, _index), AD_FIELD(MasterFieldEffectDBRow, _sprID),
                        AD_FIELD(MasterFieldEffectDBRow, _name), AD_FIELD(MasterFieldEffectDBRow, _des),
                        AD_FIELD(MasterFieldEffectDBRow, _effect));
};
struct MasterFieldEffectDBData : md::TableClass<MasterFieldEffectDBRow> {};

// Where the map screen draws each node: page-local centres in a kMapPageWidth x kMapPageHeight
// box (origin top left), and the node that opens it (a line is drawn when both share a page).
inline constexpr int kMapPageWidth = 480;
inline constexpr int kMapPageHeight = 600;

struct MapLayoutRow {
    std::string _key;  // map node key
    int _page = 0;     // area page (0 holds the area headers)
    int _btn = 0;      // button index on the page
    int _x = 0;
    int _y = 0;
    std::string _from;  // key of the node whose clear opens this one; empty for none

    static constexpr const char* kFile = "maplayout";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MapLayoutRow, _key), AD_FIELD(MapLayoutRow, _page), AD_FIELD(MapLayoutRow, _btn),
        AD_FIELD(MapLayoutRow, _x), AD_FIELD(MapLayoutRow, _y), AD_FIELD(MapLayoutRow, _from));
};
struct MapLayoutData : md::TableClass<MapLayoutRow> {};

}  // namespace ad
