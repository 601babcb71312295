/*
 * Synthesises the game's effects and looping tunes as mono float clips. Each sound is a set of
 * notes: Render adds a note's waveform, shaped by its envelope, into the clip's buffer, and
 * Normalize then brings the loudest sample to a fixed level, so note volumes matter only relative
 * to each other. Effects cut notes at the clip's end, while music wraps them round to the start to
 * keep the loop unbroken. A single static SoundBank forwards the engine's numbered requests to
 * these functions.
 */
#include "services/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ad::audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Noise };

struct Note {
    double start = 0;    // seconds
    double dur = 0.1;    // seconds, release included
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end (0: no glide)
    Wave wave = Wave::Sine;
    double vol = 0.5;
    // Seconds of linear rise from silence to full level; 0 starts at full level.
    double attack = 0.004;
    double decay = 0;    // time constant of the exponential decay (0: none)
    double lowpass = 1;  // one-pole coefficient for noise, 1 = unfiltered
};

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 57 gives 220
// and 81 gives 880.
double MidiHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Mixes `n` into `out`; with `wrap` a note past the end continues at the start (loops).
void Render(std::vector<float>& out, int rate, const Note& n, bool wrap = false) {
    const auto len = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(n.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(n.dur * rate));
    // The closing fade lasts 12 ms, or 30% of a note shorter than 40 ms: a 0.03 s note fades over
    // 9 ms. Without it a note still sounding at its end would stop with a click.
    const double release = std::min(0.012, n.dur * 0.3);
    double phase = 0, lp = 0;
    // The seed depends only on the start sample, so a clip comes out the same each time it is
    // made, and noises that start together draw the same sequence.
    std::uint32_t seed = 0x9E3779B9u ^ static_cast<std::uint32_t>(first * 2654435761u);
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (at >= len) {
            // The zero test also guards the modulo below. In a clip of 1000 samples, a wrapping
            // note's sample 1003 is added at 3.
            if (!wrap || len == 0) break;
            at %= len;
        }
        const double t = static_cast<double>(i) / rate;
        // The glide is linear in Hz over the whole note: from 660 to 440 it passes 550 halfway
        // through.
        const double f = n.freqEnd > 0 ? n.freq + (n.freqEnd - n.freq) * (t / n.dur) : n.freq;
        // Phase is summed in cycles instead of computed as f * t, so the wave stays continuous
        // while a glide changes f. Dropping the whole cycles keeps it in 0..1, the range the
        // shapes below rely on.
        phase += f / rate;
        phase -= std::floor(phase);
        double s = 0;
        switch (n.wave) {
            case Wave::Sine:
                s = std::sin(2 * kPi * phase);
                break;
            case Wave::Triangle:
                // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
                s = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Square:
                // Mixing in 40% sine rounds the square's tone; the weights add up to 1, so the
                // peak stays at 1.
                s = (phase < 0.5 ? 1.0 : -1.0) * 0.6 + std::sin(2 * kPi * phase) * 0.4;
                break;
            case Wave::Noise: {
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits, 0 to 16777215, map to -1 up to just below 1; 8388608 gives 0.
                const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
                // Moves the output a fraction of the way to each new random value. At 1 it follows
                // the noise exactly; smaller values give a duller and quieter sound.
                lp += (white - lp) * n.lowpass;
                s = lp;
                break;
            }
        }
        double env = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
        // Multiplies with the attack ramp: after one time constant the level is down to about 37%,
        // after two to about 14%.
        if (n.decay > 0) env *= std::exp(-t / n.decay);
        const double left = n.dur - t;
        if (left < release) env *= std::max(0.0, left / release);
        // Added, not assigned, so notes overlap freely. Sums may pass 1 here; Normalize brings
        // them back into range.
        out[static_cast<std::size_t>(at)] += static_cast<float>(s * env * n.vol);
    }
}

// Scales the clip so its loudest sample is `peak`.
void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // A silent or empty clip has no peak to scale by and stays as it is.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

// Builds a one-shot clip of exactly the given length: 0.06 s at 44100 Hz is 2646 samples. Notes
// are rendered without wrapping, so whatever runs past the end is dropped.
Clip Effect(int rate, double seconds, std::initializer_list<Note> notes) {
    Clip c;
    c.rate = rate;
    c.samples.assign(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0f);
    for (const Note& n : notes) Render(c.samples, rate, n);
    Normalize(c.samples, 0.8f);
    return c;
}

