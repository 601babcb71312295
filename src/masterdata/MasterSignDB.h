#pragma once
// Sign table: 24 rows "Sign0" to "Sign23". Kept for the record type; nothing in the game reads it.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterSignDBRow {
    std::string _key;
    std::string _tag;
    std::string _sub;
    int _index = 0;
    int _sprID = 0;
    md::Texts _name;
    md::Texts _des;
    std::vector<std::string> _stats;
    std::vector<int> _value;

    static constexpr const char* kFile = "sign";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterSignDBRow, _key), AD_FIELD(MasterSignDBRow, _tag), AD_FIELD(MasterSignDBRow, _sub),
        AD_FIELD(MasterSignDBRow, _index), AD_FIELD(MasterSignDBRow, _sprID),
        AD_FIELD(MasterSignDBRow, _name), AD_FIELD(MasterSignDBRow, _des), AD_FIELD(MasterSignDBRow, _stats),
        AD_FIELD(MasterSignDBRow, _value));
};

struct MasterSignDBData : md::TableClass<MasterSignDBRow> {};

}  // namespace ad
