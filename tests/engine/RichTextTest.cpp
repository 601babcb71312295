/*
 * Checks rich-text markup from parsing to pixels. The parse tests pass strings to functions such
 * as ParseRichText and StripRichText and need no fonts. The layout tests share a fixture that
 * loads a Japanese face, and check the lines, positions, colours and links that LayoutRichText
 * returns. One of them draws a layout into a headless renderer and counts pixels. The last lays
 * out generated markup and compares the layout's visible count with the count taken from the text
 * alone.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <SDL.h>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

using namespace ad::gfx;
using Kind = RichElement::Kind;

namespace {

// --- Parsing (no fonts needed) ---

TEST(RichTextParse, TagsSetStyleAndStayOutOfTheText) {
    // Five elements for five letters: a tag leaves no element of its own, it only changes the
    // state that later letters carry.
    auto el = ParseRichText("<#7D7071>A</color><size=140%>B</size><alpha=#88>C<style=h0>D</style><b>E</b>");
    ASSERT_EQ(el.size(), 5u);
    EXPECT_TRUE(el[0].colorSet);
    // ToRgba8 puts red in the highest byte and alpha in the lowest, so a six-digit colour ends in
    // FF.
    EXPECT_EQ(el[0].color.ToRgba8(), 0x7D7071FFu);
    EXPECT_FALSE(el[1].colorSet);
    EXPECT_FLOAT_EQ(el[1].sizePct, 140.0f);
    // C comes after the closing size tag, so its size is back at 100 percent.
    EXPECT_FLOAT_EQ(el[2].sizePct, 100.0f);
    EXPECT_TRUE(el[2].alphaSet);
    // The two hex digits are a fraction of 255: 0x88 is 136, and 136 / 255 is about 0.533.
    EXPECT_NEAR(el[2].alpha, 0x88 / 255.0f, 1e-6);
    EXPECT_TRUE(el[3].bold);  // h0 is the bold emphasis
    // The alpha tag was never closed, so it still holds inside the style that follows it.
    EXPECT_TRUE(el[3].alphaSet);
    EXPECT_TRUE(el[4].bold);
}

TEST(RichTextParse, ColourForms) {
    struct Case {
        const char* text;
        std::uint32_t rgba;
    };
    // Three digits are doubled one by one (C59 becomes CC5599), six get full alpha, and eight
    // bring their own. Hex digits may be in either case, and the color= form also takes quotes or
    // a colour name.
    const Case cases[] = {
        {"<#C59>x", 0xCC5599FFu},          {"<#A93B3B>x", 0xA93B3BFFu},        {"<#28ccdf80>x", 0x28CCDF80u},
        {"<color=#F4B42A>x", 0xF4B42AFFu}, {"<color=\"#f80\">x", 0xFF8800FFu}, {"<color=red>x", 0xFF0000FFu},
    };
    for (const Case& c : cases) {
        auto el = ParseRichText(c.text);
        // Fatal, because the lines below read el[0], which an empty result would not have.
        ASSERT_EQ(el.size(), 1u) << c.text;
        EXPECT_TRUE(el[0].colorSet) << c.text;
        EXPECT_EQ(el[0].color.ToRgba8(), c.rgba) << c.text;
    }
    // Colours stack; </color> goes back to the one before.
    auto el = ParseRichText("<#f00>a<#0f0>b</color>c</color>d");
    // Index 1 is b under the second colour. One closer brings back the red for c, and the second
    // leaves d with no colour set at all.
    EXPECT_EQ(el[1].color.ToRgba8(), 0x00FF00FFu);
    EXPECT_EQ(el[2].color.ToRgba8(), 0xFF0000FFu);
    EXPECT_FALSE(el[3].colorSet);
}

TEST(RichTextParse, SizesAreOfTheTextSizeNotNested) {
    // The six elements are the sprite, '+', '5', 'x', 'y' and 'z'. A size of 70% inside 40% means
    // 70% of the text size, not 28%, while closing it still returns to the 40% around it.
    auto el = ParseRichText("<size=40%><sprite=72><size=70%><#70A933>+5</size>x</size>y<size=20>z");
    ASSERT_EQ(el.size(), 6u);
    EXPECT_EQ(el[0].kind, Kind::Sprite);
    EXPECT_EQ(el[0].sprite, 72);
    EXPECT_FLOAT_EQ(el[0].sizePct, 40.0f);
    EXPECT_FLOAT_EQ(el[1].sizePct, 70.0f);  // '+'
    EXPECT_FLOAT_EQ(el[3].sizePct, 40.0f);  // 'x' after one </size>
    EXPECT_FLOAT_EQ(el[4].sizePct, 100.0f);
    // A size without a percent sign is kept in sizeAbs, apart from the percentage.
    EXPECT_FLOAT_EQ(el[5].sizeAbs, 20.0f);
}

// The letters a text shows, as its layout sizes them: sizes, bold, once each, no italics.
TEST(RichTextParse, LettersOfATextAtItsSizes) {
    struct Case {
        const char* text;
        float size;
        bool bold;
        std::vector<LetterAhead> want;
    };
    // Sizes end up as whole pixels: 20.6 becomes 21, and 50% of 22 is 11, while size=30 ignores
    // the text size. The same letter is listed again when its size or weight differs, so the h0
    // style alone makes a second entry. Sprites and italic letters add nothing.
    const Case cases[] = {
        {"aba", 20.0f, false, {{U'a', 20, false}, {U'b', 20, false}}},
        {"<style=h0>a</style>a", 20.6f, false, {{U'a', 21, true}, {U'a', 21, false}}},
        {"a<size=50%>a</size><size=30>a</size>",
         22.0f,
         true,
         {{U'a', 22, true}, {U'a', 11, true}, {U'a', 30, true}}},
        {"<i>a</i>b<sprite=3>", 20.0f, false, {{U'b', 20, false}}},
    };
    // The vectors are compared element by element, so the order of first appearance matters too.
    for (const Case& c : cases) EXPECT_EQ(LettersOf(c.text, c.size, c.bold), c.want) << c.text;
}

TEST(RichTextParse, SpritesAndTint) {
    // A bare tint means the same as tint=1; only leaving it out or writing tint=0 keeps it off.
    auto el = ParseRichText("<sprite=24><sprite=89 tint><sprite=16 tint=1><sprite=25 tint=0>");
    ASSERT_EQ(el.size(), 4u);
    EXPECT_EQ(el[0].sprite, 24);
    EXPECT_FALSE(el[0].tint);
    EXPECT_TRUE(el[1].tint);
    EXPECT_TRUE(el[2].tint);
    EXPECT_FALSE(el[3].tint);
    for (const auto& e : el) EXPECT_EQ(e.kind, Kind::Sprite);
}

TEST(RichTextParse, LineBreaksIndentAndLineHeight) {
    auto el = ParseRichText("a\nb<br>c\\nd<line-height=120%>\n</line-height><indent=12%>e</indent>f");
    std::string kinds;
    // Writes one character per element, so the index of a letter in the string is also its index
    // in el. The cast is enough because the letters here are ASCII.
    for (const auto& e : el)
        kinds += e.kind == Kind::LineBreak ? 'N' : e.kind == Kind::Indent ? 'I' : static_cast<char>(e.cp);
    EXPECT_EQ(kinds, "aNbNcNdNIef");
    // Element 7 is the break inside the line-height tag: the break itself carries the height.
    EXPECT_FLOAT_EQ(el[7].lineHeight, 120.0f);
    EXPECT_TRUE(el[7].lineHeightPct);
    EXPECT_TRUE(el[8].indentPct);
    // The letter after the indent element carries the value as well, still as the 12 that was
    // written.
    EXPECT_FLOAT_EQ(el[9].indent, 12.0f);
    EXPECT_FLOAT_EQ(el[10].indent, 0.0f);  // after </indent>
}

TEST(RichTextParse, MalformedOrUnknownTagsAreLiteral) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A tag that cannot be read in full stays as text, and parsing goes on after it. In "<<b>x>"
    // the first bracket is literal, the bold tag is taken out, and "<x>" is left. An unknown style
    // is shown, yet its closer vanishes, since closers of known tags are dropped even when nothing
    // is open.
    const Case cases[] = {
        {"<foo>bar", "<foo>bar"},
        {"<#12>x", "<#12>x"},
        {"<#ggg>x", "<#ggg>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=9121372137>x", "<size=9121372137>x"},  // past any size: a typo, not a tag
        {"<size=-9121372137%>x", "<size=-9121372137%>x"},
        {"<B<size=9121372137><", "<B<size=9121372137><"},
        {"<sprite=x>", "<sprite=x>"},
        {"<sprite=3 shine>", "<sprite=3 shine>"},
        {"<#alpha=8>装備なし", "<#alpha=8>装備なし"},
        {"<style=yellow>9 G</style>", "<style=yellow>9 G"},
        {"<alpha=88>x", "<alpha=88>x"},
        {"a < b > c", "a < b > c"},
        {"<b", "<b"},
        {"<", "<"},
        {"<>", "<>"},
        {"<<b>x>", "<x>"},
        {"</color></size></style>ok", "ok"},       // unmatched closers of known tags are dropped
        {"\xff\xfe", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // bad UTF-8 shows replacement characters
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.text), c.shown) << c.text;
    // A long run of openers with no closer must come through whole, one character for each
    // bracket.
    EXPECT_EQ(StripRichText(std::string(300, '<')), std::string(300, '<'));
    // Rich text off: everything is literal.
    EXPECT_EQ(ParseRichText("<b>x", false).size(), 4u);
}

TEST(RichTextParse, VisibleCountKeepsTagsWhole) {
    // A sprite counts as one character and so does a blank: 1 + 1 + 5 for "1,200" makes 7.
    EXPECT_EQ(CountVisibleCharacters("<sprite=24> 1,200"), 7);
    EXPECT_EQ(CountVisibleCharacters("<#7D7071>ATK</color> <size=140%>12</size>"), 6);
    // The line break is counted too: 5 + 1 + 2 is 8.
    EXPECT_EQ(CountVisibleCharacters("こんにちは\n世界"), 8);
    // An indent element is not counted, although it is in the parsed list.
    EXPECT_EQ(CountVisibleCharacters("<indent=3>x</indent>"), 1);
    EXPECT_EQ(CountVisibleCharacters(""), 0);
}

// --- Layout and drawing (real fonts) ---

class RichTextLayoutTest : public ::testing::Test {
  protected:
    // Both checks are fatal, so when SDL or the face fails to load, the test body is not run and
    // no layout is made without a font.
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        ASSERT_TRUE(fonts_.SetFace(FontFace::JP));
    }
    // Lays out with default settings apart from size and width. A width of 0 sets no limit, so
    // lines then end only at explicit breaks.
    TextLayout Lay(const std::string& text, float width, float size = 30.0f) {
        TextSettings st;
        st.fontSize = size;
        st.width = width;
        return LayoutRichText(fonts_, text, st);
    }
    // The text of each line, blanks included.
    static std::vector<std::string> Lines(const TextLayout& L) {
        std::vector<std::string> out;
        for (const auto& line : L.lines) {
            std::string s;
            for (int i = line.first; i < line.end; ++i) {
                const auto& g = L.glyphs[static_cast<std::size_t>(i)];
                if (g.kind == Kind::Char) AppendUtf8(s, g.cp);
                if (g.kind == Kind::Sprite) s += "#";
            }
            out.push_back(s);
        }
        return out;
    }
    // Members are built in this order and destroyed in reverse, so SDL is up before the font
    // library exists and stays up until it is gone.
    ad::platform::SdlSession sdl_{true};
    FontLibrary fonts_;
};

TEST_F(RichTextLayoutTest, LatinWrapsAtSpacesAndLongWordsBreak) {
    // The widths are measured with the same fonts, so the test does not depend on the letter
    // shapes. The extra pixel used below keeps rounding from pushing the last word off the line.
    float w = MeasureRichText(fonts_, "hello world", 30).width;
    TextLayout L = Lay("hello world again", w + 1);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"hello world ", "again"}));
    EXPECT_FALSE(L.overflow);
    // Trailing blanks do not count towards the width.
    EXPECT_NEAR(L.lines[0].width, w, 0.01);
    // A word longer than the line breaks between letters.
    TextLayout L2 = Lay("abcdefghijklmnop", MeasureRichText(fonts_, "abcdef", 30).width + 1);
    // Room for six letters holds "abcdef", and the sixteen letters then need three lines.
    EXPECT_EQ(Lines(L2)[0], "abcdef");
    EXPECT_EQ(L2.lines.size(), 3u);
}

TEST_F(RichTextLayoutTest, CjkBreaksAnywhereButNotBeforeClosingPunctuation) {
    // The advance of one kana serves as a full-width cell; three of them plus a pixel hold exactly
    // three characters.
    float cell = fonts_.Glyph(U'あ', 30, false, false).advance;
    TextLayout L = Lay("あいうえお", cell * 3 + 1);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"あいう", "えお"}));
    // "。" would start the second line: the break moves one character back, and the next line
    // ends at the sentence rather than inside the word after it.
    TextLayout P = Lay("あいう。えお", cell * 3 + 1);
    EXPECT_EQ(Lines(P), (std::vector<std::string>{"あい", "う。", "えお"}));
    // Nor after an opening bracket.
    TextLayout Q = Lay("あい「うえ", cell * 3 + 1);
    // A bracket left at the end of the line would be parted from what it opens, so it moves down
    // although a third cell is free.
    EXPECT_EQ(Lines(Q)[0], "あい");
    // Korean wraps at spaces like Latin.
    float kw = MeasureRichText(fonts_, "초원 쥐", 30).width;
    TextLayout K = Lay("초원 쥐 거대한", kw + 1);
    EXPECT_EQ(Lines(K), (std::vector<std::string>{"초원 쥐 ", "거대한"}));
}

// Each language's own places to break a line: Japanese between phrases, never inside a
// katakana word or before the kana that hang on a word, and a kanji compound only at need;
// Chinese anywhere but before closing marks; no language splits "――" or "……" or starts a line
// with one; English may break after an em dash. Widths are in full-width cells.
TEST_F(RichTextLayoutTest, LinesBreakWhereTheirLanguageLetsThem) {
    // The line width is given in cells, so each case can be checked by counting characters.
    struct Case {
        const char* text;
        float cells;
        std::vector<std::string> lines;
    };
    // In the first case the opening kanji and the five characters after it need six cells. Five
    // are too few, so the line breaks after the kanji and not inside the katakana; with seven they
    // stay together. In the case with "……" at four cells, "ミナミが" would just fit, but the dots
    // would then start a line, so "が" moves down with them.
    const Case cases[] = {
        {"炎ダメージを受ける", 5, {"炎", "ダメージを", "受ける"}},
        {"炎ダメージを受ける", 7, {"炎ダメージを", "受ける"}},
        {"報酬を受け取れます", 7, {"報酬を", "受け取れます"}},
        {"カケラを一括で破壊", 6, {"カケラを", "一括で破壊"}},
        {"一括破壊", 3, {"一括破", "壊"}},  // a compound splits only when nothing else is left
        {"ミナミは――この先に", 7, {"ミナミは――", "この先に"}},  // a dash stays with its word
        {"ミナミが……消えた", 4, {"ミナミ", "が……", "消えた"}},
        {"获得了木短剑。好的", 6, {"获得了木短", "剑。好的"}},
        {"可是这份力量——本来", 7, {"可是这份力", "量——本来"}},
    };
    const float cell = fonts_.Glyph(U'あ', 30, false, false).advance;
    for (const Case& c : cases) EXPECT_EQ(Lines(Lay(c.text, cell * c.cells + 1)), c.lines) << c.text;
    // English breaks after an em dash, and never splits a hyphenated word.
    const float w = MeasureRichText(fonts_, "sometime—instead", 30).width;
    EXPECT_EQ(Lines(Lay("sometime—instead of", w + 1)),
              (std::vector<std::string>{"sometime—instead ", "of"}));
    // There is room for "th" after the dash, but the break goes to the dash, so "then" is not
    // split.
    EXPECT_EQ(Lines(Lay("call you—then", MeasureRichText(fonts_, "call you—th", 30).width + 1)),
              (std::vector<std::string>{"call you—", "then"}));
    // A hyphen is no place to break, so the only break is at the blank.
    EXPECT_EQ(Lines(Lay("W-wait W-wait", MeasureRichText(fonts_, "W-wait", 30).width + 1)),
              (std::vector<std::string>{"W-wait ", "W-wait"}));
}

TEST_F(RichTextLayoutTest, LineBreaksLineHeightAndEmptyLines) {
    TextLayout L = Lay("a\nb", 0);
    ASSERT_EQ(L.lines.size(), 2u);
    // The baseline distance without a line-height tag, kept for comparison below.
    float natural = L.lines[1].baseline - L.lines[0].baseline;
    TextLayout H = Lay("a<line-height=200%>\n</line-height>b", 0);
    // 200% means twice the face's line height at size 30. The tag surrounds only the newline, so
    // it is the break that sets the distance to the next baseline.
    EXPECT_NEAR(H.lines[1].baseline - H.lines[0].baseline, 2.0f * fonts_.Line(30, false).height, 0.01);
    EXPECT_GT(H.lines[1].baseline - H.lines[0].baseline, natural);
    TextLayout T = Lay("a\n", 0);
    EXPECT_EQ(T.lines.size(), 2u);  // the empty last line still takes room
    EXPECT_GT(T.height, L.height - 1);
    // Empty text has no lines at all, unlike text that ends in a newline.
    EXPECT_EQ(Lay("", 100).lines.size(), 0u);
}

TEST_F(RichTextLayoutTest, IndentMovesThePenAndHoldsForWrappedLines) {
    TextLayout L = Lay("LV <indent=50%>7", 200);
    // The percentage is of the layout width and is measured from the left edge, not from the pen:
    // 50% of 200 is 100, however wide "LV " is.
    EXPECT_NEAR(L.glyphs.back().x, 100.0f, 0.01);
    // After the indent of 20 and one word, 5 pixels are left, too few for the second word. It
    // wraps, and has to start at 20 again.
    TextLayout W = Lay("<indent=20>aaa aaa", MeasureRichText(fonts_, "aaa", 30).width + 25);
    ASSERT_EQ(W.lines.size(), 2u) << ::testing::PrintToString(Lines(W));
    EXPECT_NEAR(W.glyphs[static_cast<std::size_t>(W.lines[1].first)].x, 20.0f, 0.01);
}

TEST_F(RichTextLayoutTest, AlignmentAndSizes) {
    TextSettings st;
    st.fontSize = 30;
    st.width = 300;
    st.height = 200;
    st.hAlign = HAlign::Center;
    st.vAlign = VAlign::Middle;
    TextLayout L = LayoutRichText(fonts_, "abc", st);
    EXPECT_NEAR(L.lines[0].x, (300 - L.lines[0].width) / 2, 0.01);
    // Vertical alignment is one offset for the whole block, kept apart from the baselines.
    EXPECT_NEAR(L.offsetY, (200 - L.height) / 2, 0.01);
    st.hAlign = HAlign::Right;
    L = LayoutRichText(fonts_, "abc", st);
    EXPECT_NEAR(L.lines[0].x + L.lines[0].width, 300, 0.01);

    TextLayout S = Lay("<size=50%>a</size>a<size=200%>a", 0);
    // The percentages apply to the size of 30 that Lay uses by default, giving 15, 30 and 60
    // pixels.
    EXPECT_EQ(S.glyphs[0].px, 15);
    EXPECT_EQ(S.glyphs[1].px, 30);
    EXPECT_EQ(S.glyphs[2].px, 60);
    EXPECT_GT(S.glyphs[2].advance, S.glyphs[1].advance);
}

TEST_F(RichTextLayoutTest, ShrinkToFitPicksTheLargestSizeThatFits) {
    TextSettings st;
    st.autoSize = true;
    st.minSize = 10;
    st.maxSize = 60;
    st.width = 200;
    st.height = 40;
    // Without wrapping, the long caption can fit the width only by getting smaller.
    st.wrap = false;
    TextLayout L = LayoutRichText(fonts_, "a rather long caption", st);
    EXPECT_FALSE(L.overflow);
    EXPECT_LT(L.fontSize, 60);
    // One size larger at a fixed size must overflow; that shows the search did not stop too early.
    st.fontSize = L.fontSize + 1;
    st.autoSize = false;
    EXPECT_TRUE(LayoutRichText(fonts_, "a rather long caption", st).overflow);
    // A short text keeps the largest size; an impossible one the smallest.
    st.autoSize = true;
    TextLayout one = LayoutRichText(fonts_, "a", st);  // the line height limits it
    EXPECT_LT(one.fontSize, 40.0f);
    st.autoSize = false;
    st.fontSize = one.fontSize + 1;
    EXPECT_TRUE(LayoutRichText(fonts_, "a", st).overflow);
    st.autoSize = true;
    // With ample height the limit is maxSize, so the result is exactly 60.
    st.height = 500;
    EXPECT_EQ(LayoutRichText(fonts_, "a", st).fontSize, 60.0f);
    st.height = 40;
    // Nothing fits in 5 pixels even at minSize. The layout stays at 10 and reports the overflow;
    // it does not shrink further.
    st.width = 5;
    TextLayout tiny = LayoutRichText(fonts_, "wwwwwwwwwwww", st);
    EXPECT_EQ(tiny.fontSize, 10.0f);
    EXPECT_TRUE(tiny.overflow);
}

TEST_F(RichTextLayoutTest, ColoursCombineWithTheTextColourAndSpritesKeepTheirOwn) {
    TextSettings st;
    // An alpha of 0.5 becomes 0x80 in eight bits, which is the last byte of the first four glyphs'
    // colours.
    st.color = Color(1, 1, 1, 0.5f);
    TextLayout L = LayoutRichText(fonts_, "a<#E6482E>b<sprite=24><sprite=24 tint><alpha=#33>c", st);
    EXPECT_EQ(L.glyphs[0].color, st.color);
    EXPECT_EQ(L.glyphs[1].color.ToRgba8(), 0xE6482E80u);  // alpha: the lower of the two
    EXPECT_EQ(L.glyphs[2].color.ToRgba8(), 0xFFFFFF80u);  // untinted sprite: white
    EXPECT_EQ(L.glyphs[3].color.ToRgba8(), 0xE6482E80u);  // tinted: the text colour
    // 0x33 is lower than the text's 0x80, so here the tag decides.
    EXPECT_EQ(L.glyphs[4].color.ToRgba8(), 0xE6482E33u);
    EXPECT_EQ(L.visibleCount, 5);
    // Sprites take a place in the visible order too, so the fifth glyph has index 4.
    EXPECT_EQ(L.glyphs[4].visibleIndex, 4);
}

TEST_F(RichTextLayoutTest, MappedColoursDrawTheMarkupsAndTheTextsOwnColourKeepingTheirAlpha) {
    // The map is set for all text, not for one layout, so it has to be put back afterwards.
    SetTextColorMap(
        {{Color::Rgb(0x5A5353), Color::Rgb(0xA89FB8)}, {Color::Rgb(0x666666), Color::Rgb(0xA3A3A3)}});
    TextSettings st;
    // The text colour is half transparent and still finds its entry in the map; the replacement
    // then takes over its alpha.
    st.color = Color::Rgb(0x5A5353).WithAlpha(0.5f);
    const TextLayout L = LayoutRichText(
        fonts_, "a<#666>b<sprite=24><sprite=24 tint></color><#E6482E>c<#5A5353><alpha=#33>d", st);
    // Cleared before the first check, because a failed ASSERT leaves the test at once and would
    // leave the map in place for later tests.
    SetTextColorMap({});
    ASSERT_EQ(L.glyphs.size(), 6u);
    EXPECT_EQ(L.glyphs[0].color.ToRgba8(), 0xA89FB880u);  // the text's own colour
    EXPECT_EQ(L.glyphs[1].color.ToRgba8(), 0xA3A3A380u);  // the markup's
    EXPECT_EQ(L.glyphs[2].color.ToRgba8(), 0xFFFFFF80u);  // an untinted sprite stays white
    EXPECT_EQ(L.glyphs[3].color.ToRgba8(), 0xA3A3A380u);  // a tinted one takes the mapped colour
    EXPECT_EQ(L.glyphs[4].color.ToRgba8(), 0xE6482E80u);  // not in the map: as written
    EXPECT_EQ(L.glyphs[5].color.ToRgba8(), 0xA89FB833u);
    // Without a map every colour is as written.
    EXPECT_EQ(LayoutRichText(fonts_, "<#666>b", st).glyphs[0].color.ToRgba8(), 0x66666680u);
}

TEST_F(RichTextLayoutTest, LinksAreFoundUnderAPoint) {
    EXPECT_EQ(StripRichText("see <link=\"Help\">the help</link> page"), "see the help page");
    // A link needs an id; without one the tag is shown as text.
    EXPECT_EQ(StripRichText("<link=>x"), "<link=>x");
    TextLayout L = Lay("see <link=\"Help\">the help</link> and <link=Faq>faq</link>", 0);
    ASSERT_EQ(L.links.size(), 2u);
    EXPECT_EQ(L.links[0].id, "Help");  // ids keep their case
    EXPECT_EQ(L.links[0].text, "the help");
    EXPECT_EQ(L.links[1].id, "Faq");
    // "see " takes indices 0 to 3, since tags make no glyphs.
    const LaidGlyph& t = L.glyphs[4];  // 't' of "the"
    // y grows downwards, so 5 pixels above the baseline lies within the letters.
    float y = L.lines[0].baseline - 5;
    // Fatal, as the next line reads through the pointer.
    ASSERT_NE(LinkAt(L, t.x + 1, y), nullptr);
    EXPECT_EQ(LinkAt(L, t.x + 1, y)->id, "Help");
    EXPECT_EQ(LinkAt(L, 1, y), nullptr);                                // "see"
    EXPECT_EQ(LinkAt(L, t.x + 1, L.lines[0].baseline + 100), nullptr);  // below the line
    EXPECT_EQ(LinkAt(L, L.glyphs.back().x + 1, y)->text, "faq");
}

TEST_F(RichTextLayoutTest, DrawsColouredGlyphsSpritesAndHonoursTheTypingCount) {
    // A renderer without a window, whose surface can be read back pixel by pixel.
    auto ren = Renderer::CreateHeadless(200, 100);
    ASSERT_NE(ren, nullptr);
    GlyphCache cache(*ren, fonts_);
    TextSettings st;
    st.fontSize = 40;
    TextLayout L = LayoutRichText(fonts_, "<#FF0000>H<#0000FF>H<sprite=7>", st);
    std::vector<int> drawn;
    // Sprites go to this callback, which only records the index, so no sprite image is needed.
    auto drawer = [&](int index, const Rect&, Color) { drawn.push_back(index); };

    // Counts the pixels with one channel above 200; 0 is red and 2 is blue. On black, pure red
    // text adds nothing to the blue count, so each H can be told from the other.
    auto count = [&](int channel) {
        SDL_Surface* s = ren->surface();
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 c[4];
                // pitch is in bytes while the pointer steps in 32-bit pixels, so the row offset is
                // divided by 4.
                SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c[0], &c[1],
                            &c[2], &c[3]);
                if (c[channel] > 200) ++n;
            }
        return n;
    };
    ren->Clear(Color::Black());
    TextDrawOptions opt;
    // Only the first visible character may be drawn. The sprite is the third, so the callback must
    // stay silent as well.
    opt.maxVisible = 1;
    DrawTextLayout(cache, L, 0, 0, opt, drawer);
    EXPECT_GT(count(0), 20);  // the red H
    EXPECT_EQ(count(2), 0);   // the blue one is not typed yet
    EXPECT_TRUE(drawn.empty());

    // Cleared again, so that the second count sees only the second drawing.
    ren->Clear(Color::Black());
    // -1 lifts the limit, and all three are drawn.
    opt.maxVisible = -1;
    DrawTextLayout(cache, L, 0, 0, opt, drawer);
    EXPECT_GT(count(2), 20);
    EXPECT_EQ(drawn, std::vector<int>{7});
    // The two letters differ only in colour, so colour is not part of what the cache tells glyphs
    // apart by. The sprite went to the callback and takes no entry.
    EXPECT_EQ(cache.size(), 1u);  // both H share one texture
}

}  // namespace

namespace {

// Random markup fragments: parsing and layout never crash and keep every character.
TEST_F(RichTextLayoutTest, RandomMarkupNeverBreaksTheLayout) {
    // Many pieces are halves of tags, so joining them gives whole, broken and nested markup. Two
    // of them are invalid UTF-8: a lone byte and a three-byte character cut short.
    const char* parts[] = {"<",
                           ">",
                           "</",
                           "<#",
                           "#fff",
                           "<#12345678>",
                           "<size=",
                           "50%",
                           "<size=-3>",
                           "<sprite=",
                           "9",
                           " tint",
                           "<br>",
                           "\n",
                           "\\n",
                           "<b>",
                           "</b>",
                           "<style=h0>",
                           "</style>",
                           "<indent=",
                           "<line-height=",
                           "</color>",
                           "<alpha=#",
                           "88>",
                           "<link=",
                           "</link>",
                           "a",
                           " ",
                           "あ",
                           "。",
                           "가",
                           "\xF0\x9F\x97\xA1",
                           "\xFF",
                           "\xE3\x81",
                           "=",
                           "\"",
                           "%"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated. It must not be
    // 0, because shifts and xors would then yield 0 for ever.
    std::uint32_t s = 12345;
    auto next = [&] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        int n = static_cast<int>(next() % 30);
        // Up to 29 pieces are joined, and a count of 0 tests empty text.
        for (int i = 0; i < n; ++i) text += parts[next() % (sizeof parts / sizeof *parts)];
        TextSettings st;
        st.fontSize = 20;
        // Widths run from 0 to 199, so rounds without a limit and rounds narrower than one letter
        // can both come up.
        st.width = static_cast<float>(next() % 200);
        st.height = static_cast<float>(next() % 100);
        st.autoSize = next() % 2 == 0;
        st.minSize = 8;
        st.maxSize = 30;
        TextLayout L = LayoutRichText(fonts_, text, st);
        // Layout and CountVisibleCharacters arrive at this number separately. A difference means
        // that a character was lost or doubled, and the text is printed so the case can be
        // rebuilt.
        EXPECT_EQ(L.visibleCount, CountVisibleCharacters(text)) << text;
        for (const LaidGlyph& g : L.glyphs) {
            // Every glyph must belong to a line that exists, since callers use this number as an
            // index into lines.
            ASSERT_GE(g.line, 0);
            ASSERT_LT(g.line, static_cast<int>(L.lines.size()));
        }
    }
}

}  // namespace
