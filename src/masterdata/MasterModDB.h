#pragma once
// Mod table: one row per ModType, keyed by the value's name, in table order (not enum order).
// The random-mod pools are filled in this order, so it is part of the shop's replayed draws.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterModDBRow {
    std::string _key;
    int _sort = 0;
    std::string _first;
    std::string _second;  // family suffix: a weapon type's name + _second is that type's member
    int _weapon = 0;      // 1: replaced by the member of the weapon's own type when drawn
    int _cat = 0;         // 0 Offense, 1 Defense, 2 Support, 3 Recover
    int _global = 0;      // 1: also counts for the whole party
    int _rank = 0;        // 1 normal, 2 Phantom, 3 Shadow
    int _rarity = 0;
    std::string _valType;  // ValueType name: R, F or N
    int _min = 0;          // value at level 0
    int _max = 0;          // value at level 100
    int _exceed = 0;       // headroom above _max
    int _rangeMinus = 0;   // largest downward spread, percent
    int _rangePlus = 0;    // largest upward spread, percent
    md::Texts _name;
    md::Texts _des;

    static constexpr const char* kFile = "mod";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterModDBRow, _key), AD_FIELD(MasterModDBRow, _sort), AD_FIELD(MasterModDBRow, _first),
        AD_FIELD(MasterModDBRow, _second), AD_FIELD(MasterModDBRow, _weapon), AD_FIELD(MasterModDBRow, _cat),
        AD_FIELD(MasterModDBRow, _global), AD_FIELD(MasterModDBRow, _rank), AD_FIELD(MasterModDBRow, _rarity),
        AD_FIELD(MasterModDBRow, _valType), AD_FIELD(MasterModDBRow, _min), AD_FIELD(MasterModDBRow, _max),
        AD_FIELD(MasterModDBRow, _exceed), AD_FIELD(MasterModDBRow, _rangeMinus),
        AD_FIELD(MasterModDBRow, _rangePlus), AD_FIELD(MasterModDBRow, _name),
        AD_FIELD(MasterModDBRow, _des));
};

struct MasterModDBData : md::TableClass<MasterModDBRow> {};

}  // namespace ad
