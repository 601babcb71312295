// Every character the game shows must have a glyph in the face of its language, with the
// emoji font as the fallback.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

using namespace ad::gfx;

namespace {

struct Sample {
    FontFace face;  // the one its language is drawn in
    const char* text;
};

// Lines in the style of the game's texts, one set per language.
const Sample kSamples[] = {
    {FontFace::JP,
     "<style=h0>運び屋</style>のカンテンです。　荷物を届けに来ました！\n「ダンジョン」へ行こう…"
     "草原ネズミ・巨大ヘビ・トノサマバッタ　装備なし　機能制限中　理想HP:１２３"},
    {FontFace::JP, "<sprite=33> > シャードスロットを選択　<sprite=25>幻石 +10　攻撃力 [ 1,234 dps ]"},
    {FontFace::JP, "Ferocious rat, Fat snake & Big grasshopper. \"No Return\" - 1,000 G (x3)? 100% [ok] #1"},
    {FontFace::SC,
     "草原鼠、巨蛇和大蚂蚱。装备碎片，幻石不足！请选择武器类型：剑、斧、刀、锤、枪、杖、书、球。"},
    {FontFace::TC,
     "草原鼠、巨蛇和大螞蚱。裝備碎片，幻石不足！請選擇武器類型：劍、斧、刀、錘、槍、杖、書、球。"},
    {FontFace::KR,
     "초원 쥐, 거대한 뱀, 밧타. <style=h0>운반인</style>의 짐을 전해 주세요! 장비 없음 · 기능 제한 중"},
    {FontFace::KR, "무기 종류: 검, 도끼, 단검, 망치, 창, 지팡이, 책, 오브. 마석이 부족합니다."},
};

class RichTextGlyphTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sdl_.ok()); }

    // Code points that neither the language's face nor the emoji font has.
    std::string Missing(FontLibrary& fonts, const std::string& text) {
        std::string missing;
        for (const RichElement& e : ParseRichText(text)) {
            if (e.kind != RichElement::Kind::Char) continue;
            if (e.cp == ' ' || e.cp == '\t' || e.cp == 0x200D || (e.cp >= 0xFE00 && e.cp <= 0xFE0F)) continue;
            if (!fonts.FaceProvides(e.cp) && !fonts.EmojiProvides(e.cp)) AppendUtf8(missing, e.cp);
        }
        return missing;
    }
    ad::platform::SdlSession sdl_{true};
};

TEST_F(RichTextGlyphTest, SampleTextsOfEveryLanguageHaveAllTheirGlyphs) {
    for (const Sample& s : kSamples) {
        FontLibrary fonts;
        ASSERT_TRUE(fonts.SetFace(s.face)) << ad::EnumName(s.face);
        EXPECT_EQ(Missing(fonts, s.text), "") << ad::EnumName(s.face);
        TextSettings st;
        st.width = 500;
        TextLayout L = LayoutRichText(fonts, s.text, st);
        EXPECT_EQ(L.missingGlyphs, 0) << ad::EnumName(s.face);
        EXPECT_GT(L.lines.size(), 1u) << ad::EnumName(s.face);  // long enough to wrap at 500
    }
}

TEST_F(RichTextGlyphTest, EveryCharacterOfTheDataFilesHasAGlyphInEveryFace) {
    std::set<char32_t> cps;
    std::filesystem::path dir = std::filesystem::path(AD_SOURCE_DIR) / "data";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no data folder";
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp = DecodeUtf8(text, i);
            if (cp >= 0x20) cps.insert(cp);
        }
    }
    ASSERT_FALSE(cps.empty());
    std::string all;
    for (char32_t cp : cps) AppendUtf8(all, cp);
    for (FontFace face : ad::EnumValues<FontFace>()) {
        FontLibrary fonts;
        ASSERT_TRUE(fonts.SetFace(face));
        EXPECT_EQ(Missing(fonts, all), "") << ad::EnumName(face);
    }
}

TEST_F(RichTextGlyphTest, EmojiFallBack) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.SetFace(FontFace::KR));
    const GlyphInfo& sword = fonts.Glyph(0x1F5E1, 36, false, false);
    EXPECT_TRUE(sword.provided);
    EXPECT_TRUE(sword.emoji);
    EXPECT_NEAR(sword.advance, 36 * 1.15f, 0.5f);
    EXPECT_FALSE(fonts.Glyph(U'가', 36, false, false).emoji);
    EXPECT_TRUE(fonts.Glyph(0xFE0F, 36, false, false).zeroWidth);
    // A private-use code point is in no font.
    EXPECT_FALSE(fonts.Glyph(0xE000, 36, false, false).provided);
    // Bold metrics differ from regular.
    EXPECT_NE(fonts.Glyph(U'W', 36, true, false).advance, 0.0f);
}

