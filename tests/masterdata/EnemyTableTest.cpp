/*
 * Checks the enemy table read through MasterEnemyDBData: its exact key order, rules that tie
 * columns to a row's area and index, rows given in detail, totals over the table, and references
 * to enums and equipment. Key composes row names and Row fetches the rows. GroupOf sorts rows into
 * four groups, and RuleColumnsFollowTheRowGroup applies a different set of rules to each. Task
 * rows are copies of regular or boss rows, paired in kTaskSources, so a change to a source must be
 * repeated in its copy. The totals in ColumnsAcrossTheTable include those copies.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/Tsv.h"
#include "model/Enums.h"

namespace {

using ad::MasterEnemyDBData;
using Strings = std::vector<std::string>;
using ad::MasterEnemyDBRow;

// Throws on a miss, which gtest reports as a failure of the running test, so callers can use the
// reference without a null check.
const MasterEnemyDBRow& Row(const std::string& key) {
    const MasterEnemyDBRow* r = MasterEnemyDBData::Get(key);
    if (!r) throw std::runtime_error("no enemy row " + key);
    return *r;
}

std::string Key(int area, int index) {
    return "enm" + std::to_string(area) + "_" + std::to_string(index);
}

// The table order the dungeon table and the enemy builder rely on.
std::vector<std::string> ExpectedKeys() {
    // The groups follow one another: 26 x 4 regular rows, 26 bosses, 5 event rows and 10 x 3 task
    // rows, 165 in all. The first 135 positions double as picture numbers, so a row inserted among
    // them would shift those after it.
    std::vector<std::string> keys;
    for (int a = 1; a <= 26; ++a)
        for (int i = 0; i < 4; ++i) keys.push_back(Key(a, i));
    for (int a = 1; a <= 26; ++a) keys.push_back(Key(a, 10));
    for (int k = 0; k < 5; ++k) keys.push_back(Key(99, k));
    for (int n = 1; n <= 10; ++n) {
        // Layer 4 lists index 1 before index 0, and that order is part of what the test fixes.
        if (n == 4) {
            keys.push_back(Key(4000, 1));
            keys.push_back(Key(4000, 0));
        } else {
            keys.push_back(Key(1000 * n, 0));
            keys.push_back(Key(1000 * n, 1));
        }
        keys.push_back(Key(1000 * n, 10));
    }
    return keys;
}

enum class Group { Regular, Boss, Event, Task };

// The order of the tests matters: task rows also use index 10 and event rows use indices 0 to 4,
// so both must be picked out by area before the index is looked at. Thus enm3000_10 is Task,
// enm99_2 is Event and enm8_10 is Boss.
Group GroupOf(const MasterEnemyDBRow& r) {
    if (r._area >= 1000) return Group::Task;
    if (r._area == 99) return Group::Event;
    return r._index == 10 ? Group::Boss : Group::Regular;
}

// Each task-layer row and the row it copies.
const std::map<std::string, std::string> kTaskSources = {
    {"enm1000_0", "enm2_1"},   {"enm1000_1", "enm21_2"},  {"enm1000_10", "enm8_10"},
    {"enm2000_0", "enm1_1"},   {"enm2000_1", "enm26_1"},  {"enm2000_10", "enm15_10"},
    {"enm3000_0", "enm5_3"},   {"enm3000_1", "enm11_0"},  {"enm3000_10", "enm16_1"},
    {"enm4000_1", "enm10_0"},  {"enm4000_0", "enm22_2"},  {"enm4000_10", "enm14_10"},
    {"enm5000_0", "enm14_1"},  {"enm5000_1", "enm22_1"},  {"enm5000_10", "enm6_10"},
    {"enm6000_0", "enm15_0"},  {"enm6000_1", "enm13_0"},  {"enm6000_10", "enm24_2"},
    {"enm7000_0", "enm6_1"},   {"enm7000_1", "enm8_1"},   {"enm7000_10", "enm24_10"},
    {"enm8000_0", "enm10_1"},  {"enm8000_1", "enm12_1"},  {"enm8000_10", "enm26_2"},
    {"enm9000_0", "enm10_2"},  {"enm9000_1", "enm23_1"},  {"enm9000_10", "enm25_10"},
    {"enm10000_0", "enm21_1"}, {"enm10000_1", "enm25_0"}, {"enm10000_10", "enm18_10"},
};

}  // namespace

TEST(EnemyTable, HoldsEveryKeyInTableOrder) {
    const auto& all = MasterEnemyDBData::allData();
    const auto expected = ExpectedKeys();
    // Both size checks are fatal, which keeps all[i] and the fixed positions below inside the
    // table.
    ASSERT_EQ(all.size(), 165u);
    ASSERT_EQ(expected.size(), 165u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(all[i]._key, expected[i]) << "position " << i;
    // 135 rows precede the task group and layers 1 to 3 take 9 more, so layer 4 starts at position
    // 144.
    EXPECT_EQ(all[144]._key, "enm4000_1");
    EXPECT_EQ(all[145]._key, "enm4000_0");
    // Compares addresses, so two lookups of one key must yield the same row object.
    for (const auto& key : expected) EXPECT_EQ(MasterEnemyDBData::Get(key), &Row(key));
}

TEST(EnemyTable, DataFileIsCanonical) {
    // Written back, the table gives the very bytes of its file: nothing was lost or re-read differently.
    std::ostringstream os;
    // Dump works from the parsed rows, so a cell that parses to the right value but is spelt
    // differently from what Dump writes fails here, even if the other tests pass.
    MasterEnemyDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("enemy"));
}

// The misses cover indices and areas one past the end, other letter case, spaces before and after,
// and padded numbers. enm4000_2 probes the layer whose rows are stored out of order.
TEST(EnemyTable, LooksUpExactKeysOnly) {
    for (const char* key : {"enm27_0", "enm1_4", "enm26_11", "enm99_5", "enm11000_0", "ENM1_0", "Enm1_0",
                            "enm1_0 ", " enm1_0", "enm01_0", "enm1_00", "enm4000_2", ""}) {
        EXPECT_EQ(MasterEnemyDBData::Get(key), nullptr) << '"' << key << '"';
    }
}

TEST(EnemyTable, RuleColumnsFollowTheRowGroup) {
    const auto& all = MasterEnemyDBData::allData();
    // A closed cycle of three: Volt is weak to Heat, Heat to Cold and Cold to Volt. Another
    // element name is absent from the map and fails the count check below.
    const std::map<std::string, std::string> weakOf = {{"Volt", "Heat"}, {"Heat", "Cold"}, {"Cold", "Volt"}};
    for (std::size_t pos = 0; pos < all.size(); ++pos) {
        const MasterEnemyDBRow& r = all[pos];
        SCOPED_TRACE(r._key);
        EXPECT_EQ(r._key, Key(r._area, r._index));
        EXPECT_EQ(r._tag, "enm");
        // Fatal, so that at() on the next line cannot throw.
        ASSERT_TRUE(weakOf.count(r._elm)) << r._elm;
        EXPECT_EQ(r._weakElm, weakOf.at(r._elm));
        // Follows the picture, not the key: enm1000_0 shows picture 5 and so has m, e5A and e5B,
        // like its source enm2_1.
        EXPECT_EQ(r._subPattern, (std::vector<std::string>{"m", "e" + std::to_string(r._sprID) + "A",
                                                           "e" + std::to_string(r._sprID) + "B"}));
        // 1.5 and 2.0 have exact binary forms, so the floats can be compared for equality.
        EXPECT_EQ(r._wait, (std::vector<float>{1.5f, 2.0f}));
        ASSERT_EQ(r._weakWeapon.size(), 1u);
        // A drop is the weak weapon's name joined to the rank: Spear and 7 give Spear7 for
        // enm16_3.
        EXPECT_EQ(r._drop, r._weakWeapon[0] + std::to_string(r._dropRank));
        EXPECT_EQ(r._dropRate, 5);
        EXPECT_EQ(r._resist.size(), 7u);
        const int a = r._area;
        switch (GroupOf(r)) {
            case Group::Regular:
                // Positions count from 0, so the regular rows fill 0 to 103.
                EXPECT_LT(pos, 104u);
                EXPECT_EQ(r._sprID, static_cast<int>(pos));
                // For enm6_0 this gives 4 x 5 + 0 = 20.
                EXPECT_EQ(r._sprID, 4 * (a - 1) + r._index);
                EXPECT_EQ(r._pierce, 0);
                EXPECT_EQ(r._ikRes, 0);
                // The climb has a jump: area 13 still has 0 while area 14 has 20, and from there
                // it rises by 10 per area up to 140 in area 26.
                EXPECT_EQ(r._baseResist, a <= 13 ? 0 : (a - 12) * 10);
                // Integer division pairs the areas, so 1 and 2 share rank 0, and 25 and 26 share
                // rank 12.
                EXPECT_EQ(r._dropRank, (a - 1) / 2);
                break;
            case Group::Boss:
                EXPECT_EQ(r._sprID, static_cast<int>(pos));
                // The last regular picture is 103, so area 1's boss has 104 and area 26's has 129.
                EXPECT_EQ(r._sprID, 103 + a);
                EXPECT_EQ(r._ikRes, 100);
                // Runs from 150 in area 1 to 275 in area 26; the event rows carry on from 280.
                EXPECT_EQ(r._baseResist, 150 + 5 * (a - 1));
                EXPECT_EQ(r._dropRank, (a - 1) / 2);
                EXPECT_TRUE(r._pierce == 0 || r._pierce == 50);
                break;
            case Group::Event:
                EXPECT_EQ(r._sprID, static_cast<int>(pos));
                EXPECT_EQ(r._sprID, 130 + r._index);
                EXPECT_EQ(r._ikRes, 100);
                EXPECT_EQ(r._pierce, 50);
                EXPECT_EQ(r._baseResist, 280 + 5 * r._index);
                EXPECT_EQ(r._dropRank, 12);
                break;
            case Group::Task:
                // _ikRes, _pierce and _baseResist have no rule here because they come from a
                // source that may be regular or a boss; the copy test below compares them.
                EXPECT_GE(pos, 135u);
                EXPECT_EQ(r._area % 1000, 0);
                EXPECT_EQ(r._dropRank, 99);
                EXPECT_LT(r._sprID, 135);  // a copy shows its source's picture
                break;
        }
    }
}

TEST(EnemyTable, TaskLayerRowsCopyTheirSourceButFiveFields) {
    ASSERT_EQ(kTaskSources.size(), 30u);
    std::set<std::string> sources;
    for (const auto& [key, srcKey] : kTaskSources) {
        SCOPED_TRACE(key);
        const MasterEnemyDBRow& r = Row(key);
        const MasterEnemyDBRow& s = Row(srcKey);
        // A source must be an original row, never another copy, so one step through the map
        // reaches the data it was taken from.
        EXPECT_NE(GroupOf(s), Group::Task);
        EXPECT_NE(GroupOf(s), Group::Event);
        sources.insert(srcKey);
        EXPECT_EQ(r._dropRank, 99);
        // The weapon comes from the source while the rank becomes 99: enm18_10 drops a Spear, so
        // its copy enm10000_10 names Spear99.
        EXPECT_EQ(r._drop, s._weakWeapon.at(0) + "99");
        // Every other column is the source's, the picture and skills included.
        MasterEnemyDBRow copy = r;
        // copy starts as the task row and takes over the five fields that may differ. The others
        // are then compared one by one, so a column added to the row type needs a line of its own
        // here.
        copy._key = s._key;
        copy._area = s._area;
        copy._index = s._index;
        copy._dropRank = s._dropRank;
        copy._drop = s._drop;
        EXPECT_EQ(copy._sprID, s._sprID);
        EXPECT_EQ(copy._name, s._name);
        EXPECT_EQ(copy._familyType, s._familyType);
        EXPECT_EQ(copy._weight, s._weight);
        EXPECT_EQ(copy._meleeElmRate, s._meleeElmRate);
        EXPECT_EQ(copy._elm, s._elm);
        EXPECT_EQ(copy._weakElm, s._weakElm);
        EXPECT_EQ(copy._weakWeapon, s._weakWeapon);
        EXPECT_EQ(copy._alwaysBuff, s._alwaysBuff);
        EXPECT_EQ(copy._pierce, s._pierce);
        EXPECT_EQ(copy._baseResist, s._baseResist);
        EXPECT_EQ(copy._resist, s._resist);
        EXPECT_EQ(copy._ikRes, s._ikRes);
        EXPECT_EQ(copy._mainPattern, s._mainPattern);
        EXPECT_EQ(copy._subPattern, s._subPattern);
        EXPECT_EQ(copy._wait, s._wait);
        EXPECT_EQ(copy._dropRate, s._dropRate);
        EXPECT_EQ(copy._tag, s._tag);
    }
    EXPECT_EQ(sources.size(), 30u);  // thirty different sources
    // Source enm2_1 has picture 4 x 1 + 1 = 5, and enm18_10 on the next line has 103 + 18 = 121.
    EXPECT_EQ(Row("enm1000_0")._sprID, 5);
    EXPECT_EQ(Row("enm10000_10")._sprID, 121);
    EXPECT_EQ(Row("enm10000_10")._drop, "Spear99");
    // Task bosses that copy regular enemies keep their instant-kill weakness and resistances.
    EXPECT_EQ(Row("enm3000_10")._ikRes, 0);
    // The regular rule applied to the sources enm16_1, enm24_2 and enm26_2: 4 x 10, 12 x 10 and 14
    // x 10.
    EXPECT_EQ(Row("enm3000_10")._baseResist, 40);
    EXPECT_EQ(Row("enm6000_10")._baseResist, 120);
    EXPECT_EQ(Row("enm8000_10")._baseResist, 140);
    EXPECT_EQ(Row("enm1000_10")._ikRes, 100);
}

// A golden subset of rows in full.
TEST(EnemyTable, GoldenRows) {
    struct Golden {
        const char* key;
        int sprID;
        const char* en;
        const char* weight;
        int melee;
        const char* elm;
        const char* buff;
        std::vector<std::string> main;
        int pierce, baseResist;
        std::vector<int> resist;
        int ikRes;
        // Stated with weapon and rank together, so these rows also pin the weak weapon, which has
        // no field of its own here.
        const char* drop;
        int dropRank;
    };
    // The pattern shared by 133 of the 165 rows.
    const std::vector<std::string> two = {"R0001", "R0002"};
    // clang-format off
    const std::vector<Golden> cases = {
        {"enm1_0", 0, "Meadow Rat", "Mid", 0, "Volt", "", {"0"}, 0, 0, {0, 200, 0, 0, 0, 0, 0}, 0, "Knife0", 0},
        {"enm2_1", 5, "Wolf", "Mid", 0, "Volt", "", {"0"}, 0, 0, {0, 0, 200, 0, 0, 0, 0}, 0, "Knife0", 0},
        {"enm2_2", 6, "Dark Owl", "Mid", 0, "Volt", "Hawkeye", {"R0001"}, 0, 0, {0, 0, 200, 0, 0, 0, 0}, 0, "Sword0", 0},
        {"enm6_0", 20, "Flame Lizard", "Light", 20, "Heat", "", {"R0001"}, 0, 0, {0, 0, 0, 0, 0, 200, 0}, 0, "Sword2", 2},
        {"enm10_0", 36, "Birdman", "Light", 50, "Volt", "", two, 0, 0, {0, 0, 0, 0, 200, 200, 0}, 0, "Sword4", 4},
        {"enm16_3", 63, "Magic Ray", "Light", 50, "Volt", "", {"R0001", "R00002"}, 0, 40, {0, 0, 0, 0, 200, 200, 0}, 0,
         "Spear7", 7},
        {"enm20_0", 76, "White Whale", "Heavy", 50, "Cold", "", two, 0, 80, {200, 200, 300, 0, 0, 0, 300}, 0, "Axe9", 9},
        {"enm26_3", 103, "Green Dragon", "Heavy", 80, "Volt", "", two, 0, 140, {200, 200, 300, 0, 300, 300, 300}, 0,
         "Orb12", 12},
        {"enm1_10", 104, "Battle-Axe Minotaur", "Mid", 0, "Volt", "", two, 0, 150, {0, 0, 0, 0, 0, 0, 0}, 100, "Sword0", 0},
        {"enm4_10", 107, "Mandragora", "Light", 0, "Volt", "", two, 0, 165, {0, 500, 0, 0, 0, 0, 0}, 100, "Book1", 1},
        {"enm5_10", 108, "Eyeball Octopus", "Mid", 0, "Cold", "", {"R112", "0", "0", "0", "0"}, 0, 170,
         {0, 0, 500, 0, 0, 0, 0}, 100, "Orb2", 2},
        {"enm13_10", 116, "Beast Druid", "Mid", 50, "Heat", "", two, 50, 210, {500, 0, 0, 0, 0, 0, 0}, 100, "Orb6", 6},
        {"enm20_10", 123, "Water God", "Mid", 80, "Cold", "Hawkeye", two, 0, 245, {900, 0, 500, 0, 0, 500, 0}, 100,
         "Spear9", 9},
        {"enm26_10", 129, "Dragon Tamer", "Mid", 80, "Volt", "", two, 0, 275, {900, 900, 0, 0, 0, 500, 0}, 100,
         "Sword12", 12},
        {"enm99_0", 130, "Phantom Gidan", "Mid", 80, "Volt", "", two, 50, 280, {500, 500, 0, 0, 0, 500, 0}, 100,
         "Axe12", 12},
        {"enm99_4", 134, "Phantom Eijin", "Mid", 80, "Volt", "", two, 50, 300, {500, 500, 500, 0, 0, 500, 500}, 100,
         "Axe12", 12},
        {"enm1000_0", 5, "Wolf", "Mid", 0, "Volt", "", {"0"}, 0, 0, {0, 0, 200, 0, 0, 0, 0}, 0, "Knife99", 99},
        {"enm7000_10", 127, "Egg Bird", "Mid", 80, "Cold", "Hawkeye", two, 0, 265,
         {0, 900, 500, 0, 0, 500, 0}, 100, "Orb99", 99},
    };
    // clang-format on
    for (const auto& g : cases) {
        SCOPED_TRACE(g.key);
        const MasterEnemyDBRow& r = Row(g.key);
        EXPECT_EQ(r._sprID, g.sprID);
        // Text 1 of _name is the English one.
        EXPECT_EQ(r._name[1], g.en);
        EXPECT_EQ(r._weight, g.weight);
        EXPECT_EQ(r._meleeElmRate, g.melee);
        EXPECT_EQ(r._elm, g.elm);
        EXPECT_EQ(r._alwaysBuff, g.buff);
        EXPECT_EQ(r._mainPattern, g.main);
        EXPECT_EQ(r._pierce, g.pierce);
        EXPECT_EQ(r._baseResist, g.baseResist);
        EXPECT_EQ(r._resist, g.resist);
        EXPECT_EQ(r._ikRes, g.ikRes);
        EXPECT_EQ(r._drop, g.drop);
        EXPECT_EQ(r._dropRank, g.dropRank);
    }
    // The two first bosses differ only where their keys, names, pictures and resistances must.
    const MasterEnemyDBRow& b1 = Row("enm1_10");
    // Taken by value, so overwriting its fields leaves the table untouched, while b1 can stay a
    // reference.
    MasterEnemyDBRow b2 = Row("enm2_10");
    b2._key = b1._key;
    b2._area = b1._area;
    b2._name = b1._name;
    b2._sprID = b1._sprID;
    b2._subPattern = b1._subPattern;
    b2._baseResist = b1._baseResist;
    // Equal because areas 1 and 2 share rank 0 and both bosses have the same weak weapon.
    EXPECT_EQ(b2._drop, b1._drop);
    EXPECT_EQ(b2._resist, b1._resist);
    EXPECT_EQ(b2._familyType, b1._familyType);
    EXPECT_EQ(b2._weakElm, b1._weakElm);
    EXPECT_EQ(b2._mainPattern, b1._mainPattern);
}

TEST(EnemyTable, AreaRowsFollowTheirStatedPatterns) {
    // Seven regular rows and three bosses. Three task rows copy members of this set, namely
    // enm6_1, enm8_1 and enm24_10, which makes the 13 counted in ColumnsAcrossTheTable.
    const std::set<std::string> hawkeye = {"enm2_2",  "enm6_1",  "enm6_2",   "enm8_1",   "enm18_1",
                                           "enm20_3", "enm25_2", "enm12_10", "enm20_10", "enm24_10"};
    // Two of these four, enm1_1 and enm2_1, are also sources of task rows, so the table holds six
    // rows with this pattern.
    const std::set<std::string> meleeOnly = {"enm1_0", "enm1_1", "enm2_0", "enm2_1"};
    const std::set<std::string> slowB = {"enm16_3", "enm17_0", "enm17_1"};
    for (int a = 1; a <= 26; ++a) {
        for (int i = 0; i < 4; ++i) {
            const MasterEnemyDBRow& r = Row(Key(a, i));
            SCOPED_TRACE(r._key);
            EXPECT_EQ(r._resist, Row(Key(a, 0))._resist);  // one vector per area
            // Starts from the common value and adjusts it. The three conditions cover separate
            // areas, so their order does not matter. Area 5 is split: indices 0 and 1 give 0,
            // while 2 and 3 keep 50.
            int melee = 50;
            if (a <= 4 || (a == 5 && i < 2)) melee = 0;
            if ((a == 6 || a == 7) && i < 2) melee = 20;
            if (a >= 20 && i >= 2) melee = 80;
            EXPECT_EQ(r._meleeElmRate, melee);
            Strings main = {"R0001", "R0002"};
            // Tested before the area rule, because these keys lie in areas 1 and 2 and would
            // otherwise be expected to have R0001.
            if (meleeOnly.count(r._key)) {
                main = {"0"};
            } else if (a <= 6) {
                main = {"R0001"};
            } else if (slowB.count(r._key)) {
                main = {"R0001", "R00002"};
            }
            EXPECT_EQ(r._mainPattern, main);
            EXPECT_EQ(r._alwaysBuff, hawkeye.count(r._key) ? "Hawkeye" : "");
        }
        const MasterEnemyDBRow& b = Row(Key(a, 10));
        SCOPED_TRACE(b._key);
        EXPECT_EQ(b._meleeElmRate, a <= 5 ? 0 : a <= 19 ? 50 : 80);
        EXPECT_EQ(b._weight, a == 4 ? "Light" : "Mid");
        EXPECT_EQ(b._pierce, a == 13 || a == 17 ? 50 : 0);
        EXPECT_EQ(b._alwaysBuff, hawkeye.count(b._key) ? "Hawkeye" : "");
        // Area 5's boss has a five-part pattern of its own, which GoldenRows spells out.
        if (a != 5) {
            EXPECT_EQ(b._mainPattern, (Strings{"R0001", "R0002"}));
        }
        // Counting the two strengths lets the bands below be checked without fixing which position
        // holds them.
        int n500 = 0, n900 = 0;
        for (int v : b._resist) {
            EXPECT_TRUE(v == 0 || v == 500 || v == 900) << v;
            n500 += v == 500;
            n900 += v == 900;
        }
        if (a <= 2) {
            EXPECT_EQ(n500 + n900, 0);
        } else if (a <= 14) {
            EXPECT_EQ(n500, 1);
            EXPECT_EQ(n900, 0);
        } else if (a == 15) {
            EXPECT_EQ(b._resist, (std::vector<int>{0, 500, 0, 0, 0, 0, 500}));
        } else if (a <= 25) {
            EXPECT_EQ(n900, 1);
            // In areas 16 to 25 the single 900 sits in one of the first two positions, with one or
            // two 500s elsewhere: enm20_10 has 900 at position 0 and 500 at positions 2 and 5.
            EXPECT_TRUE(b._resist[0] == 900 || b._resist[1] == 900);
            EXPECT_TRUE(n500 == 1 || n500 == 2) << n500;
        } else {
            // Two 900s would break the rule for the areas before it, so area 26 is stated in full.
            EXPECT_EQ(b._resist, (std::vector<int>{900, 900, 0, 0, 0, 500, 0}));
        }
    }
    // Bosses that share a drop because weak weapon and rank coincide.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 2}, {19, 20}, {23, 24}, {25, 26}})
        EXPECT_EQ(Row(Key(x, 10))._drop, Row(Key(y, 10))._drop);
}

TEST(EnemyTable, ColumnsAcrossTheTable) {
    int hawkeye = 0, empty = 0;
    // Counts rows per whole pattern. Vectors compare element by element, so both order and length
    // tell patterns apart.
    std::map<std::vector<std::string>, int> mains;
    std::set<int> sprIDs;
    for (const auto& r : MasterEnemyDBData::allData()) {
        SCOPED_TRACE(r._key);
        if (r._alwaysBuff == "Hawkeye") ++hawkeye;
        if (r._alwaysBuff.empty()) ++empty;
        ++mains[r._mainPattern];
        sprIDs.insert(r._sprID);
        for (const auto& p : r._mainPattern) {
            EXPECT_FALSE(p.empty());
            // Catches a stray character, such as a space, inside a pattern name.
            for (char c : p) EXPECT_TRUE(c == 'R' || c == '0' || c == '1' || c == '2') << p;
        }
        EXPECT_NE(r._elm, "None");
        EXPECT_TRUE(r._meleeElmRate == 0 || r._meleeElmRate == 20 || r._meleeElmRate == 50 ||
                    r._meleeElmRate == 80);
        // The key text and the area must agree on what an event row is. A task key such as
        // enm9000_0 does not contain enm99.
        EXPECT_EQ(r._key.find("enm99") != std::string::npos, GroupOf(r) == Group::Event);
    }
    EXPECT_EQ(hawkeye, 13);
    EXPECT_EQ(empty, 152);
    // Read before the lookups below, since operator[] on a map adds an entry for an absent key and
    // would change the size.
    EXPECT_EQ(mains.size(), 5u);
    EXPECT_EQ((mains[{"0"}]), 6);
    EXPECT_EQ((mains[{"R0001"}]), 22);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The five counts add up: 6 + 22 + 133 + 3 + 1 = 165.
    EXPECT_EQ((mains[{"R0001", "R0002"}]), 133);
    EXPECT_EQ((mains[{"R0001", "R00002"}]), 3);
    EXPECT_EQ((mains[{"R112", "0", "0", "0", "0"}]), 1);
    // 104 regular, 26 boss and 5 event pictures make 135; the task rows reuse pictures and add
    // none.
    EXPECT_EQ(sprIDs.size(), 135u);
    // A set is ordered, so its last element is the largest picture number.
    EXPECT_EQ(*sprIDs.rbegin(), 134);
}

TEST(EnemyTable, EnumColumnsNameRealValues) {
    for (const auto& r : MasterEnemyDBData::allData()) {
        SCOPED_TRACE(r._key);
        EXPECT_TRUE(ad::EnumFromName<ad::FamilyType>(r._familyType)) << r._familyType;
        // The weight is looked up among the StatusType names, not in an enum of its own.
        EXPECT_TRUE(ad::EnumFromName<ad::StatusType>(r._weight)) << r._weight;
        EXPECT_TRUE(ad::EnumFromName<ad::ElemType>(r._elm)) << r._elm;
        EXPECT_TRUE(ad::EnumFromName<ad::ElemType>(r._weakElm)) << r._weakElm;
        for (const auto& w : r._weakWeapon) EXPECT_TRUE(ad::EnumFromName<ad::WeaponType>(w)) << w;
        // A blank cell means the row names no buff, as in 152 rows, so the lookup is made for the
        // rest.
        if (!r._alwaysBuff.empty()) {
            EXPECT_TRUE(ad::EnumFromName<ad::CondType>(r._alwaysBuff)) << r._alwaysBuff;
        }
        // Rank 99 belongs to the task rows. The other ranks end at (26 - 1) / 2 = 12.
        if (r._dropRank != 99) {
            EXPECT_GE(r._dropRank, 0);
            EXPECT_LE(r._dropRank, 12);
        }
    }
}

TEST(EnemyTable, FixedDropsNameEquipmentRows) {
    if (!ad::data::Has("eqp")) GTEST_SKIP() << "no equipment table yet";
    // Takes the keys straight from the table's text, so this check does not need the equipment row
    // type.
    const ad::md::TsvDoc doc = ad::md::ParseTsv(ad::data::Find("eqp"), "eqp.tsv");
    std::size_t keyCol = 0;
    while (keyCol < doc.header.size() && doc.header[keyCol] != "_key") ++keyCol;
    // If the header has no _key column the search stops at header.size(), and that index would run
    // past the cells.
    ASSERT_LT(keyCol, doc.header.size());
    std::set<std::string> eqpKeys;
    for (const auto& cells : doc.rows) eqpKeys.insert(ad::md::UnescapeCell(cells[keyCol]));
    for (const auto& r : MasterEnemyDBData::allData()) {
        // A task drop must be missing from the equipment table, so adding a row named Spear99
        // there would fail this test.
        if (r._dropRank == 99) {
            EXPECT_EQ(eqpKeys.count(r._drop), 0u) << r._key;  // never looked up
        } else {
            EXPECT_EQ(eqpKeys.count(r._drop), 1u) << r._key << " drops " << r._drop;
        }
    }
}

TEST(EnemyTable, NamesHoldFiveTextsKeptExactly) {
    for (const auto& r : MasterEnemyDBData::allData()) {
        SCOPED_TRACE(r._key);
        // Fatal because the loop reads positions 0 to 4.
        ASSERT_EQ(r._name.size(), 5u);
        for (int lang = 0; lang < 5; ++lang) EXPECT_FALSE(r._name[lang].empty()) << lang;
    }
    struct Text {
        const char* key;
        // 0 is Japanese, 1 English, 2 Simplified Chinese, 3 Traditional Chinese and 4 Korean.
        int lang;
        const char* text;
    };
    const std::vector<Text> texts = {
        {"enm13_1", 4, "요호"},
        {"enm12_2", 0, "エンジェル"},
        {"enm12_2", 1, "Fallen Angel of the Stars"},
        {"enm24_1", 0, "エンジェル"},
        {"enm24_1", 4, "재앙의 타락천사"},
        {"enm25_1", 0, "アイスドラゴン"},
        {"enm16_2", 0, "ドラゴンサモナー"},
        {"enm16_2", 1, "Dragon Summoner"},
        {"enm4_3", 2, "奇美拉剑士"},
        {"enm11_1", 1, "Armored Crab"},
        {"enm17_1", 4, "줄무늬 장어"},
        {"enm23_0", 1, "Mecha Dragon"},
        {"enm99_1", 0, "アキト"},
        {"enm99_3", 1, "Shadow Minami"},
        {"enm9_10", 4, "문의 파수꾼·뱀신"},
        {"enm11_10", 1, "Desert Worm"},
        {"enm2_3", 4, "무장한 곰"},
        {"enm21_0", 3, "紅色食人魔"},
    };
    for (const auto& t : texts) EXPECT_EQ(Row(t.key)._name[t.lang], t.text) << t.key << " " << t.lang;
    // The story bosses carry the names the story lines of each language use.
    const char* const bosses[5][3] = {
        {"幻兽基丹", "幻獸基丹", "환수 기단"},   {"秋人", "秋人", "아키토"},
        {"幻兽美波", "幻獸美波", "환수 미나미"}, {"影兽美波", "影獸美波", "그림자 미나미"},
        {"幻兽艾金", "幻獸艾金", "환수 에이진"},
    };
    for (int k = 0; k < 5; ++k) {
        const auto& n = Row(Key(99, k))._name;
        // The bosses array leaves out Japanese and English, so language 2 maps to column 0 and
        // language 4 to column 2.
        for (int lang = 2; lang < 5; ++lang) EXPECT_EQ(n[lang], bosses[k][lang - 2]) << k;
    }
}