// Leaves the attack at Note's 4 ms default; Slow replaces it where a softer start is wanted.
Note Tone(double start, double dur, double freq, Wave w = Wave::Sine, double vol = 0.5, double decay = 0,
          double freqEnd = 0) {
    Note n;
    n.start = start;
    n.dur = dur;
    n.freq = freq;
    n.freqEnd = freqEnd;
    n.wave = w;
    n.vol = vol;
    n.decay = decay;
    return n;
}

// The frequency keeps its default, which has no effect on the noise wave; lowpass sets the colour
// instead.
Note Noise(double start, double dur, double vol, double lowpass, double decay, double attack = 0.002) {
    Note n;
    n.start = start;
    n.dur = dur;
    n.wave = Wave::Noise;
    n.vol = vol;
    n.lowpass = lowpass;
    n.decay = decay;
    n.attack = attack;
    return n;
}

// Works on its own copy, so it can wrap a Tone call directly inside a note list.
Note Slow(Note n, double attack) {
    n.attack = attack;
    return n;
}

// One looping tune: chords (root of each bar), a melody line and a beat.
struct Tune {
    double bpm;
    // A bar needs at least its bass entry, since Music reads the first note unconditionally.
    std::vector<std::vector<int>> chords;  // midi notes per bar, the first is the bass
    // Eight entries fill a bar. The clip's length comes from the chords alone, so a longer melody
    // would wrap and sound over the opening.
    std::vector<int> melody;               // midi per eighth note, 0 = rest
    bool drums;
    bool drivingBass;
};

// Renders a tune as one loop of four-beat bars, one per chord. At 96 bpm a beat is 0.625 s and a
// bar 2.5 s, so eight bars make 20 s.
Clip Music(int rate, const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    const double bar = beat * 4;
    const double length = bar * static_cast<double>(tune.chords.size());
    Clip c;
    c.rate = rate;
    c.samples.assign(static_cast<std::size_t>(std::llround(length * rate)), 0.0f);
    for (std::size_t b = 0; b < tune.chords.size(); ++b) {
        const double t0 = bar * static_cast<double>(b);
        const auto& ch = tune.chords[b];
        // Pad: the chord held over the bar.
        for (std::size_t k = 1; k < ch.size(); ++k) {
            // Index 0 is left to the bass. The extra 0.05 s overlaps the next bar's slow attack,
            // and the last bar's tail wraps into the first, so the pad does not drop out at the
            // loop point.
            Note pad = Slow(Tone(t0, bar + 0.05, MidiHz(ch[k]), Wave::Sine, 0.07), 0.25);
            Render(c.samples, rate, pad, true);
        }
        // Bass: on every beat, or driving eighths.
        const int steps = tune.drivingBass ? 8 : 4;
        const double step = bar / steps;
        for (int s = 0; s < steps; ++s) {
            // In driving eighths each second step jumps an octave: root 33 alternates with 45.
            const int note = ch[0] + ((tune.drivingBass && s % 2 == 1) ? 12 : 0);
            Render(c.samples, rate, Tone(t0 + step * s, step * 0.9, MidiHz(note), Wave::Triangle, 0.22, step),
                   true);
        }
        if (tune.drums) {
            for (int s = 0; s < 8; ++s) {
                const double at = t0 + beat / 2 * s;
                // In eighths, 0 and 4 are beats one and three: a low sine falling from 110 to 45
                // Hz makes the kick. Beats two and four get a noise burst below, and each eighth a
                // short tick.
                if (s % 4 == 0)
                    Render(c.samples, rate, Tone(at, 0.12, 110, Wave::Sine, 0.35, 0.05, 45), true);
                if (s % 4 == 2) Render(c.samples, rate, Noise(at, 0.12, 0.12, 0.5, 0.04), true);
                Render(c.samples, rate, Noise(at, 0.04, 0.04, 0.9, 0.01), true);
            }
        }
    }
    const double eighth = beat / 2;
    for (std::size_t i = 0; i < tune.melody.size(); ++i) {
        const int m = tune.melody[i];
        if (m == 0) continue;
        std::size_t len = 1;  // a note holds through the rests after it
        while (i + len < tune.melody.size() && tune.melody[i + len] == 0 && len < 4) ++len;
        // Sounds for 95% of its slot, leaving a small gap before the next note. At 96 bpm an
        // eighth is 0.3125 s, so a note followed by one rest lasts 0.59 s.
        Note n = Tone(eighth * static_cast<double>(i), eighth * static_cast<double>(len) * 0.95, MidiHz(m),
                      tune.drums ? Wave::Square : Wave::Triangle, 0.16, eighth * 3);
        n.attack = 0.01;
        Render(c.samples, rate, n, true);
    }
    // Done once over the finished mix, wrapped tails included; scaling bar by bar would make the
    // level jump.
    Normalize(c.samples, 0.7f);
    return c;
}

