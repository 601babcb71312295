/*
 * Drives the audio player against a backend that records what it is asked to play, then checks the
 * backends and the synthesised sounds themselves. The fixture holds one clock that both the player
 * and the recorder read, so a test moves time by hand, makes requests and looks at the recorded
 * sounds. Requests count only after Start, and music begins only once enough updates have run the
 * fade out. Later tests run the manager inside a scene, open backends through the factory, and
 * compare generated clips by shape, loop seam and checksum.
 */
#include "services/AudioMgr.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/GameSounds.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "model/Enums.h"
#include "services/FileMgr.h"

namespace ad {
namespace {

using audio::NullAudioBackend;
using audio::PlayedSound;

// A player on a null backend with three effect sources and a clock the test moves.
class AudioTest : public test::TempDataDir {
  protected:
    // Seconds, read through the lambdas below at each call, so a change here is seen at once by
    // both the backend and the player. The members are built in order: the player takes out, so
    // out has to stay above it.
    double now = 0;
    std::shared_ptr<NullAudioBackend> out = std::make_shared<NullAudioBackend>([this] { return now; }, 3);
    AudioPlayer player{out, [this] { return now; }};

    std::vector<PlayedSound> Effects() const {
        std::vector<PlayedSound> v;
        for (const auto& p : out->played())
            if (p.kind == PlayedSound::Effect) v.push_back(p);
        return v;
    }
    std::vector<PlayedSound> Music() const {
        std::vector<PlayedSound> v;
        for (const auto& p : out->played())
            if (p.kind == PlayedSound::Music) v.push_back(p);
        return v;
    }
    // The clock moves before the update, so a sound started in a frame is stamped with the end of
    // that frame. Adding a float 0.1 to a double leaves a tiny error, so times are compared with a
    // tolerance.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            now += dt;
            player.Update(dt);
        }
    }
    // The 3 has to match the number of sources given to the backend above.
    void FreeAll() {
        for (int c = 0; c < 3; ++c) out->FinishEffect(c);
    }
};

// Each row makes a click, waits the gap and asks for a second throttled sound. After 10 ms only
// the first is heard, {0}; after 17 ms DmgS follows it, {0, 12}.
TEST_F(AudioTest, ThrottleLetsOneRequestThroughPer16Ms) {
    struct Row {
        double gap;
        SfxType second;
        std::vector<int> heard;
    };
    const std::vector<Row> rows = {
        {0.010, SfxType::BtnClick, {0}}, {0.020, SfxType::BtnClick, {0, 0}},
        {0.0, SfxType::BtnClick, {0}},   {0.015, SfxType::DmgS, {0}},  // one stream for every kind
        {0.017, SfxType::DmgS, {0, 12}},
    };
    player.Start();
    for (const Row& r : rows) {
        // A full second reopens the throttle the previous row closed, and freed sources mean that
        // a missing sound was held back by the throttle and not by a lack of sources.
        now += 1.0;
        FreeAll();
        out->ClearPlayed();
        player.RequestBtnClick();
        now += r.gap;
        player.RequestSfx(r.second, true);
        std::vector<int> heard;
        for (const auto& p : Effects()) heard.push_back(p.index);
        EXPECT_EQ(heard, r.heard) << "gap " << r.gap;
    }
}

// The second argument of RequestSfx picks the path: true goes through the throttle, false goes
// straight to a source. The clock stands still here, so all four requests fall at the same
// instant.
TEST_F(AudioTest, DirectEffectsSkipTheThrottle) {
    player.Start();
    player.RequestBtnClick();
    player.RequestSfx(SfxType::Skill, false);
    player.RequestSfx(SfxType::MonsterDie, false);
    player.RequestSfx(static_cast<int>(SfxType::DmgM), true);  // still shut
    ASSERT_EQ(Effects().size(), 3u);
    EXPECT_EQ(Effects()[1].index, static_cast<int>(SfxType::Skill));
    EXPECT_EQ(Effects()[2].index, static_cast<int>(SfxType::MonsterDie));
}

