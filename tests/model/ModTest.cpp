/*
 * Checks how a ModAttr gets its value from a table row and a level, how it is restored from a bare
 * id, and how its name, category and icon are put together, then how ModTotal sums values of one
 * kind. Rolls read Random::Global() and names depend on the current language; the fixture sets
 * both before each test, so a test may change them freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ItemTestSupport.h"
#include "model/ModAttr.h"

namespace ad {
namespace {

using testing_items::ItemTest;
using testing_items::SeedForFirstDraw;

class ModTest : public ItemTest {};

// The mod table's spread is drawn once per roll: these cases pick the seed that draws r.
struct ValueCase {
    const char* modID;
    int lv;
    // The spread is drawn over [lo, 1), so 0 is the highest draw and a roll can only lower the
    // base.
    int lo;  // -_rangeMinus
    int r;   // the drawn spread
    // The spread is a percentage of the rounded base: with base 206 and r = -50 the value is 206 -
    // 103 = 103.
    int val;
};

// The order of steps matters: the base grows linearly with the level, is capped at _max + _exceed
// and rounded, then the spread is taken off and the result is held at 1 or more. HeatDmgPlus at
// level 999 would reach 10 + 999 x 4.9 = 4905.1, is cut to 2500, and a spread of -50 halves that
// to 1250.
TEST_F(ModTest, SetValueRollsBaseThenSpread) {
    const ValueCase cases[] = {
        // _min 10, _max 500, _exceed 2000, _rangeMinus 50: base round(40 x 490 / 100 + 10) = 206.
        {"HeatDmgPlus", 40, -50, -50, 103},
        {"HeatDmgPlus", 40, -50, 0, 206},
        {"HeatDmgPlus", 40, -50, -33, 138},  // 206 - round(67.98)
        // Past _max + _exceed (2500) the base is capped first, then the spread applies.
        {"HeatDmgPlus", 999, -50, 0, 2500},
        {"HeatDmgPlus", 999, -50, -50, 1250},
        // DefPlus (10..400): level 15 gives 68.5 and level 5 gives 29.5, both to even.
        {"DefPlus", 15, -80, 0, 68},
        {"DefPlus", 5, -80, 0, 30},
        // Level 0 is _min; a spread that takes it below 1 ends at 1.
        {"MHPPlus", 0, -50, -50, 5},
        {"AbsorbUp", 0, -100, -100, 1},
        // MHPPlus (10..2500, exceed 5000): 34.9, 2500, 7480, then the cap of 7500.
        {"MHPPlus", 1, -50, 0, 35},
        {"MHPPlus", 100, -50, 0, 2500},
        {"MHPPlus", 300, -50, 0, 7480},
        {"MHPPlus", 301, -50, 0, 7500},
        {"MHPPlus", 100, -50, -50, 1250},
        // EvaUp (1..10, exceed 20): 5.5 and 14.5 to even; 29.53; capped at 30.
        {"EvaUp", 50, -80, 0, 6},
        {"EvaUp", 150, -80, 0, 14},
        {"EvaUp", 317, -80, 0, 30},
        {"EvaUp", 900, -80, 0, 30},
        // EvaHealUp has no headroom: never above 4; a full downward spread ends at 1.
        {"EvaHealUp", 400, -100, 0, 4},
        {"EvaHealUp", 100, -100, -100, 1},
        // A weapon-type DmgUp (1..100, exceed 200): 298.99 and 299.98.
        {"AxeDmgUp", 301, -50, 0, 299},
        {"AxeDmgUp", 302, -50, 0, 300},
        {"AxeDmgUp", 5000, -50, 0, 300},
        // Mastery rows have _min = _max = 0: always 1.
        {"SwordMastery", 50, 0, 0, 1},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.modID) + " lv " + std::to_string(c.lv) + " r " + std::to_string(c.r));
        // The helper tries seeds from 0 upward and returns -1 if none draws r, which the assertion
        // below turns into a stop of the whole test, not just of this case.
        const int seed = SeedForFirstDraw(c.lo, 1, c.r);
        ASSERT_GE(seed, 0);
        // Seeding comes right before the roll, as the seed only fixes the first draw after it.
        Random::Global().Seed(seed);
        ModAttr m;
        m.InitModWithLv(c.modID, c.lv);
        // The level is stored as given even where the value was capped: 999 stays 999.
        EXPECT_EQ(m.lv, c.lv);
        EXPECT_EQ(m.val, c.val);
    }
}

TEST_F(ModTest, SpreadIsDrawnEvenWhenItsRangeIsEmpty) {
    // A separate copy of the generator makes the one expected call, so the global one is still
    // untouched when the mod is rolled. If rows with an empty range skipped their draw, every
    // later roll from the same seed would shift.
    Random expected = Random::Global();
    expected.Range(0, 1);
    ModAttr m;
    m.InitModWithLv("KnifeMastery", 30);  // spread range [0, 0]
    EXPECT_EQ(Random::Global().GetState(), expected.GetState());
    EXPECT_EQ(m.val, 1);
}

TEST_F(ModTest, SetModKeepsTheValueAndLevelZero) {
    // Fixed mods, such as those FixedMod builds, must leave the generator alone, or adding one to
    // a test would change the rolls after it.
    const Random::State before = Random::Global().GetState();
    ModAttr m;
    m.SetMod("AtkUp", 25);
    EXPECT_EQ(m.val, 25);
    EXPECT_EQ(m.lv, 0);
    EXPECT_EQ(m.modType, ModType::AtkUp);
    EXPECT_EQ(Random::Global().GetState(), before);  // no roll
}

TEST_F(ModTest, RestoreReadsTheRowAndKeepsLevelAndValue) {
    ModAttr m;
    // Only the id, level and value are filled in by hand; the remaining fields checked below have
    // to come from the row.
    m.modID = "SwordMastery";
    m.lv = 12;
    m.val = 7;
    ASSERT_TRUE(m.Restore());
    EXPECT_EQ(m.modType, ModType::SwordMastery);
    EXPECT_EQ(m.valType, ValueType::N);
    EXPECT_EQ(m.name, "Sword Mastery");
    EXPECT_EQ(m.cat, 2);
    EXPECT_EQ(m.sort, 272);
    EXPECT_TRUE(m.isWeapon);
    EXPECT_FALSE(m.isGlobal);
    EXPECT_TRUE(m.isPhantom);
    EXPECT_FALSE(m.isShadow);
    EXPECT_EQ(m.lv, 12);
    EXPECT_EQ(m.val, 7);

    // The name is looked up during Restore, so the language has to change before the call. Using
    // the same object again also shows that old row data is replaced: isGlobal goes from false to
    // true.
    texts::SetCrntLang(0);
    m.modID = "MHPPlus";
    ASSERT_TRUE(m.Restore());
    EXPECT_EQ(m.name, "最大HP");
    EXPECT_TRUE(m.isGlobal);
    EXPECT_EQ(m.rarity, 1);
}

TEST_F(ModTest, RestoreWithoutRowLogsAndChangesNothing) {
    ModAttr m;
    // A valid kind is set first, so there are known fields that the failed Restore must leave
    // alone.
    m.SetMod("DefUp", 10);
    log::LogCapture cap;
    m.modID = "NoSuchMod";
    EXPECT_FALSE(m.Restore());
    EXPECT_TRUE(cap.Contains("modID:NoSuchMod not found."));
    EXPECT_EQ(m.modType, ModType::DefUp);
    EXPECT_EQ(m.val, 10);
}

struct NameCase {
    const char* modID;
    int val;
    // withIcon puts the category sprite in front. isLast adds the tinted sprite 16 after it, but
    // only for the Phantom and Shadow mods here; HeatDmgPlus gets none even with both flags set.
    bool withIcon, isLast;
    const char* name;
};

TEST_F(ModTest, NamesValuesAndIcons) {
    const NameCase cases[] = {
        {"HeatDmgPlus", 5, false, false, "Heat Damage +5"},           // F
        {"HeatDmgPlus", 5, true, true, "<sprite=96>Heat Damage +5"},  // Offense icon, no marker
        {"MHPUp", 12, true, false, "<sprite=97>Max HP +12%"},         // R, Defense
        {"SwordMastery", 3, false, false, "Sword Mastery"},           // N shows no value
        {"SwordMastery", 3, false, true, "<sprite=16 tint>Sword Mastery"},
        {"SwordMastery", 3, true, true, "<sprite=102><sprite=16 tint>Sword Mastery"},
        {"SwordMastery", 3, true, false, "<sprite=102>Sword Mastery"},
        {"AtkCountDmgUp", 10, true, true, "<sprite=104><sprite=16 tint>Combo Damage +10%"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModAttr m;
        m.SetMod(c.modID, c.val);
        EXPECT_EQ(m.GetName(c.withIcon, c.isLast), c.name);
    }
}

// The icon number is not simply 96 plus cat: the SwordMastery row has cat 2 and gives 102. A
// category without a text still yields a number, here 103 for 7, next to "Unknown".
TEST_F(ModTest, CategoryTextsAndIcons) {
    struct Case {
        const char* modID;
        int cat;  // -1: the row's
        int sprID;
        const char* catStr;
    };
    const Case cases[] = {
        {"HeatDmgPlus", -1, 96, "<#E6482E>Offense</color>"},
        {"MHPPlus", -1, 97, "<#3978A8>Defense</color>"},
        {"ItemDropUp", -1, 98, "<#F4B42A>Support</color>"},
        {"KillHealUp", -1, 99, "<#70A933>Recovery</color>"},
        {"SwordMastery", -1, 102, "<#28CCDF>Phantom</color>"},
        {"AtkCountDmgUp", -1, 104, "<#8E478C>Shadow</color>"},
        {"HeatDmgPlus", 7, 103, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modID);
        ModAttr m;
        m.SetMod(c.modID, 1);
        // The override has to follow SetMod, which takes cat from the row.
        if (c.cat >= 0) {
            m.cat = c.cat;
        }
        EXPECT_EQ(m.GetSprID(), c.sprID);
        EXPECT_EQ(m.GetCatStr(), c.catStr);
    }
}

TEST_F(ModTest, ModTotalNamesItsKindAndSum) {
    struct Case {
        ModType type;
        int start;
        // With no adds, the name and sum come straight from the constructor; otherwise the name
        // has to follow the running sum, as in 5 + 3 + 2 giving ItemDropUp10.
        std::vector<int> adds;
        const char* name;
        int val;
        bool global;
    };
    const Case cases[] = {
        {ModType::DmgUp, 12, {}, "DmgUp12", 12, false},
        {ModType::ItemDropUp, 5, {3, 2}, "ItemDropUp10", 10, true},
        {ModType::SwordDmgUp, 0, {-4}, "SwordDmgUp-4", -4, false},
        {ModType::MHPPlus, 2147483000, {1000}, "MHPPlus2147483647", 2147483647, true},  // saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModTotal t(c.type, c.start);
        // Adding must not wrap: 2147483000 + 1000 is past the largest int, so the sum stays at
        // 2147483647.
        for (int v : c.adds) t.AddVal(v);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.val, c.val);
        EXPECT_EQ(t.isGlobal, c.global);
        EXPECT_EQ(t.modType, c.type);
    }
    log::LogCapture cap;
    // No kind has the number 999. The total is still built, with isGlobal false, and the logged
    // message has nothing where the id would be.
    ModTotal unknown(static_cast<ModType>(999), 1);
    EXPECT_FALSE(unknown.isGlobal);
    EXPECT_TRUE(cap.Contains("modID: not found."));
}

TEST_F(ModTest, CloneIsIndependent) {
    ModAttr m;
    m.SetMod("DefPlus", 40);
    ModAttr c = m.Clone();
    // Changing the copy to 40 + 10 = 50 must leave the source at 40.
    c.val += 10;
    EXPECT_EQ(m.val, 40);
    EXPECT_EQ(c.val, 50);
    EXPECT_EQ(c.name, m.name);
}

}  // namespace
}  // namespace ad
