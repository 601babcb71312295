#pragma once
// Static helpers: the base damage formula, dice and weighted picks over the global
// generator, saturating sums, and master-data text to enum and list conversions.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "toolkit/Singleton.h"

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
    // Asks the running app to quit (a log line when there is none).
    static void QuitApp();

    // parent or its first descendant (depth first, inactive ones too) named name; null when none.
    static Node* FindDeep(Node* parent, std::string_view name);

    // Appends the T of each direct child that has one, in child order, then logs
    // the parent's name, ":" and the list's count.
    template <class T>
    static void AddAllChildToList(Node* parent, std::vector<T*>& list) {
        if (!parent) return;
        for (const auto& child : parent->children())
            if (T* t = child->GetComponent<T>()) list.push_back(t);
        log::Info(parent->name() + ":" + std::to_string(list.size()));
    }
    template <class T>
    static void SetAllChildToList(Node* parent, std::vector<T*>& list) {
        list.clear();
        AddAllChildToList(parent, list);
    }
    // The children of all parents interleaved by position: every parent's child 0, then
    // every child 1, ...; a child without a T adds a null.
    template <class T>
    static void SetAllChildToList(const std::vector<Node*>& parents, std::vector<T*>& list) {
        list.clear();
        int most = 0;
        for (Node* p : parents)
            if (p) most = std::max(most, p->childCount());
        for (int pos = 0; pos < most; ++pos)
            for (Node* p : parents)
                if (p && pos < p->childCount()) list.push_back(p->child(pos)->GetComponent<T>());
    }
};

}  // namespace ad
