/*
 * Checks the equipment table against literal samples, against rules worked out from a row's own
 * columns, and against the mod table and the skl, dngn and map data files. Tests either walk
 * allData() in table order or fetch single rows by key through Row(). The table holds 34 Arm rows,
 * 104 Weapon rows and 34 zArm rows, and a zArm row repeats nearly everything from the Arm row of
 * the same number, so an edit to one usually belongs in both. ColumnOf() reads the skl, dngn and
 * map files, and those checks run only when the file is present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterModDB.h"
#include "model/Enums.h"

namespace {

using ad::MasterEqpDBData;
using ad::MasterEqpDBRow;
using Strings = std::vector<std::string>;

// Weapon rows are listed type by type in this order, which is not the WeaponType order.
const char* const kTypesInTableOrder[] = {"Axe", "Book", "Hammer", "Knife", "Orb", "Spear", "Staff", "Sword"};

// Turns a missing key into an exception, which GoogleTest reports as a failure of the running
// test. The fatal ASSERT macros return without a value, so they cannot be used in a function that
// has to return one. The reference is to the row that Get() found, not to a copy, so a test that
// wants to change fields must copy the row first.
const MasterEqpDBRow& Row(const std::string& key) {
    const MasterEqpDBRow* r = MasterEqpDBData::Get(key);
    if (!r) throw std::runtime_error("no equipment row " + key);
    return *r;
}

// Keys of another table's data file, read without its row type.
Strings ColumnOf(std::string_view file, const std::string& column) {
    ad::md::TsvDoc doc = ad::md::ParseTsv(ad::data::Find(file), file);
    // The header gives the column's position, which then picks the cell in each data row, so a row
    // must have a cell at that position.
    auto it = std::find(doc.header.begin(), doc.header.end(), column);
    // An unknown column gives an empty list and no failure of its own. A caller that needs the
    // column has to notice that nothing came back, as the count of arm nodes in the map check
    // does.
    if (it == doc.header.end()) return {};
    const auto col = static_cast<std::size_t>(it - doc.header.begin());
    Strings out;
    for (const auto& cells : doc.rows) out.push_back(cells[col]);
    return out;
}

// Expected columns for one arm number, spread over two table rows. The fields up to modOneVal are
// compared with the Arm row, modTwo and modTwoVal with the zArm row, because a plain arm has an
// empty second mod. For n = 4 the rows are Arm4 and zArm4.
struct ArmCase {
    int n;
    const char* en;
    // A sprID2 of -1 marks an arm with one icon; 15 of the 34 arms have it.
    int sprID, sprID2;
    Strings mastery;
    int pow, spd, price;
    const char* modOne;
    int modOneVal;
    const char* modTwo;
    int modTwoVal;
};

// A sample of 17 of the 34 arms. Numbers 27 to 31 have two mastery types, and their prices are
// checked again in ArmKeysNamedByOtherTablesExist, so a price change there has to be made in both
// places.
const ArmCase kArms[] = {
    {0, "Vermilion", 72, -1, {"Sword"}, 432, 32, 1000000, "AtkUp", 25, "DmgUp", 15},
    {1, "GP1048", 73, -1, {"Knife"}, 126, 14, 1000000, "DefUp", 10, "SklDmgUp", 40},
    {4, "Tamer", 74, 57, {"Spear"}, 378, 36, 1000000, "EvaUp", 5, "SklDmgUp", 40},
    {7, "Thief", 64, -1, {"Knife"}, 112, 12, 1000000, "HitUp", 5, "MeleeMultiHit", 40},
    {8, "Barbarian", 63, -1, {"Axe"}, 343, 30, 1000000, "AtkUp", 10, "CritDmgUp", 40},
    {16, "Alchemist", 74, 61, {"Orb"}, 112, 18, 1000000, "EvaUp", 8, "CritDmgUp", 40},
    {20, "Esper", 73, 60, {"Axe"}, 380, 32, 1000000, "HitUp", 8, "GuardUp", 5},
    {22, "Assassin", 75, 57, {"Knife"}, 84, 8, 1000000, "EvaUp", 8, "MeleeMultiHit", 40},
    {24, "Cross", 73, 56, {"Hammer"}, 640, 46, 1000000, "EvaUp", 8, "CritDmgUp", 40},
    {25, "Hermit", 70, -1, {"Staff"}, 139, 20, 1000000, "MHPUp", 60, "GuardUp", 5},
    {27, "Hexer", 62, -1, {"Orb", "Book"}, 104, 16, 5000, "HitUp", 8, "GuardUp", 5},
    {28, "Warlord", 72, 66, {"Sword", "Axe"}, 441, 38, 25000, "DefUp", 20, "DmgUp", 15},
    {29, "Samurai", 75, 61, {"Sword", "Knife"}, 468, 40, 80000, "AtkUp", 20, "DmgUp", 15},
    {30, "Executioner", 74, 56, {"Spear", "Axe"}, 434, 34, 150000, "HitUp", 10, "CritDmgUp", 40},
    {31, "Swordmaster", 73, 75, {"Sword", "Knife"}, 401, 34, 210000, "AtkUp", 40, "DmgUp", 15},
    {32, "Sketch", 75, 58, {"Book"}, 260, 22, 210000, "PhantomRateUp", 7, "ShadowRateUp", 5},
    {33, "Acacia", 75, -1, {"Axe"}, 307, 26, 210000, "IKUp", 7, "DmgUp", 15},
};

// Literal values that stand beside the formula in WeaponColumnsFollowTheirRules, so a mistake in
// the formula shows up against them. dmgRate depends on the type alone and shopLv on the tier
// alone, as in Axe3 with 105 and 7.
struct WeaponCase {
    const char* key;
    int price, dmgRate, shopLv;
};

// Tier 0 is the type's base price; the x.5 products round up, not to even.
const WeaponCase kWeapons[] = {
    {"Axe0", 900, 105, 1},        {"Book0", 800, 80, 1},         {"Hammer0", 850, 115, 1},
    {"Knife0", 650, 85, 1},       {"Orb0", 800, 90, 1},          {"Spear0", 850, 105, 1},
    {"Staff0", 680, 110, 1},      {"Sword0", 800, 100, 1},       {"Axe1", 1350, 105, 3},
    {"Axe3", 3038, 105, 7},       {"Hammer2", 1913, 115, 5},     {"Spear2", 1913, 105, 5},
    {"Knife2", 1463, 85, 5},      {"Staff4", 3443, 110, 9},      {"Book6", 9113, 80, 13},
    {"Orb6", 9113, 90, 13},       {"Sword6", 9113, 100, 13},     {"Hammer5", 6455, 115, 11},
    {"Knife7", 11106, 85, 15},    {"Sword9", 30755, 100, 19},    {"Axe12", 116772, 105, 25},
    {"Book12", 103797, 80, 25},   {"Hammer12", 110284, 115, 25}, {"Knife12", 84335, 85, 25},
    {"Orb12", 103797, 90, 25},    {"Spear12", 110284, 105, 25},  {"Staff12", 88228, 110, 25},
    {"Sword12", 103797, 100, 25},
};

// Collects the keys whose _shopLv does not exceed the given level, in table order. Weapon tiers
// have levels 1, 3, 5 and so on up to 25, and arms have 99, so level 4 gives tiers 0 and 1 of the
// eight types, 16 keys.
Strings ShopCandidates(int shopLv) {
    Strings out;
    for (const auto& r : MasterEqpDBData::allData())
        if (r._shopLv <= shopLv) out.push_back(r._key);
    return out;
}

}  // namespace

// Builds the whole key list from its rule and compares it position by position: 34 arms, 8 types
// of 13 tiers, 34 zArm rows, so 34 + 104 + 34 = 172. A row added in the middle breaks this test
// even if its key is well formed.
TEST(EqpTable, HoldsArmsThenWeaponsThenHighGradeArms) {
    Strings expected;
    for (int n = 0; n < 34; ++n) expected.push_back("Arm" + std::to_string(n));
    for (const char* t : kTypesInTableOrder)
        for (int i = 0; i <= 12; ++i) expected.push_back(t + std::to_string(i));
    for (int n = 0; n < 34; ++n) expected.push_back("zArm" + std::to_string(n));
    const auto& t = MasterEqpDBData::allData();
    // The size has to be settled first: the loop uses table positions to index the expected list,
    // and a longer table would run past its end.
    ASSERT_EQ(t.size(), 172u);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i]._key, expected[i]) << "row " << i + 1;
    // The section borders follow from the counts: weapons start at 34, the second type at 34 + 13
    // = 47, the last weapon is at 34 + 104 - 1 = 137, and zArm0 comes next.
    EXPECT_EQ(t[34]._key, "Axe0");
    EXPECT_EQ(t[47]._key, "Book0");
    EXPECT_EQ(t[137]._key, "Sword12");
    EXPECT_EQ(t[138]._key, "zArm0");
}

// Ties a key to the columns it is composed from. A weapon's key is _sub plus _index, such as Axe3;
// an arm's key is _tag plus _index, such as zArm7, and its _sub names a FamilyType instead.
TEST(EqpTable, KeysFollowTheirRowKinds) {
    for (const auto& r : MasterEqpDBData::allData()) {
        SCOPED_TRACE(r._key);
        if (r._tag == "Weapon") {
            ASSERT_TRUE(ad::EnumFromName<ad::WeaponType>(r._sub).has_value());
            EXPECT_EQ(r._key, r._sub + std::to_string(r._index));
        } else {
            ASSERT_TRUE(r._tag == "Arm" || r._tag == "zArm");
            EXPECT_EQ(r._key, r._tag + std::to_string(r._index));
            EXPECT_TRUE(ad::EnumFromName<ad::FamilyType>(r._sub).has_value());
            // The game takes a leading 'z' as the high grade and drops it to find the arm.
            EXPECT_EQ(r._key[0] == 'z', r._tag == "zArm");
            // Looks for the partner row in both directions: zArm7 loses its first letter and gives
            // Arm7, Arm7 gains one and gives zArm7.
            const std::string other = r._key[0] == 'z' ? r._key.substr(1) : "z" + r._key;
            EXPECT_NE(MasterEqpDBData::Get(other), nullptr);
        }
    }
}

// Lookup has to be exact, so near misses give null: wrong case, one past the last number (Arm34,
// Axe13), a doubled prefix, a padded number (Axe00), the empty key and a bare prefix.
TEST(EqpTable, MissesKeysOutsideTheTable) {
    for (const char* key :
         {"arm0", "ARM0", "Arm34", "zArm34", "zzArm0", "Axe13", "Sword99", "axe0", "Axe00", "", "Arm"})
        EXPECT_EQ(MasterEqpDBData::Get(key), nullptr) << key;
}

TEST(EqpTable, ArmRowsHoldTheirValues) {
    for (const auto& c : kArms) {
        const std::string n = std::to_string(c.n);
        const MasterEqpDBRow& a = Row("Arm" + n);
        SCOPED_TRACE(a._key);
        // Name and description lists are ordered Japanese, English, simplified Chinese,
        // traditional Chinese, Korean, so index 1 is the English entry.
        EXPECT_EQ(a._name[1], c.en);
        EXPECT_EQ(a._sprID, c.sprID);
        EXPECT_EQ(a._sprID2, c.sprID2);
        EXPECT_EQ(a._mastery, c.mastery);
        EXPECT_EQ(a._pow, c.pow);
        EXPECT_EQ(a._spd, c.spd);
        EXPECT_EQ(a._price, c.price);
        EXPECT_EQ(a._modOne, c.modOne);
        EXPECT_EQ(a._modOneVal, c.modOneVal);
        const MasterEqpDBRow& z = Row("zArm" + n);
        EXPECT_EQ(z._modTwo, c.modTwo);
        EXPECT_EQ(z._modTwoVal, c.modTwoVal);
    }
    EXPECT_EQ(Row("Arm0")._name[0], "スザク");
}

// Covers the columns that hold one value, or follow one rule, over the 34 plain arms. Results that
// concern the whole set, the one-icon count and the kinds of first mod, are gathered in the loop
// and compared after it.
TEST(EqpTable, ArmRowsShareTheirCommonColumns) {
    int oneIcon = 0;
    std::set<std::string> modOneKinds;
    for (int n = 0; n < 34; ++n) {
        const MasterEqpDBRow& a = Row("Arm" + std::to_string(n));
        SCOPED_TRACE(a._key);
        EXPECT_EQ(a._tag, "Arm");
        EXPECT_EQ(a._sub, "Human");
        EXPECT_EQ(a._index, n);
        EXPECT_EQ(a._skill, "pArm" + std::to_string(n));
        // This level keeps arms out of ShopCandidates() below 99, which the shop level test
        // depends on.
        EXPECT_EQ(a._shopLv, 99);
        EXPECT_EQ(a._dmgRate, 0);
        EXPECT_EQ(a._modTwo, "");
        EXPECT_EQ(a._modTwoVal, 0);
        EXPECT_GE(a._spd, 8);  // damage per second divides by it
        EXPECT_EQ(a._mastery.size(), n >= 27 && n <= 31 ? 2u : 1u);
        for (const auto& m : a._mastery) EXPECT_TRUE(ad::EnumFromName<ad::WeaponType>(m).has_value()) << m;
        if (a._sprID2 == -1) ++oneIcon;
        modOneKinds.insert(a._modOne);
        // Both size checks are fatal because the loops below index entries up to 4.
        ASSERT_EQ(a._name.size(), 5u);
        ASSERT_EQ(a._des.size(), 5u);
        EXPECT_FALSE(a._name[0].empty());
        // Only the automaton's model number stands alike in every language.
        for (int l = 2; l < 5; ++l) {
            if (n == 1)
                EXPECT_EQ(a._name[l], a._name[1]) << l;
            else
                EXPECT_NE(a._name[l], a._name[1]) << l;
        }
        // One newline means a description of exactly two lines.
        for (int l = 0; l < 5; ++l) EXPECT_EQ(std::count(a._des[l].begin(), a._des[l].end(), '\n'), 1) << l;
    }
    EXPECT_EQ(oneIcon, 15);
    EXPECT_EQ(modOneKinds,
              (std::set<std::string>{"AtkUp", "DefUp", "MHPUp", "EvaUp", "HitUp", "PhantomRateUp", "IKUp"}));
}

// Splitting these lists at commas would give more than five entries. The size check shows that
// this did not happen, and the search for a comma shows that the row really exercises the case.
TEST(EqpTable, DescriptionsWithCommasStayWholeEntries) {
    // These arms' descriptions hold commas; each list still has one entry per language.
    for (const char* key :
         {"Arm2", "Arm8", "Arm11", "Arm17", "Arm18", "Arm25", "Arm28", "Arm32", "zArm2", "zArm25"}) {
        const MasterEqpDBRow& r = Row(key);
        ASSERT_EQ(r._des.size(), 5u) << key;
        EXPECT_NE(r._des[1].find(','), std::string::npos) << key;
        EXPECT_EQ(std::count(r._des[1].begin(), r._des[1].end(), '\n'), 1) << key;
    }
}

// Pairs the two rows of each arm number and demands that they agree in the columns compared below.
// It then counts the second mods of the zArm rows, 8 + 7 + 7 + 7 + 4 + 1 = 34, so giving one arm
// another kind of second mod moves two of these counts.
TEST(EqpTable, HighGradeRowsCopyTheirArmRows) {
    std::map<std::string, int> kinds;
    for (int n = 0; n < 34; ++n) {
        const MasterEqpDBRow& a = Row("Arm" + std::to_string(n));
        const MasterEqpDBRow& z = Row("zArm" + std::to_string(n));
        SCOPED_TRACE(z._key);
        EXPECT_EQ(z._tag, "zArm");
        // Everything but key, tag and the second mod (and one arm's description) comes from the arm row.
        MasterEqpDBRow copy = z;
        copy._key = a._key;
        copy._tag = a._tag;
        copy._modTwo = a._modTwo;
        copy._modTwoVal = a._modTwoVal;
        // Arm 16's description is taken out of this comparison;
        // HighGradeAlchemistSharesItsArmsDescription compares it language by language.
        if (n == 16) copy._des = a._des;
        // The columns are joined into one condition, so a failure names the row through the trace
        // but not the column. A column added to the row type is compared only once it is listed
        // here.
        EXPECT_TRUE(copy._sub == a._sub && copy._index == a._index && copy._sprID == a._sprID &&
                    copy._sprID2 == a._sprID2 && copy._mastery == a._mastery && copy._pow == a._pow &&
                    copy._spd == a._spd && copy._skill == a._skill && copy._name == a._name &&
                    copy._des == a._des && copy._price == a._price && copy._shopLv == a._shopLv &&
                    copy._dmgRate == a._dmgRate && copy._modOne == a._modOne &&
                    copy._modOneVal == a._modOneVal);
        EXPECT_FALSE(z._modTwo.empty());
        ++kinds[z._modTwo];
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"GuardUp", 8},
                                                 {"DmgUp", 7},
                                                 {"SklDmgUp", 7},
                                                 {"CritDmgUp", 7},
                                                 {"MeleeMultiHit", 4},
                                                 {"ShadowRateUp", 1}}));
    // The value follows the kind alone.
    const std::map<std::string, int> valueOf = {{"GuardUp", 5},        {"DmgUp", 15},
                                                {"SklDmgUp", 40},      {"CritDmgUp", 40},
                                                {"MeleeMultiHit", 40}, {"ShadowRateUp", 5}};
    for (int n = 0; n < 34; ++n) {
        const MasterEqpDBRow& z = Row("zArm" + std::to_string(n));
        // at() throws for a kind that valueOf does not list, so a new second mod needs an entry
        // there as well as in the counts. zArm0, for example, has DmgUp and must hold 15.
        EXPECT_EQ(z._modTwoVal, valueOf.at(z._modTwo)) << z._key;
    }
}

TEST(EqpTable, HighGradeAlchemistSharesItsArmsDescription) {
    const MasterEqpDBRow& a = Row("Arm16");
    const MasterEqpDBRow& z = Row("zArm16");
    // Without a newline, find() gives npos and substr() returns the whole text.
    auto firstLine = [](const std::string& s) { return s.substr(0, s.find('\n')); };
    EXPECT_EQ(firstLine(a._des[0]), "テラクアを物質と融合する錬金術師の腕");
    EXPECT_EQ(firstLine(a._des[4]), "테라쿠아를 물질과 융합하는 연금술사의 팔");
    for (int l = 0; l < 5; ++l) EXPECT_EQ(z._des[l], a._des[l]) << l;
}

// Follows the mod keys of both rows of an arm into the mod table, so a mod renamed there without
// its arms fails here. The mod must also have the _valType and _weapon values compared below.
TEST(EqpTable, ArmModsNameGeneralRateModsOfTheModTable) {
    for (int n = 0; n < 34; ++n) {
        for (const char* prefix : {"Arm", "zArm"}) {
            const MasterEqpDBRow& r = Row(prefix + std::to_string(n));
            for (const std::string* key : {&r._modOne, &r._modTwo}) {
                // A plain arm's second mod is empty and names nothing to look up.
                if (key->empty()) continue;
                const ad::MasterModDBRow* m = ad::MasterModDBData::Get(*key);
                ASSERT_NE(m, nullptr) << r._key << " " << *key;
                EXPECT_EQ(m->_valType, "R") << r._key << " " << *key;
                EXPECT_EQ(m->_weapon, 0) << r._key << " " << *key;
            }
        }
    }
}

// Both rows of an arm share one skill key, pArm plus the number, so the 68 arm rows need 34
// skills. Weapons are left out because their _skill is empty. Without the skl file the whole test
// is reported as skipped.
TEST(EqpTable, ArmSkillsExistInTheSkillTable) {
    if (!ad::data::Has("skl")) GTEST_SKIP() << "no skill table yet";
    const Strings keys = ColumnOf("skl", "_key");
    const std::set<std::string> skills(keys.begin(), keys.end());
    for (const auto& r : MasterEqpDBData::allData())
        if (r._tag != "Weapon") {
            EXPECT_TRUE(skills.count(r._skill)) << r._key << " " << r._skill;
        }
}

TEST(EqpTable, ArmKeysNamedByOtherTablesExist) {
    for (const char* key : {"Arm0", "Arm1", "Sword0", "Knife0"})
        EXPECT_NE(MasterEqpDBData::Get(key), nullptr) << key;
    const int fixedPrices[] = {5000, 25000, 80000, 150000, 210000};
    // Entry i belongs to arm 27 + i, so Arm30 has to cost 150000.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Row("Arm" + std::to_string(27 + i))._price, fixedPrices[i]);
    // A _taskReturn cell is a list whose entries must be equipment keys, apart from empty ones and
    // the word Next. Unlike in the skill test, an absent file drops only this block and the rest
    // still runs.
    if (ad::data::Has("dngn")) {
        for (const auto& cell : ColumnOf("dngn", "_taskReturn"))
            for (const auto& ret : ad::md::SplitListCell(cell))
                if (!ret.empty() && ret != "Next") {
                    EXPECT_NE(MasterEqpDBData::Get(ret), nullptr) << ret;
                }
    }
    if (ad::data::Has("map")) {
        const Strings types = ColumnOf("map", "_type");
        const Strings vals = ColumnOf("map", "_val");
        int armNodes = 0;
        // Both columns come from the same file in row order, so index i means the same row in
        // each.
        for (std::size_t i = 0; i < types.size() && i < vals.size(); ++i) {
            if (types[i] != "Arm") continue;
            ++armNodes;
            const MasterEqpDBRow* r = MasterEqpDBData::Get(vals[i]);
            ASSERT_NE(r, nullptr) << vals[i];
            EXPECT_EQ(r->_tag, "Arm");
        }
        // The fixed count proves that the loop saw its rows: if either column were renamed, its
        // list would be empty and the count zero.
        EXPECT_EQ(armNodes, 25);
    }
}

// Checks weapons by rule: price from type and tier, damage rate from type, shop level from tier,
// and blank values in the columns that arms fill. The samples in kWeapons are compared afterwards.
TEST(EqpTable, WeaponColumnsFollowTheirRules) {
    const std::map<std::string, int> base = {{"Axe", 900}, {"Book", 800},  {"Hammer", 850}, {"Knife", 650},
                                             {"Orb", 800}, {"Spear", 850}, {"Staff", 680},  {"Sword", 800}};
    const std::map<std::string, int> rate = {{"Axe", 105}, {"Book", 80},   {"Hammer", 115}, {"Knife", 85},
                                             {"Orb", 90},  {"Spear", 105}, {"Staff", 110},  {"Sword", 100}};
    int weapons = 0;
    for (const auto& r : MasterEqpDBData::allData()) {
        if (r._tag != "Weapon") continue;
        ++weapons;
        SCOPED_TRACE(r._key);
        // base x 1.5^tier with an exact half going up, in integers: floor((2 b 3^t + 2^t) / 2^(t+1)).
        std::int64_t num = 2 * base.at(r._sub), den = 2;
        for (int i = 0; i < r._index; ++i) num *= 3, den *= 2;
        EXPECT_EQ(r._price, (num + den / 2) / den);
        EXPECT_EQ(r._dmgRate, rate.at(r._sub));
        EXPECT_EQ(r._shopLv, 1 + 2 * r._index);
        EXPECT_EQ(r._sprID, 0);
        EXPECT_EQ(r._sprID2, -1);
        EXPECT_TRUE(r._mastery.empty());
        EXPECT_EQ(r._pow, 0);
        EXPECT_EQ(r._spd, 0);
        EXPECT_EQ(r._skill, "");
        EXPECT_EQ(r._des, (ad::md::Texts{Strings(5, "")}));
        EXPECT_EQ(r._modOne, "");
        EXPECT_EQ(r._modTwo, "");
        EXPECT_EQ(r._modOneVal, 0);
        EXPECT_EQ(r._modTwoVal, 0);
    }
    EXPECT_EQ(weapons, 104);
    for (const auto& c : kWeapons) {
        const MasterEqpDBRow& r = Row(c.key);
        EXPECT_EQ(r._price, c.price) << c.key;
        EXPECT_EQ(r._dmgRate, c.dmgRate) << c.key;
        EXPECT_EQ(r._shopLv, c.shopLv) << c.key;
    }
}

TEST(EqpTable, ShopCandidatesGrowWithTheShopLevel) {
    const Strings tierZero = {"Axe0", "Book0", "Hammer0", "Knife0", "Orb0", "Spear0", "Staff0", "Sword0"};
    EXPECT_EQ(ShopCandidates(0), Strings{});
    EXPECT_EQ(ShopCandidates(1), tierZero);
    EXPECT_EQ(ShopCandidates(2), tierZero);
    // Table order groups by type, so both Axe tiers come before Book0 and the last of the 16 keys
    // is Sword1.
    const Strings three = ShopCandidates(3);
    ASSERT_EQ(three.size(), 16u);
    EXPECT_EQ(Strings(three.begin(), three.begin() + 4), (Strings{"Axe0", "Axe1", "Book0", "Book1"}));
    EXPECT_EQ(three.back(), "Sword1");
    EXPECT_EQ(ShopCandidates(4), three);
    // 25 is the level of the last tier, 1 + 2 x 12. Nothing more joins until level 99, where the
    // 68 arm rows bring the count from 104 to 172.
    for (int lv : {25, 26, 98}) {
        const Strings all = ShopCandidates(lv);
        ASSERT_EQ(all.size(), 104u) << lv;
        EXPECT_EQ(all.front(), "Axe0");
        EXPECT_EQ(all.back(), "Sword12");
    }
    EXPECT_EQ(ShopCandidates(99).size(), 172u);
}

TEST(EqpTable, WeaponNamesAreComposedWithoutCommas) {
    for (const auto& r : MasterEqpDBData::allData()) {
        if (r._tag != "Weapon") continue;
        SCOPED_TRACE(r._key);
        ASSERT_EQ(r._name.size(), 5u);
        for (int l = 0; l < 5; ++l) {
            EXPECT_FALSE(r._name[l].empty()) << l;
            EXPECT_EQ(r._name[l].find(','), std::string::npos) << l;
        }
        // The English name ends in its kind, in Title Case; a book's name calls it a tome.
        const std::string type = r._sub == "Book" ? "Tome" : r._sub;
        const std::string& en = r._name[1];
        EXPECT_GT(en.size(), type.size() + 1);
        // For Wooden Axe the cut starts at 10 - 3 - 1 = 6 and leaves the space and the type. The
        // length check before it demands a material word in front of them.
        EXPECT_EQ(en.substr(en.size() - type.size() - 1), " " + type);
        if (r._index == 12) {
            // rfind() with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(r._name[0].rfind("エーテル", 0), 0u);
            EXPECT_EQ(en, "Ether " + type);
        } else {
            EXPECT_NE(r._name[0].find("の"), std::string::npos);
        }
    }
    // One weapon for each tier from 0 to 12, going round the types in table order, so each tier's
    // material word is pinned once.
    const std::pair<const char*, const char*> materials[] = {
        {"Axe0", "Wooden Axe"},
        {"Book1", "Stone Tome"},
        {"Hammer2", "Bone Hammer"},
        {"Knife3", "Hardwood Knife"},
        {"Orb4", "Blackstone Orb"},
        {"Spear5", "Hardbone Spear"},
        {"Staff6", "Ancient Wood Staff"},
        {"Sword7", "Meteorite Sword"},
        {"Axe8", "Dragonbone Axe"},
        {"Book9", "Phantomwood Tome"},
        {"Hammer10", "Dragon Fang Hammer"},
        {"Knife11", "World Tree Knife"},
        {"Sword12", "Ether Sword"},
    };
    for (const auto& [key, en] : materials) EXPECT_EQ(Row(key)._name[1], en);
    EXPECT_EQ(Row("Axe0")._name, (ad::md::Texts{{"木の斧", "Wooden Axe", "木斧", "木斧", "나무 도끼"}}));
    EXPECT_EQ(Row("Knife12")._name,
              (ad::md::Texts{{"エーテルダガー", "Ether Knife", "以太短剑", "以太短劍", "에테르 단검"}}));
}

// Writes the loaded table out again and compares it with the embedded text byte for byte. An edit
// that loads well still fails if Dump() would have spaced or escaped it differently.
TEST(EqpTable, DataFileIsInCanonicalForm) {
    std::ostringstream os;
    MasterEqpDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("eqp"));
}
