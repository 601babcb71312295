#pragma once
// Sound output: one music channel (a looping track) and a fixed set of effect channels.
//
//   auto out = ad::audio::CreateBackend(headless, [&] { return app.time().unscaledTimeAsDouble(); });
//   out->PlayMusic(1);                 // track 1 from the start, looping
//   out->SetMusicVolume(0.5f);
//   if (!out->IsEffectPlaying(0)) out->PlayEffect(0, 12, 0.5f);   // channel 0, effect 12
//
// A backend plays the sounds of the bank in use when it is made (engine/audio/SoundBank.h),
// by number. An effect's level is its channel's volume times the scale it was played with.
// The SDL backend plays through SDL2_mixer; the null backend (headless runs, tests, or when
// no audio device opens) plays nothing and records what would have played, with each effect
// busy for its clip's length on the given clock. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace ad::audio {

inline constexpr int kDefaultEffectChannels = 8;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;

    virtual int trackCount() const = 0;
    virtual int effectCount() const = 0;
    virtual int effectChannels() const = 0;

    // A track number outside the list stops the music.
    virtual void PlayMusic(int track) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;  // 0..1

    virtual bool IsEffectPlaying(int channel) const = 0;
    // Plays effect `effect` once on `channel` at the channel's volume times `scale`.
    virtual void PlayEffect(int channel, int effect, float scale) = 0;
    virtual void SetEffectVolume(int channel, float volume) = 0;  // 0..1
};

// What the null backend heard.
struct PlayedSound {
    enum Kind { Music, Effect } kind;
    int index;    // track or effect number
    int channel;  // -1 for music
    float level;  // music: the volume at the start; effect: channel volume x scale
    double at;    // clock reading
};

class NullAudioBackend : public AudioBackend {
  public:
    // `clock` gives seconds; effect lengths come from the bank's clips (each made when it is
    // first played, not at start-up).
    explicit NullAudioBackend(std::function<double()> clock, int channels = kDefaultEffectChannels);

    std::string name() const override { return "null"; }
    int trackCount() const override;
    int effectCount() const override;
    int effectChannels() const override { return static_cast<int>(channels_.size()); }
    void PlayMusic(int track) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return musicTrack_ >= 0; }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool IsEffectPlaying(int channel) const override;
    void PlayEffect(int channel, int effect, float scale) override;
    void SetEffectVolume(int channel, float volume) override;

    // What was played, oldest first: the last kPlayedKept at least, at most twice as many.
    const std::vector<PlayedSound>& played() const { return played_; }
    static constexpr std::size_t kPlayedKept = 4096;
    void ClearPlayed() { played_.clear(); }
    int musicTrack() const { return musicTrack_; }  // -1 when stopped
    float musicVolume() const { return musicVolume_; }
    float effectVolume(int channel) const;
    // Ends the effect on `channel` now.
    void FinishEffect(int channel);
    double effectSeconds(int effect) const;

  private:
    void Record(const PlayedSound& sound);
    const SoundBank* bank_;
    struct Channel {
        float volume = 1.0f;
        double busyUntil = -1.0;
    };
    std::function<double()> clock_;
    std::vector<Channel> channels_;
    mutable std::vector<double> effectSeconds_;  // < 0: not known yet
    std::vector<PlayedSound> played_;
    int musicTrack_ = -1;
    float musicVolume_ = 1.0f;
};

// Headless: the null backend. Otherwise SDL2_mixer with the bank's sounds; when the device
// does not open, a log line and the null backend.
std::unique_ptr<AudioBackend> CreateBackend(bool headless, std::function<double()> clock,
                                            int channels = kDefaultEffectChannels);

}  // namespace ad::audio
