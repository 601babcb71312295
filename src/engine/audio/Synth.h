#pragma once
// The game's sounds, made in code at start-up: two looping music tracks and eighteen
// short effects, as mono float samples in -1..1.
//
//   ad::audio::Clip town = ad::audio::SynthMusic(0, 44100);   // loops seamlessly
//   ad::audio::Clip click = ad::audio::SynthEffect(0, 44100);
//
// Effects by number: 0 button click, 1 menu open, 2 select, 3 cancel, 4 equip, 5 tab,
// 6 level up, 7 buy, 8 map, 9 dungeon start, 10 talk start, 11 flee, 12 small hit,
// 13 heavy hit, 14 skill, 15 miss, 16 monster down, 17 skill ready.
// Tracks: 0 town and map (major, calm), 1 dungeon (minor, driving).
#include <vector>

namespace ad::audio {

inline constexpr int kEffectCount = 18;
inline constexpr int kTrackCount = 2;

struct Clip {
    int rate = 44100;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Nothing (an empty clip) for a number outside the lists.
Clip SynthEffect(int index, int rate);
Clip SynthMusic(int track, int rate);

}  // namespace ad::audio
