/*
 * Checks the offer table of 80 rows, keyed by a letter from A to H and a digit from 0 to 9. Most
 * columns follow from the row's position, so ColumnRules recomputes them for the whole table and
 * keeps the exceptions in small lists. The first two rows have texts of their own, which separate
 * tests compare. The remaining tests cover key order, lookups that miss and a few literal values
 * that back up the formulas.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "masterdata/MasterOfferDB.h"
#include "model/Enums.h"

namespace ad {
namespace {

using Strs = std::vector<std::string>;

TEST(OfferTable, CountAndKeyOrder) {
    const auto& all = MasterOfferDBData::allData();
    ASSERT_EQ(all.size(), 80u);
    std::size_t n = 0;
    for (char c = 'A'; c <= 'H'; ++c)
        for (int i = 0; i < 10; ++i) EXPECT_EQ(all[n++]._key, std::string(1, c) + std::to_string(i));
    EXPECT_EQ(all[79]._key, "H9");
    // Two lookups give the same stored row.
    EXPECT_EQ(MasterOfferDBData::Get("C3"), MasterOfferDBData::Get("C3"));
    // Get hands out a pointer into the table itself, not a copy. C3 is row 2 * 10 + 3 = 23.
    EXPECT_EQ(MasterOfferDBData::Get("C3"), &all[23]);
}

// Keys are one capital letter and one digit, matched exactly. The last case has a trailing space,
// which is not trimmed; the quotes in the message make it visible.
TEST(OfferTable, GetMisses) {
    for (const char* key : {"a0", "A10", "I0", "", "A", "0", "A0 "})
        EXPECT_EQ(MasterOfferDBData::Get(key), nullptr) << "'" << key << "'";
}

TEST(OfferTable, FirstAndLastRows) {
    const MasterOfferDBRow* a0 = MasterOfferDBData::Get("A0");
    ASSERT_NE(a0, nullptr);
    EXPECT_EQ(a0->_sprID, 0);
    EXPECT_EQ(a0->_index, 0);
    EXPECT_EQ(a0->_reward, 1000);
    EXPECT_EQ(a0->_exStats, (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // Strs(5, x) with parentheses builds five equal strings, one per language.
    EXPECT_EQ(a0->_title.v, Strs(5, "仕事の依頼"));
    EXPECT_EQ(a0->_body.v, Strs(5,
                                "よぉ、新入り\n新しい環境には慣れたか？\n早速お願いしたい仕事があるんだ\nちゃ"
                                "ちゃっと片付けてきてくれるか？"));
    EXPECT_EQ(a0->_offerType, "Monster");
    EXPECT_TRUE(a0->_item.empty());

    const MasterOfferDBRow* h9 = MasterOfferDBData::Get("H9");
    ASSERT_NE(h9, nullptr);
    EXPECT_EQ(h9->_sprID, 7);
    EXPECT_EQ(h9->_index, 9);
    EXPECT_EQ(h9->_reward, 10500);
    EXPECT_EQ(h9->_exStats, (std::vector<int>{1400, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h9->_title.v, Strs(5, "件名なし"));
    EXPECT_EQ(h9->_body.v, Strs(5, "H9"));
}

TEST(OfferTable, SecondOfferBodyDiffersByLanguage) {
    const MasterOfferDBRow* a1 = MasterOfferDBData::Get("A1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->_title.v, Strs(5, "仕事の依頼 II"));
    // The first language has four lines, while the other four share a version with three.
    EXPECT_EQ(
        a1->_body[0],
        "無事に戻ってきたな\nもう次の仕事がきてるから\nもたもたしてないでさっさといけ\nその調子でがんばれよ");
    for (int lang = 1; lang < 5; ++lang)
        EXPECT_EQ(a1->_body[lang], "無事に戻ってきたな\nもう次の仕事がきてるから\nこの調子でがんばれよ")
            << lang;
}

TEST(OfferTable, ColumnRules) {
    const std::set<std::string> unlock = {"A2", "B4", "C4", "D4", "E4", "F4", "G4"};
    const std::set<std::string> person = {"A2", "A5"};
    const std::map<std::string, std::string> items = {{"A2", "Arm9002"}, {"A5", "Arm9003"},
                                                      {"A6", "Arm9004"}, {"A7", "Arm9005"},
                                                      {"A8", "Arm9006"}, {"A9", "Arm9007"}};
    // Position in the table, from which the row's letter and digit are derived; it relies on the
    // order checked in CountAndKeyOrder.
    int g = 0;
    for (const auto& r : MasterOfferDBData::allData()) {
        SCOPED_TRACE(r._key);
        const int c = g / 10, i = g % 10;
        EXPECT_EQ(r._tag, std::string(1, static_cast<char>('A' + c)));
        EXPECT_EQ(r._tag + std::to_string(r._index), r._key);
        EXPECT_EQ(r._index, i);
        EXPECT_EQ(r._sprID, c);
        EXPECT_EQ(r._dngn, r._index);
        EXPECT_EQ(r._reward, 1000 + 500 * (g / 4));
        // Row 0 needs its own case because the second formula would give -200. Rows 1 to 19 climb
        // by 300 from 100 to 5500; from C0 on the value restarts at 500 with each letter and
        // climbs by 100 to 1400.
        const int e = g == 0 ? 0 : g <= 19 ? 100 + 300 * (g - 1) : 500 + 100 * i;
        EXPECT_EQ(r._exStats, (std::vector<int>{e, 0, 0, 0, 0, 0}));
        // Listed rows hold their letter's number counted from 1: A2 gives 1 and G4 gives 7. No H
        // row is listed.
        EXPECT_EQ(r._unlockClient, unlock.count(r._key) ? c + 1 : 0);
        EXPECT_EQ(r._offerType, person.count(r._key) ? "Person" : "Monster");
        EXPECT_TRUE(EnumFromName<OfferType>(r._offerType).has_value());
        auto it = items.find(r._key);
        EXPECT_EQ(r._item, it == items.end() ? Strs{} : Strs{it->second});
        EXPECT_EQ(r._title.size(), 5u);
        EXPECT_EQ(r._body.size(), 5u);
        if (g >= 2) {
            EXPECT_EQ(r._title.v, Strs(5, "件名なし"));
            EXPECT_EQ(r._body.v, Strs(5, c == 0 ? "カエル" + std::to_string(i) : r._key));
        }
        ++g;
    }
    // The reward steps every four rows.
    EXPECT_EQ(MasterOfferDBData::Get("A7")->_reward, 1500);
    // Literal values guard against an error in the formulas above. B1 is row 11, and 11 / 4 = 2 in
    // whole numbers, so 1000 + 2 * 500 = 2000.
    EXPECT_EQ(MasterOfferDBData::Get("B1")->_reward, 2000);
    EXPECT_EQ(MasterOfferDBData::Get("H6")->_reward, 10500);
    EXPECT_EQ(MasterOfferDBData::Get("A9")->_exStats[0], 2500);
    EXPECT_EQ(MasterOfferDBData::Get("B0")->_exStats[0], 2800);
    EXPECT_EQ(MasterOfferDBData::Get("B9")->_exStats[0], 5500);
    EXPECT_EQ(MasterOfferDBData::Get("C0")->_exStats[0], 500);
}

}  // namespace
}  // namespace ad
