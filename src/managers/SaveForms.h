#pragma once
// The JSON forms of the saved values. These are a file format: keep them as they are.
//
//   ARM_LIST     [{"id":"Arm0","uid":"…","lv":1,"q":1,"pos":0,"isNew":false,"isShopItem":false,
//                  "hasStock":true}, …]
//   WPN_LIST     [{…the arm's fields…, "fav":0, "modList":[{"modID":"DefPlus","lv":1,"val":3}, …]}, …]
//   MAP_INFOS    [{"id":"m1_0","status":"Clear"}, …]            (MapStatus names)
//   AREA_STATUS  ["Close", …]
//   SHARD_DICT   [["DefPlus",12], …]                              (insertion order kept)
//   SHARD_SET    [{"shardIDs":["DefPlus","",…ten…]}, …five…]
//   STONE_NUM    [free, paid]
//   TASK_FLAGS   [0,-1,…ten…]
//   SHOP_STOCK, FIXED_STOCK   [true, …five…]
//   scalars      plain JSON numbers and booleans
//
// Only the fields that carry state are written; the rest is rebuilt from the tables.
//
// Readers repair what they are given; each repair is "<where>: <what>", `where` being the key
// and the path inside it ("ARM_LIST[2].pos"). Alone, a repair is logged as the warning
// "[SaveMgr] <where>: <what>"; while a RepairSummary lives (SaveMgr's load of one category)
// the repairs are gathered into one line for the category. A null value is an absent key and
// gives the default silently.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "managers/MapMgr.h"
#include "model/EqpAttr.h"
#include "model/MapInfo.h"
#include "model/OrderedDict.h"
#include "model/ShardSet.h"

namespace ad::saveform {

using Json = nlohmann::json;

inline constexpr int kSetCount = 5;
inline constexpr int kPosCount = 8;
inline constexpr int kStockCount = 5;
inline constexpr int kTaskLayerCount = 10;
inline constexpr int kTaskReturnCount = 5;  // returns per layer: a flag counts no more paid
inline constexpr int kPlayerMaxLv = 99999;
inline constexpr int kAreaCount = 26;

// --- writers ----------------------------------------------------------------------------
Json ArmToJson(const ArmAttr& arm);
Json WpnToJson(const WpnAttr& wpn);
Json ArmListToJson(const std::vector<std::shared_ptr<ArmAttr>>& list);
Json WpnListToJson(const std::vector<std::shared_ptr<WpnAttr>>& list);
// WpnListToJson(list), written over `into` (the list as saved before), reusing its entries.
void WriteWpnList(Json& into, const std::vector<std::shared_ptr<WpnAttr>>& list);
Json MapInfosToJson(const std::vector<MapInfo>& list);
Json AreaStatusToJson(const std::vector<AreaStatus>& list);
Json ShardDictToJson(const OrderedDict<std::string, int>& dict);
Json ShardSetsToJson(const std::array<ShardSet, kSetCount>& sets);

// --- readers ----------------------------------------------------------------------------
// Logs "[SaveMgr] <where>: <what>", or adds it to the live RepairSummary.
void Repaired(std::string_view where, std::string_view what);

// Gathers the repairs of one category's load and logs them as one warning when it ends: a
// single repair as Repaired would, more as "[SaveMgr] <category>: <n> repairs, <d> entries
// dropped: <first> | <second> ..." with the first kShown of them (a damaged list of millions
// of entries gives one short line). Main thread only.
class RepairSummary {
  public:
    static constexpr std::size_t kShown = 5;
    explicit RepairSummary(std::string category);
    ~RepairSummary();
    RepairSummary(const RepairSummary&) = delete;
    RepairSummary& operator=(const RepairSummary&) = delete;

    void Add(std::string_view where, std::string_view what);
    std::size_t count() const { return count_; }

  private:
    std::string category_;
    std::vector<std::string> shown_;
    std::size_t count_ = 0;
    std::size_t dropped_ = 0;
    RepairSummary* outer_ = nullptr;
};

// An integer in lo..hi: a value out of range is clamped, another JSON type gives def.
int ReadInt(const Json* j, std::string_view where, int def, int lo, int hi);
float ReadFloat(const Json* j, std::string_view where, float def, float lo, float hi);
bool ReadBool(const Json* j, std::string_view where, bool def);
std::string ReadString(const Json* j, std::string_view where, const std::string& def);

std::vector<std::shared_ptr<ArmAttr>> ReadArmList(const Json* j);
std::vector<std::shared_ptr<WpnAttr>> ReadWpnList(const Json* j);
// The weapon list read straight from its text, when every weapon is as the game writes it (no
// field twice or unknown, every value of its type and in range, strings without escapes): the
// same list ReadWpnList gives for that text. Nothing otherwise; ReadWpnList then reads it,
// repairs and all.
std::optional<std::vector<std::shared_ptr<WpnAttr>>> ReadWpnListText(std::string_view text);
std::vector<MapInfo> ReadMapInfos(const Json* j);
std::vector<AreaStatus> ReadAreaStatus(const Json* j);
OrderedDict<std::string, int> ReadShardDict(const Json* j);
std::array<ShardSet, kSetCount> ReadShardSets(const Json* j);
std::array<int, 2> ReadStoneNum(const Json* j);
// The store's transaction ids whose stones were credited; an entry that is not a text is dropped.
std::set<std::string> ReadTransactionIds(const Json* j);
Json TransactionIdsToJson(const std::set<std::string>& ids);
std::vector<int> ReadTaskFlags(const Json* j);
// Exactly kStockCount flags; missing ones are in stock.
std::vector<bool> ReadStockFlags(const Json* j, std::string_view where);

}  // namespace ad::saveform
