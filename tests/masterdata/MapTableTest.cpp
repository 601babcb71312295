/*
 * Checks the game's map data as loaded: the table of areas and nodes, the five field effects and
 * the layout that places each node on a page. The tests only read the tables, walking allData() in
 * table order or looking up single keys with Get(), and none depends on another having run.
 * Expected totals are fixed numbers, so adding or removing a row means updating the counts here
 * together. Several checks lean on each other, since the key, count and link totals all have to
 * add up to the same 258 rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterMapDB.h"
#include "model/Enums.h"

namespace ad {
namespace {

// An unknown key records a failure and yields an empty row, so the calling test can go on reading
// fields without touching a null pointer. The empty row is static because the caller receives a
// reference that must outlive this call.
const MasterMapDBRow& Row(const std::string& key) {
    const MasterMapDBRow* r = MasterMapDBData::Get(key);
    EXPECT_NE(r, nullptr) << key;
    static const MasterMapDBRow empty{};
    return r ? *r : empty;
}

// Hands back the whole list of texts, so comparing it with a five-element vector checks the number
// of languages as well as each text, in the order ja, en, zhcn, zhtw, ko.
std::vector<std::string> Texts5(const md::Texts& t) {
    return t.v;
}

TEST(MapTable, CountOrderAndKeys) {
    const auto& all = MasterMapDBData::allData();
    // Has to be fatal: the lines below index up to all[257], which would read past the end of a
    // shorter table.
    ASSERT_EQ(all.size(), 258u);
    EXPECT_EQ(all[0]._key, "m0_0");
    EXPECT_EQ(all[26]._key, "m0_26");
    EXPECT_EQ(all[27]._key, "m1_0");
    EXPECT_EQ(all[257]._key, "m26_12");
    EXPECT_EQ(MasterMapDBData::Get("m26_13"), nullptr);
    EXPECT_EQ(MasterMapDBData::Get("M1_0"), nullptr);
    EXPECT_EQ(MasterMapDBData::Get(""), nullptr);
    // Compares addresses, not contents: Get() must point into the same storage that allData()
    // returns.
    EXPECT_EQ(MasterMapDBData::Get("m1_0"), &all[27]);  // built once, shared

    // Key pattern, only area rows hold "m0_", indices without gaps.
    std::map<int, int> nextIndex;
    for (const auto& r : all) {
        EXPECT_EQ(r._key, "m" + std::to_string(r._area) + "_" + std::to_string(r._index));
        EXPECT_EQ(r._tag, "m");
        EXPECT_EQ(r._key.find("m0_") != std::string::npos, r._area == 0) << r._key;
        // A new area starts at 0 in the map, so its first row must have index 0 and each later row
        // one more, in table order. A gap, a repeat or a swapped pair fails here.
        EXPECT_EQ(r._index, nextIndex[r._area]++) << r._key;
        EXPECT_EQ(r._name.size(), 5u) << r._key;
        EXPECT_EQ(r._des.size(), 5u) << r._key;
    }
}

TEST(MapTable, NodeCountsPerArea) {
    const std::map<int, int> expected = {{0, 27}, {1, 10}, {2, 10}, {3, 10}, {4, 9},  {5, 9},  {6, 9},
                                         {7, 9},  {8, 9},  {9, 9},  {10, 9}, {11, 9}, {12, 9}, {13, 9},
                                         {14, 8}, {15, 8}, {16, 8}, {17, 9}, {18, 8}, {19, 8}, {20, 8},
                                         {21, 8}, {22, 8}, {23, 8}, {24, 8}, {25, 9}, {26, 13}};
    std::map<int, int> counts;
    for (const auto& r : MasterMapDBData::allData()) counts[r._area]++;
    // Comparing whole maps also catches an area number that is not expected at all. The expected
    // counts add up to 258.
    EXPECT_EQ(counts, expected);
}

TEST(MapTable, ValuesByKind) {
    struct Kind {
        const char* type;
        int rows, sprID;
    };
    // A sprID of -1 means the sprite is not compared for that type. The row counts add up to 27 +
    // 163 + 28 + 25 + 6 + 9 = 258, the full table, so a row of a seventh type would upset one of
    // the totals.
    const std::vector<Kind> kinds = {{"Area", 27, -1}, {"Stage", 163, 30},  {"Story", 28, 42},
                                     {"Arm", 25, 35},  {"ArmSlot", 6, 116}, {"ShardSlot", 9, 116}};
    for (const auto& k : kinds) {
        int n = 0;
        for (const auto& r : MasterMapDBData::allData()) {
            if (r._type != k.type) continue;
            ++n;
            if (k.sprID >= 0) {
                EXPECT_EQ(r._sprID, k.sprID) << r._key;
            }
        }
        EXPECT_EQ(n, k.rows) << k.type;
    }
    int open = 0, clear = 0, hide = 0;
    for (const auto& r : MasterMapDBData::allData()) {
        if (r._status == "Open") {
            ++open;
            EXPECT_TRUE(r._type == "Stage" && r._index == 0) << r._key;
        } else if (r._status == "Clear") {
            ++clear;
        } else {
            EXPECT_EQ(r._status, "Hide") << r._key;
            ++hide;
        }
        if (r._type == "Stage") {
            // The value repeats the numbers of the key: stage m3_2 must hold d3_2. Stages carry no
            // name of their own, hence the five empty strings below.
            EXPECT_EQ(r._val, "d" + std::to_string(r._area) + "_" + std::to_string(r._index));
            EXPECT_EQ(Texts5(r._name), std::vector<std::string>(5));
        }
        if (r._type == "ArmSlot" || r._type == "ShardSlot") {
            EXPECT_TRUE(r._val.empty() && r._nextMapIDs.empty()) << r._key;
        }
        if (r._type == "Arm") {
            // Arm numbers run one ahead of the area, so an Arm row in area 1 holds Arm2.
            EXPECT_EQ(r._val, "Arm" + std::to_string(r._area + 1));
        }
    }
    EXPECT_EQ(open, 26);
    EXPECT_EQ(clear, 2);
    EXPECT_EQ(hide, 230);
    EXPECT_EQ(Row("m0_0")._sprID, 0);
    EXPECT_EQ(Row("m0_1")._status, "Clear");
}

TEST(MapTable, NextListsFormOneTree) {
    int toStage = 0, toSide = 0, toArea = 0, fromStory = 0, dangling = 0;
    // Counts how many lists name each key; used after the loop to prove that a hidden row has
    // exactly one opener.
    std::map<std::string, int> namedBy;
    for (const auto& r : MasterMapDBData::allData()) {
        std::set<std::string> seen;
        for (const auto& k : r._nextMapIDs) {
            EXPECT_TRUE(seen.insert(k).second) << r._key << " names " << k << " twice";
            EXPECT_NE(k, r._key);
            namedBy[k]++;
            const MasterMapDBRow* n = MasterMapDBData::Get(k);
            // The last node, m26_12, names m26_13, which has no row. That is the single accepted
            // case, and the continue keeps the checks below from using a null row.
            if (!n) {
                ++dangling;
                EXPECT_EQ(k, "m26_13");
                continue;
            }
            EXPECT_EQ(n->_status, "Hide") << k;
            // Tested before the target's type, so a link from a Story row is counted here only and
            // stays out of the three other totals.
            if (r._type == "Story") {
                ++fromStory;
            } else if (n->_type == "Stage") {
                ++toStage;
            } else if (n->_type == "Area") {
                ++toArea;
                // An area is opened from the one before it: m1_5 names m0_2, whose index 2 is 1 +
                // 1.
                EXPECT_EQ(n->_index, r._area + 1) << "area row " << k << " listed outside area n-1";
            } else {
                ++toSide;
            }
        }
    }
    // The four totals give 137 + 68 + 24 + 1 = 230, the number of Hide rows, which fits each
    // hidden row being named once.
    EXPECT_EQ(toStage, 137);
    EXPECT_EQ(toSide, 68);
    EXPECT_EQ(toArea, 24);
    EXPECT_EQ(fromStory, 1);
    EXPECT_EQ(dangling, 1);
    for (const auto& r : MasterMapDBData::allData())
        if (r._status == "Hide") {
            // A key that no list names is created here with 0, so an unreachable hidden row fails
            // the comparison.
            EXPECT_EQ(namedBy[r._key], 1) << r._key;
        }

    EXPECT_EQ(Row("m1_1")._nextMapIDs, (std::vector<std::string>{"m1_2", "m1_6"}));
    EXPECT_EQ(Row("m1_5")._nextMapIDs, (std::vector<std::string>{"m0_2"}));
    EXPECT_EQ(Row("m17_5")._nextMapIDs, (std::vector<std::string>{"m0_18", "m17_8"}));
    EXPECT_EQ(Row("m25_5")._nextMapIDs, (std::vector<std::string>{"m25_8"}));
    EXPECT_EQ(Row("m25_8")._nextMapIDs, (std::vector<std::string>{"m0_26"}));
    EXPECT_EQ(Row("m26_12")._nextMapIDs, (std::vector<std::string>{"m26_13"}));
}

TEST(MapTable, SlotAndStoryNodes) {
    // Fifteen pairs of slot and opener, as many as the 6 ArmSlot and 9 ShardSlot rows together.
    const std::map<std::string, std::string> slotOpeners = {
        {"m1_8", "m1_3"},   {"m2_7", "m2_2"}, {"m2_9", "m2_4"},   {"m3_7", "m3_2"},   {"m3_9", "m3_4"},
        {"m10_8", "m10_3"}, {"m4_8", "m4_4"}, {"m5_8", "m5_4"},   {"m6_8", "m6_4"},   {"m7_8", "m7_4"},
        {"m8_8", "m8_4"},   {"m9_8", "m9_4"}, {"m11_8", "m11_4"}, {"m12_8", "m12_4"}, {"m13_8", "m13_4"}};
    for (const auto& [slot, opener] : slotOpeners) {
        const auto& next = Row(opener)._nextMapIDs;
        EXPECT_NE(std::find(next.begin(), next.end(), slot), next.end()) << slot;
    }
    std::set<int> talks;
    for (const auto& r : MasterMapDBData::allData()) {
        if (r._type != "Story") continue;
        int t = std::stoi(r._val);
        // Converting back rejects forms that stoi would accept, such as "07" or "7a", which both
        // come back as "7".
        EXPECT_EQ(std::to_string(t), r._val);
        EXPECT_TRUE(talks.insert(t).second) << "talk " << t << " twice";
    }
    // With 28 distinct numbers, a lowest of 1 and a highest of 28, the talks must cover 1 to 28
    // without a gap.
    EXPECT_EQ(talks.size(), 28u);
    EXPECT_EQ(*talks.begin(), 1);
    EXPECT_EQ(*talks.rbegin(), 28);
    EXPECT_EQ(Row("m25_8")._val, "28");
}

TEST(MapTable, GivenTextsKeptExactly) {
    EXPECT_EQ(Texts5(Row("m0_3")._name),
              (std::vector<std::string>{"カスリア砂漠", "Casrior Desert", "卡斯里亚沙漠", "卡斯里亞沙漠",
                                        "카스리아 사막"}));
    EXPECT_EQ(Texts5(Row("m0_17")._name)[1], "Qiobrivion Lab");
    // Area names read in each language's own script.
    for (int area = 0; area <= 26; ++area) {
        const auto& n = Row("m0_" + std::to_string(area))._name;
        // Positions 2 to 4 are the two Chinese texts and the Korean one; a name left in English
        // would equal position 1 and fail.
        for (int l = 2; l < 5; ++l) EXPECT_NE(n.At(l), n.At(1)) << area << " " << l;
    }
    EXPECT_EQ(Texts5(Row("m1_7")._name),
              (std::vector<std::string>{"届け物 1", "Delivery 1", "包裹 1", "包裹 1", "배달 1"}));
    EXPECT_EQ(Texts5(Row("m9_7")._name),
              (std::vector<std::string>{"届け物 9", "Delivery 9", "包裹 9", "包裹 9", "배달 9"}));
    EXPECT_EQ(Row("m1_7")._des.At(1), "Package brought by the porter\nSatsuki's personal belongings");
    EXPECT_EQ(Row("m1_7")._des.At(2), "运送人送来的包裹\n纱月的私人物品");
    EXPECT_EQ(Texts5(Row("m2_7")._name), (std::vector<std::string>{"カケラスロット", "Shard Slot", "碎片插槽",
                                                                   "碎片插槽", "조각 슬롯"}));
    // Eight shard slots that lift the limit by one; their ninth sibling is the plain "Shard Slot".
    int plus = 0;
    for (const auto& r : MasterMapDBData::allData()) {
        if (r._name.At(1) != "Shard Slot +") continue;
        ++plus;
        EXPECT_EQ(r._type, "ShardSlot");
        EXPECT_EQ(Texts5(r._name), (std::vector<std::string>{"カケラスロット +", "Shard Slot +", "碎片插槽 +",
                                                             "碎片插槽 +", "조각 슬롯 +"}));
    }
    EXPECT_EQ(plus, 8);
}

TEST(MapTable, ValuesNameExistingRows) {
    // Each reference is checked once its table is in the build.
    for (const auto& r : MasterMapDBData::allData()) {
        if (r._type == "Stage" && data::Has("dngn")) {
            // The table is searched as raw text. The leading line break and trailing tab force a
            // match on a whole first cell, so d1_1 is not satisfied by a line for d1_10.
            EXPECT_FALSE(data::Find("dngn").find("\n" + r._val + "\t") == std::string_view::npos) << r._val;
        }
        if (r._type == "Arm") {
            const MasterEqpDBRow* arm = MasterEqpDBData::Get(r._val);
            // Fatal because the next line reads through the pointer.
            ASSERT_NE(arm, nullptr) << r._val;
            EXPECT_EQ(arm->_tag, "Arm") << r._val;
        }
        EXPECT_TRUE(EnumFromName<MapType>(r._type).has_value()) << r._key;
        EXPECT_TRUE(EnumFromName<MapStatus>(r._status).has_value()) << r._key;
        if (r._type == "Story" && data::Has("story")) {
            // Each talk needs both lines: talk 1 requires rows starting st_1_0 and st_1_1. The tab
            // stops _1 from matching _10.
            for (const char* line : {"_0\t", "_1\t"})
                EXPECT_FALSE(data::Find("story").find("\nst_" + r._val + line) == std::string_view::npos)
                    << "talk " << r._val;
        }
    }
}

TEST(FieldEffectTable, FiveRows) {
    const auto& all = MasterFieldEffectDBData::allData();
    ASSERT_EQ(all.size(), 5u);
    const char* effects[] = {"Tree_1", "Fire_1", "Earth_1", "Metal_1", "Water_1"};
    for (int i = 0; i < 5; ++i) {
        const auto& r = all[static_cast<std::size_t>(i)];
        EXPECT_EQ(r._key, "ffx" + std::to_string(i));
        EXPECT_EQ(r._tag, "ffx");
        EXPECT_EQ(r._index, i);
        // Sprites are consecutive, from 72 for ffx0 to 76 for ffx4.
        EXPECT_EQ(r._sprID, 72 + i);
        EXPECT_EQ(r._effect, std::vector<std::string>{effects[i]});
        EXPECT_EQ(r._des.At(0), r._name.At(0) + "の説明文");
        for (int l = 2; l < 5; ++l) EXPECT_NE(r._name.At(l), r._name.At(1));
    }
    EXPECT_EQ(Texts5(MasterFieldEffectDBData::Get("ffx0")->_name),
              (std::vector<std::string>{"樹海", "Forest", "树海", "樹海", "수해"}));
    for (const char* miss : {"ffx5", "FFX0", ""}) EXPECT_EQ(MasterFieldEffectDBData::Get(miss), nullptr);
}

TEST(MapLayout, EveryNodePlacedInsideItsPageAndApart) {
    const auto& layout = MapLayoutData::allData();
    // Equal sizes, together with the lookup of every map key below, leave no room for a layout row
    // without a map node.
    ASSERT_EQ(layout.size(), MasterMapDBData::allData().size());
    // Grouped by page because nodes on different pages may share coordinates; only neighbours on
    // one page are compared.
    std::map<int, std::vector<const MapLayoutRow*>> pages;
    for (const auto& r : MasterMapDBData::allData()) {
        const MapLayoutRow* l = MapLayoutData::Get(r._key);
        ASSERT_NE(l, nullptr) << r._key;
        EXPECT_EQ(l->_page, r._area);
        EXPECT_EQ(l->_btn, r._index);
        EXPECT_GE(l->_x, 30);
        EXPECT_LE(l->_x, kMapPageWidth - 30);
        EXPECT_GE(l->_y, 30);
        EXPECT_LE(l->_y, kMapPageHeight - 30);
        pages[l->_page].push_back(l);
    }
    for (const auto& [page, nodes] : pages)
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                // Straight-line distance between two nodes, each pair taken once. Offsets of 24
                // and 32 give exactly 40 and still pass.
                double d = std::hypot(nodes[i]->_x - nodes[j]->_x, nodes[i]->_y - nodes[j]->_y);
                EXPECT_GE(d, 40.0) << nodes[i]->_key << " and " << nodes[j]->_key;
            }
}

TEST(MapLayout, OneLineBackToTheOpener) {
    // Turns the next lists around, from opened key to opener. One entry per key is enough because
    // a hidden row is named by a single list.
    std::map<std::string, std::string> opener;
    for (const auto& r : MasterMapDBData::allData())
        for (const auto& k : r._nextMapIDs) opener[k] = r._key;
    for (const auto& l : MapLayoutData::allData()) {
        auto it = opener.find(l._key);
        // A node that no list names must have an empty _from, while m1_6 must give m1_1, whose
        // list contains it.
        EXPECT_EQ(l._from, it == opener.end() ? "" : it->second) << l._key;
    }
    // Side nodes sit on the same row as the stage that opens them.
    EXPECT_EQ(MapLayoutData::Get("m1_6")->_y, MapLayoutData::Get("m1_1")->_y);
}

}  // namespace
}  // namespace ad
