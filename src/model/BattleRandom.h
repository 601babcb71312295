#pragma once
// The draws of the battle model (enemy acts and drops, hit resolution). They come from the
// global generator; tests put a stand-in with the generator's operations in its place to
// force exact branches and count draws.
#include "engine/core/Random.h"

namespace ad {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual float Value() = 0;                    // [0, 1], both ends possible
    virtual int Range(int lo, int hi) = 0;        // [lo, hi)
    virtual float Range(float lo, float hi) = 0;  // [lo, hi]
};

namespace battle_random {

// The stand-in in use, or null for the global generator.
RandomSource* GetSource();
void SetSource(RandomSource* source);

float Value();
int Range(int lo, int hi);
float Range(float lo, float hi);
// 1..maxValue inclusive, 1 when maxValue < 1 (as UtilityMgr::RollDice).
int RollDice(int maxValue);

}  // namespace battle_random
}  // namespace ad
