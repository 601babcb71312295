#pragma once
// Dungeon table: the 163 map stages "d1_0" to "d26_12", then the ten task layers
// "zd101_0" to "zd110_9". A stage's name is empty: the run names it after its area.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterDngnDBRow {
    std::string _key;
    std::string _tag;  // "d" stage, "zd" task layer
    int _area = 0;     // task layers 101..110
    int _index = 0;    // stage within the area; a task layer's layer number
    md::Texts _name;
    md::Texts _des;
    int _sprID = 0;  // background
    int _floor = 0;  // steps (battles) per run
    int _enmLv = 0;
    std::vector<std::string> _enm;   // enemy keys of the ordinary steps
    std::vector<int> _presenceRate;  // percent, in PresenceType order
    std::string _boss;               // empty when the run has no boss
    std::string _bossSecond;         // boss once the stage's map node is cleared
    std::string _bossType;           // PresenceType name
    std::vector<int> _enmExStats;    // MHP, ATK, DEF added to every ordinary enemy
    std::vector<int> _bossExStats;   // MHP, ATK, DEF added to the last step's enemy
    int _dropRate = 0;
    int _rewardMoney = 0;                  // first clear
    std::vector<std::string> _taskReturn;  // five entries: "Next", an arm key or ""
    std::vector<std::string> _taskRisk;    // four RiskType names
    std::vector<std::string> _rewardEqp;   // weapon keys given on the first clear

    static constexpr const char* kFile = "dngn";
    static constexpr auto kFields = std::make_tuple(
        AD_FIELD(MasterDngnDBRow, _key), AD_FIELD(MasterDngnDBRow, _tag), AD_FIELD(MasterDngnDBRow, _area),
        AD_FIELD(MasterDngnDBRow, _index), AD_FIELD(MasterDngnDBRow, _name), AD_FIELD(MasterDngnDBRow, _des),
        AD_FIELD(MasterDngnDBRow, _sprID), AD_FIELD(MasterDngnDBRow, _floor),
        AD_FIELD(MasterDngnDBRow, _enmLv), AD_FIELD(MasterDngnDBRow, _enm),
        AD_FIELD(MasterDngnDBRow, _presenceRate), AD_FIELD(MasterDngnDBRow, _boss),
        AD_FIELD(MasterDngnDBRow, _bossSecond), AD_FIELD(MasterDngnDBRow, _bossType),
        AD_FIELD(MasterDngnDBRow, _enmExStats), AD_FIELD(MasterDngnDBRow, _bossExStats),
        AD_FIELD(MasterDngnDBRow, _dropRate), AD_FIELD(MasterDngnDBRow, _rewardMoney),
        AD_FIELD(MasterDngnDBRow, _taskReturn), AD_FIELD(MasterDngnDBRow, _taskRisk),
        AD_FIELD(MasterDngnDBRow, _rewardEqp));
};

struct MasterDngnDBData : md::TableClass<MasterDngnDBRow> {};

}  // namespace ad
