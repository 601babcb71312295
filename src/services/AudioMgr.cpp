/*
 * Drives the music fade and the effect channels of an audio backend, and applies, loads and stores
 * the two slider volumes. A track change only records a fade: Update, run each frame, brings the
 * volume down to zero and then hands the new track to the backend, or stops the music. Effect
 * requests go straight to PlaySfx or through the throttled subject, which has no listener until
 * Start subscribes. The slider values in bgmBar and sfxBar are the levels that fades return to and
 * new effects play at.
 */
#include "services/AudioMgr.h"

#include <cmath>

#include "engine/core/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/FileMgr.h"

namespace ad {
namespace {

// Created on first use and null until UseBackend sets it; the AudioMgr constructor takes null as
// the sign to build a silent backend.
std::shared_ptr<audio::AudioBackend>& SharedBackend() {
    static std::shared_ptr<audio::AudioBackend> b;
    return b;
}

}  // namespace

AudioPlayer::AudioPlayer(std::shared_ptr<audio::AudioBackend> backend, std::function<double()> clock)
    : backend_(std::move(backend)), clock_(std::move(clock)) {}

float AudioPlayer::SliderValue(float v) {
    // Tested first because NaN fails both comparisons below and would pass through unclamped.
    // Infinities also end up at the default here, not at 0 or 1.
    if (!std::isfinite(v)) {
        log::Warn("Volume is not a number; using " + std::to_string(kDefaultVolume));
        return kDefaultVolume;
    }
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void AudioPlayer::Start(const LifetimeToken& life) {
    if (!bgmBar || !sfxBar) {
        log::Error("BGMとSFXのスライダーが設定されていません");
        return;
    }
    // The lambda holds a bare this, so the subscription is tied to the life token and must not
    // outlast the player.
    throttled_ = sfxSbj.Throttle(kThrottleSeconds, clock_).Subscribe([this](const int& i) { PlaySfx(i); });
    throttled_.AddTo(life);
    started_ = true;
    if (loadAudio) {
        loadAudio();
    } else {
        SetBars(*bgmBar, *sfxBar);
    }
    // Forced because crntBgm already holds this id, and PlayBGM would otherwise return without
    // starting anything. The first track is therefore heard only after a fade has run.
    PlayBGM(crntBgm, true);
}

void AudioPlayer::Update(float dt) {
    if (!fade_.active) return;
    fade_.elapsed += dt;
    const bool done = fade_.elapsed >= fadeTime;
    // At the end p is exactly 1, so an overshooting frame still lands on silence. With fadeTime
    // 0.4 and two frames of 0.25 s, elapsed goes 0.25, then 0.5, and the second frame finishes the
    // fade. A fadeTime of 0 finishes on the first Update without reaching the easing call.
    const float p = done ? 1.0f : EvaluateEase(kDefaultEase, fade_.elapsed, fadeTime);
    SetMusicVolume(fade_.from * (1.0f - p));
    if (!done) return;
    fade_.active = false;
    // The fade left the volume at zero, so the slider level is put back before the next track
    // starts.
    SetMusicVolume(bgmBar.value_or(kDefaultVolume));
    if (fade_.track >= 0) {
        backend_->PlayMusic(fade_.track);
    } else {
        backend_->StopMusic();
    }
}

// Elapsed restarts at 0, so a takeover gets a whole fadeTime: if a fade from 0.5 has reached 0.2,
// the next one runs from 0.2 to 0, and the track waiting in the first is replaced unplayed.
void AudioPlayer::BeginFade(int track) {
    // A change asked for during a fade takes over that fade from the current volume.
    fade_ = Fade{true, 0.0f, musicVolume_, track};
}

void AudioPlayer::SetMusicVolume(float v) {
    musicVolume_ = v;
    backend_->SetMusicVolume(v);
}

void AudioPlayer::PlayBGM(int bgmID, bool force) {
    if (bgmID == crntBgm && !force) return;
    crntBgm = bgmID;
    if (bgmID < 0 || bgmID >= backend_->trackCount()) {
        log::Error("wrong bgmID");
        return;
    }
    BeginFade(bgmID);
}

// crntBgm keeps its value, so playing the same track again after a stop needs force.
void AudioPlayer::StopBGM() {
    BeginFade(-1);
}

void AudioPlayer::RequestSfx(int sfxIndex, bool withThrottle) {
    if (withThrottle) {
        sfxSbj.OnNext(sfxIndex);
    } else {
        PlaySfx(sfxIndex);
    }
}

void AudioPlayer::PlaySfx(int soundIndex) {
    if (soundIndex < 0 || soundIndex >= backend_->effectCount()) {
        log::Error("wrong index:" + std::to_string(soundIndex));
        return;
    }
    for (int ch = 0; ch < backend_->effectChannels(); ++ch) {
        if (backend_->IsEffectPlaying(ch)) continue;
        backend_->PlayEffect(ch, soundIndex, sfxBar.value_or(kDefaultVolume));
        return;
    }
    // Every source busy: the effect is dropped.
}

// The argument is ignored and the level comes from bgmBar, so callers store the slider value
// first. During a fade the next Update overwrites this level; the new slider value takes hold when
// the fade ends.
void AudioPlayer::ChangeBgmVol(float) {
    if (bgmBar) SetMusicVolume(*bgmBar);
}

void AudioPlayer::ChangeSfxVol(float) {
    if (!sfxBar) return;
    for (int ch = 0; ch < backend_->effectChannels(); ++ch) backend_->SetEffectVolume(ch, *sfxBar);
}

void AudioPlayer::SetBars(float bgmVol, float sfxVol) {
    sfxBar = SliderValue(sfxVol);
    ChangeSfxVol(*sfxBar);
    bgmBar = SliderValue(bgmVol);
    ChangeBgmVol(*bgmBar);
}

void AudioPlayer::OnBgmBarChanged(float value) {
    if (!started_) return;
    bgmBar = SliderValue(value);
    ChangeBgmVol(*bgmBar);
}

void AudioPlayer::OnBgmBarReleased() {
    if (started_ && saveAudio) saveAudio();
}

void AudioPlayer::OnSfxBarChanged(float value) {
    if (!started_) return;
    sfxBar = SliderValue(value);
    ChangeSfxVol(*sfxBar);
}

void AudioPlayer::OnSfxBarReleased() {
    if (!started_) return;
    RequestSfx(SfxType::BtnClick, true);  // the player hears the new level
    if (saveAudio) saveAudio();
}

void LoadAudioVolumes(AudioPlayer& player, const FileMgr& files, int audioCategory) {
    const storage::KvFile* f = files.FileAt(audioCategory);
    const float bgm = f ? f->Get<float>(AudioPlayer::kVolumeBgmKey, AudioPlayer::kDefaultVolume)
                        : AudioPlayer::kDefaultVolume;
    const float sfx = f ? f->Get<float>(AudioPlayer::kVolumeSfxKey, AudioPlayer::kDefaultVolume)
                        : AudioPlayer::kDefaultVolume;
    player.SetBars(bgm, sfx);
}

void SaveAudioVolumes(const AudioPlayer& player, FileMgr& files, int audioCategory) {
    files.SaveAt(audioCategory, AudioPlayer::kVolumeBgmKey,
                 player.bgmBar.value_or(AudioPlayer::kDefaultVolume));
    files.SaveAt(audioCategory, AudioPlayer::kVolumeSfxKey,
                 player.sfxBar.value_or(AudioPlayer::kDefaultVolume));
    // SaveAt changed only the copy in memory; this one call flushes both volumes, or notes the
    // category if a unit is open.
    files.SyncAt({audioCategory});
}

AudioMgr::AudioMgr()
    : AudioPlayer(SharedBackend() ? SharedBackend() : std::make_shared<audio::NullAudioBackend>([this] {
                      return time().unscaledTimeAsDouble();
                  }),
                  [this] { return time().unscaledTimeAsDouble(); }) {}

void AudioMgr::UseBackend(std::shared_ptr<audio::AudioBackend> backend) {
    SharedBackend() = std::move(backend);
}

}  // namespace ad