TEST_F(AudioTest, BusySourcesDropTheEffectAndAFreedOneIsReused) {
    player.Start();
    // Four requests meet three sources. Equip, the last, finds none free and is dropped, not
    // queued: the next sound recorded after a source is freed is Map.
    for (SfxType t : {SfxType::LvUp, SfxType::Buy, SfxType::DngnStart, SfxType::Equip})
        player.RequestSfx(t, false);
    ASSERT_EQ(Effects().size(), 3u);
    EXPECT_EQ(Effects()[0].channel, 0);
    EXPECT_EQ(Effects()[2].channel, 2);

    out->FinishEffect(0);
    player.RequestSfx(SfxType::Map, false);
    ASSERT_EQ(Effects().size(), 4u);
    EXPECT_EQ(Effects()[3].channel, 0);
    EXPECT_EQ(Effects()[3].index, static_cast<int>(SfxType::Map));

    // A source is busy for its clip's length.
    now += out->effectSeconds(static_cast<int>(SfxType::DngnStart)) + 0.01;
    // DngnStart was on source 2 and its length has now passed, so at least that source is free and
    // the count goes from four to five.
    player.RequestSfx(SfxType::Miss, false);
    EXPECT_EQ(Effects().size(), 5u);
}

// An afternoon of battles plays sounds by the hundred thousand: the null backend keeps the
// latest ones, in order, and not every one.
TEST_F(AudioTest, TheNullBackendKeepsTheLatestSoundsWithinABound) {
    // With 5 * kept + 7 sounds played and at most 2 * kept held, at least 3 * kept + 7 must have
    // been discarded by the end.
    const std::size_t kept = NullAudioBackend::kPlayedKept;
    const int total = static_cast<int>(5 * kept + 7);
    for (int i = 0; i < total; ++i) {
        // The time doubles as a serial number. The newest entry must read total - 1 and neighbours
        // must differ by exactly 1, so a gap or a swap in the kept part would show.
        now = i;
        out->PlayEffect(i % 3, 0, 1.0f);
    }
    const std::vector<PlayedSound>& p = out->played();
    ASSERT_GE(p.size(), kept);
    EXPECT_LE(p.size(), 2 * kept);
    EXPECT_EQ(p.back().at, total - 1);
    for (std::size_t i = 1; i < p.size(); ++i) ASSERT_EQ(p[i].at, p[i - 1].at + 1) << i;
}

TEST_F(AudioTest, WrongEffectIndexIsLogged) {
    player.Start();
    log::LogCapture cap;
    // -1 and 18 lie just outside the valid indexes 0 to 17. Both ways in, PlaySfx and an
    // unthrottled RequestSfx, must refuse a bad index with a log line and play nothing.
    player.PlaySfx(-1);
    player.PlaySfx(18);
    player.RequestSfx(99, false);
    EXPECT_TRUE(cap.Contains("wrong index:-1"));
    EXPECT_TRUE(cap.Contains("wrong index:18"));
    EXPECT_TRUE(cap.Contains("wrong index:99"));
    EXPECT_TRUE(Effects().empty());
}

TEST_F(AudioTest, EffectLevelIsTheSquareOfTheSlider) {
    player.Start();
    // A slider at 0.5 gives a level of 0.25. At 0 the effect is still played and recorded, with
    // level 0.
    for (float v : {0.5f, 1.0f, 0.0f, 0.8f, 0.3f}) {
        FreeAll();
        out->ClearPlayed();
        player.SetBars(0.5f, v);
        player.RequestSfx(SfxType::Equip, false);
        ASSERT_EQ(Effects().size(), 1u);
        EXPECT_FLOAT_EQ(Effects()[0].level, v * v) << v;
    }
}

