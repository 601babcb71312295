#pragma once
// The enemy table: every enemy a battle step can field (data/enemy.tsv).
// Enum-valued columns hold the value's name; lists own their entries.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterEnemyDBRow {
    std::string _key;
    std::string _tag;
    int _area = 0;
    int _index = 0;
    int _sprID = 0;  // picture index; also names the skill pair in _subPattern
    md::Texts _name;
    std::string _familyType;  // FamilyType
    std::string _weight;      // StatusType
    int _meleeElmRate = 0;
    std::string _elm;                      // ElemType
    std::string _weakElm;                  // ElemType
    std::vector<std::string> _weakWeapon;  // WeaponType
    std::string _alwaysBuff;               // CondType, or empty
    int _pierce = 0;
    int _baseResist = 0;
    std::vector<int> _resist;  // debuffs in CondType order
    int _ikRes = 0;
    std::vector<std::string> _mainPattern;
    std::vector<std::string> _subPattern;
    std::vector<float> _wait;
    std::string _drop;  // equipment key; unused when _dropRank is 99
    int _dropRank = 0;
    int _dropRate = 0;

    // Why the row cannot be used (a main pattern that is not "R" and sub-pattern digits, a digit
    // naming no sub-pattern, an empty act in a sub-pattern), or empty.
    static std::string Fault(const MasterEnemyDBRow& row);

    static constexpr const char* kFile = "enemy";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterEnemyDBRow, _key), AD_FIELD(MasterEnemyDBRow, _tag), AD_FIELD(MasterEnemyDBRow, _area),
        AD_FIELD(MasterEnemyDBRow, _index), AD_FIELD(MasterEnemyDBRow, _sprID),
        AD_FIELD(MasterEnemyDBRow, _name), AD_FIELD(MasterEnemyDBRow, _familyType),
        AD_FIELD(MasterEnemyDBRow, _weight), AD_FIELD(MasterEnemyDBRow, _meleeElmRate),
        AD_FIELD(MasterEnemyDBRow, _elm), AD_FIELD(MasterEnemyDBRow, _weakElm),
        AD_FIELD(MasterEnemyDBRow, _weakWeapon), AD_FIELD(MasterEnemyDBRow, _alwaysBuff),
        AD_FIELD(MasterEnemyDBRow, _pierce), AD_FIELD(MasterEnemyDBRow, _baseResist),
        AD_FIELD(MasterEnemyDBRow, _resist), AD_FIELD(MasterEnemyDBRow, _ikRes),
        AD_FIELD(MasterEnemyDBRow, _mainPattern), AD_FIELD(MasterEnemyDBRow, _subPattern),
        AD_FIELD(MasterEnemyDBRow, _wait), AD_FIELD(MasterEnemyDBRow, _drop),
        AD_FIELD(MasterEnemyDBRow, _dropRank), AD_FIELD(MasterEnemyDBRow, _dropRate));
};

struct MasterEnemyDBData : md::TableClass<MasterEnemyDBRow> {};

}  // namespace ad
