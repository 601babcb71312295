#pragma once
// A stand-in for the battle's random source: it replays a given list of values, one per
// draw, and counts the draws. A value must fit the draw it meets (a float in [0, 1] for
// Value, an int in [lo, hi) for an int Range); a misfit or running out fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "model/BattleRandom.h"

namespace ad::test {

class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> values = {}) : values_(std::move(values)) {
        previous_ = battle_random::GetSource();
        battle_random::SetSource(this);
    }
    ~ScriptedRandom() override { battle_random::SetSource(previous_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void Push(double value) { values_.push_back(value); }
    int Draws() const { return draws_; }
    int Left() const { return static_cast<int>(values_.size()) - next_; }
    // "V" for Value, "I[lo,hi)" for an int Range, "F[lo,hi]" for a float Range, in order.
    const std::vector<std::string>& Log() const { return log_; }

    float Value() override {
        log_.push_back("V");
        const double v = Next();
        EXPECT_TRUE(v >= 0.0 && v <= 1.0) << "draw " << draws_ << ": Value got " << v;
        return static_cast<float>(v);
    }
    int Range(int lo, int hi) override {
        log_.push_back("I[" + std::to_string(lo) + "," + std::to_string(hi) + ")");
        // The generator draws nothing for an empty range.
        if (hi <= lo) return lo;
        const double v = Next();
        const int i = static_cast<int>(v);
        EXPECT_TRUE(static_cast<double>(i) == v && i >= lo && i < hi)
            << "draw " << draws_ << ": Range(" << lo << ", " << hi << ") got " << v;
        return i;
    }
    float Range(float lo, float hi) override {
        log_.push_back("F");
        const double v = Next();
        EXPECT_TRUE(v >= std::fmin(lo, hi) && v <= std::fmax(lo, hi)) << "draw " << draws_;
        return static_cast<float>(v);
    }

  private:
    double Next() {
        ++draws_;
        if (next_ >= static_cast<int>(values_.size())) {
            ADD_FAILURE() << "script ran out at draw " << draws_;
            return 0.0;
        }
        return values_[static_cast<std::size_t>(next_++)];
    }

    std::vector<double> values_;
    int next_ = 0;
    int draws_ = 0;
    std::vector<std::string> log_;
    RandomSource* previous_ = nullptr;
};

// The scripted draw behind a RollDice(n) result (RollDice is 1 + Range(0, n)).
constexpr double D(int roll) {
    return roll - 1;
}

// Outputs the global generator made between two of its states (-1 past limit).
inline int CountGlobalDraws(Random::State before, Random::State after, int limit = 10000) {
    Random r;
    r.SetState(before);
    for (int n = 0; n <= limit; ++n) {
        if (r.GetState() == after) return n;
        r.NextU32();
    }
    return -1;
}

}  // namespace ad::test
