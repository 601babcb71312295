#pragma once
// Static helpers: the base damage formula, dice and weighted picks over the global
// generator, saturating sums, and master-data text to enum and list conversions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ad {

AD_ENUM(DirType, Up, Right, Down, Left)

class UtilityMgr {
  public:
    static constexpr int maxDmgNum = 999999999;

    // ATK minus a quarter of DEF, falling smoothly to 0 once DEF >= 3 ATK; 0 for ATK <= 0,
    // always within [0, maxDmgNum], rounded half to even.
    static int CalcDmg(float ATK, float DEF);
    // 1..maxValue inclusive (1 when maxValue < 1).
    static int RollDice(int maxValue);
    // offset + the index picked by weight; the last index when the walk runs off the end,
    // offset - 1 for an empty list.
    static int GetWeightedIndex(const std::vector<float>& probs, int offset = 0);
    static int SumInt(int val1, int val2);
    static std::int64_t SumLong(std::int64_t val1, std::int64_t val2);
    // The parts between "_", empty parts kept.
    static std::vector<std::string> SplitStr(std::string_view str);

    template <class T>
    static T StrToEnum(std::string_view str) {
        if (auto v = EnumFromName<T>(str)) return *v;
        log::Error(std::string(str) + " does not exist in " + std::string(EnumTypeName<T>()));
        return T{};
    }

    // The value numbered num, defined or not (an int always converts).
    template <class T>
    static T IntToEnum(int num) {
        return static_cast<T>(num);
    }

    // A value numbered startIndex .. count - 1 (the enum is numbered 0..n-1 without gaps).
    template <class T>
    static T GetRandomEnum(int startIndex = 0) {
        return static_cast<T>(Random::Global().Range(startIndex, EnumCount<T>()));
    }

    // True when a network other than loopback is up (no traffic is sent).
    static bool CheckInternet();
    static std::string CreateGUID();
    // "{h}h {mm}m", then " {ss}s" when withSec.
    static std::string GetTimeStr(int time, bool withSec);
    // Neighbour of originIndex in a row x clm grid numbered row by row, or -1.
    static int GetNeighborTile(int row, int clm, int originIndex, DirType dirType);
};

}  // namespace ad
