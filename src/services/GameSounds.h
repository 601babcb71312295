#pragma once
// The game's sounds, made in code: two looping music tracks and eighteen short effects, as
// mono float samples in -1..1. The engine's sound output plays them by number; they are
// installed for it on first use of this header, before any output is made.
//
//   ad::audio::Clip town = ad::audio::SynthMusic(0, 44100);   // loops seamlessly
//   ad::audio::Clip click = ad::audio::SynthEffect(0, 44100);
//
// Effects by number, in SfxType order: 0 button click, 1 menu open, 2 select, 3 cancel,
// 4 equip, 5 tab, 6 level up, 7 buy, 8 map, 9 dungeon start, 10 talk start, 11 flee, 12 small
// hit, 13 heavy hit, 14 skill, 15 miss, 16 monster down, 17 skill ready.
// Tracks: 0 town and map (major, calm), 1 dungeon (minor, driving).
#include "engine/audio/SoundBank.h"

namespace ad::audio {

inline constexpr int kEffectCount = 18;
inline constexpr int kTrackCount = 2;

// Nothing (an empty clip) for a number outside the lists.
Clip SynthEffect(int index, int rate);
Clip SynthMusic(int track, int rate);

// The effects and tracks above as the sound output takes them.
const SoundBank& GameSounds();
// Installs them for every sound output made afterwards; true.
bool InstallGameSounds();

namespace detail {
// Every program that plays the game's sounds plays these.
inline const bool kGameSoundsInstalled = InstallGameSounds();
}  // namespace detail

}  // namespace ad::audio