Tune TownTune() {
    // C  Am  F  G  C  Am  Dm G, melody on a major pentatonic.
    Tune t{96,
           {{36, 60, 64, 67},
            {45, 57, 60, 64},
            {41, 57, 60, 65},
            {43, 59, 62, 67},
            {36, 60, 64, 67},
            {45, 57, 60, 64},
            {38, 57, 62, 65},
            {43, 59, 62, 67}},
           {},
           false,
           false};
    // Each row covers two bars of eighths; the 64 entries match the eight chords above. Change
    // both together.
    t.melody = {72, 0, 76, 79, 76, 0,  74, 72, 69, 0, 72, 76, 74, 0, 0,  0,  //
                72, 0, 69, 67, 69, 72, 74, 0,  74, 0, 76, 74, 71, 0, 67, 0,  //
                72, 0, 76, 79, 81, 0,  79, 76, 76, 0, 72, 69, 72, 0, 0,  0,  //
                74, 0, 77, 76, 74, 0,  72, 71, 74, 0, 71, 67, 72, 0, 0,  0};
    return t;
}

Tune DungeonTune() {
    // Am F C G Am F E E, melody on A minor with a raised seventh at the turn.
    Tune t{126,
           {{33, 57, 60, 64},
            {29, 57, 60, 65},
            {36, 55, 60, 64},
            {31, 55, 59, 62},
            {33, 57, 60, 64},
            {29, 57, 60, 65},
            {28, 56, 59, 64},
            {28, 56, 59, 62}},
           {},
           true,
           true};
    // Again 64 eighths for eight bars, about 15.2 s at 126 bpm. The 68s in the last row are the
    // raised seventh, matching the 56 in the last two chords.
    t.melody = {69, 0, 72, 76, 74, 72, 71, 72, 69, 0, 65, 69, 72, 0, 0,  0,  //
                67, 0, 72, 76, 79, 76, 74, 72, 71, 0, 74, 71, 67, 0, 0,  0,  //
                69, 0, 72, 76, 81, 79, 76, 72, 77, 0, 76, 74, 72, 0, 69, 0,  //
                68, 0, 71, 74, 76, 0,  74, 71, 68, 0, 71, 68, 64, 0, 0,  0};
    return t;
}

}  // namespace

