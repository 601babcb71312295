/*
 * Produces a repeatable stream of 32-bit numbers from four words of state and maps them onto
 * floats and integer ranges. Seeding spreads one int over that state, NextU32 moves it on by one
 * step, and the other draws are built on NextU32, so the order of calls decides what each caller
 * gets.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace ad {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

bool AllZero(const Random::State& st) {
    return (st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0;
}

}  // namespace

void Random::Seed(int seed) {
    // Going through 32 bits keeps a negative seed from sign-extending: -1 starts as
    // 0x00000000FFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_.s = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (AllZero(state_)) state_.s[0] = 1;  // the one state xoshiro cannot leave
}

void Random::SetState(const State& state) {
    state_ = state;
    if (AllZero(state_)) state_.s[0] = 1;
}

std::uint32_t Random::NextU32() {
    auto& s = state_.s;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    // Taken before s[1] changes. The order of the steps below matters too, as later ones read
    // words that earlier ones changed.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::UnitFromBits(std::uint32_t bits) {
    // 2^24 evenly spaced values, each exact in a float; the division is correctly rounded.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Value() {
    return UnitFromBits(NextU32());
}

float Random::RangeFromUnit(float lo, float hi, float t) {
    // Weighted form: exact at both ends, and no hi - lo that could overflow.
    const float r = lo * (1.0f - t) + hi * t;
    // Rounding can push the weighted sum just past an end, and lo may be above hi, so the bounds
    // are sorted first.
    return std::clamp(r, std::min(lo, hi), std::max(lo, hi));
}

float Random::Range(float lo, float hi) {
    return RangeFromUnit(lo, hi, Value());
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Subtracted in 64 bits because the full int range has a span of 4294967295, which fits
    // unsigned but not int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Lemire's multiply-and-reject: unbiased, one draw almost always.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For a span of 10 it is 6, so a low half of 0 to 5 is drawn again
        // and each result keeps an equal share.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(m >> 32));
}

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace ad
