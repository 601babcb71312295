/*
 * Checks the seeded number generator and the GUID source, above all that both can be repeated
 * exactly. One group covers the state: seeding, saving, restoring and copying. Another covers how
 * raw bits become a float from 0 to 1 with both ends included, and how that is mapped to float
 * ranges with both ends included or integer ranges without the upper one. The GUID tests check the
 * text format and that making one leaves the game's own sequence alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"

namespace {

// Takes the generator by reference, so the draws advance the caller's state.
std::vector<std::uint32_t> Draw(ad::Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
    return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    ad::Random a(42), b(42), c(43);
    auto sa = Draw(a, 64);
    EXPECT_EQ(sa, Draw(b, 64));
    EXPECT_NE(sa, Draw(c, 64));
    // Seed restarts the sequence, whatever was drawn before.
    a.Seed(42);
    EXPECT_EQ(sa, Draw(a, 64));
}

TEST(Random, MatchesTheReferenceGenerator) {
    // xoshiro128** from the state {1, 2, 3, 4}: the published reference outputs.
    ad::Random r;
    // Sets the state directly, going round Seed, so the expected values test the generator step
    // and not how a seed is spread over the state.
    r.SetState({{1u, 2u, 3u, 4u}});
    EXPECT_EQ(Draw(r, 5), (std::vector<std::uint32_t>{11520u, 0u, 5927040u, 70819200u, 2031721883u}));
    ad::Random zero;  // the default seed is 0
    ad::Random seeded(0);
    EXPECT_EQ(Draw(zero, 8), Draw(seeded, 8));
}

TEST(Random, StateSaveAndRestoreRepeatsTheDraws) {
    ad::Random r(7);
    Draw(r, 10);
    const ad::Random::State saved = r.GetState();
    // One draw of each kind. The replay must make them in the same order, because each one moves
    // the state on. Exact float comparison is right here: equal states give equal bits.
    const float v = r.Value();
    const int i = r.Range(0, 1000);
    const float f = r.Range(-3.0f, 5.0f);
    // Reseed for something else, as the shop does, then restore.
    r.Seed(12345);
    Draw(r, 5);
    r.SetState(saved);
    EXPECT_EQ(r.Value(), v);
    EXPECT_EQ(r.Range(0, 1000), i);
    EXPECT_EQ(r.Range(-3.0f, 5.0f), f);
    // A copy of the generator is an independent generator with the same future.
    ad::Random copy = r;
    EXPECT_EQ(copy.NextU32(), r.NextU32());
}

TEST(Random, UnitMappingReachesBothEnds) {
    EXPECT_EQ(ad::Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(ad::Random::UnitFromBits(0xFFu), 0.0f);  // the low bits are not used
    EXPECT_EQ(ad::Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(ad::Random::UnitFromBits(0xFFFFFF00u), 1.0f);
    // The top 24 bits count. 0xFFFFFEFF has 0xFFFFFE there, one step below the value that gives 1.
    EXPECT_LT(ad::Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(ad::Random::UnitFromBits(0x100u), 0.0f);
    // Monotonic over the whole range.
    float prev = -1.0f;
    // The stride of 4099 samples the 24-bit range at about four thousand points. Shifting by 8
    // puts k into the bits that are used.
    for (std::uint32_t k = 0; k < (1u << 24); k += 4099) {
        const float v = ad::Random::UnitFromBits(k << 8);
        EXPECT_GT(v, prev);
        prev = v;
    }
}

TEST(Random, ValueAndFloatRangeStayInsideInclusiveBounds) {
    ad::Random r(3);
    struct Case {
        float lo, hi;
    };
    // Equal and reversed bounds are allowed. In the last case hi - lo is about 6.8e38, beyond the
    // largest float, so computing the width directly would give infinity.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.3f},
                          {5.0f, 5.0f}, {3.0f, -1.0f}, {-3.4e38f, 3.4e38f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        for (int n = 0; n < 2000; ++n) {
            const float v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
            ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
        }
    }
    for (int n = 0; n < 2000; ++n) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, FloatRangeMappingIsExactAtBothEnds) {
    struct Case {
        float lo, hi;
    };
    const Case cases[] = {{0.0f, 1.0f},  {0.1f, 0.3f},        {-7.25f, 1e-7f}, {100.0f, 101.0f},
                          {3.0f, -1.0f}, {-3.4e38f, 3.4e38f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        // Compared with c.lo, not with the smaller bound: unit 0 gives the first argument even
        // when the range is reversed.
        EXPECT_EQ(ad::Random::RangeFromUnit(c.lo, c.hi, 0.0f), c.lo) << c.lo << ".." << c.hi;
        // The plain formula lo + (hi - lo) * t can miss the end. From -7.25 to 1e-7 the width
        // rounds to 7.25 in float, so t = 1 would give 0 instead of 1e-7.
        EXPECT_EQ(ad::Random::RangeFromUnit(c.lo, c.hi, 1.0f), c.hi) << c.lo << ".." << c.hi;
        const float mid = ad::Random::RangeFromUnit(c.lo, c.hi, 0.5f);
        EXPECT_GE(mid, std::min(c.lo, c.hi));
        EXPECT_LE(mid, std::max(c.lo, c.hi));
    }
}

TEST(Random, IntRangeExcludesHiAndCoversTheRest) {
    ad::Random r(5);
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {1, 101}, {-5, 5}, {0, 7}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // With 5000 draws over at most 100 values, a miss is next to impossible, and the fixed
        // seed makes the outcome the same on each run.
        for (int n = 0; n < 5000; ++n) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << c.lo << ".." << c.hi;
    }
}

TEST(Random, IntRangeExtremesAndEmptyRanges) {
    ad::Random r(9);
    for (int n = 0; n < 1000; ++n) {
        // The width is 2^32 - 1, which does not fit an int, so a signed subtraction would
        // overflow.
        const int v = r.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
    // An empty or reversed range gives lo and draws nothing.
    const auto before = r.GetState();
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 2), 4);
    EXPECT_EQ(r.GetState(), before);
    // A range of one value still draws (callers rely on the draw order).
    EXPECT_EQ(r.Range(0, 1), 0);
    EXPECT_NE(r.GetState(), before);
}

TEST(Random, GlobalIsOneSharedGenerator) {
    // Seeding and drawing go through separate calls to Global(), so the match with local holds
    // only if both reach the same object.
    ad::Random::Global().Seed(77);
    const float a = ad::Random::Global().Value();
    ad::Random local(77);
    EXPECT_EQ(a, local.Value());
}

TEST(Guid, FormatAndUniqueness) {
    std::set<std::string> seen;
    for (int n = 0; n < 10000; ++n) {
        const std::string g = ad::NewGuid();
        ASSERT_EQ(g.size(), 36u);
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                ASSERT_EQ(g[i], '-') << g;
            } else {
                ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(g[i])) && !std::isupper(g[i])) << g;
            }
        }
        // A random UUID carries its version, 4, at index 14. The digit at index 19 starts with the
        // bits 10, which leaves 8, 9, a or b.
        EXPECT_EQ(g[14], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 10000u);
}

TEST(Guid, NeverTouchesTheGameGenerator) {
    ad::Random::Global().Seed(1);
    const auto before = ad::Random::Global().GetState();
    // If NewGuid drew from the game's generator, each new id would shift the results of a seeded
    // run.
    for (int n = 0; n < 10; ++n) ad::NewGuid();
    EXPECT_EQ(ad::Random::Global().GetState(), before);
}

TEST(Guid, SeededSourceRepeats) {
    ad::SeedGuidSource(99);
    const std::string a = ad::NewGuid(), b = ad::NewGuid();
    ad::SeedGuidSource(99);
    EXPECT_EQ(ad::NewGuid(), a);
    EXPECT_EQ(ad::NewGuid(), b);
    // Guards against a source that repeats because it returns the same id each time.
    EXPECT_NE(a, b);
}

}  // namespace