// The case numbers are the effect numbers callers use. Each clip length covers the end of its last
// note, because Effect cuts the rest: in case 6 the last notes end at 0.24 + 0.36 = 0.60 s of
// 0.62.
Clip SynthEffect(int index, int rate) {
    using W = Wave;
    switch (index) {
        case 0:
            return Effect(
                rate, 0.06,
                {Tone(0, 0.05, 1320, W::Sine, 0.6, 0.015), Tone(0, 0.03, 2640, W::Sine, 0.15, 0.008)});
        case 1:
            return Effect(
                rate, 0.16,
                {Tone(0, 0.07, 660, W::Triangle, 0.5, 0.04), Tone(0.06, 0.1, 990, W::Triangle, 0.5, 0.05)});
        case 2:
            return Effect(
                rate, 0.12,
                {Tone(0, 0.05, 880, W::Sine, 0.5, 0.03), Tone(0.05, 0.07, 1175, W::Sine, 0.5, 0.04)});
        case 3:
            return Effect(rate, 0.14, {Tone(0, 0.13, 660, W::Triangle, 0.5, 0.06, 440)});
        case 4:
            return Effect(rate, 0.22,
                          {Noise(0, 0.03, 0.3, 0.7, 0.008), Tone(0, 0.12, 220, W::Square, 0.3, 0.04),
                           Tone(0.03, 0.18, 880, W::Sine, 0.35, 0.07)});
        case 5:
            return Effect(rate, 0.05,
                          {Tone(0, 0.035, 1760, W::Sine, 0.5, 0.01), Noise(0, 0.01, 0.1, 0.8, 0.003)});
        case 6:
            return Effect(rate, 0.62,
                          {Tone(0, 0.09, 523.25, W::Triangle, 0.45, 0.08),
                           Tone(0.08, 0.09, 659.25, W::Triangle, 0.45, 0.08),
                           Tone(0.16, 0.09, 783.99, W::Triangle, 0.45, 0.08),
                           Tone(0.24, 0.36, 1046.5, W::Triangle, 0.5, 0.15),
                           Tone(0.24, 0.36, 1568, W::Sine, 0.15, 0.12)});
        case 7:
            return Effect(
                rate, 0.38,
                {Tone(0, 0.07, 987.77, W::Sine, 0.5, 0.05), Tone(0.06, 0.32, 1318.5, W::Sine, 0.55, 0.1),
                 Tone(0.06, 0.2, 2637, W::Sine, 0.1, 0.05)});
        case 8:
            // The three voices rise by the same ratio, about 1.122 or a whole tone, so the chord
            // keeps its shape as it slides.
            return Effect(rate, 0.4,
                          {Slow(Tone(0, 0.38, 523.25, W::Sine, 0.3, 0.2, 587.33), 0.05),
                           Slow(Tone(0, 0.38, 659.25, W::Sine, 0.3, 0.2, 739.99), 0.05),
                           Slow(Tone(0, 0.38, 783.99, W::Sine, 0.3, 0.2, 880), 0.05)});
        case 9:
            return Effect(
                rate, 0.72,
                {Tone(0, 0.1, 392, W::Square, 0.3, 0.08), Tone(0.1, 0.1, 523.25, W::Square, 0.3, 0.08),
                 Tone(0.2, 0.1, 659.25, W::Square, 0.3, 0.08), Tone(0.3, 0.42, 783.99, W::Square, 0.35, 0.2),
                 Tone(0.3, 0.42, 392, W::Triangle, 0.3, 0.2)});
        case 10:
            return Effect(
                rate, 0.13,
                {Tone(0, 0.05, 783.99, W::Sine, 0.45, 0.025), Tone(0.06, 0.06, 987.77, W::Sine, 0.45, 0.03)});
        case 11:
            return Effect(
                rate, 0.34,
                {Tone(0, 0.3, 880, W::Triangle, 0.4, 0.15, 220), Noise(0, 0.3, 0.15, 0.2, 0.1, 0.05)});
        case 12:
            return Effect(rate, 0.11,
                          {Noise(0, 0.08, 0.5, 0.45, 0.025), Tone(0, 0.1, 160, W::Sine, 0.5, 0.04, 80)});
        case 13:
            // Both noises start at sample 0 and so share one random sequence; filter and decay set
            // them apart.
            return Effect(rate, 0.28,
                          {Noise(0, 0.2, 0.55, 0.25, 0.06), Tone(0, 0.26, 120, W::Sine, 0.6, 0.09, 50),
                           Noise(0, 0.03, 0.3, 0.9, 0.01)});
        case 14:
            return Effect(rate, 0.34,
                          {Tone(0, 0.26, 330, W::Square, 0.25, 0.2, 1320),
                           Tone(0.16, 0.17, 1760, W::Sine, 0.3, 0.06), Noise(0, 0.2, 0.08, 0.6, 0.1, 0.05)});
        case 15:
            return Effect(
                rate, 0.17,
                {Noise(0, 0.16, 0.35, 0.75, 0.05, 0.04), Tone(0, 0.12, 1200, W::Sine, 0.08, 0.04, 700)});
        case 16:
            return Effect(rate, 0.56,
                          {Tone(0, 0.5, 440, W::Square, 0.3, 0.25, 55), Noise(0, 0.32, 0.3, 0.3, 0.1)});
        case 17:
            return Effect(
                rate, 0.48,
                {Tone(0, 0.3, 1567.98, W::Sine, 0.35, 0.12), Tone(0.06, 0.3, 2093, W::Sine, 0.3, 0.12),
                 Tone(0.12, 0.34, 2637, W::Sine, 0.3, 0.14)});
        default:
            return Clip{rate, {}};
    }
}

Clip SynthMusic(int track, int rate) {
    if (track == 0) return Music(rate, TownTune());
    if (track == 1) return Music(rate, DungeonTune());
    // An unknown track still carries the requested rate but has no samples.
    return Clip{rate, {}};
}

namespace {

// Holds no state: each call synthesises the clip anew, so a caller that replays a sound should
// keep the result.
class GameSoundBank : public SoundBank {
  public:
    int effectCount() const override { return kEffectCount; }
    int trackCount() const override { return kTrackCount; }
    Clip Effect(int index, int rate) const override { return SynthEffect(index, rate); }
    Clip Track(int index, int rate) const override { return SynthMusic(index, rate); }
};

}  // namespace

const SoundBank& GameSounds() {
    // Built on the first call, so it is ready even when the header's initialiser runs before this
    // file's other statics. The engine gets its address, which stays valid until the program shuts
    // down.
    static const GameSoundBank bank;
    return bank;
}

// The result exists so that a variable's initialiser can make this call at start-up.
bool InstallGameSounds() {
    UseSoundBank(&GameSounds());
    return true;
}

}  // namespace ad::audio
