#pragma once
// What the sound output plays: the program installs its sounds, the backends play them by
// number. The engine makes no sound of its own.
//
//   class MySounds : public ad::audio::SoundBank { ... };
//   static const MySounds sounds;
//   ad::audio::UseSoundBank(&sounds);            // before any backend is made
#include <vector>

namespace ad::audio {

// Mono float samples in -1..1.
struct Clip {
    int rate = 44100;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Effects and looping tracks by number, each made when a backend first needs it, at the
// output's rate, from any thread; a number outside the lists gives an empty clip.
class SoundBank {
  public:
    virtual ~SoundBank() = default;
    virtual int effectCount() const = 0;
    virtual int trackCount() const = 0;
    virtual Clip Effect(int index, int rate) const = 0;
    virtual Clip Track(int index, int rate) const = 0;
};

// The sounds every backend made afterwards plays (the bank outlives them); with none, a
// backend has no effects and no tracks.
void UseSoundBank(const SoundBank* bank);
const SoundBank* SoundBankInUse();

}  // namespace ad::audio
