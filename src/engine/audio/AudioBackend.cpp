#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <future>

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace ad::audio {
namespace {

// Lengths are the same at any rate; a low one keeps the null backend's start-up cheap.
constexpr int kLengthRate = 4000;

// NaN fails the first comparison and comes out as 0, so ToMix never casts one to int.
float Clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// ALSA's library writes its own errors to stderr, eight lines for a machine without a sound
// card, before SDL gives its reason. Its lines go to the log file instead (the console gets
// the one line saying sound is off). SDL loads the library itself, so it is reached the same way.
extern "C" void AlsaLine(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // Longer messages are cut to 511 characters and still end in a null.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log::Debug(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
               (function ? function : "") + ") " + text +
               (err ? std::string(": ") + std::to_string(err) : ""));
}

void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The static runs this once per process; a failed attempt is not repeated, and sound works
    // without the handler.
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: the handler stays set
        if (!lib) return false;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
        return set && set(&AlsaLine) == 0;
    }();
    (void)done;
}

class SdlMixerBackend : public AudioBackend {
  public:
    static std::unique_ptr<SdlMixerBackend> Open(int channels) {
        // Must come before SDL opens the device, since that is when ALSA would print.
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Warn(std::string("No audio device (") + SDL_GetError() + "); sound is off");
            return nullptr;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            log::Warn(std::string("No audio device (") + Mix_GetError() + "); sound is off");
            // No backend object exists yet to undo the init in its destructor, so it is undone
            // here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto b = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(channels));
        // From here the object owns the mixer and the SDL subsystem: on failure its destructor
        // closes both.
        if (!b->Load()) return nullptr;
        return b;
    }
    // The order matters. Workers still use the bank, so they are waited for first; a future
    // already taken by PlayMusic is no longer valid and is skipped. Channels stop before their
    // chunks are freed, and the sample buffers, being members, go after the mixer has closed.
    ~SdlMixerBackend() override {
        for (auto& p : pending_)
            if (p.valid()) p.wait();
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : tracks_) Mix_FreeChunk(c);
        for (Mix_Chunk* c : effects_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string name() const override { return "sdl-mixer"; }
    int trackCount() const override { return static_cast<int>(tracks_.size()); }
    int effectCount() const override { return static_cast<int>(effects_.size()); }
    int effectChannels() const override { return channels_; }

    void PlayMusic(int track) override {
        // Halting comes before the range check, so an out-of-range track number simply stops the
        // music.
        Mix_HaltChannel(kMusicChannel);
        if (track < 0 || track >= trackCount()) return;
        Mix_Chunk*& chunk = tracks_[static_cast<std::size_t>(track)];
        // The first play blocks here until the worker is done. get() empties the future, so the
        // stored chunk is what later plays use.
        if (!chunk) chunk = MakeChunk(pending_[static_cast<std::size_t>(track)].get(), chans_);
        // A loop count of -1 repeats the track until it is halted.
        Mix_PlayChannel(kMusicChannel, chunk, -1);
    }
    void StopMusic() override { Mix_HaltChannel(kMusicChannel); }
    bool IsMusicPlaying() const override { return Mix_Playing(kMusicChannel) != 0; }
    void SetMusicVolume(float volume) override { Mix_Volume(kMusicChannel, ToMix(volume)); }

    bool IsEffectPlaying(int channel) const override {
        return channel >= 0 && channel < channels_ && Mix_Playing(channel + 1) != 0;
    }
    void PlayEffect(int channel, int effect, float scale) override {
        if (channel < 0 || channel >= channels_ || effect < 0 || effect >= effectCount()) return;
        auto& ch = state_[static_cast<std::size_t>(channel)];
        ch.scale = Clamp01(scale);
        Mix_Volume(channel + 1, ToMix(ch.volume * ch.scale));
        Mix_PlayChannel(channel + 1, effects_[static_cast<std::size_t>(effect)], 0);
    }
    // The channel keeps its volume across plays, and the scale of the last PlayEffect still
    // applies: volume 0.5 after a play at scale 0.5 gives 0.25, or 32 of 128.
    void SetEffectVolume(int channel, float volume) override {
        if (channel < 0 || channel >= channels_) return;
        auto& ch = state_[static_cast<std::size_t>(channel)];
        ch.volume = Clamp01(volume);
        Mix_Volume(channel + 1, ToMix(ch.volume * ch.scale));
    }

  private:
    static constexpr int kMusicChannel = 0;
    struct ChannelState {
        float volume = 1.0f;
        float scale = 1.0f;
    };

    explicit SdlMixerBackend(int channels)
        : bank_(SoundBankInUse()), channels_(channels), state_(static_cast<std::size_t>(channels)) {}

    // Adding 0.5 rounds to the nearest step: 0.7 gives 89.6, then 90.1, so 90 rather than 89.
    static int ToMix(float v) { return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

    bool Load() {
        int rate = 44100, chans = 2;
        Uint16 format = AUDIO_S16SYS;
        // The device may have settled on another rate or channel count than asked for, so clips
        // are made to what it reports.
        Mix_QuerySpec(&rate, &format, &chans);
        // MakeChunk writes native signed 16-bit samples, which any other format would misread.
        if (format != AUDIO_S16SYS || chans < 1) {
            log::Warn("Audio device format not supported; sound is off");
            return false;
        }
        Mix_AllocateChannels(channels_ + 1);
        Mix_ReserveChannels(1);
        const int trackCount = bank_ ? bank_->trackCount() : 0;
        const int effectCount = bank_ ? bank_->effectCount() : 0;
        // Chunks point into the inner vectors' storage, which stays put even if the outer vector
        // moves them; this just saves regrowth.
        buffers_.reserve(static_cast<std::size_t>(trackCount + effectCount));
        chans_ = chans;
        // The tracks take longest; they are made off the main thread and waited for only
        // when first played.
        for (int t = 0; t < trackCount; ++t) {
            // The worker gets the bank pointer and not this. Tracks are made at the same time as
            // each other and as the effects below, so the bank must allow concurrent calls and
            // outlive the workers.
            pending_.push_back(
                std::async(std::launch::async, [bank = bank_, t, rate] { return bank->Track(t, rate); }));
            tracks_.push_back(nullptr);
        }
        for (int e = 0; e < effectCount; ++e) effects_.push_back(MakeChunk(bank_->Effect(e, rate), chans));
        return true;
    }

    // Each clip sample is one frame, copied to every output channel: 0.5 becomes 16383, written
    // twice for stereo. Clamping first keeps the cast within 16 bits.
    Mix_Chunk* MakeChunk(const Clip& clip, int chans) {
        std::vector<std::int16_t>& pcm = buffers_.emplace_back();
        pcm.reserve(clip.samples.size() * static_cast<std::size_t>(chans));
        for (float s : clip.samples) {
            const auto v = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
            for (int c = 0; c < chans; ++c) pcm.push_back(v);
        }
        // The chunk reads the buffer in place; the buffers live as long as the backend.
        return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                 static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
    }

    const SoundBank* bank_;
    int channels_;
    int chans_ = 2;
    std::vector<ChannelState> state_;
    // Indexed by track like tracks_, whose entry stays null until that track is first played.
    std::vector<std::future<Clip>> pending_;
    std::vector<std::vector<std::int16_t>> buffers_;
    std::vector<Mix_Chunk*> tracks_;
    std::vector<Mix_Chunk*> effects_;
};

}  // namespace

// A negative channel count becomes 0. A length of -1 marks an effect not yet measured.
NullAudioBackend::NullAudioBackend(std::function<double()> clock, int channels)
    : bank_(SoundBankInUse()),
      clock_(std::move(clock)),
      channels_(static_cast<std::size_t>(std::max(0, channels))),
      effectSeconds_(static_cast<std::size_t>(bank_ ? bank_->effectCount() : 0), -1.0) {}

int NullAudioBackend::trackCount() const {
    return bank_ ? bank_->trackCount() : 0;
}
int NullAudioBackend::effectCount() const {
    return static_cast<int>(effectSeconds_.size());
}

void NullAudioBackend::PlayMusic(int track) {
    if (track < 0 || track >= trackCount()) {
        musicTrack_ = -1;
        return;
    }
    musicTrack_ = track;
    Record({PlayedSound::Music, track, -1, musicVolume_, clock_ ? clock_() : 0.0});
}

void NullAudioBackend::StopMusic() {
    musicTrack_ = -1;
}

// At exactly busyUntil the channel is free again. Without a clock the time stays 0, so a played
// effect stays busy until FinishEffect.
bool NullAudioBackend::IsEffectPlaying(int channel) const {
    if (channel < 0 || channel >= effectChannels()) return false;
    return (clock_ ? clock_() : 0.0) < channels_[static_cast<std::size_t>(channel)].busyUntil;
}

// Trimming at twice the limit makes the erase rare. With a limit of 100, the 201st sound finds 200
// entries, keeps the last 99 and is added as the 100th.
void NullAudioBackend::Record(const PlayedSound& sound) {
    // A session of hours plays sounds by the hundred thousand: the oldest go.
    if (played_.size() >= 2 * kPlayedKept)
        played_.erase(played_.begin(), played_.end() - static_cast<std::ptrdiff_t>(kPlayedKept) + 1);
    played_.push_back(sound);
}

void NullAudioBackend::PlayEffect(int channel, int effect, float scale) {
    if (channel < 0 || channel >= effectChannels() || effect < 0 || effect >= effectCount()) return;
    Channel& ch = channels_[static_cast<std::size_t>(channel)];
    const double now = clock_ ? clock_() : 0.0;
    // Played at 10.0, an effect of 0.4 seconds keeps the channel busy until 10.4; playing again
    // restarts the count.
    ch.busyUntil = now + effectSeconds(effect);
    Record({PlayedSound::Effect, effect, channel, ch.volume * scale, now});
}

void NullAudioBackend::SetEffectVolume(int channel, float volume) {
    if (channel < 0 || channel >= effectChannels()) return;
    channels_[static_cast<std::size_t>(channel)].volume = volume;
}

float NullAudioBackend::effectVolume(int channel) const {
    if (channel < 0 || channel >= effectChannels()) return 0.0f;
    return channels_[static_cast<std::size_t>(channel)].volume;
}

// -1 lies before any clock reading from 0 up, so the channel reads as free at once.
void NullAudioBackend::FinishEffect(int channel) {
    if (channel < 0 || channel >= effectChannels()) return;
    channels_[static_cast<std::size_t>(channel)].busyUntil = -1.0;
}

// Measures an effect on first request and caches the result. A valid index implies a bank, because
// the cache is empty without one.
double NullAudioBackend::effectSeconds(int effect) const {
    if (effect < 0 || effect >= effectCount()) return 0.0;
    double& s = effectSeconds_[static_cast<std::size_t>(effect)];
    if (s < 0.0) s = bank_->Effect(effect, kLengthRate).seconds();
    return s;
}

// The clock is used by the silent backend alone, so it is moved only once SDL has been ruled out.
std::unique_ptr<AudioBackend> CreateBackend(bool headless, std::function<double()> clock, int channels) {
    if (!headless) {
        if (auto sdl = SdlMixerBackend::Open(channels)) return sdl;
    }
    return std::make_unique<NullAudioBackend>(std::move(clock), channels);
}

}  // namespace ad::audio
