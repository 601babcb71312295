#pragma once
// A skill taken from the skill table, with its effects on the user and on the target.
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"

namespace ad {

struct SklFx {
    SklFxType sklFxType = SklFxType::None;
    int value = 0;
    bool operator==(const SklFx&) const = default;
};

class Skill {
  public:
    std::string name;
    std::string des;
    float spd = 0.0f;       // gauge points per second of an arm's skill
    int count = 0;          // uses per run
    float stepBack = 0.0f;  // seconds
    std::vector<SklFx> selfFx;
    std::vector<SklFx> targetFx;
    int dmg = 0;  // percent of a plain attack
    bool isSet = false;
    ElemType elemType = ElemType::None;

    // Reads the row of sklID; without a row nothing changes.
    void SetSkl(std::string_view sklID);
    bool SklIsHeal() const;
    int HealHpRate() const;
    bool HasElem() const { return elemType != ElemType::None; }
};

}  // namespace ad
