#pragma once
// One command of a story talk; a talk's rows are those with its `_index`, played in `_order`.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterStoryDBRow {
    std::string _key;
    std::string _id;
    int _index = 0;
    int _order = 0;
    std::string _type;
    int _talkerID = 0;
    int _pos = 0;
    int _isVisible = 0;
    md::Texts _talk;  // Label, Title and Talk rows; five empty texts elsewhere

    static constexpr const char* kFile = "story";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterStoryDBRow, _key), AD_FIELD(MasterStoryDBRow, _id), AD_FIELD(MasterStoryDBRow, _index),
        AD_FIELD(MasterStoryDBRow, _order), AD_FIELD(MasterStoryDBRow, _type),
        AD_FIELD(MasterStoryDBRow, _talkerID), AD_FIELD(MasterStoryDBRow, _pos),
        AD_FIELD(MasterStoryDBRow, _isVisible), AD_FIELD(MasterStoryDBRow, _talk));
};
struct MasterStoryDBData : md::TableClass<MasterStoryDBRow> {};

}  // namespace ad
