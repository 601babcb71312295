/*
 * Sends each draw to the installed source, or to the global generator when there is none.
 */
#include "model/BattleRandom.h"

namespace ad::battle_random {
namespace {
// Not owned: an installed source must outlive its use here.
RandomSource* g_source = nullptr;
}

RandomSource* GetSource() {
    return g_source;
}

void SetSource(RandomSource* source) {
    g_source = source;
}

float Value() {
    return g_source ? g_source->Value() : Random::Global().Value();
}

int Range(int lo, int hi) {
    return g_source ? g_source->Range(lo, hi) : Random::Global().Range(lo, hi);
}

float Range(float lo, float hi) {
    return g_source ? g_source->Range(lo, hi) : Random::Global().Range(lo, hi);
}

int RollDice(int maxValue) {
    if (maxValue < 1) return 1;
    // Range leaves out its upper end, so 100 gives 0..99, shifted to 1..100.
    return 1 + Range(0, maxValue);
}

}  // namespace ad::battle_random