// The start-up opens the faces on a worker while another thread draws from the emoji face
// opened first; SetFace leaves that face alone.
TEST_F(RichTextGlyphTest, FacesOpenOnAWorkerWhileTheEmojiFaceDraws) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.OpenEmoji());
    std::future<bool> opened =
        std::async(std::launch::async, [&fonts] { return fonts.SetFace(FontFace::KR); });
    SDL_Surface* sword = fonts.emoji().Render(0x1F5E1);
    ASSERT_TRUE(opened.get());
    ASSERT_NE(sword, nullptr);
    SDL_Surface* again = fonts.RenderGlyph(0x1F5E1, 36, false, false);  // an emoji is drawn at its strike
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(sword->w, again->w);
    EXPECT_EQ(sword->h, again->h);
    EXPECT_EQ(std::memcmp(sword->pixels, again->pixels, static_cast<std::size_t>(sword->pitch) * sword->h),
              0);
    SDL_FreeSurface(sword);
    SDL_FreeSurface(again);
    EXPECT_FALSE(fonts.Glyph(U'가', 36, false, false).emoji);
}

// A missing regular face fails; a missing bold or emoji font is logged and left out.
TEST_F(RichTextGlyphTest, MissingFontsAreLogged) {
    const std::string gone = (std::filesystem::temp_directory_path() / "ad_no_such_font.ttc").string();
    struct Case {
        std::string FontPaths::*font;
        bool opens;
        const char* line;
    };
    const Case cases[] = {{&FontPaths::regular, false, "font not found: "},
                          {&FontPaths::bold, true, "bold font not found, using regular: "},
                          {&FontPaths::emoji, true, "emoji font not found: "}};
    for (const Case& c : cases) {
        FontPaths paths;
        paths.*c.font = gone;
        FontLibrary fonts(paths);
        ad::log::LogCapture cap;
        EXPECT_EQ(fonts.SetFace(FontFace::JP), c.opens) << c.line;
        EXPECT_TRUE(cap.ContainsPart(c.line + gone)) << c.line;
        if (c.opens) {
            EXPECT_GT(fonts.Glyph(U'W', 30, true, false).advance, 0.0f) << c.line;
        }
    }
}

// Faces opened ahead on a worker: the emoji face is told apart as soon as it is open, and the
// library's first use waits for the rest; a missing font gives what SetFace gives.
TEST_F(RichTextGlyphTest, FacesOpenedAheadAreWaitedForOnFirstUse) {
    const std::string gone = (std::filesystem::temp_directory_path() / "ad_no_such_font.ttc").string();
    struct Case {
        const char* what;
        std::string FontPaths::*font;  // made missing; null: none
        bool emojiOpens, opens;
        const char* line;
    };
    const Case cases[] = {{"every font", nullptr, true, true, nullptr},
                          {"no regular font", &FontPaths::regular, true, false, "font not found: "},
                          {"no emoji font", &FontPaths::emoji, false, true, "emoji font not found: "}};
    for (const Case& c : cases) {
        FontPaths paths;
        if (c.font) paths.*c.font = gone;
        ad::log::LogCapture cap;
        FontLibrary fonts(paths);
        std::shared_future<bool> emoji = fonts.OpenAhead(FontFace::KR);
        EXPECT_EQ(emoji.get(), c.emojiOpens) << c.what;
        EXPECT_EQ(fonts.emoji().ok(), c.emojiOpens) << c.what;
        EXPECT_EQ(fonts.ok(), c.opens) << c.what;
        EXPECT_EQ(fonts.face(), FontFace::KR) << c.what;
        if (c.line) {
            EXPECT_TRUE(cap.ContainsPart(c.line + gone)) << c.what;
        }
        if (c.opens) {
            EXPECT_TRUE(fonts.Glyph(U'가', 30, false, false).provided) << c.what;
            EXPECT_TRUE(fonts.SetFace(FontFace::JP)) << c.what;  // a later face change as before
        }
    }
    // A library let go of while its faces are still opening waits for them first.
    for (int i = 0; i < 3; ++i) {
        FontLibrary fonts;
        fonts.OpenAhead(FontFace::JP);
    }
}

