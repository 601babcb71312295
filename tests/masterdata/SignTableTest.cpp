/*
 * Checks the sign table in two ways: columns that follow a pattern are compared with values
 * computed from the row number, and texts or values that follow none are compared with the
 * literals in kCases. allData() gives the rows by position, Get() by key. The last test dumps the
 * table and compares it with the embedded text, so edits to the data must keep the layout that
 * Dump writes.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "masterdata/MasterSignDB.h"

namespace {

using ad::MasterSignDBData;
using ad::MasterSignDBRow;

struct SignCase {
    const char* key;
    const char* name;
    const char* desJa;
    int value;
};

// Rows whose texts or values are easy to get wrong: the odd descriptions, the full-width
// percent sign, the repeated names and values.
const SignCase kCases[] = {
    {"Sign0", "攻撃%", "敵に与えるダメージ +", 26},
    {"Sign1", "体力%", "敵に与えるダメージ +", 30},
    {"Sign2", "会心率+%", "敵に与えるダメージ +", 59},
    {"Sign3", "会心威力+%", "自身の体力が+", 76},
    {"Sign4", "速度+%", "速度+%の説明文", 88},
    {"Sign7", "交換+\xEF\xBC\x85", "交換+\xEF\xBC\x85の説明文", 146},
    {"Sign8", "盾時間+", "被ダメ時に攻撃ゲージが少し溜まる", 164},
    {"Sign9", "盾回数+", "被ダメ時にスキルゲージが少し溜まる", 204},
    {"Sign10", "カット率+", "カット率+の説明文", 220},
    {"Sign16", "悪特効+%", "悪特効+%の説明文", 220},
    {"Sign17", "不明", "不明の説明文", 225},
    {"Sign22", "不明", "不明の説明文", 108},
    {"Sign23", "不明", "不明の説明文", 108},
};

}  // namespace

TEST(SignTable, HoldsTwentyFourRowsInNumberOrder) {
    const auto& t = MasterSignDBData::allData();
    ASSERT_EQ(t.size(), 24u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const MasterSignDBRow& r = t[i];
        EXPECT_EQ(r._key, "Sign" + std::to_string(i));
        EXPECT_EQ(r._tag, "Sign");
        EXPECT_EQ(r._sub, "None");
        EXPECT_EQ(r._index, static_cast<int>(i));
        EXPECT_EQ(r._sprID, static_cast<int>(i));
        EXPECT_EQ(r._stats, std::vector<std::string>{"ATK"}) << r._key;
        ASSERT_EQ(r._value.size(), 1u) << r._key;
        EXPECT_GE(r._value[0], 26);
        EXPECT_LE(r._value[0], 225);
        ASSERT_EQ(r._name.size(), 5u);
        ASSERT_EQ(r._des.size(), 5u);
        // Index 0 is the Japanese text and may be a real sentence; in the other four slots the
        // description must be the Japanese name plus a fixed suffix.
        for (int l = 1; l < 5; ++l) {
            EXPECT_EQ(r._name[l], r._name[0]) << r._key;
            EXPECT_EQ(r._des[l], r._name[0] + "の説明文") << r._key;
        }
    }
}

TEST(SignTable, KeepsTheListedTextsAndValues) {
    for (const auto& c : kCases) {
        const MasterSignDBRow* r = MasterSignDBData::Get(c.key);
        ASSERT_NE(r, nullptr) << c.key;
        EXPECT_EQ(r->_name[0], c.name) << c.key;
        EXPECT_EQ(r->_des[0], c.desJa) << c.key;
        EXPECT_EQ(r->_value, std::vector<int>{c.value}) << c.key;
    }
}

TEST(SignTable, OnlyTheOneSentenceHasASpace) {
    // The set merges repeats, so a sentence used by several rows, as in Sign0 to Sign2, still
    // counts once.
    std::set<std::string> withSpace;
    for (const auto& r : MasterSignDBData::allData())
        for (const auto* texts : {&r._name, &r._des})
            for (int l = 0; l < 5; ++l)
                if ((*texts)[l].find(' ') != std::string::npos) withSpace.insert((*texts)[l]);
    EXPECT_EQ(withSpace, std::set<std::string>{"敵に与えるダメージ +"});
}

TEST(SignTable, MissesKeysOutsideTheTable) {
    // Sign24 is one past the last row; the others differ from a real key by case, a leading zero
    // or a leading space, or are empty, so the match must be exact.
    for (const char* key : {"Sign24", "sign0", "SIGN0", "", "Sign01", " Sign0"})
        EXPECT_EQ(MasterSignDBData::Get(key), nullptr) << key;
}

TEST(SignTable, DataFileIsInCanonicalForm) {
    std::ostringstream os;
    MasterSignDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("sign"));
}
