#pragma once
// The game's random numbers. One generator of our own so that every build and every
// standard library draws the same sequence for a seed (no std distributions).
//
// Generator: xoshiro128** 1.0 (Blackman and Vigna), 128 bits of state, 32-bit outputs,
// period 2^128 - 1. Seed(n) fills the state from n with SplitMix64.
//   Value()          float in [0, 1], both ends possible: the top 24 bits of one output / (2^24 - 1)
//   Range(lo, hi)    floats: in [lo, hi], both ends possible; ints: in [lo, hi), hi excluded
// Every call of Value and of a float Range draws exactly one output; an int Range draws one
// output, rarely more (unbiased rejection), and none for an empty range (hi <= lo gives lo).
// Main thread only.
#include <array>
#include <cstdint>

namespace ad {

class Random {
  public:
    // The whole generator state; copy it to save, SetState to restore.
    struct State {
        std::array<std::uint32_t, 4> s{};
        bool operator==(const State&) const = default;
    };

    Random() { Seed(0); }
    explicit Random(int seed) { Seed(seed); }

    void Seed(int seed);
    State GetState() const { return state_; }
    void SetState(const State& state);

    std::uint32_t NextU32();
    float Value();
    float Range(float lo, float hi);
    int Range(int lo, int hi);

    // The mapping behind Value: 0 gives 0, any bits with the top 24 set give exactly 1.
    static float UnitFromBits(std::uint32_t bits);
    // The mapping behind the float Range: t = 0 gives lo and t = 1 gives hi exactly.
    static float RangeFromUnit(float lo, float hi, float t);

    // The one game generator (seeded at start; the shop reseeds it and restores it).
    static Random& Global();

  private:
    State state_;
};

}  // namespace ad
