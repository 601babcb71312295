#pragma once
// Equipment table: "Arm0".."Arm33", then the weapons (types Axe, Book, Hammer, Knife, Orb, Spear,
// Staff, Sword, tiers 0..12 each), then "zArm0".."zArm33". The shop draws by index in this order.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterEqpDBRow {
    std::string _key;
    std::string _tag;  // "Arm", "zArm" or "Weapon"
    std::string _sub;  // weapons: WeaponType name; arms: FamilyType name
    int _index = 0;    // arms: picture index; weapons: tier
    int _sprID = 0;
    int _sprID2 = 0;  // arms: second skill icon, -1 for none
    std::vector<std::string> _mastery;
    int _pow = 0;
    int _spd = 0;  // tenths of a second per attack
    std::string _skill;
    md::Texts _name;
    md::Texts _des;
    int _price = 0;  // arms only; a weapon's price follows from its level
    int _shopLv = 0;
    int _dmgRate = 0;  // weapons: damage rate in percent
    std::string _modOne;
    int _modOneVal = 0;
    std::string _modTwo;
    int _modTwoVal = 0;

    static constexpr const char* kFile = "eqp";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterEqpDBRow, _key), AD_FIELD(MasterEqpDBRow, _tag), AD_FIELD(MasterEqpDBRow, _sub),
        AD_FIELD(MasterEqpDBRow, _index), AD_FIELD(MasterEqpDBRow, _sprID), AD_FIELD(MasterEqpDBRow, _sprID2),
        AD_FIELD(MasterEqpDBRow, _mastery), AD_FIELD(MasterEqpDBRow, _pow), AD_FIELD(MasterEqpDBRow, _spd),
        AD_FIELD(MasterEqpDBRow, _skill), AD_FIELD(MasterEqpDBRow, _name), AD_FIELD(MasterEqpDBRow, _des),
        AD_FIELD(MasterEqpDBRow, _price), AD_FIELD(MasterEqpDBRow, _shopLv),
        AD_FIELD(MasterEqpDBRow, _dmgRate), AD_FIELD(MasterEqpDBRow, _modOne),
        AD_FIELD(MasterEqpDBRow, _modOneVal), AD_FIELD(MasterEqpDBRow, _modTwo),
        AD_FIELD(MasterEqpDBRow, _modTwoVal));
};

struct MasterEqpDBData : md::TableClass<MasterEqpDBRow> {};

}  // namespace ad
