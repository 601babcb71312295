/*
 * Pins the content of the shipped mod table: row order, column values, totals and texts. The lists
 * at the top hold expected data, and the tests walk allData() by position or look rows up by key
 * and compare. Position matters because kFamilies holds row numbers and the pool test checks which
 * rows come first, so a row that is added, removed or moved has to be followed up in kTableOrder,
 * in the firstRow numbers and in the totals. The condition test also reads the language table and
 * ties mod names to the labels there. No test changes a table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "masterdata/MasterLangDB.h"
#include "masterdata/MasterModDB.h"
#include "model/Enums.h"

namespace {

using ad::MasterModDBData;
using ad::MasterModDBRow;

// The random-mod pools are filled in this order, so a reordered table changes every replayed draw.
const std::vector<std::string> kTableOrder = {
    "MHPPlus",        "MHPUp",         "GuardUp",       "GuardCutUp",    "GuardReflection", "SklDmgUp",
    "SklFullDmgUp",   "SklCountUp",    "DebuffResPlus", "DebuffResUp",   "DebuffGrantUp",   "AddBleed",
    "AddBlind",       "AddFragile",    "AddPoison",     "AddPowerless",  "AddSlow",         "AddStun",
    "ItemDropUp",     "MoneyDropUp",   "MeleeMultiHit", "CritRateUp",    "EvaUp",           "EvaHealUp",
    "KillHealUp",     "AtkCountDmgUp", "HeatAddWeak",   "VoltAddWeak",   "ColdAddWeak",     "ElemResUp",
    "AutoExcite",     "AutoFast",      "AutoHawkeye",   "AutoMight",     "AutoRegen",       "AutoSolid",
    "DyingIKUp",      "IKUp",          "SpdUp",         "SklSpdUp",      "HeatDmgPlus",     "HeatDmgUp",
    "VoltDmgPlus",    "VoltDmgUp",     "ColdDmgPlus",   "ColdDmgUp",     "HeatAbsorb",      "VoltAbsorb",
    "ColdAbsorb",     "HeatResUp",     "VoltResUp",     "ColdResUp",     "DebuffDmgUp",     "BuffDmgUp",
    "AbsorbUp",       "DyingDmgUp",    "AxeDmgUp",      "BookDmgUp",     "HammerDmgUp",     "KnifeDmgUp",
    "OrbDmgUp",       "SpearDmgUp",    "StaffDmgUp",    "SwordDmgUp",    "AxeMultiHit",     "BookMultiHit",
    "HammerMultiHit", "KnifeMultiHit", "OrbMultiHit",   "SpearMultiHit", "StaffMultiHit",   "SwordMultiHit",
    "AxeMastery",     "BookMastery",   "HammerMastery", "KnifeMastery",  "OrbMastery",      "SpearMastery",
    "StaffMastery",   "SwordMastery",  "AtkPlus",       "AtkUp",         "AxeAddWeak",      "BookAddWeak",
    "HammerAddWeak",  "KnifeAddWeak",  "OrbAddWeak",    "SpearAddWeak",  "StaffAddWeak",    "SwordAddWeak",
    "PhantomDmgUp",   "ShadowDmgUp",   "PhantomDurUp",  "ShadowDurUp",   "PhantomRateUp",   "ShadowRateUp",
    "DefPlus",        "DefUp",         "HitUp",         "DmgPlus",       "DmgUp",           "CritDmgUp",
    "StrPlus",        "StrUp"};

// The order of the eight rows inside each weapon family. The index is the offset from the family's
// firstRow: Hammer is 2, so HammerDmgUp stands at 56 + 2 = 58.
const char* const kTypesInTableOrder[] = {"Axe", "Book", "Hammer", "Knife", "Orb", "Spear", "Staff", "Sword"};

// Expected cells of one row, compared field by field in GoldenRowsHoldTheirValues. kGolden fills
// it by position, and neighbouring ints that are swapped still compile, so new entries must keep
// to this order.
struct ModCase {
    const char* key;
    int sort, cat, global, rank, rarity;
    const char* valType;
    int min, max, exceed, rangeMinus;
    // Compared with _name[1], the English text.
    const char* en;
};

// One row of each value pattern, the rows the game names itself and the rows with odd values.
const ModCase kGolden[] = {
    {"MHPPlus", 0, 1, 1, 1, 1, "F", 10, 2500, 5000, 50, "Max HP"},
    {"DefPlus", 20, 1, 1, 1, 1, "F", 10, 400, 800, 80, "Defense"},
    {"SklCountUp", 73, 0, 0, 2, 0, "F", 1, 1, 0, 0, "Skill Uses"},
    {"DebuffResPlus", 331, 1, 1, 1, 0, "F", 1, 100, 500, 50, "Debuff Resistance"},
    {"MoneyDropUp", 81, 2, 1, 3, 2, "R", 1, 100, 200, 100, "Money Found"},
    {"EvaUp", 40, 2, 1, 1, 2, "R", 1, 10, 20, 80, "Evasion"},
    {"EvaHealUp", 41, 3, 1, 1, 2, "R", 1, 4, 0, 100, "Evade Heal"},
    {"AtkCountDmgUp", 700, 0, 0, 3, 0, "R", 10, 50, 300, 10, "Combo Damage"},
    {"DyingIKUp", 410, 0, 0, 2, 0, "R", 1, 10, 0, 50, "Instant Kill at 50% HP"},
    {"HeatAbsorb", 900, 3, 1, 3, 0, "N", 1, 10, 100, 100, "Heat Absorption"},
    {"PhantomRateUp", 500, 2, 1, 2, 0, "R", 1, 2, 0, 100, "Phantom Encounter Rate"},
    {"DyingDmgUp", 400, 0, 0, 2, 0, "R", 30, 600, 800, 50, "Low-HP Damage"},
    {"StrUp", 3, 0, 0, 1, 2, "R", 1, 50, 100, 50, "Strength"},
    {"HammerDmgUp", 410, 0, 0, 1, 3, "R", 1, 100, 200, 50, "Hammer Damage Up"},
    {"SwordMultiHit", 271, 0, 0, 2, 0, "R", 1, 100, 0, 50, "Sword Extra Hits"},
    {"BookMastery", 273, 2, 0, 2, 0, "N", 0, 0, 0, 0, "Book Mastery"},
    {"SwordAddWeak", 870, 2, 0, 3, 0, "R", 10, 40, 0, 100, "Inflict Sword Weakness"},
};

// Values shared by the eight rows of one weapon family. Only the first half of the key and the
// position differ between them, so one entry checks eight rows.
struct FamilyCase {
    const char* second;
    std::size_t firstRow;  // 0-based table position of the Axe member
    int cat, rank, rarity;
    const char* valType;
    int min, max, exceed, rangeMinus;
};

// The first three families lie back to back at 56-63, 64-71 and 72-79. AtkPlus and AtkUp take 80
// and 81, so AddWeak starts at 82 and ends at 89. A row inserted above a family shifts its
// firstRow and that of the families after it.
const FamilyCase kFamilies[] = {
    {"DmgUp", 56, 0, 1, 3, "R", 1, 100, 200, 50},
    {"MultiHit", 64, 0, 2, 0, "R", 1, 100, 0, 50},
    {"Mastery", 72, 2, 2, 0, "N", 0, 0, 0, 0},
    {"AddWeak", 82, 2, 3, 0, "R", 10, 40, 0, 100},
};

// Lookup for keys that must exist. A missing key throws with its name, which ends the calling test
// as a failure instead of dereferencing null, so callers can use the reference without a check.
const MasterModDBRow& Row(const std::string& key) {
    const MasterModDBRow* r = MasterModDBData::Get(key);
    if (!r) throw std::runtime_error("no mod row " + key);
    return *r;
}

}  // namespace

// Proves a one-to-one match between rows and ModType values. The row count equals the enum count,
// each key parses to an enum value and no value comes twice, so none can be left over. The loop
// over the enum then checks the same from the other side, through Get.
TEST(ModTable, HoldsOneRowPerModTypeInTableOrder) {
    const auto& t = MasterModDBData::allData();
    // Has to be fatal: the loop below indexes kTableOrder by table position and would run past its
    // end if the table were longer.
    ASSERT_EQ(t.size(), kTableOrder.size());
    ASSERT_EQ(t.size(), static_cast<std::size_t>(ad::EnumCount<ad::ModType>()));
    std::set<ad::ModType> seen;
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]._key, kTableOrder[i]) << "row " << i + 1;
        auto type = ad::EnumFromName<ad::ModType>(t[i]._key);
        ASSERT_TRUE(type.has_value()) << t[i]._key;
        // insert reports false in second when the value is already in the set, which is how a
        // duplicate key shows up.
        EXPECT_TRUE(seen.insert(*type).second) << t[i]._key;
        // The key is stored whole and also in two halves, for example "Axe" and "MultiHit" for
        // AxeMultiHit. The halves must join back to the key because weapon keys are composed from
        // them.
        EXPECT_EQ(t[i]._key, t[i]._first + t[i]._second);
        EXPECT_EQ(t[i]._key.find("z_"), std::string::npos);
        EXPECT_TRUE(ad::EnumFromName<ad::ValueType>(t[i]._valType).has_value()) << t[i]._key;
        EXPECT_EQ(t[i]._rangePlus, 0) << t[i]._key;
    }
    for (ad::ModType v : ad::EnumValues<ad::ModType>()) {
        const MasterModDBRow* r = MasterModDBData::Get(ad::EnumName(v));
        ASSERT_NE(r, nullptr) << ad::EnumName(v);
        EXPECT_EQ(r->_key, ad::EnumName(v));
    }
}

TEST(ModTable, GoldenRowsHoldTheirValues) {
    for (const auto& c : kGolden) {
        const MasterModDBRow& r = Row(c.key);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(r._sort, c.sort);
        EXPECT_EQ(r._cat, c.cat);
        EXPECT_EQ(r._global, c.global);
        EXPECT_EQ(r._rank, c.rank);
        EXPECT_EQ(r._rarity, c.rarity);
        EXPECT_EQ(r._valType, c.valType);
        EXPECT_EQ(r._min, c.min);
        EXPECT_EQ(r._max, c.max);
        EXPECT_EQ(r._exceed, c.exceed);
        EXPECT_EQ(r._rangeMinus, c.rangeMinus);
        EXPECT_EQ(r._name[1], c.en);
    }
}

// Counts rows per distinct value in each column. Comparing whole maps also catches a value that
// should not occur, since it would add an entry. The totals of cat, rank, rarity, global, weapon
// and valType each add up to the 104 rows.
TEST(ModTable, ColumnTotalsMatchTheTable) {
    std::map<int, int> cat, rank, rarity, global, weapon;
    std::map<std::string, int> valType;
    std::map<int, std::vector<std::string>> bySort;
    for (const auto& r : MasterModDBData::allData()) {
        ++cat[r._cat], ++rank[r._rank], ++rarity[r._rarity], ++global[r._global], ++weapon[r._weapon];
        ++valType[r._valType];
        bySort[r._sort].push_back(r._key);
        // Rows with a rarity have rank 1, except MoneyDropUp with rank 3. This agrees with the
        // totals: 40 rows have a non-zero rarity, 39 of them in the normal pool plus MoneyDropUp.
        if (r._rarity != 0) {
            EXPECT_TRUE(r._rank == 1 || r._key == "MoneyDropUp") << r._key;
        }
        // Global rows and weapon rows do not overlap, so the 31 global and 32 weapon rows leave 41
        // that are neither.
        if (r._weapon == 1) {
            EXPECT_EQ(r._global, 0) << r._key;
        }
        EXPECT_GE(r._sort, 0);
        EXPECT_LE(r._sort, 992);
    }
    EXPECT_EQ(cat, (std::map<int, int>{{0, 42}, {1, 10}, {2, 46}, {3, 6}}));
    EXPECT_EQ(rank, (std::map<int, int>{{1, 40}, {2, 35}, {3, 29}}));
    EXPECT_EQ(rarity, (std::map<int, int>{{0, 64}, {1, 11}, {2, 21}, {3, 8}}));
    EXPECT_EQ(global, (std::map<int, int>{{0, 73}, {1, 31}}));
    EXPECT_EQ(weapon, (std::map<int, int>{{0, 72}, {1, 32}}));
    EXPECT_EQ(valType, (std::map<std::string, int>{{"F", 24}, {"N", 11}, {"R", 69}}));
    for (const auto& [sort, keys] : bySort) {
        // The one sort number held by two rows. The keys were pushed in table order, so DyingIKUp
        // at position 36 comes before HammerDmgUp at 58. A sort on this column alone leaves the
        // order of these two open.
        if (sort == 410) {
            EXPECT_EQ(keys, (std::vector<std::string>{"DyingIKUp", "HammerDmgUp"}));
        } else {
            EXPECT_EQ(keys.size(), 1u) << "sort " << sort << " shared by " << keys[0];
        }
    }
}

// Fills four pools by rank in one pass over the table. Only the normal pool also asks for a rarity
// from 1 to 3, which makes it one smaller than the 40 rows of rank 1. The pool of both ranks
// ignores rarity and holds 40 + 35 = 75.
TEST(ModTable, PoolsFilledInTableOrderHaveTheirSizes) {
    std::vector<std::string> normal, phantom, both, shadow;
    for (const auto& r : MasterModDBData::allData()) {
        if (r._rank == 1) {
            if (r._rarity >= 1 && r._rarity <= 3) normal.push_back(r._key);
            both.push_back(r._key);
        } else if (r._rank == 2) {
            phantom.push_back(r._key);
            both.push_back(r._key);
        } else if (r._rank == 3) {
            shadow.push_back(r._key);
        }
    }
    EXPECT_EQ(normal.size(), 39u);
    EXPECT_EQ(phantom.size(), 35u);
    EXPECT_EQ(both.size(), 75u);
    EXPECT_EQ(shadow.size(), 29u);
    // Guards begin() + 6 below, which would be invalid on a shorter pool.
    ASSERT_GE(normal.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(normal.begin(), normal.begin() + 6),
              (std::vector<std::string>{"MHPPlus", "MHPUp", "GuardUp", "GuardCutUp", "GuardReflection",
                                        "SklDmgUp"}));
    auto has = [](const std::vector<std::string>& v, const char* k) {
        return std::find(v.begin(), v.end(), k) != v.end();
    };
    // DebuffResPlus has rank 1 but rarity 0, so it is the rank 1 row that the normal pool leaves
    // out while the combined pool keeps it. MoneyDropUp is the reverse case: its rarity is 2, yet
    // rank 3 puts it in the shadow pool alone.
    EXPECT_FALSE(has(normal, "DebuffResPlus"));
    EXPECT_TRUE(has(both, "DebuffResPlus"));
    EXPECT_TRUE(has(shadow, "MoneyDropUp"));
}

TEST(ModTable, WeaponTypeFamiliesCoverEveryTypeInOrder) {
    const auto& t = MasterModDBData::allData();
    int weaponRows = 0;
    // Summing works as counting because the column holds just 0 and 1, as
    // ColumnTotalsMatchTheTable checks. Four families of eight give 32, so no weapon row lies
    // outside kFamilies.
    for (const auto& r : t) weaponRows += r._weapon;
    EXPECT_EQ(weaponRows, 32);
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.second);
        for (std::size_t i = 0; i < 8; ++i) {
            // For MultiHit and i = 7 this is row 64 + 7 = 71, SwordMultiHit. The highest position
            // read is 82 + 7 = 89.
            const MasterModDBRow& r = t[f.firstRow + i];
            EXPECT_EQ(r._first, kTypesInTableOrder[i]);
            EXPECT_EQ(r._second, f.second);
            EXPECT_EQ(r._weapon, 1);
            EXPECT_EQ(r._global, 0);
            EXPECT_EQ(r._cat, f.cat);
            EXPECT_EQ(r._rank, f.rank);
            EXPECT_EQ(r._rarity, f.rarity);
            EXPECT_EQ(r._valType, f.valType);
            EXPECT_EQ(r._min, f.min);
            EXPECT_EQ(r._max, f.max);
            EXPECT_EQ(r._exceed, f.exceed);
            EXPECT_EQ(r._rangeMinus, f.rangeMinus);
        }
        // The game composes these keys from a weapon's type and a drawn row's _second.
        for (ad::WeaponType w : ad::EnumValues<ad::WeaponType>()) {
            // Goes by key and not by position, so the enum may list its weapon types in another
            // order than the table does.
            const MasterModDBRow* r = MasterModDBData::Get(ad::EnumName(w) + f.second);
            ASSERT_NE(r, nullptr) << ad::EnumName(w);
            EXPECT_EQ(r->_weapon, 1);
        }
    }
    // Every weapon-type row's family resolves for every type; no general row claims a family.
    for (const auto& r : t) {
        // A general row may end like a family member, but its first half must not be a weapon type
        // name, or it would look like part of a family.
        if (r._weapon != 1) {
            EXPECT_FALSE(ad::EnumFromName<ad::WeaponType>(r._first).has_value()) << r._key;
            continue;
        }
        for (ad::WeaponType w : ad::EnumValues<ad::WeaponType>())
            EXPECT_NE(MasterModDBData::Get(ad::EnumName(w) + r._second), nullptr)
                << r._key << " " << ad::EnumName(w);
    }
}

TEST(ModTable, EveryRowHasFiveTexts) {
    for (const auto& r : MasterModDBData::allData()) {
        ASSERT_EQ(r._name.size(), 5u) << r._key;
        ASSERT_EQ(r._des.size(), 5u) << r._key;
        // Index order as the texts in this file show it: Japanese, English, simplified Chinese,
        // traditional Chinese, Korean. The fatal size checks above keep these indexes in range.
        for (int l = 0; l < 5; ++l) {
            EXPECT_FALSE(r._name[l].empty()) << r._key << " " << l;
            EXPECT_FALSE(r._des[l].empty()) << r._key << " " << l;
        }
    }
}

// A flat bonus (F) and its rate twin (R) show the same name in all five languages, so the name
// alone does not tell the two apart.
TEST(ModTable, PlusAndUpPairsShareTheirNames) {
    struct Pair {
        const char* flat;
        const char* rate;
        // When false, the descriptions are not compared at all; they are not required to differ.
        bool sameDes;
    };
    const Pair pairs[] = {
        {"MHPPlus", "MHPUp", true},          {"AtkPlus", "AtkUp", true},
        {"DefPlus", "DefUp", true},          {"DmgPlus", "DmgUp", true},
        {"StrPlus", "StrUp", true},          {"DebuffResPlus", "DebuffResUp", false},
        {"HeatDmgPlus", "HeatDmgUp", false}, {"VoltDmgPlus", "VoltDmgUp", false},
        {"ColdDmgPlus", "ColdDmgUp", false},
    };
    for (const auto& p : pairs) {
        const MasterModDBRow& f = Row(p.flat);
        const MasterModDBRow& r = Row(p.rate);
        EXPECT_EQ(f._valType, "F") << p.flat;
        EXPECT_EQ(r._valType, "R") << p.rate;
        EXPECT_EQ(f._name, r._name) << p.flat;
        if (p.sameDes) {
            EXPECT_EQ(f._des, r._des) << p.flat;
        }
    }
    // The comparisons above would also pass if both names of a pair were wrong in the same way, so
    // one name is checked against a literal.
    EXPECT_EQ(Row("MHPPlus")._name[1], "Max HP");
}

TEST(ModTable, KeepsTheGivenTexts) {
    // The 300 in this text equals the exceed value of AtkCountDmgUp in kGolden, so a change to
    // that cap touches both places.
    EXPECT_EQ(Row("AtkCountDmgUp")._des[1], "Damage rises with every attack you land\nUp to +300%");
    EXPECT_EQ(Row("AxeMultiHit")._des[1], "Increases the number of axe hits");
    EXPECT_EQ(Row("AxeMastery")._des[1], "Lets you handle axes well");
    // The texts follow grammar, not a pattern: pasting the type name plus "s" would give "knifes".
    // AxeMultiHit likewise uses the singular and AxeAddWeak the article "an".
    EXPECT_EQ(Row("KnifeMastery")._des[1], "Lets you handle knives well");
    EXPECT_EQ(Row("AxeAddWeak")._des[0], "攻撃時に相手に\n斧の弱点を付与する");
    EXPECT_EQ(Row("AxeAddWeak")._des[1], "Gives the enemy an axe weakness on attack");
    for (const char* w : kTypesInTableOrder) {
        const MasterModDBRow& r = Row(std::string(w) + "AddWeak");
        // Japanese and Korean carry exactly one line break in these descriptions. The English text
        // of AxeAddWeak above has none.
        for (int l : {0, 4})
            EXPECT_EQ(std::count(r._des[l].begin(), r._des[l].end(), '\n'), 1) << r._key << " " << l;
    }
}

TEST(ModTable, ConditionModsNameConditionsAsTheirLabelsDo) {
    // The mod that builds up a condition on the enemy carries the condition's own label.
    const std::pair<const char*, const char*> adds[] = {
        {"AddBleed", "Bleed"},   {"AddBlind", "Blind"},       {"AddFragile", "DefDown"},
        {"AddPoison", "Poison"}, {"AddPowerless", "AtkDown"}, {"AddSlow", "Slow"},
        {"AddStun", "Stun"},
    };
    // The label key cannot be had by cutting "Add" off the mod key: AddFragile goes with DefDown
    // and AddPowerless with AtkDown, hence the explicit pairs.
    for (const auto& [mod, cond] : adds) {
        const auto* label = ad::MasterLangDBData::Get(cond);
        ASSERT_NE(label, nullptr) << cond;
        for (int l = 0; l < 5; ++l) EXPECT_EQ(Row(mod)._name[l], label->_lang[l]) << mod << " " << l;
    }
    // The mods that build up a buff on the player: "Auto" and the buff's label.
    const char* const autoWord[5] = {"オート", "Auto ", "自动", "自動", "자동 "};
    // Here the mod key does follow from the condition: "Auto" + "Regen" is AutoRegen. The
    // displayed prefix carries its own trailing space in English and Korean and none in the other
    // three languages, so the label is appended directly.
    for (const char* cond : {"Excite", "Fast", "Hawkeye", "Might", "Regen", "Solid"}) {
        const auto* label = ad::MasterLangDBData::Get(cond);
        ASSERT_NE(label, nullptr) << cond;
        const std::string mod = std::string("Auto") + cond;
        for (int l = 0; l < 5; ++l)
            EXPECT_EQ(Row(mod)._name[l], autoWord[l] + label->_lang[l]) << mod << " " << l;
    }
}

// Lookup is exact: a bare prefix, a displayed name, another letter case or an added prefix finds
// nothing and returns null.
TEST(ModTable, MissesKeysThatAreNoModType) {
    for (const char* key : {"MHP", "Max HP", "mhpplus", "MHPPLUS", "", "SwordAddweak", "z_MHPPlus"})
        EXPECT_EQ(MasterModDBData::Get(key), nullptr) << key;
}

// Writes the loaded table back out and compares it with the embedded file byte for byte. A cell
// that loads to the right value but is spelled differently from what Dump writes fails here, even
// if the other tests pass.
TEST(ModTable, DataFileIsInCanonicalForm) {
    std::ostringstream os;
    MasterModDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("mod"));
}