TEST_F(AudioTest, FirstTrackStartsAfterTheFade) {
    player.Start();
    Frames(3);
    EXPECT_TRUE(Music().empty());  // 0.3 s in: still fading
    EXPECT_TRUE(player.fading());
    Frames(1);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(Music()[0].index, 0);
    // Music takes the slider value as it is, 0.5 for 0.5, where effects square theirs.
    EXPECT_FLOAT_EQ(Music()[0].level, 0.5f);
    EXPECT_NEAR(Music()[0].at, 0.4, 1e-6);
}

TEST_F(AudioTest, TrackChanges) {
    player.Start();
    // Five frames make 0.5 s, enough to pass the 0.4 s opening fade, so track 0 is playing before
    // the changes begin.
    Frames(5);
    out->ClearPlayed();

    player.PlayBGM(0, false);  // the current track: nothing
    EXPECT_FALSE(player.fading());

    player.PlayBGM(0, true);  // forced: fades out and starts again
    float last = player.musicVolume();
    // The volume must fall in each of the first three frames; the fourth ends the fade, restarts
    // the track and restores the full 0.5.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_LT(player.musicVolume(), last);
        last = player.musicVolume();
    }
    Frames(1);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f);

    out->ClearPlayed();
    log::LogCapture cap;
    player.PlayBGM(5, false);  // past the list: logged, music goes on, 5 is current
    EXPECT_EQ(cap.Count("wrong bgmID"), 1);
    EXPECT_EQ(player.crntBgm, 5);
    EXPECT_FALSE(player.fading());
    EXPECT_EQ(out->musicTrack(), 0);
    // The count stays at 1 because 5 is already the current number, and a request for the current
    // track does nothing, not even log.
    player.PlayBGM(5, false);
    EXPECT_EQ(cap.Count("wrong bgmID"), 1);
    player.PlayBGM(-1, false);  // a negative number is refused the same way
    EXPECT_EQ(cap.Count("wrong bgmID"), 2);
    EXPECT_EQ(out->musicTrack(), 0);
    // Track 0 never stopped on the backend, but the current number had moved away from it, so even
    // an unforced request counts as a change.
    player.PlayBGM(0, false);  // back to the previous track: fades and restarts
    Frames(4);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(player.crntBgm, 0);

    player.PlayBGM(1, false);
    Frames(4);
    EXPECT_EQ(out->musicTrack(), 1);

    // Stopping fades as well, so the music is silent only after the frames have run. The volume
    // then returns to the slider's 0.5 and does not stay at zero.
    player.StopBGM();
    Frames(4);
    EXPECT_FALSE(out->IsMusicPlaying());
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f);
}

