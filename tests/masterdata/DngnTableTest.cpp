/*
 * Checks the dungeon table read through MasterDngnDBData against rows written out in full,
 * formulas applied across the rows, and lookups into the enemy and equipment tables. Two row
 * families share the table, stages such as d4_2 and task layers such as zd104_3, and IsTask and
 * LastStage sort rows so that each family meets its own rules. Tests fetch single rows through Row
 * or walk allData() in table order, which StageRules needs because it compares a stage's level
 * with the one before. kAreas and HpOf recompute levels and hit points from a small set of
 * factors. The tests only read the table, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterEqpDB.h"
#include "model/Enums.h"

namespace ad {
namespace {

using Strs = std::vector<std::string>;
using Ints = std::vector<int>;

// On a miss this records a failure naming the key and hands back a blank row. EXPECT is used
// because gtest's ASSERT macros return without a value and so cannot sit in a function that
// returns a reference.
const MasterDngnDBRow& Row(const std::string& key) {
    const MasterDngnDBRow* r = MasterDngnDBData::Get(key);
    // Static storage keeps the blank row alive after the function returns, so the reference handed
    // back on a miss does not dangle.
    static const MasterDngnDBRow empty{};
    EXPECT_NE(r, nullptr) << key;
    return r ? *r : empty;
}

// The tag, not the area number, decides the family. KeysTagsAreasAndIndices checks that tag and
// key agree, so the other tests can branch on the tag alone.
bool IsTask(const MasterDngnDBRow& r) {
    return r._tag == "zd";
}
// Index of an area's final stage, counted from 0, so area 26 has 13 stages and areas 1 to 25 have
// 6. The same number marks the boss stage in the rules below, so a change here moves both the
// expected key list and the boss checks. A layer's area such as 105 would also yield 5, so callers
// sort out layers first.
int LastStage(int area) {
    return area == 26 ? 12 : 5;
}

TEST(DngnTable, CountAndKeyOrder) {
    // The expected order is by numeric area and then index, so d2_0 comes before d10_0, which a
    // plain string sort would reverse. The stages give 25 x 6 + 13 = 163 keys and the layers add
    // 10.
    std::vector<std::string> keys;
    for (int a = 1; a <= 26; ++a)
        for (int i = 0; i <= LastStage(a); ++i)
            keys.push_back("d" + std::to_string(a) + "_" + std::to_string(i));
    // One counter drives both numbers: i = 0 gives zd101_0 and i = 9 gives zd110_9.
    for (int i = 0; i < 10; ++i) keys.push_back("zd" + std::to_string(101 + i) + "_" + std::to_string(i));
    ASSERT_EQ(keys.size(), 173u);

    const auto& all = MasterDngnDBData::allData();
    // Fatal on a mismatch, since the loop below indexes the table by the positions of the expected
    // list.
    ASSERT_EQ(all.size(), 173u);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(all[i]._key, keys[i]) << "row " << i;
    EXPECT_EQ(MasterDngnDBData::Get("d1_0"), &all[0]);  // the first row, shared, not copied
    EXPECT_EQ(MasterDngnDBData::Get("zd110_9"), &all[172]);
}

TEST(DngnTable, KeysTagsAreasAndIndices) {
    int stages = 0, layers = 0;
    for (const auto& r : MasterDngnDBData::allData()) {
        SCOPED_TRACE(r._key);
        if (IsTask(r)) {
            ++layers;
            // Ties the two numbers of a layer together, so area 104 goes with index 3.
            EXPECT_EQ(r._area, 101 + r._index);
            EXPECT_EQ(r._key, "zd" + std::to_string(r._area) + "_" + std::to_string(r._index));
            // The risk screen builds the next layer's key from _index.
            if (r._index < 9) {
                // For zd104_3 this gives zd105_4. Index 9 is the last layer and has no successor,
                // hence the guard.
                const std::string next =
                    "zd" + std::to_string(102 + r._index) + "_" + std::to_string(r._index + 1);
                EXPECT_NE(MasterDngnDBData::Get(next), nullptr);
            }
        } else {
            ++stages;
            EXPECT_EQ(r._tag, "d");
            EXPECT_EQ(r._key, "d" + std::to_string(r._area) + "_" + std::to_string(r._index));
            EXPECT_GE(r._area, 1);
            EXPECT_LE(r._area, 26);
            EXPECT_LE(r._index, LastStage(r._area));
        }
    }
    EXPECT_EQ(stages, 163);
    EXPECT_EQ(layers, 10);
}

// Probes near misses: another letter case, indices and areas just past the end, a layer area
// paired with another layer's index, a trailing space and a zero-padded number. Get must match the
// key as a whole string, neither trimming it nor parsing its numbers.
TEST(DngnTable, GetMisses) {
    for (const char* key :
         {"D1_0", "", "d1_6", "d26_13", "d27_0", "d0_0", "zd111_10", "zd101_1", "d1_0 ", "d01_0"})
        EXPECT_EQ(MasterDngnDBData::Get(key), nullptr) << "'" << key << "'";
}

// The rows written out in full.
struct Golden {
    const char* key;
    int enmLv;
    Strs enm;
    // Three shares that add up to 100 in the rows listed below.
    Ints presence;
    const char* boss;
    // Equals boss on an ordinary boss stage. Where boss is one of the enm99 rows, this still names
    // the area's own enemy, as in d15_5 with enm99_0 and enm15_10.
    const char* bossSecond;
    const char* bossType;
    // Hit points, then 4 and 2 times the level: d15_5 at level 107 has 428 and 214.
    Ints enmEx;
    // Hit points again, then a multiple of the level that depends on the area, then 0.
    Ints bossEx;
    int dropRate;
    int rewardMoney;
    Strs rewardEqp;
};

TEST(DngnTable, StageRowsInFull) {
    // The picks cover area 1 whole, where enemy hit points and drop rate are 0, five stages whose
    // boss is an enm99 row, and both ends of area 20, whose first stage already has boss stats
    // without having a boss.
    const std::vector<Golden> golden = {
        {"d1_0", 1, {"enm1_0", "enm1_1"}, {100, 0, 0}, "", "", "Beast", {0, 4, 2}, {0, 0, 0}, 0, 0, {}},
        {"d1_1", 2, {"enm1_0", "enm1_1"}, {100, 0, 0}, "", "", "Beast", {0, 8, 4}, {0, 0, 0}, 0, 500, {}},
        {"d1_2",
         3,
         {"enm1_0", "enm1_1", "enm1_2"},
         {100, 0, 0},
         "",
         "",
         "Beast",
         {0, 12, 6},
         {0, 0, 0},
         0,
         500,
         {}},
        {"d1_3",
         4,
         {"enm1_0", "enm1_1", "enm1_2"},
         {100, 0, 0},
         "",
         "",
         "Beast",
         {0, 16, 8},
         {0, 0, 0},
         0,
         500,
         {"Knife0"}},
        {"d1_4",
         5,
         {"enm1_0", "enm1_1", "enm1_2", "enm1_3"},
         {100, 0, 0},
         "",
         "",
         "Beast",
         {0, 20, 10},
         {0, 0, 0},
         0,
         500,
         {"Axe0"}},
        {"d1_5",
         6,
         {"enm1_0", "enm1_1", "enm1_2", "enm1_3"},
         {100, 0, 0},
         "enm1_10",
         "enm1_10",
         "Beast",
         {0, 24, 12},
         {360, 0, 0},
         0,
         500,
         {"Spear0"}},
        {"d15_5",
         107,
         {"enm15_0", "enm15_1", "enm15_2", "enm15_3"},
         {95, 5, 0},
         "enm99_0",
         "enm15_10",
         "Phantom",
         {72578, 428, 214},
         {725781, 214, 0},
         20,
         6400,
         {}},
        {"d17_5",
         125,
         {"enm17_0", "enm17_1", "enm17_2", "enm17_3"},
         {93, 5, 2},
         "enm99_1",
         "enm17_10",
         "Beast",
         {113100, 500, 250},
         {1017900, 250, 0},
         20,
         7500,
         {}},
        {"d19_5",
         137,
         {"enm19_0", "enm19_1", "enm19_2", "enm19_3"},
         {93, 5, 2},
         "enm99_2",
         "enm19_10",
         "Phantom",
         {135794, 548, 274},
         {1222150, 274, 0},
         20,
         8200,
         {}},
        {"d20_0",
         138,
         {"enm20_0", "enm20_1"},
         {93, 5, 2},
         "",
         "",
         "Beast",
         {155002, 552, 276},
         {930010, 276, 0},
         20,
         8300,
         {}},
        {"d20_5",
         143,
         {"enm20_0", "enm20_1", "enm20_2", "enm20_3"},
         {93, 5, 2},
         "enm20_10",
         "enm20_10",
         "Beast",
         {166409, 572, 286},
         {1331273, 286, 0},
         20,
         8600,
         {}},
        {"d25_5",
         173,
         {"enm25_0", "enm25_1", "enm25_2", "enm25_3"},
         {93, 5, 2},
         "enm99_3",
         "enm25_10",
         "Shadow",
         {378559, 692, 346},
         {2649910, 346, 0},
         20,
         10400,
         {}},
        {"d26_12",
         211,
         {"enm26_0", "enm26_1", "enm26_2", "enm26_3"},
         {93, 5, 2},
         "enm99_4",
         "enm26_10",
         "Shadow",
         {602933, 844, 422},
         {4220528, 844, 0},
         20,
         12600,
         {}},
    };
    // A blank text column still holds its fixed number of cells, so it must equal five empty
    // strings and not an empty vector.
    const Strs empty5(5, "");
    for (const auto& g : golden) {
        SCOPED_TRACE(g.key);
        const auto& r = Row(g.key);
        EXPECT_EQ(r._tag, "d");
        EXPECT_EQ(r._sprID, r._area);
        EXPECT_EQ(r._floor, 10);
        EXPECT_EQ(r._enmLv, g.enmLv);
        EXPECT_EQ(r._enm, g.enm);
        EXPECT_EQ(r._presenceRate, g.presence);
        EXPECT_EQ(r._boss, g.boss);
        EXPECT_EQ(r._bossSecond, g.bossSecond);
        EXPECT_EQ(r._bossType, g.bossType);
        EXPECT_EQ(r._enmExStats, g.enmEx);
        EXPECT_EQ(r._bossExStats, g.bossEx);
        EXPECT_EQ(r._dropRate, g.dropRate);
        EXPECT_EQ(r._rewardMoney, g.rewardMoney);
        EXPECT_EQ(r._rewardEqp, g.rewardEqp);
        EXPECT_EQ(r._name.v, empty5);
        EXPECT_EQ(r._des.v, empty5);
        EXPECT_EQ(r._taskReturn, empty5);
        EXPECT_EQ(r._taskRisk, Strs(4, ""));
    }
}

struct GoldenLayer {
    const char* key;
    const char* ja;
    const char* en;
    int enmLv;
    Ints enmEx;
    Ints bossEx;
    // Five cells, each holding Next, an equipment key or nothing. The layers up to zd108_7 open
    // with Next, zd109_8 has it fourth, and zd110_9, the last, has none.
    Strs taskReturn;
    Strs taskRisk;
};

TEST(DngnTable, TaskLayersInFull) {
    const std::vector<GoldenLayer> golden = {
        {"zd101_0",
         "第 I 層",
         "Layer I",
         220,
         {655380, 880, 440},
         {4587660, 880, 0},
         {"Next", "zArm0", "zArm8", "zArm16", "zArm24"},
         {"Hpx2", "Atkx2", "Defx3", "ImmuneToDefDown"}},
        {"zd102_1",
         "第 II 層",
         "Layer II",
         230,
         {716220, 920, 460},
         {5013540, 920, 0},
         {"Next", "zArm1", "zArm9", "zArm17", "zArm25"},
         {"Hpx2", "NoWeaponWeakness", "MeleeElem100", "ImmuneToBlind"}},
        {"zd103_2",
         "第 III 層",
         "Layer III",
         240,
         {779760, 960, 480},
         {5458320, 960, 0},
         {"Next", "zArm2", "zArm10", "zArm18", "zArm26"},
         {"Hpx2", "Atkx3", "ImmuneToBlind", "AlwaysHawkeye"}},
        {"zd104_3",
         "第 IV 層",
         "Layer IV",
         250,
         {846000, 1000, 500},
         {5922000, 1000, 0},
         {"Next", "zArm3", "zArm11", "zArm19", "zArm27"},
         {"Hpx3", "Defx6", "Pierce40", "ImmuneToPoison"}},
        {"zd105_4",
         "第 V 層",
         "Layer V",
         260,
         {914940, 1040, 520},
         {6404580, 1040, 0},
         {"Next", "zArm4", "zArm12", "zArm20", "zArm28"},
         {"Hpx3", "NoElemWeakness", "ManySkl", "ImmuneToBleed"}},
        {"zd106_5",
         "第 VI 層",
         "Layer VI",
         270,
         {986580, 1080, 540},
         {6906060, 1080, 0},
         {"Next", "zArm5", "zArm13", "zArm21", "zArm29"},
         {"Hpx3", "Defx9", "HighSpeed50", "ImmuneToPoison"}},
        {"zd107_6",
         "第 VII 層",
         "Layer VII",
         280,
         {1060920, 1120, 560},
         {7426440, 1120, 0},
         {"Next", "zArm6", "zArm14", "zArm22", "zArm30"},
         {"Hpx4", "Atkx4", "Pierce70", "ImmuneToBleed"}},
        {"zd108_7",
         "第 VIII 層",
         "Layer VIII",
         290,
         {1137960, 1160, 580},
         {7965720, 1160, 0},
         {"Next", "zArm7", "zArm15", "zArm23", "zArm31"},
         {"Hpx4", "HighSpeed100", "NoWeakness", "AlwaysExcite"}},
        {"zd109_8",
         "第 IX 層",
         "Layer IX",
         300,
         {1217700, 1200, 600},
         {8523900, 1200, 0},
         {"", "Arm32", "", "Next", ""},
         {"Hpx4", "ManySkl", "MeleeElem500", "AlwaysExcite"}},
        {"zd110_9",
         "第 X 層",
         "Layer X",
         310,
         {1300140, 1240, 620},
         {9100980, 1240, 0},
         {"", "zArm32", "", "", "Arm33"},
         {"HardMode", "HardMode", "HardMode", "HardMode"}},
    };
    // The position i is also the layer's index and the source of its enemy keys, so the list must
    // stay in layer order.
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const auto& g = golden[i];
        SCOPED_TRACE(g.key);
        const auto& r = Row(g.key);
        // Layer index 0 uses the enm1000 rows and index 9 the enm10000 rows.
        const std::string k = std::to_string(1000 * (i + 1));
        EXPECT_EQ(r._tag, "zd");
        EXPECT_EQ(r._index, static_cast<int>(i));
        // Chinese counts the layer in Chinese numerals, Korean keeps the Roman one.
        const std::string n = std::string(g.en).substr(std::string("Layer ").size());
        const std::string zh[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
        // The texts run Japanese, English, Simplified Chinese, Traditional Chinese, Korean. At i =
        // 3 the last three are 第四层, 第四層 and 제 IV 층.
        EXPECT_EQ(r._name.v, (Strs{g.ja, g.en, "第" + zh[i] + "层", "第" + zh[i] + "層", "제 " + n + " 층"}));
        EXPECT_EQ(r._des.v, Strs(5, ""));
        // Layers carry 26 here although their _area runs from 101 to 110, so the stage rule that
        // _sprID equals _area does not extend to them.
        EXPECT_EQ(r._sprID, 26);
        EXPECT_EQ(r._floor, 10);
        EXPECT_EQ(r._enmLv, g.enmLv);
        EXPECT_EQ(r._enm, (Strs{"enm" + k + "_0", "enm" + k + "_1"}));
        EXPECT_EQ(r._presenceRate, (Ints{93, 5, 2}));
        EXPECT_EQ(r._boss, "enm" + k + "_10");
        EXPECT_EQ(r._bossSecond, r._boss);
        EXPECT_EQ(r._bossType, "Beast");
        EXPECT_EQ(r._enmExStats, g.enmEx);
        EXPECT_EQ(r._bossExStats, g.bossEx);
        EXPECT_EQ(r._dropRate, 20);
        EXPECT_EQ(r._rewardMoney, 0);
        EXPECT_EQ(r._taskReturn, g.taskReturn);
        EXPECT_EQ(r._taskRisk, g.taskRisk);
        EXPECT_TRUE(r._rewardEqp.empty());
    }
}

// a x L x (30 L + 20) lands exactly on .5 here and must round up, not to even.
TEST(DngnTable, HalfWayValuesRoundAwayFromZero) {
    struct Case {
        const char* key;
        int col;  // 0 _enmExStats[0], 1 _bossExStats[0], 2 _rewardMoney
        int expected;
    };
    // For the two enemy values, rounding half to even would give 8266 and 602932, so these rows
    // tell the two rules apart. Money is rounded to whole hundreds, so 7.5 becomes 8 and then 800.
    const std::vector<Case> cases = {
        {"d8_3", 0, 8267},       // 0.09 x 91850 = 8266.5
        {"d26_12", 0, 602933},   // 0.45 x 1339850 = 602932.5
        {"d26_12", 1, 4220528},  // 3.15 x 1339850 = 4220527.5
        {"d3_1", 2, 800},        // (60 x 13 - 30) / 100 = 7.5
        {"d1_1", 2, 500},        // below the floor of 500
    };
    for (const auto& c : cases) {
        const auto& r = Row(c.key);
        const int got = c.col == 0 ? r._enmExStats[0] : c.col == 1 ? r._bossExStats[0] : r._rewardMoney;
        EXPECT_EQ(got, c.expected) << c.key << " column " << c.col;
    }
}

TEST(DngnTable, StageRules) {
    // Last level seen in each area. This relies on an area's stages standing in index order, which
    // CountAndKeyOrder checks.
    std::map<int, int> lastLv;
    int phantom = 0, shadow = 0;
    for (const auto& r : MasterDngnDBData::allData()) {
        SCOPED_TRACE(r._key);
        const int L = r._enmLv;
        EXPECT_EQ(r._name.size(), 5u);
        EXPECT_EQ(r._des.size(), 5u);
        EXPECT_EQ(r._taskReturn.size(), 5u);
        EXPECT_EQ(r._taskRisk.size(), 4u);
        // The stat vectors are indexed just below, so a wrong length has to stop the test here.
        ASSERT_EQ(r._enmExStats.size(), 3u);
        ASSERT_EQ(r._bossExStats.size(), 3u);
        ASSERT_EQ(r._presenceRate.size(), 3u);
        EXPECT_EQ(r._enmExStats[1], 4 * L);
        EXPECT_EQ(r._enmExStats[2], 2 * L);
        EXPECT_EQ(r._bossExStats[2], 0);
        // Adds 1 when the comparison holds. The count comes before the layer skip, so a layer with
        // either type would upset the totals at the end.
        phantom += r._bossType == "Phantom";
        shadow += r._bossType == "Shadow";
        if (IsTask(r)) continue;

        const int a = r._area, i = r._index;
        const bool boss = i == LastStage(a);
        // Levels climb by 2 per stage in these five areas: area 4 runs 19, 21 and so on up to 29,
        // and area 5 then starts at 30.
        const int step = (a == 4 || a == 8 || a == 12 || a == 16 || a == 26) ? 2 : 1;
        // An area's first stage has no predecessor here; its level is checked against kAreas in a
        // later test.
        if (i > 0) {
            EXPECT_EQ(L, lastLv[a] + step);
        }
        lastLv[a] = L;
        // The number of enemies goes from 2 to 3 at index 2 and to 4 at index 4, and stays at 4
        // through area 26's longer run.
        EXPECT_EQ(r._enm.size(), i <= 1 ? 2u : i <= 3 ? 3u : 4u);
        for (std::size_t k = 0; k < r._enm.size(); ++k)
            EXPECT_EQ(r._enm[k], "enm" + std::to_string(a) + "_" + std::to_string(k));
        EXPECT_EQ(r._presenceRate, (a == 1 ? Ints{100, 0, 0} : a <= 15 ? Ints{95, 5, 0} : Ints{93, 5, 2}));
        EXPECT_EQ(r._dropRate, a == 1 ? 0 : 20);
        // d1_0 pays nothing, so the minimum of 500 must not be applied to it.
        if (r._key != "d1_0") {
            const int n = 60 * L - 30;  // positive, so half away from zero is (n + 50) / 100
            // At level 107, n = 6390 and (6390 + 50) / 100 = 64, so the reward is 6400. At level
            // 6, n = 330 gives 300, which the minimum lifts to 500.
            EXPECT_EQ(r._rewardMoney, std::max(500, 100 * ((n + 50) / 100)));
        }
        EXPECT_EQ(r._boss.empty(), !boss);
        // On a boss stage this is the area's own index 10 enemy, whatever _boss names.
        EXPECT_EQ(r._bossSecond, boss ? "enm" + std::to_string(a) + "_10" : "");
        if (!boss) {
            EXPECT_EQ(r._bossType, "Beast");
        }
        // Up to area 19 a stage without a boss keeps its boss stats at zero. From area 20 on they
        // are filled even there, as d20_0 shows with 276 at level 138.
        if (!boss && a <= 19) {
            EXPECT_EQ(r._bossExStats, (Ints{0, 0, 0}));
        }
        if (!boss && a >= 20) {
            EXPECT_EQ(r._bossExStats[1], 2 * L);
        }
        if (boss) {
            // d25_5 at level 173 has 346 = 2 x 173, while d26_12 at level 211 has 844 = 4 x 211.
            EXPECT_EQ(r._bossExStats[1], a <= 3 ? 0 : a == 26 ? 4 * L : 2 * L);
        }
    }
    // The golden rows name them: d15_5 and d19_5 here, d25_5 and d26_12 for the next count.
    EXPECT_EQ(phantom, 2);
    EXPECT_EQ(shadow, 2);
    // Area 2 starts where area 1 ends; area 26 starts 14 above area 25's last level.
    EXPECT_EQ(Row("d2_0")._enmLv, Row("d1_5")._enmLv);
    EXPECT_EQ(Row("d26_0")._enmLv, 187);
    EXPECT_EQ(Row("d25_5")._enmLv, 173);
}

// The area table: first level, enemy HP factor (before index 3 / from index 3) and boss HP factor
// (boss stage / other stages), in hundredths.
struct AreaRule {
    // Area 8 is {49, 6, 9, 90, 0}, so d8_3 uses aHigh = 9 and, not being the last stage, a boss
    // factor of 0.
    int firstLv, aLow, aHigh, bossB, otherB;
};
const std::map<int, AreaRule> kAreas = {
    {1, {1, 0, 0, 30, 0}},         {2, {6, 0, 0, 30, 0}},         {3, {12, 0, 0, 30, 0}},
    {4, {19, 0, 0, 30, 0}},        {5, {30, 0, 0, 30, 0}},        {6, {36, 0, 3, 30, 0}},
    {7, {42, 3, 6, 60, 0}},        {8, {49, 6, 9, 90, 0}},        {9, {60, 9, 12, 120, 0}},
    {10, {66, 12, 15, 150, 0}},    {11, {72, 15, 18, 180, 0}},    {12, {79, 18, 18, 180, 0}},
    {13, {90, 18, 21, 210, 0}},    {14, {96, 21, 21, 210, 0}},    {15, {102, 21, 21, 210, 0}},
    {16, {109, 21, 21, 189, 0}},   {17, {120, 21, 24, 216, 0}},   {18, {126, 24, 24, 216, 0}},
    {19, {132, 24, 24, 216, 0}},   {20, {138, 27, 27, 216, 162}}, {21, {144, 30, 30, 264, 180}},
    {22, {150, 33, 33, 264, 198}}, {23, {156, 36, 36, 288, 216}}, {24, {162, 39, 39, 273, 195}},
    {25, {168, 42, 42, 294, 210}}, {26, {187, 45, 45, 315, 225}},
};

// round(f / 100 x L x (30 L + 20)), half away from zero, in integers.
int HpOf(int f100, int L) {
    // f100 is in hundredths, so n is 100 times the wanted value. The largest case, 315 x 310 x
    // 9320 = 910098000, belongs to the boss of zd110_9 and comes out as 9100980.
    const long long n = static_cast<long long>(f100) * L * (30 * L + 20);
    // Adding 50 before a truncating division rounds halves up, which is enough because no input
    // here is negative: d8_3 has 826650 + 50 = 826700, hence 8267.
    return static_cast<int>((n + 50) / 100);
}

TEST(DngnTable, LevelsAndHitPointsFollowTheAreaTable) {
    for (const auto& r : MasterDngnDBData::allData()) {
        SCOPED_TRACE(r._key);
        if (IsTask(r)) {
            // Layers use area 26's factors, 0.45 and 3.15, and must leave the loop before the
            // lookup below, because kAreas ends at area 26 and at() throws on a missing key.
            EXPECT_EQ(r._enmLv, 220 + 10 * r._index);
            EXPECT_EQ(r._enmExStats[0], HpOf(45, r._enmLv));
            EXPECT_EQ(r._bossExStats[0], HpOf(315, r._enmLv));
            continue;
        }
        const AreaRule& ar = kAreas.at(r._area);
        const int step =
            (r._area == 4 || r._area == 8 || r._area == 12 || r._area == 16 || r._area == 26) ? 2 : 1;
        const int L = ar.firstLv + step * r._index;
        EXPECT_EQ(r._enmLv, L);
        int a = r._index < 3 ? ar.aLow : ar.aHigh;
        // The last stage of area 21 takes 33 in place of 30. Its boss factor is 264 = 8 x 33, so
        // the fixed multiple tested further down depends on this exception.
        if (r._area == 21 && r._index == 5) a = 33;
        EXPECT_EQ(r._enmExStats[0], HpOf(a, L));
        const bool boss = r._index == LastStage(r._area);
        EXPECT_EQ(r._bossExStats[0], HpOf(boss ? ar.bossB : ar.otherB, L));
    }
}

// From area 6 on the last step's HP factor is a fixed multiple of the row's own enemy factor,
// so the two HP columns agree within the rounding of each.
TEST(DngnTable, BossFactorIsAMultipleOfTheEnemyFactor) {
    int checked = 0;
    for (const auto& r : MasterDngnDBData::allData()) {
        const int a = r._area;
        const bool task = IsTask(r), boss = task || r._index == LastStage(a);
        int m = 0;
        // The || binds tighter than ?:, so layers and areas from 24 on get 7. Area 24's factors
        // show it: 273 / 39 = 7.
        if (boss && a >= 6) m = task || a >= 24 ? 7 : a >= 20 ? 8 : a >= 16 ? 9 : 10;
        if (!boss && a >= 20) m = a >= 24 ? 5 : 6;
        // No multiple exists where one factor is 0: the enemy one on the boss stages of areas 1 to
        // 5, the boss one on other stages up to area 19.
        if (m == 0) continue;
        ++checked;
        const long long want = static_cast<long long>(m) * r._enmExStats[0];
        // The enemy value may be off by 0.5, which m scales, and the boss value by another 0.5,
        // giving (m + 1) / 2. Integer division loses nothing, as the difference is whole. d15_5
        // compares 725781 with 725780.
        EXPECT_LE(std::llabs(r._bossExStats[0] - want), (m + 1) / 2) << r._key << " x" << m;
    }
    EXPECT_EQ(checked, 21 + 10 + 6 * 5 + 12);  // boss stages of areas 6-26, layers, other stages of 20-26
}

TEST(DngnTable, ShopLevelSourcesExist) {
    // Index 5 is fixed rather than taken from LastStage, so in area 26 it lands mid-area, at level
    // 187 + 2 x 5 = 197.
    for (int lv = 1; lv <= 26; ++lv) {
        EXPECT_NE(MasterDngnDBData::Get("d" + std::to_string(lv) + "_5"), nullptr) << lv;
    }
    EXPECT_EQ(Row("d26_5")._enmLv, 197);
    EXPECT_TRUE(Row("d26_5")._boss.empty());  // area 26's boss stage is d26_12
}

TEST(DngnTable, TaskRisksAreRiskNames) {
    for (const auto& r : MasterDngnDBData::allData()) {
        if (!IsTask(r)) continue;
        for (const auto& risk : r._taskRisk)
            EXPECT_TRUE(EnumFromName<RiskType>(risk).has_value()) << r._key << " '" << risk << "'";
    }
    // Runs over the stages too, including those without a boss, whose type is still Beast.
    for (const auto& r : MasterDngnDBData::allData())
        EXPECT_TRUE(EnumFromName<PresenceType>(r._bossType).has_value()) << r._key;
}

TEST(DngnTable, NamedEnemiesExist) {
    // Ends the test as skipped when the enemy table is absent, so the dungeon table can be checked
    // without it.
    if (!data::Has("enemy")) GTEST_SKIP() << "no enemy table yet";
    for (const auto& r : MasterDngnDBData::allData()) {
        for (const auto& e : r._enm) {
            EXPECT_NE(MasterEnemyDBData::Get(e), nullptr) << r._key << " " << e;
        }
        // Both names are blank on stages without a boss, so blanks are passed over.
        for (const auto& e : {r._boss, r._bossSecond})
            if (!e.empty()) {
                EXPECT_NE(MasterEnemyDBData::Get(e), nullptr) << r._key << " " << e;
            }
    }
}

TEST(DngnTable, NamedEquipmentExists) {
    if (!data::Has("eqp")) GTEST_SKIP() << "no equipment table yet";
    for (const auto& r : MasterDngnDBData::allData()) {
        for (const auto& e : r._rewardEqp) {
            EXPECT_NE(MasterEqpDBData::Get(e), nullptr) << r._key << " " << e;
        }
        // Next is a marker rather than an equipment key, and unused cells are blank; what remains
        // must exist in the equipment table.
        for (const auto& e : r._taskReturn)
            if (!e.empty() && e != "Next") {
                EXPECT_NE(MasterEqpDBData::Get(e), nullptr) << r._key << " " << e;
            }
    }
}

}  // namespace
}  // namespace ad
