/*
 * Checks how a factory fills its pools of mod kinds from the mod table and then draws a mod from
 * them. Two generators take part: the Random handed to the factory chooses the kind, while
 * Random::Global() supplies the spread of the value. InitModLists has to run before a draw,
 * because the pools start out empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "masterdata/MasterModDB.h"
#include "model/ItemFactory.h"

namespace ad {
namespace {

using testing_items::ItemTest;

class ItemFactoryTest : public ItemTest {};

TEST_F(ItemFactoryTest, TheModPoolsFollowTheTableByRankAndRarity) {
    Random source(1);
    ItemFactory factory(source);
    factory.InitModLists();
    std::vector<ModType> normal, phantom, both, shadow;
    for (const MasterModDBRow& row : MasterModDBData::allData()) {
        // Rows whose key holds "z_" are left out before the lookup, since the dereference below
        // needs a key that names a ModType.
        if (row._key.find("z_") != std::string::npos) continue;
        const ModType t = *EnumFromName<ModType>(row._key);
        // The rarity limit applies to the normal pool alone. A rank 1 row of rarity 4 would go
        // into both but not into normal, so both is not simply the two other lists joined.
        if (row._rank == 1 && row._rarity >= 1 && row._rarity <= 3) normal.push_back(t);
        if (row._rank == 1 || row._rank == 2) both.push_back(t);
        if (row._rank == 2) phantom.push_back(t);
        if (row._rank == 3) shadow.push_back(t);
    }
    // Vector equality also compares order, so the pools must keep the order of the table.
    EXPECT_EQ(factory.normalMod, normal);
    EXPECT_EQ(factory.phantomMod, phantom);
    EXPECT_EQ(factory.normalAndPhantomMod, both);
    EXPECT_EQ(factory.shadowMod, shadow);
    // Without these checks, two empty lists would count as a match.
    EXPECT_FALSE(normal.empty());
    EXPECT_FALSE(phantom.empty());
    EXPECT_FALSE(shadow.empty());
    // Made again, the pools are the same, not doubled.
    factory.InitModLists();
    EXPECT_EQ(factory.normalMod, normal);
}

// The pick is one integer draw from the factory's source; the value's spread is the mod's own
// draw from the game's generator. A replay of both gives the same mod.
TEST_F(ItemFactoryTest, ARandomModPicksUniformlyFromItsSourceWithoutTheExcludedKinds) {
    Random source;
    ItemFactory factory(source);
    factory.InitModLists();
    // Entries 0 and 2 leave a gap, so index 0 of the candidates is normalMod[1] and index 1 is
    // normalMod[3]. This needs at least three kinds in the pool.
    const std::vector<ModType> exclude = {factory.normalMod[0], factory.normalMod[2]};
    std::vector<ModType> cands;
    for (ModType t : factory.normalMod)
        if (t != exclude[0] && t != exclude[1]) cands.push_back(t);
    for (int seed : {1, 2, 3, 99}) {
        SCOPED_TRACE(seed);
        source.Seed(seed);
        Random::Global().Seed(seed + 1000);
        const auto mod = factory.CreateRandomMod(40, ModCreationMode::RankOneOnly, exclude);
        ASSERT_TRUE(mod);
        // Both states are saved here because the replay below seeds the two generators again.
        const Random::State sourceAfter = source.GetState();
        const Random::State globalAfter = Random::Global().GetState();

        source.Seed(seed);
        // The upper bound is exclusive, so the draw is a valid index into cands.
        const int index = source.Range(0, static_cast<int>(cands.size()));
        EXPECT_EQ(source.GetState(), sourceAfter);  // one draw, no more
        Random::Global().Seed(seed + 1000);
        const ModAttr replay =
            factory.CreateMod(std::string(EnumName(cands[static_cast<std::size_t>(index)])), 40);
        EXPECT_EQ(mod->modID, replay.modID);
        EXPECT_EQ(mod->val, replay.val);
        EXPECT_EQ(Random::Global().GetState(), globalAfter);
        EXPECT_NE(mod->modType, exclude[0]);
        EXPECT_NE(mod->modType, exclude[1]);
    }
}

TEST_F(ItemFactoryTest, AnEmptyPoolGivesNoModAndSaysSo) {
    Random source(3);
    ItemFactory factory(source);
    log::LogCapture logs;
    // Before the pools are made, and with every kind of a pool excluded.
    EXPECT_FALSE(factory.CreateRandomMod(10, ModCreationMode::RankThreeOnly, {}));
    // Now the pool has entries, and passing the pool itself as the exclusion list empties it
    // again.
    factory.InitModLists();
    EXPECT_FALSE(factory.CreateRandomMod(10, ModCreationMode::RankThreeOnly, factory.shadowMod));
    EXPECT_TRUE(logs.Contains("CreateRandomMod: no candidates for RankThreeOnly"));
    EXPECT_EQ(source.GetState(), Random(3).GetState());  // nothing drawn
}

}  // namespace
}  // namespace ad