TEST_F(AudioTest, VolumesLoadWithDefaultsAndAReleasedSliderSaves) {
    FileMgr files;
    files.Init<SaveFileName>();
    const int audioFile = static_cast<int>(SaveFileName::Audio);
    // The player reaches the save files only through these two callbacks. They must be set before
    // Start, which calls loadAudio.
    player.loadAudio = [&] { LoadAudioVolumes(player, files, audioFile); };
    player.saveAudio = [&] { SaveAudioVolumes(player, files, audioFile); };
    // Values unlike the default, so the 0.5 expected after Start can only come from the load
    // replacing them.
    player.bgmBar = 0.9f;
    player.sfxBar = 0.1f;
    player.Start();
    EXPECT_FLOAT_EQ(*player.bgmBar, 0.5f);
    EXPECT_FLOAT_EQ(*player.sfxBar, 0.5f);
    EXPECT_FLOAT_EQ(out->effectVolume(2), 0.5f);
    // Loading defaults must not write them to the file.
    EXPECT_FALSE(files.FileExists(SaveFileName::Audio, "VOLUME_SFX"));

    player.OnSfxBarChanged(0.3f);
    EXPECT_FLOAT_EQ(out->effectVolume(0), 0.3f);
    player.OnSfxBarReleased();
    ASSERT_EQ(Effects().size(), 1u);  // the click at the new level
    EXPECT_EQ(Effects()[0].index, static_cast<int>(SfxType::BtnClick));
    EXPECT_FLOAT_EQ(Effects()[0].level, 0.09f);
    {
        // A second manager reads the values from disk, so the check does not rest on what the
        // first one holds in memory. The fallback of 0 would expose a missing key.
        FileMgr again;
        again.Init<SaveFileName>();
        EXPECT_FLOAT_EQ(again.Load(SaveFileName::Audio, "VOLUME_SFX", 0.0f), 0.3f);
        EXPECT_FLOAT_EQ(again.Load(SaveFileName::Audio, "VOLUME_BGM", 0.0f), 0.5f);
    }

    Frames(5);
    player.OnBgmBarChanged(0.75f);
    EXPECT_FLOAT_EQ(out->musicVolume(), 0.75f);
    const std::size_t effectsBefore = Effects().size();
    player.OnBgmBarReleased();
    EXPECT_EQ(Effects().size(), effectsBefore);  // no click for the music slider

    // The next start reads them back.
    FileMgr again;
    again.Init<SaveFileName>();
    // The second player has its own clock and backend, so the saved file is all that carries over
    // from the first.
    double t2 = 0;
    AudioPlayer next(std::make_shared<NullAudioBackend>([&] { return t2; }, 3), [&] { return t2; });
    next.loadAudio = [&] { LoadAudioVolumes(next, again, audioFile); };
    next.Start();
    EXPECT_FLOAT_EQ(*next.bgmBar, 0.75f);
    EXPECT_FLOAT_EQ(*next.sfxBar, 0.3f);
}

TEST_F(AudioTest, SavedVolumesOutOfRangeAreClampedLikeASlider) {
    player.SetBars(7.0f, -1.0f);
    EXPECT_FLOAT_EQ(*player.bgmBar, 1.0f);
    EXPECT_FLOAT_EQ(*player.sfxBar, 0.0f);
    log::LogCapture cap;
    // NaN compares false with everything and so cannot be clamped to either end. It falls back to
    // 0.5 with one log line, while the valid 0.2 adds none.
    player.SetBars(NAN, 0.2f);
    EXPECT_FLOAT_EQ(*player.bgmBar, 0.5f);
    EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(AudioTest, MissingSliderStopsTheStart) {
    bool loaded = false;
    player.loadAudio = [&] { loaded = true; };
    // The bars are optional values, and an empty one stands for a slider that is not set up. Start
    // then gives up before loading volumes, and later frames and clicks stay silent.
    player.sfxBar.reset();
    log::LogCapture cap;
    player.Start();
    EXPECT_TRUE(cap.Contains("BGMとSFXのスライダーが設定されていません"));
    Frames(10);
    player.RequestBtnClick();
    EXPECT_TRUE(out->played().empty());
    EXPECT_FALSE(loaded);
}

TEST_F(AudioTest, ThrottledRequestsBeforeTheStartAreLost) {
    player.RequestBtnClick();
    player.OnSfxBarChanged(0.1f);  // no binding yet either
    EXPECT_TRUE(out->played().empty());
    player.Start();
    // Still the default: the slider event before Start left no trace. The single effect counted
    // below shows that the early click was not kept for later either.
    EXPECT_FLOAT_EQ(*player.sfxBar, 0.5f);
    now += 1.0;
    player.RequestBtnClick();
    EXPECT_EQ(Effects().size(), 1u);
}

TEST(AudioMgrScene, StartsTheMusicOnTheSceneClock) {
    Scene scene("Main");
    // The scene is made current before its nodes are built, and the manager is then fetched
    // through Inst.
    scene.MakeCurrent();
    scene.Build([](Scene& s) { s.CreateNode("AudioMgr")->AddComponent<AudioMgr>(); });
    AudioMgr* mgr = AudioMgr::Inst();
    ASSERT_NE(mgr, nullptr);
    // A cast to a reference throws if the manager runs on any other backend, so the test cannot
    // carry on with the wrong one.
    auto& out = dynamic_cast<NullAudioBackend&>(mgr->backend());
    scene.RunFrames(12);  // 0.4 s less a microsecond per frame
    EXPECT_EQ(out.musicTrack(), -1);
    scene.RunFrames(2);
    EXPECT_EQ(out.musicTrack(), 0);
    mgr->RequestBtnClick();
    mgr->RequestBtnClick();  // same frame: dropped
    scene.RunFrame();
    mgr->RequestBtnClick();
    // The three are the music track, the first click and the click one frame later. A frame here
    // lasts about 33 ms, longer than the 16 ms throttle.
    EXPECT_EQ(out.played().size(), 3u);
}

TEST(AudioBackend, OpeningWithoutADeviceDoesNotFail) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    double t = 0;
    // Passing false asks for real output, and the test does not check which backend comes back.
    // Passing true, as further down, must give the null one.
    auto b = audio::CreateBackend(false, [&] { return t; });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->trackCount(), 2);
    EXPECT_EQ(b->effectCount(), 18);
    b->SetMusicVolume(0.5f);
    b->PlayMusic(1);
    b->SetEffectVolume(0, 0.5f);
    b->PlayEffect(0, 3, 0.5f);
    b->PlayEffect(99, 3, 0.5f);  // ignored
    b->StopMusic();
    EXPECT_FALSE(b->IsMusicPlaying());
    auto h = audio::CreateBackend(true, [&] { return t; });
    EXPECT_EQ(h->name(), "null");
}

