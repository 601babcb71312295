#pragma once
// Music and sound effects: one music source with a fade between tracks, a fixed set of
// effect sources, one shared 16 ms throttle for effect requests, and the two volume
// sliders of the settings panel.
//
//   AudioMgr::UseBackend(audio::CreateBackend(headless, clock));   // before the main scene
//   AudioMgr::Inst()->RequestBtnClick();                            // through the throttle
//   AudioMgr::Inst()->RequestSfx(SfxType::Skill, false);            // at once
//   AudioMgr::Inst()->PlayBGM(1, false);                            // fade out, then track 1
//
// The save manager connects the Audio category: saveAudio runs when a slider is released,
// loadAudio at start (it ends in SetBars); LoadAudioVolumes/SaveAudioVolumes do the reading
// and writing. The settings panel forwards its sliders' events to On*BarChanged/Released.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Enum.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Subject.h"
#include "services/GameSounds.h"
#include "toolkit/Singleton.h"

namespace ad {

class FileMgr;

AD_ENUM(SfxType, BtnClick, MenuOpen, Select, Cancel, Equip, CatTab, LvUp, Buy, Map, DngnStart, TalkStart,
        Flee, DmgS, DmgM, Skill, Miss, MonsterDie, SkillFull)

// The sound logic without the scene object: tests drive it with their own clock.
class AudioPlayer {
  public:
    static constexpr const char* kVolumeBgmKey = "VOLUME_BGM";
    static constexpr const char* kVolumeSfxKey = "VOLUME_SFX";
    static constexpr float kDefaultVolume = 0.5f;
    static constexpr double kThrottleSeconds = 0.016;

    // `clock` (seconds, unscaled) times the throttle.
    AudioPlayer(std::shared_ptr<audio::AudioBackend> backend, std::function<double()> clock);

    Subject<int> sfxSbj;
    int crntBgm = 0;
    int crntSound = 0;
    float fadeTime = 0.4f;
    // The sliders' values (0..1); nothing stands for a slider missing from the scene.
    std::optional<float> bgmBar = kDefaultVolume;
    std::optional<float> sfxBar = kDefaultVolume;

    // SaveMgr.Save(Audio, true) and SaveMgr.Load({Audio}).
    std::function<void()> saveAudio;
    std::function<void()> loadAudio;

    // The start-up: throttle and slider bindings, the saved volumes, the first track.
    void Start(const LifetimeToken& life = {});
    // Moves a running fade on by `dt` seconds.
    void Update(float dt);

    void PlayBGM(int bgmID, bool force);
    void StopBGM();
    void RequestSfx(SfxType sfxType, bool withThrottle) {
        RequestSfx(static_cast<int>(sfxType), withThrottle);
    }
    void RequestSfx(int sfxIndex, bool withThrottle);
    void RequestBtnClick() { RequestSfx(SfxType::BtnClick, true); }
    void PlaySfx(int soundIndex);
    void ChangeBgmVol(float vol);
    void ChangeSfxVol(float vol);
    void SetBars(float bgmVol, float sfxVol);

    // The sliders' events (ignored before Start, as the bindings are made there).
    void OnBgmBarChanged(float value);
    void OnBgmBarReleased();
    void OnSfxBarChanged(float value);
    void OnSfxBarReleased();

    audio::AudioBackend& backend() { return *backend_; }
    float musicVolume() const { return musicVolume_; }
    bool fading() const { return fade_.active; }
    bool started() const { return started_; }

  private:
    struct Fade {
        bool active = false;
        float elapsed = 0;
        float from = 0;
        int track = -1;  // -1: stop when done
    };
    void BeginFade(int track);
    void SetMusicVolume(float v);
    static float SliderValue(float v);

    std::shared_ptr<audio::AudioBackend> backend_;
    std::function<double()> clock_;
    Fade fade_;
    float musicVolume_ = kDefaultVolume;
    bool started_ = false;
    Subscription throttled_;
};

// Reads both volumes (0.5 when absent) from category `audioCategory` into SetBars.
void LoadAudioVolumes(AudioPlayer& player, const FileMgr& files, int audioCategory);
// Writes both slider values to category `audioCategory` and flushes it.
void SaveAudioVolumes(const AudioPlayer& player, FileMgr& files, int audioCategory);

class AudioMgr : public Singleton<AudioMgr>, public AudioPlayer {
  public:
    AudioMgr();
    // The output every AudioMgr made afterwards uses; without one, a null backend on the
    // scene's unscaled clock.
    static void UseBackend(std::shared_ptr<audio::AudioBackend> backend);

  protected:
    void Start() override { AudioPlayer::Start(lifetimeToken()); }
    void Update() override { AudioPlayer::Update(time().deltaTime()); }
};

}  // namespace ad
