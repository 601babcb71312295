#pragma once
// The item factory: every arm, weapon, shard and mod of the game is made here, from the
// equipment and mod tables, and random mods are drawn from its four pools.
//
//   ItemFactory factory(Random::Global());
//   factory.InitModLists();                                  // the pools, in table order
//   auto w = factory.CreateWpn("Sword3", 12, 2, 1);          // restored, mods rolled, new
//   auto m = factory.CreateRandomMod(12, ModCreationMode::RankOneOnly, {ModType::HitUp});
//
// It owns nothing the player has and saves nothing. Its own draw (which mod of a pool) comes
// from the random source it is given; a mod's spread and a weapon's extra mods are drawn by the
// item records themselves, from the game's generator, in the same order as ever.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "model/EqpAttr.h"

namespace ad {

class ItemFactory {
  public:
    explicit ItemFactory(Random& rng) : rng_(&rng) {}

    std::vector<ModType> normalMod;
    std::vector<ModType> phantomMod;
    std::vector<ModType> normalAndPhantomMod;
    std::vector<ModType> shadowMod;

    // The four pools from the mod table, in its order; keys holding "z_" are left out.
    void InitModLists();
    // A weapon or an arm by the row's tag; none (logged) without a row.
    std::shared_ptr<EqpAttr> CreateEqp(const std::string& eqpID, int lv, int rarity) const;
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) const;
    std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity, int modRank) const;
    std::shared_ptr<ShardAttr> CreateShard(const ModAttr& mod) const;
    ModAttr CreateMod(const std::string& modID, int lv) const;
    // A mod of the mode's pool without the excluded kinds, picked uniformly, rolled at lv.
    std::optional<ModAttr> CreateRandomMod(int lv, ModCreationMode mode,
                                           const std::vector<ModType>& excludeList) const;

  private:
    Random* rng_;
};

}  // namespace ad
