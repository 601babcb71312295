#pragma once
// Speaker table: the ten story speakers "tk0" to "tk9". The talk screen reads only `_name`;
// the portrait index is the speaker id itself.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterTalkerDBRow {
    std::string _key;
    std::string _id;
    int _index = 0;
    int _sprID = 0;
    md::Texts _name;

    static constexpr const char* kFile = "talker";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterTalkerDBRow, _key), AD_FIELD(MasterTalkerDBRow, _id),
                        AD_FIELD(MasterTalkerDBRow, _index), AD_FIELD(MasterTalkerDBRow, _sprID),
                        AD_FIELD(MasterTalkerDBRow, _name));
};

struct MasterTalkerDBData : md::TableClass<MasterTalkerDBRow> {};

}  // namespace ad