// Peak, and the correlation of two clips over their common length.
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    // Clips differ in length, so only the part both have is compared.
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double{a[i]} * b[i];
        aa += double{a[i]} * a[i];
        bb += double{b[i]} * b[i];
    }
    // Dividing by both energies removes loudness: {1, 2} and {2, 4} give 10 / sqrt(5 * 20) = 1. A
    // silent or empty clip gives 0 and avoids a division by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

TEST(Synth, EffectsAreShortCleanAndDistinct) {
    std::vector<audio::Clip> fx;
    // All clips are made first, so that each can be compared with those before it; every pair is
    // then checked once.
    for (int i = 0; i < audio::kEffectCount; ++i) fx.push_back(audio::SynthEffect(i, 22050));
    for (int i = 0; i < audio::kEffectCount; ++i) {
        const auto& s = fx[static_cast<std::size_t>(i)].samples;
        SCOPED_TRACE(i);
        EXPECT_GE(fx[static_cast<std::size_t>(i)].seconds(), 0.03);
        EXPECT_LE(fx[static_cast<std::size_t>(i)].seconds(), 1.0);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(s.front()), 0.05f);  // no click at either end
        EXPECT_LT(std::abs(s.back()), 0.05f);
        for (int j = 0; j < i; ++j)
            EXPECT_LT(Correlation(s, fx[static_cast<std::size_t>(j)].samples), 0.9) << "like effect " << j;
    }
    // An index outside the range gives an empty clip.
    EXPECT_TRUE(audio::SynthEffect(18, 22050).samples.empty());
    EXPECT_TRUE(audio::SynthEffect(-1, 22050).samples.empty());
}

TEST(Synth, TracksLoopWithoutAJump) {
    for (int t = 0; t < audio::kTrackCount; ++t) {
        SCOPED_TRACE(t);
        const audio::Clip c = audio::SynthMusic(t, 11025);
        EXPECT_GT(c.seconds(), 10.0);
        EXPECT_LT(c.seconds(), 30.0);
        float step = 0, peak = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i) {
            // The largest change between neighbouring samples is the yardstick for the seam. Going
            // from the last sample back to the first may not jump further than the wave does by
            // itself, or the loop would click.
            step = std::max(step, std::abs(c.samples[i] - c.samples[i - 1]));
            peak = std::max(peak, std::abs(c.samples[i]));
        }
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), step);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
    }
    EXPECT_LT(Correlation(audio::SynthMusic(0, 11025).samples, audio::SynthMusic(1, 11025).samples), 0.5);
}