// Letters drawn ahead are the glyph cache's own bitmaps, handed over once; blanks, emoji and
// letters a face lacks are left to the cache, and without a bold font the bold letters come
// from the regular face, as the cache draws them then.
TEST_F(RichTextGlyphTest, LettersDrawnAheadAreTheCachesOwnAndTakenOnce) {
    const std::vector<LetterAhead> letters = {
        {U'A', 30, false}, {U'B', 30, true},           {U'あ', 22, false},        {U'B', 44, true},
        {U' ', 30, false}, {U'\U0001F600', 30, false}, {U'\U000F0000', 30, false}};
    for (bool boldFont : {true, false}) {
        FontPaths paths;
        if (!boldFont) paths.bold = (std::filesystem::temp_directory_path() / "ad_no_such_font.ttc").string();
        FontLibrary ahead(paths), plain(paths);
        ahead.OpenAhead(FontFace::JP, letters);
        ASSERT_TRUE(plain.SetFace(FontFace::JP));
        EXPECT_EQ(ahead.lettersAhead(), 4u) << boldFont;
        for (const LetterAhead& l : letters) {
            Letter taken;
            const bool made = ahead.TakeLetter(l.cp, l.px, l.bold, taken);
            EXPECT_EQ(made, l.cp < 0x3100 && l.cp != U' ') << static_cast<int>(l.cp) << " " << boldFont;
            if (!made) continue;
            const Letter here(plain.RenderGlyph(l.cp, l.px, l.bold, false));
            ASSERT_NE(taken.bitmap, nullptr);
            EXPECT_EQ(taken.offsetX, here.offsetX);
            EXPECT_EQ(taken.offsetY, here.offsetY);
            EXPECT_TRUE(taken.coverage == here.coverage) << static_cast<int>(l.cp) << " " << boldFont;
            Letter again;
            EXPECT_FALSE(ahead.TakeLetter(l.cp, l.px, l.bold, again));
        }
        // The faces' sizes were left where the letters put them: later glyphs are as usual.
        EXPECT_EQ(ahead.Glyph(U'C', 24, false, false).advance, plain.Glyph(U'C', 24, false, false).advance);
        EXPECT_EQ(ahead.Glyph(U'C', 44, true, false).advance, plain.Glyph(U'C', 44, true, false).advance);
    }
}

TEST_F(RichTextGlyphTest, AFaceChangeRefreshesCachedGlyphs) {
    auto ren = Renderer::CreateHeadless(64, 64);
    FontLibrary fonts;
    ASSERT_TRUE(fonts.SetFace(FontFace::JP));
    GlyphCache cache(*ren, fonts);
    // 直 is drawn differently in the Japanese and the Chinese faces.
    const GlyphCache::Cached* jp = cache.Get(U'直', 40, false, false);
    ASSERT_NE(jp, nullptr);
    int gen = fonts.generation();
    EXPECT_TRUE(fonts.SetFace(FontFace::JP));  // same face: nothing changes
    EXPECT_EQ(fonts.generation(), gen);
    ASSERT_TRUE(fonts.SetFace(FontFace::SC));
    EXPECT_NE(fonts.generation(), gen);
    ASSERT_NE(cache.Get(U'直', 40, false, false), nullptr);
    EXPECT_EQ(cache.size(), 1u);  // the Japanese bitmap was dropped
}

// Text of many letters and sizes keeps the cache within its budget: the glyphs drawn longest
// ago go when a frame begins, those of the last frame stay, and a glyph let go comes back the same.
TEST_F(RichTextGlyphTest, GlyphsPastTheBudgetGoOldestFirst) {
    auto ren = Renderer::CreateHeadless(64, 64);
    FontLibrary fonts;
    ASSERT_TRUE(fonts.SetFace(FontFace::JP));
    GlyphCache cache(*ren, fonts);
    const GlyphCache::Cached* a = cache.Get(U'あ', 40, false, false);
    ASSERT_NE(a, nullptr);
    const std::vector<std::uint8_t> shape = a->coverage;
    const std::size_t one = cache.bytes();
    cache.SetBudget(20 * one);
    // Frames of ten new letters each, past what the budget holds.
    std::u32string drawn;
    for (int frame = 0; frame < 10; ++frame) {
        cache.NextFrame();
        for (int k = 0; k < 10; ++k) {
            const char32_t cp = U'\u4E00' + static_cast<char32_t>(frame * 10 + k);
            ASSERT_NE(cache.Get(cp, 40, false, false), nullptr);
            drawn += cp;
        }
        EXPECT_LE(cache.bytes(), 40 * one) << "frame " << frame;
    }
    cache.NextFrame();
    EXPECT_LE(cache.bytes(), 20 * one);
    const std::size_t before = cache.lettersDrawnHere();
    for (char32_t cp : drawn.substr(drawn.size() - 10)) cache.Get(cp, 40, false, false);
    EXPECT_EQ(cache.lettersDrawnHere(), before) << "the last frame's letters went";
    cache.Get(drawn[0], 40, false, false);
    EXPECT_EQ(cache.lettersDrawnHere(), before + 1) << "the first frame's letters stayed";
    const GlyphCache::Cached* again = cache.Get(U'あ', 40, false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->coverage, shape);
}

}  // namespace
