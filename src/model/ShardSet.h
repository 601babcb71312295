#pragma once
// One saved loadout of shards: the mod id per shard slot, "" for an empty slot.
#include <array>
#include <string>

namespace ad {

struct ShardSet {
    static constexpr int SlotCount = 10;
    std::array<std::string, SlotCount> shardIDs{};

    void Init() { shardIDs.fill(std::string()); }
};

}  // namespace ad
