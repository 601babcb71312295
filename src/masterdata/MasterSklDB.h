#pragma once
// The skill table: the enemies' skill pairs, the arms' skills and the test skills (data/skl.tsv).
// An effect entry is "<SklFxType name>_<value>", such as "Poison_100".
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterSklDBRow {
    std::string _key;
    std::string _tag;
    int _index = 0;
    std::vector<std::string> _selfFx;
    std::vector<std::string> _targetFx;
    int _dmg = 0;  // power in percent; 0 deals no damage
    md::Texts _name;
    md::Texts _des;  // never shown: the description is built from the other columns
    int _spd = 0;
    int _stepBack = 0;      // tenths of a second
    std::string _elemType;  // ElemType
    int _count = 0;

    // Why the row cannot be used (an effect entry not of the form "<Name>_<decimal>"), or empty.
    static std::string Fault(const MasterSklDBRow& row);

    static constexpr const char* kFile = "skl";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterSklDBRow, _key), AD_FIELD(MasterSklDBRow, _tag), AD_FIELD(MasterSklDBRow, _index),
        AD_FIELD(MasterSklDBRow, _selfFx), AD_FIELD(MasterSklDBRow, _targetFx),
        AD_FIELD(MasterSklDBRow, _dmg), AD_FIELD(MasterSklDBRow, _name), AD_FIELD(MasterSklDBRow, _des),
        AD_FIELD(MasterSklDBRow, _spd), AD_FIELD(MasterSklDBRow, _stepBack),
        AD_FIELD(MasterSklDBRow, _elemType), AD_FIELD(MasterSklDBRow, _count));
};

struct MasterSklDBData : md::TableClass<MasterSklDBRow> {};

}  // namespace ad
