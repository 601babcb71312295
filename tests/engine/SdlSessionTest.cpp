// The start-up brings SDL_ttf up before SDL itself, to open its fonts on a worker while SDL and
// the renderer start: the font session must outlast every SDL session inside it.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <SDL_ttf.h>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"

namespace {

class SdlSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* v = std::getenv("SDL_VIDEODRIVER");
        driver_ = v ? v : "";
    }
    void TearDown() override {
        if (driver_.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", driver_.c_str(), 1);
    }
    std::string driver_;
};

TEST_F(SdlSessionTest, TheFontSessionOutlastsTheSdlSessionsInsideIt) {
    ad::platform::FontSession ttf;
    ASSERT_TRUE(ttf.ok());
    {
        ad::platform::SdlSession sdl(true);
        ASSERT_TRUE(sdl.ok());
    }
    EXPECT_GT(TTF_WasInit(), 0);
    // An SDL that cannot start leaves the font library it did not start alone.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    {
        ad::platform::SdlSession sdl(false);
        EXPECT_FALSE(sdl.ok());
    }
    EXPECT_GT(TTF_WasInit(), 0);
    ad::gfx::FontLibrary fonts;
    EXPECT_TRUE(fonts.SetFace(ad::gfx::FontFace::JP));
}

TEST_F(SdlSessionTest, AnSdlSessionAloneEndsTheFontLibraryWithIt) {
    {
        ad::platform::SdlSession sdl(true);
        ASSERT_TRUE(sdl.ok());
        EXPECT_GT(TTF_WasInit(), 0);
    }
    EXPECT_EQ(TTF_WasInit(), 0);
}

}  // namespace
