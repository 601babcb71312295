#pragma once
// One mod: a bonus of one ModType, valued from the mod table by a level with a random spread.
#include <string>
#include <string_view>

#include "model/Enums.h"
#include "model/OrderedDict.h"

namespace ad {

// Mod kind -> summed value, in insertion order.
using ModDict = OrderedDict<ModType, int>;

class ModAttr {
  public:
    std::string modID;  // mod-table key, the ModType's name
    int lv = 0;         // level the value was rolled at; 0 for an arm's fixed mod
    int val = 0;
    ModType modType = ModType::MHPPlus;
    ValueType valType = ValueType::R;
    std::string name;
    std::string des;
    int cat = 0;  // 0 Offense, 1 Defense, 2 Support, 3 Recover
    int rarity = 0;
    int sort = 0;
    bool isWeapon = false;  // a weapon-type family member such as SwordDmgUp
    bool isGlobal = false;  // counts for the whole party
    bool isPhantom = false;
    bool isShadow = false;

    // A fixed value, no roll.
    void SetMod(std::string_view id, int value);
    // A value rolled at level.
    void InitModWithLv(std::string_view id, int level);
    // Master fields from the row of modID; lv and val stay. Logs "modID:<id> not found." without a row.
    // True when the row was found.
    bool Restore();
    // lv := level and val := the rolled value (spread drawn from the global generator).
    void SetValue(int level);

    std::string GetName(bool withIcon, bool isLast) const;
    std::string GetValStr() const;
    int GetSprID() const;
    const std::string& GetDes() const { return des; }
    std::string GetCatStr() const;
    ModAttr Clone() const { return *this; }
};

// A running total of one mod kind, named by the kind and the value ("DmgUp12"). Nothing in
// the game keeps one: the loadout sums into ModDicts.
class ModTotal {
  public:
    std::string name;
    ModType modType = ModType::MHPPlus;
    int val = 0;
    bool isGlobal = false;

    // isGlobal from the kind's row; a kind without a row is logged and counts as not global.
    ModTotal(ModType type, int value);
    // Adds (saturating) and renames.
    void AddVal(int modVal);
};

}  // namespace ad
