// The sound output plays the sounds it is given and none of its own: a backend takes the
// bank in use when it is made, counts what it holds, and keeps an effect's channel busy for
// that effect's own length.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

namespace ad::audio {
namespace {

// Two effects, of 0.25 s and 1 s, and one track of 2 s, as silence.
class TwoEffects : public SoundBank {
  public:
    int effectCount() const override { return 2; }
    int trackCount() const override { return 1; }
    Clip Effect(int index, int rate) const override {
        if (index < 0 || index >= effectCount()) return Clip{rate, {}};
        return Silence(rate, index == 0 ? 0.25 : 1.0);
    }
    Clip Track(int index, int rate) const override {
        return index == 0 ? Silence(rate, 2.0) : Clip{rate, {}};
    }

  private:
    static Clip Silence(int rate, double seconds) {
        return Clip{rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f)};
    }
};

class SoundBankTest : public ::testing::Test {
  protected:
    void SetUp() override { before_ = SoundBankInUse(); }
    void TearDown() override { UseSoundBank(before_); }
    double now_ = 0;

  private:
    const SoundBank* before_ = nullptr;
};

TEST_F(SoundBankTest, TheNullBackendPlaysTheBanksEffectsForTheirOwnLengths) {
    static const TwoEffects bank;
    UseSoundBank(&bank);
    NullAudioBackend out([this] { return now_; }, 2);
    EXPECT_EQ(out.effectCount(), 2);
    EXPECT_EQ(out.trackCount(), 1);
    EXPECT_DOUBLE_EQ(out.effectSeconds(0), 0.25);
    EXPECT_DOUBLE_EQ(out.effectSeconds(1), 1.0);
    out.PlayEffect(0, 0, 1.0f);
    out.PlayEffect(1, 1, 1.0f);
    out.PlayEffect(0, 2, 1.0f);  // past the bank: not played
    out.PlayMusic(1);            // past the bank: the music stops
    EXPECT_FALSE(out.IsMusicPlaying());
    EXPECT_EQ(out.played().size(), 2u);
    now_ = 0.5;
    EXPECT_FALSE(out.IsEffectPlaying(0));
    EXPECT_TRUE(out.IsEffectPlaying(1));
    now_ = 1.01;
    EXPECT_FALSE(out.IsEffectPlaying(1));
}

TEST_F(SoundBankTest, WithoutABankABackendHasNothingToPlay) {
    UseSoundBank(nullptr);
    NullAudioBackend out([this] { return now_; }, 2);
    EXPECT_EQ(out.effectCount(), 0);
    EXPECT_EQ(out.trackCount(), 0);
    out.PlayEffect(0, 0, 1.0f);
    out.PlayMusic(0);
    EXPECT_TRUE(out.played().empty());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateBackend(false, [this] { return now_; });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->effectCount(), 0);
    EXPECT_EQ(device->trackCount(), 0);
    device->PlayEffect(0, 0, 1.0f);  // nothing to play, nothing breaks
    device->PlayMusic(0);
    EXPECT_FALSE(device->IsMusicPlaying());
}

// A bank installed later is what the next backend plays; one made before keeps its own.
TEST_F(SoundBankTest, ABackendKeepsTheBankItWasMadeWith) {
    static const TwoEffects bank;
    UseSoundBank(nullptr);
    NullAudioBackend before([this] { return now_; }, 1);
    UseSoundBank(&bank);
    NullAudioBackend after([this] { return now_; }, 1);
    EXPECT_EQ(before.effectCount(), 0);
    EXPECT_EQ(after.effectCount(), 2);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateBackend(false, [this] { return now_; });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->effectCount(), 2);
    EXPECT_EQ(device->trackCount(), 1);
    device->PlayMusic(0);
    device->PlayEffect(0, 1, 1.0f);
}

}  // namespace
}  // namespace ad::audio
