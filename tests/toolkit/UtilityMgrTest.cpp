/*
 * Checks the static helpers of UtilityMgr: damage, dice and weighted picks, saturating sums, text
 * and enum conversion, grid neighbours, node searches and the quit request. Most tests walk a
 * table of inputs and expected results, so a new edge case is usually one more row. Random helpers
 * draw from the global generator, which the tests seed or set to an exact state beforehand. The
 * node helpers run against a small fixture tree with an inactive branch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "toolkit/UtilityMgr.h"

namespace {

using ad::UtilityMgr;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Eight names numbered 0 to 7. The random enum test relies on that count, and Sword, being zero,
// is what a failed parse returns.
AD_ENUM(WeaponType, Sword, Axe, Knife, Hammer, Spear, Staff, Book, Orb)
AD_ENUM(ElemType, None, Heat, Volt, Cold)

// xoshiro128** outputs rotl(s1 * 5, 7) * 9, so any output can be had by solving for s1.
std::uint32_t InverseOdd(std::uint32_t a) {
    // The argument must be odd, as an even number has no inverse modulo 2^32. An odd number is its
    // own inverse modulo 8, so the start has 3 correct bits and the steps give 6, 12, 24 and 48,
    // more than the 32 needed.
    std::uint32_t x = a;  // Newton: each step doubles the correct low bits
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}
ad::Random::State StateWhoseNextOutputIs(std::uint32_t out) {
    // Undoes the output formula from the outside in: divide by 9, rotate right by 7, divide by 5.
    // Only the second state word affects the next output, so the others merely need to keep the
    // state from being all zero.
    const std::uint32_t rotated = out * InverseOdd(9u);
    const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    return {{1u, times5 * InverseOdd(5u), 3u, 4u}};
}

TEST(UtilityMgr, CalcDmgTable) {
    struct Case {
        float atk, def;
        int dmg;
    };
    // The finite rows follow ATK - DEF / 4 up to DEF = 3 ATK and ATK * ATK / (ATK + DEF) beyond
    // it. The formula is chosen by defence and is not the larger of the two: for 10 against -4 the
    // second would give about 17, but 11 is expected. Results are rounded and held between 0 and
    // maxDmgNum.
    const Case cases[] = {
        {10, 2, 10},     // 9.5 rounds to even
        {11, 2, 10},     // 10.5 rounds to even
        {5, 2, 4},       // 4.5 rounds to even
        {100, 100, 75},  // ATK - DEF / 4
        {100, 300, 25},  // both branches meet at DEF = 3 ATK
        {100, 1000, 9},  // 10000 / 1100
        {1, 1000, 0},
        {10, -4, 11},  // a negative defence raises damage
        {7.4f, 0, 7},
        {0, 5, 0},
        {0, -100, 0},
        {-5, 2, 0},  // a negative attack does no damage, and no negative damage
        {-5, -100, 0},
        {kNaN, 2, 0},
        {10, kNaN, 0},
        {kNaN, kNaN, 0},
        {1e20f, 2, UtilityMgr::maxDmgNum},  // held at the maximum
        {2e9f, 0, UtilityMgr::maxDmgNum},
        {999999936.0f, 0, 999999936},             // the largest float below the maximum
        {3e38f, 1e38f, UtilityMgr::maxDmgNum},    // ATK * ATK overflows a float
        {1e38f, 3.4e38f, UtilityMgr::maxDmgNum},  // both terms of the floor overflow
        {kInf, 5, UtilityMgr::maxDmgNum},
        {kInf, kInf, 0},
        {5, kInf, 0},
        {10, -kInf, UtilityMgr::maxDmgNum},
        {1e-30f, 1e-30f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilityMgr::CalcDmg(c.atk, c.def), c.dmg) << c.atk << " vs " << c.def;
}

TEST(UtilityMgr, CalcDmgFallsSmoothlyAndStaysInBounds) {
    // Damage never rises with defence and never leaves [0, max].
    for (float atk : {1.0f, 13.0f, 250.0f, 1e6f, 5e9f}) {
        // Starts at the maximum so that the first damage value passes the comparison with its
        // predecessor.
        int prev = UtilityMgr::maxDmgNum;
        // Steps of a seventh of the attack, up to 20 times the attack, cross the change of formula
        // at 3 ATK, where a jump upwards would show.
        for (float def = -10.0f; def < atk * 20.0f; def += atk / 7.0f) {
            const int d = UtilityMgr::CalcDmg(atk, def);
            ASSERT_GE(d, 0);
            ASSERT_LE(d, UtilityMgr::maxDmgNum);
            ASSERT_LE(d, prev) << atk << " vs " << def;
            prev = d;
        }
    }
}

TEST(UtilityMgr, RollDiceStaysWithinOneToMax) {
    ad::Random::Global().Seed(1);
    for (int maxValue : {1, 2, 6, 100}) {
        std::set<int> seen;
        for (int n = 0; n < 5000; ++n) {
            const int v = UtilityMgr::RollDice(maxValue);
            ASSERT_GE(v, 1);
            ASSERT_LE(v, maxValue);
            seen.insert(v);
        }
        // All values lie in 1 to maxValue, so this many different ones means that every face came
        // up.
        EXPECT_EQ(static_cast<int>(seen.size()), maxValue);
    }
    // An exclusive upper bound of maxValue + 1 does not fit an int here, yet the roll must not
    // drop below 1.
    for (int n = 0; n < 100; ++n) ASSERT_GE(UtilityMgr::RollDice(std::numeric_limits<int>::max()), 1);
    EXPECT_EQ(UtilityMgr::RollDice(0), 1);
}

TEST(UtilityMgr, RollDiceIsTheHalfOpenRangeOfTheGlobalGenerator) {
    ad::Random::Global().Seed(8);
    ad::Random same(8);
    // Both generators start from the same seed and advance together, so a roll that took more than
    // one draw would break the match from then on.
    for (int n = 0; n < 50; ++n) EXPECT_EQ(UtilityMgr::RollDice(100), same.Range(1, 101));
}

TEST(UtilityMgr, GetWeightedIndexPicksByWeight) {
    ad::Random::Global().Seed(2);
    for (int n = 0; n < 500; ++n) EXPECT_EQ(UtilityMgr::GetWeightedIndex({0, 0, 5}), 2);
    // The second argument is added to the picked index: 2 + 3 = 5.
    for (int n = 0; n < 500; ++n) EXPECT_EQ(UtilityMgr::GetWeightedIndex({0, 0, 5}, 3), 5);
    int counts[4] = {};
    // The weights add up to 100, so 20000 picks should give about 2000 for the first index and
    // 6000 for each of the others.
    for (int n = 0; n < 20000; ++n) ++counts[UtilityMgr::GetWeightedIndex({10, 30, 30, 30})];
    EXPECT_NEAR(counts[0], 2000, 300);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(counts[i], 6000, 400);
}

TEST(UtilityMgr, GetWeightedIndexFallsBackToTheLastIndex) {
    // The next draw of this state is exactly 1: [1, 0] then falls back to index 1.
    ad::Random::Global().SetState(StateWhoseNextOutputIs(0xFFFFFFFFu));
    // Draws from a copy, so that checking the value does not use up the draw the next pick needs.
    ASSERT_EQ(ad::Random(ad::Random::Global()).Value(), 1.0f);
    const ad::Random::State atOne = ad::Random::Global().GetState();
    EXPECT_EQ(UtilityMgr::GetWeightedIndex({1, 0}), 1);
    // The pick above advanced the generator, so the state has to be put back before each further
    // one.
    ad::Random::Global().SetState(atOne);
    // A draw of 1 scales to the full total of 5. The running sums are 2, 5 and 5, and since
    // reaching 5 is not enough to be picked, no index matches.
    EXPECT_EQ(UtilityMgr::GetWeightedIndex({2, 3, 0}), 2);  // the last, even with weight 0
    ad::Random::Global().SetState(atOne);
    EXPECT_EQ(UtilityMgr::GetWeightedIndex({0, 0, 0}), 2);  // all zero: always the last
    // Any other draw picks index 0 of [1, 0].
    ad::Random::Global().Seed(4);
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(UtilityMgr::GetWeightedIndex({1, 0}), 0);
}

TEST(UtilityMgr, GetWeightedIndexOfAnEmptyListIsOffsetMinusOne) {
    // The last index of an empty list is 0 - 1, and the offset is added to that as well.
    EXPECT_EQ(UtilityMgr::GetWeightedIndex({}), -1);
    EXPECT_EQ(UtilityMgr::GetWeightedIndex({}, 1), 0);
}

TEST(UtilityMgr, SumsSaturate) {
    struct Case {
        int a, b, sum;
    };
    // 2147483000 + 1000 would pass the int maximum by 353, so it is held there. Sums that fit,
    // including those with a negative part, come out exact.
    const Case cases[] = {{2147483000, 1000, 2147483647}, {5, -3, 2},
                          {2147483647, 1, 2147483647},    {2147483647, 2147483647, 2147483647},
                          {2147483647, 0, 2147483647},    {100, -100, 0}};
    for (const Case& c : cases) EXPECT_EQ(UtilityMgr::SumInt(c.a, c.b), c.sum) << c.a << " + " << c.b;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(UtilityMgr::SumLong(kMax - 5, 10), kMax);
    EXPECT_EQ(UtilityMgr::SumLong(kMax, kMax), kMax);
    // Neither operand fits a 32-bit int, so this fails if the sum is narrowed on the way.
    EXPECT_EQ(UtilityMgr::SumLong(3000000000LL, 3000000000LL), 6000000000LL);
    EXPECT_EQ(UtilityMgr::SumLong(7, -9), -2);
}

TEST(UtilityMgr, SplitStrKeepsEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // The number of parts is the number of underscores plus one. So "a__b" has three parts, and an
    // empty text still yields one empty part.
    const Case cases[] = {
        {"Poison_30", {"Poison", "30"}},    {"Heal", {"Heal"}},     {"", {""}},
        {"a__b", {"a", "", "b"}},           {"_a_", {"", "a", ""}}, {"_", {"", ""}},
        {"x_1_extra", {"x", "1", "extra"}},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilityMgr::SplitStr(c.text), c.parts) << '"' << c.text << '"';
}

TEST(UtilityMgr, StrToEnumParsesExactNamesAndLogsTheRest) {
    ad::log::LogCapture cap;
    EXPECT_EQ(UtilityMgr::StrToEnum<WeaponType>("Sword"), WeaponType::Sword);
    EXPECT_EQ(UtilityMgr::StrToEnum<WeaponType>("Orb"), WeaponType::Orb);
    EXPECT_TRUE(cap.Lines().empty());

    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"orb", "orb does not exist in WeaponType"},
        {"", " does not exist in WeaponType"},
        {" Sword", " Sword does not exist in WeaponType"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the size check below counts only this case's line.
        cap.Clear();
        // A failed parse returns the same value as a correct "Sword", so only the logged error
        // tells them apart.
        EXPECT_EQ(UtilityMgr::StrToEnum<WeaponType>(c.text), WeaponType::Sword);  // the zero value
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_EQ(cap.Lines()[0].text, c.line);
        EXPECT_EQ(cap.Lines()[0].level, ad::log::Level::Error);
    }
    cap.Clear();
    EXPECT_EQ(UtilityMgr::StrToEnum<ElemType>("Fire"), ElemType::None);
    EXPECT_TRUE(cap.Contains("Fire does not exist in ElemType"));
}

TEST(UtilityMgr, IntToEnumKeepsTheNumber) {
    EXPECT_EQ(UtilityMgr::IntToEnum<ElemType>(2), ElemType::Volt);
    // ElemType ends at 3, so 9 names nothing. The conversion passes it through without a check or
    // a fallback.
    EXPECT_EQ(static_cast<int>(UtilityMgr::IntToEnum<ElemType>(9)), 9);
}

TEST(UtilityMgr, GetRandomEnumCoversFromStartIndex) {
    ad::Random::Global().Seed(6);
    for (int start : {0, 3, 7}) {
        std::set<int> seen;
        for (int n = 0; n < 2000; ++n) {
            const int v = static_cast<int>(UtilityMgr::GetRandomEnum<WeaponType>(start));
            ASSERT_GE(v, start);
            ASSERT_LT(v, 8);
            seen.insert(v);
        }
        // With start 7 only Orb is left. With start 0 all eight values have to turn up.
        EXPECT_EQ(static_cast<int>(seen.size()), 8 - start);
    }
}

TEST(UtilityMgr, GetTimeStr) {
    EXPECT_EQ(UtilityMgr::GetTimeStr(0, false), "0h 00m");
    // 3725 is 1 * 3600 + 2 * 60 + 5. Without the seconds flag the 5 is dropped, not rounded into
    // the minutes.
    EXPECT_EQ(UtilityMgr::GetTimeStr(3725, false), "1h 02m");
    EXPECT_EQ(UtilityMgr::GetTimeStr(3725, true), "1h 02m 05s");
    // 360059 seconds are 100 hours and 59 seconds; hours keep growing and do not turn into days.
    EXPECT_EQ(UtilityMgr::GetTimeStr(36000 * 10 + 59, true), "100h 00m 59s");
}

TEST(UtilityMgr, GetNeighborTile) {
    using ad::DirType;
    struct Case {
        int origin;
        DirType dir;
        int result;
    };
    // A 3 x 4 grid: 0..3 / 4..7 / 8..11.
    const Case cases[] = {
        {5, DirType::Up, 1},     {1, DirType::Up, -1},   {5, DirType::Right, 6},
        {7, DirType::Right, -1}, {5, DirType::Down, 9},  {9, DirType::Down, -1},
        {5, DirType::Left, 4},   {4, DirType::Left, -1}, {0, static_cast<DirType>(7), -1},
    };
    // Tiles are numbered row by row, so Up and Down move by the 4 columns. Tile 7 ends its row:
    // Right must give -1 and not 8, which starts the next row. In the same way, Left of 4 must not
    // give 3.
    for (const Case& c : cases)
        EXPECT_EQ(UtilityMgr::GetNeighborTile(3, 4, c.origin, c.dir), c.result)
            << c.origin << " " << ad::EnumName(c.dir);
    // With 0 columns, working out the column by division would divide by zero, so -1 has to come
    // before that.
    EXPECT_EQ(UtilityMgr::GetNeighborTile(3, 0, 0, DirType::Right), -1);
}

TEST(UtilityMgr, CreateGuidIsAFreshGuid) {
    const std::string a = UtilityMgr::CreateGUID();
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, UtilityMgr::CreateGUID());
}

}  // namespace

namespace {

class Slot : public ad::Component {
  public:
    // The fixture numbers its slots from 1, which leaves 0 free for Ids to stand for a null entry.
    int id = 0;
};

class UtilityMgrSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        // Grid: A(Slot 1, Slot 2, plain), B(Slot 3), C(inactive: Deep(Slot 4 / Target))
        scene.Build([this](ad::Scene& s) {
            root = s.CreateNode("Root");
            a = root->CreateChild("A");
            b = root->CreateChild("B");
            c = root->CreateChild("C");
            AddSlot(a->CreateChild("a0"), 1);
            AddSlot(a->CreateChild("a1"), 2);
            a->CreateChild("a2");
            AddSlot(b->CreateChild("b0"), 3);
            ad::Node* deep = c->CreateChild("Deep");
            AddSlot(deep, 4);
            deep->CreateChild("Target");
            c->CreateChild("Target");
            // Switched off after its children are built, so the whole branch under C is inactive
            // when the tests run.
            c->SetActive(false);
        });
    }
    static void AddSlot(ad::Node* n, int id) { n->AddComponent<Slot>()->id = id; }
    static std::vector<int> Ids(const std::vector<Slot*>& slots) {
        std::vector<int> out;
        for (Slot* s : slots) out.push_back(s ? s->id : 0);
        return out;
    }

    ad::Scene scene{"Main"};
    ad::Node *root = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(UtilityMgrSceneTest, FindDeepSearchesDepthFirstInactiveIncluded) {
    EXPECT_EQ(UtilityMgr::FindDeep(root, "Root"), root);
    // Two nodes have this name. Deep comes before C's own Target, so depth-first order reaches the
    // lower one first, where a search level by level would return the other.
    EXPECT_EQ(UtilityMgr::FindDeep(root, "Target"), scene.Find("Root/C/Deep/Target"));
    EXPECT_EQ(UtilityMgr::FindDeep(root, "b0"), scene.Find("Root/B/b0"));
    EXPECT_EQ(UtilityMgr::FindDeep(root, "missing"), nullptr);
    EXPECT_EQ(UtilityMgr::FindDeep(nullptr, "Root"), nullptr);
}

TEST_F(UtilityMgrSceneTest, ChildListsTakeDirectChildrenWithTheComponent) {
    ad::log::LogCapture cap;
    std::vector<Slot*> list;
    // Appends to the list, whereas SetAllChildToList below replaces its contents. The child a2 has
    // no Slot and is skipped here, so the logged count is 2.
    UtilityMgr::AddAllChildToList(a, list);
    UtilityMgr::AddAllChildToList(b, list);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(cap.Contains("A:2"));
    EXPECT_TRUE(cap.Contains("B:3"));  // the whole list's count
    UtilityMgr::SetAllChildToList(b, list);
    EXPECT_EQ(Ids(list), (std::vector<int>{3}));
    // The slots lie one level further down and are not collected, so the old entry is dropped and
    // nothing takes its place.
    UtilityMgr::SetAllChildToList(root, list);  // A, B, C carry no Slot themselves
    EXPECT_TRUE(list.empty());
}

TEST_F(UtilityMgrSceneTest, ChildListsOfManyParentsInterleaveByPosition) {
    // The null entry shows that old contents are discarded; if it stayed, the result would begin
    // with an extra 0.
    std::vector<Slot*> list = {nullptr};
    UtilityMgr::SetAllChildToList(std::vector<ad::Node*>{a, b, c}, list);
    // Position 0: a0, b0, Deep; position 1: a1, C/Target; position 2: a2 (no Slot gives null).
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4, 2, 0, 0}));
}

}  // namespace

namespace {

TEST(UtilityMgrApp, QuitAppAsksTheRunningApp) {
    {
        // Has to come before the App below is created, because this case needs a process without a
        // running app.
        ad::log::LogCapture cap;
        UtilityMgr::QuitApp();
        EXPECT_TRUE(cap.Contains("QuitApp: no app is running"));
    }
    ad::App app(ad::FrameClock::Virtual());
    EXPECT_FALSE(app.quitRequested());
    // Only sets the request flag on the app; the call returns, so the flag can be read afterwards.
    UtilityMgr::QuitApp();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
