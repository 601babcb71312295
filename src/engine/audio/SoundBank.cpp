/*
 * Holds one process-wide bank pointer, null until UseSoundBank sets it, without taking ownership
 * of the bank.
 */
#include "engine/audio/SoundBank.h"

namespace ad::audio {
namespace {

const SoundBank*& InUse() {
    static const SoundBank* bank = nullptr;
    return bank;
}

}  // namespace

void UseSoundBank(const SoundBank* bank) {
    InUse() = bank;
}

const SoundBank* SoundBankInUse() {
    return InUse();
}

}  // namespace ad::audio