// FNV-1a over the samples' bytes.
std::uint64_t Checksum(const audio::Clip& c) {
    // The sums listed in the table below depend on this start value and on the multiplier, so
    // changing either invalidates every one of them.
    std::uint64_t h = 1469598103934665603ull;
    for (float f : c.samples) {
        std::uint32_t bits;
        // Copying the bytes is the defined way to read a float's bit pattern; a pointer cast would
        // break the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the low byte first whatever the machine's byte order, so the sum does
            // not depend on it. The multiplication wraps modulo 2^64, which is defined for
            // unsigned types.
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The sounds are the ones the game has always made, sample for sample at the device's rate
// (taken from the synthesiser as it was before it left the engine).
TEST(Synth, EverySoundIsTheSameSampleForSample) {
    // The sample count is kept beside the checksum so that a changed length can be told from a
    // changed waveform. At 44100 per second, 2646 samples last 0.06 s and 882000 last 20 s.
    struct Sound {
        bool track;
        int index;
        std::size_t samples;
        std::uint64_t checksum;
    };
    // Bits are compared, with no tolerance: one sample off by the smallest rounding step fails its
    // row. A deliberate change to a sound needs a new row here.
    const Sound sounds[] = {
        {false, 0, 2646, 0xd91fba18352027a4ull},   {false, 1, 7056, 0x28c6847bfb96f127ull},
        {false, 2, 5292, 0xe3307e6d8818125cull},   {false, 3, 6174, 0xe38124effdab0c40ull},
        {false, 4, 9702, 0xbcd61e740b4e9c45ull},   {false, 5, 2205, 0x05eda650b36101a1ull},
        {false, 6, 27342, 0xd9f55df0976342e3ull},  {false, 7, 16758, 0xb1af4e534cf5a3daull},
        {false, 8, 17640, 0x44c85fcbda34fa65ull},  {false, 9, 31752, 0x751a70e16814c8c3ull},
        {false, 10, 5733, 0x00efcafc8c0ac9c2ull},  {false, 11, 14994, 0xd30ba0115168ddbaull},
        {false, 12, 4851, 0x8d511441f13f1126ull},  {false, 13, 12348, 0x95a1d00f114d607aull},
        {false, 14, 14994, 0x8f5acfbf5e3c5f24ull}, {false, 15, 7497, 0xb31cd28760234645ull},
        {false, 16, 24696, 0x53df726a2f335ef4ull}, {false, 17, 21168, 0xd536122f00ac837eull},
        {true, 0, 882000, 0x4285a01b87f635cfull},  {true, 1, 672000, 0xf34d834ad00d5909ull},
    };
    const audio::SoundBank* bank = audio::SoundBankInUse();
    ASSERT_EQ(bank, &audio::GameSounds());  // installed by including the sound manager
    // The counts match the rows above, 18 effects and 2 tracks, so a sound added to the bank needs
    // a row as well.
    ASSERT_EQ(bank->effectCount(), 18);
    ASSERT_EQ(bank->trackCount(), 2);
    for (const Sound& s : sounds) {
        SCOPED_TRACE((s.track ? "track " : "effect ") + std::to_string(s.index));
        const audio::Clip c = s.track ? bank->Track(s.index, 44100) : bank->Effect(s.index, 44100);
        EXPECT_EQ(c.rate, 44100);
        EXPECT_EQ(c.samples.size(), s.samples);
        EXPECT_EQ(Checksum(c), s.checksum);
    }
}

// Each effect the sound manager asks for by SfxType has its sound.
TEST(Synth, EverySfxTypeHasAnEffect) {
    // An SfxType value is used directly as the effect index, so the enum and the bank have to grow
    // together.
    EXPECT_EQ(audio::GameSounds().effectCount(), EnumCount<SfxType>());
}

}  // namespace
}  // namespace ad
