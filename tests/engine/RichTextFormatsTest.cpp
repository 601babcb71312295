// Every rich-text format the screens build, filled with the values they show: what the
// player reads, the style runs, how many characters a typewriter counts, how many lines
// the text makes, and that typing any prefix never shows part of a tag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

using namespace ad::gfx;
using Kind = RichElement::Kind;

namespace {

// Turns a colour channel from 0..1 into two upper-case hex digits. It rounds instead of
// truncating, because 136/255 held as a float can multiply back to just under 136 and would then
// print as 87, not 88. A value above 1 could give three digits and break the key.
std::string Hex(float v) {
    return fmt::format("{:02X}", static_cast<int>(std::nearbyint(v * 255.0f)));
}

// The style of an element as a short key: colour, alpha, size, bold, indent, line height, link.
std::string StyleKey(const RichElement& e) {
    // The parts are pushed in a fixed order, whatever the order of the tags in the text, so the
    // expected keys must follow it too: "<size=70%><#70A933>" is written "#70A933 70%".
    std::vector<std::string> parts;
    if (e.colorSet) {
        // Short colour tags come out at full length, so a row with <#C59> expects #CC5599.
        std::string c = "#" + Hex(e.color.r) + Hex(e.color.g) + Hex(e.color.b);
        // Alpha held in the colour itself becomes a fourth hex pair of the same part. Alpha from
        // an alpha tag is the separate "a" part below, so the two can't be mixed up in an expected
        // key.
        if (e.color.a < 1.0f) c += Hex(e.color.a);
        parts.push_back(c);
    }
    // Both spellings used in the rows, <alpha=#88> and <#alpha=88>, end up here as a88.
    if (e.alphaSet) parts.push_back("a" + Hex(e.alpha));
    // An absolute size wins over a percentage, and only one of them is printed. The plain 100% is
    // left out, so unsized text has no size part.
    if (e.sizeAbs > 0.0f)
        parts.push_back(fmt::format("sz{}", e.sizeAbs));
    else if (e.sizePct != 100.0f)
        parts.push_back(fmt::format("{}%", e.sizePct));
    // The rows' <style=h0> spans show up as this mark.
    if (e.bold) parts.push_back("b");
    if (e.indent != 0.0f) parts.push_back(fmt::format("in{}{}", e.indent, e.indentPct ? "%" : ""));
    // The line break between the line-height tags is what carries this part:
    // "<line-height=120%>\n</line-height>" gives the run "[lh120%]\n".
    if (e.lineHeight > 0.0f) parts.push_back(fmt::format("lh{}{}", e.lineHeight, e.lineHeightPct ? "%" : ""));
    if (!e.link.empty()) parts.push_back("link=" + e.link);
    std::string key;
    // Joins the parts with single spaces. The key is still empty at the first part, so no space
    // leads, and an element with no style at all gives an empty key, written "[]" by Runs.
    for (const std::string& p : parts) key += (key.empty() ? "" : " ") + p;
    return key;
}

// What an element shows: its character, "{N}" for sprite N ("{Nt}" tinted), a line break.
std::string Shown(Kind kind, char32_t cp, int sprite, bool tint) {
    // Stays empty for a kind not handled below, such as an indent mark, so appending the result is
    // harmless. In the sprite format the doubled braces print as literal ones: sprite 52 with a
    // tint gives "{52t}".
    std::string s;
    if (kind == Kind::Char)
        AppendUtf8(s, cp);
    else if (kind == Kind::Sprite)
        s = fmt::format("{{{}{}}}", sprite, tint ? "t" : "");
    else if (kind == Kind::LineBreak)
        s = "\n";
    return s;
}

// Runs of equal style, "[key]text", joined by '|'. Indent marks only move the pen.
std::string Runs(const std::vector<RichElement>& el) {
    // Walks the elements in order and opens a new bracket only where the style key changes, so
    // tags that leave the style alone don't show. "Get <#7D7071>HG</color> Knight Arm" gives
    // "[]Get |[#7D7071]HG|[] Knight Arm". An empty list gives an empty string.
    std::string out, key;
    // Needed because key starts out empty, which is also the key of unstyled text. Without it "3
    // hit" at the start of a text would get no "[]" before it.
    bool first = true;
    for (const RichElement& e : el) {
        // Skipped before the key is compared, or a mark that shows nothing could open a run with
        // no text in it.
        if (e.kind == Kind::Indent) continue;
        const std::string k = StyleKey(e);
        if (first || k != key) {
            out += (first ? "[" : "|[") + k + "]";
            key = k;
            first = false;
        }
        out += Shown(e.kind, e.cp, e.sprite, e.tint);
    }
    return out;
}

// One row of the table. Text is the input, and the four fields after it are what the parser, the
// stripper, the counter and the measured layout must give for it.
struct FormatCase {
    const char* where;
    // Some rows hold a backslash followed by the letter n, written \\n here, as well as real line
    // breaks. Both are expected to come out as a line break in plain and runs.
    std::string text;   // the format with its values filled in
    std::string plain;  // as the player reads it (sprites left out)
    std::string runs;
    // Counts characters, not bytes, and a sprite or a line break counts as one each. The "arm
    // perk" row has 1 sprite, 11 characters and 1 break, so 13, while its plain text is one
    // shorter.
    int visible;  // what a typewriter counts
    // Breaks plus one, so a break at the very end still adds an empty last line: "arm perk" has
    // one break and counts 2.
    int lines;    // on one line per break
};

// clang-format off
const FormatCase kCases[] = {
    // Arm sheet, its five parts in order.
    {"arm description", "<indent=3><#C59>古代の腕。</color></indent>\n",
     "古代の腕。\n", "[#CC5599 in3]古代の腕。|[]\n", 6, 2},
    {"arm power and speed", "<#7D7071>Pow</color>  <size=140%>1,234</size>  <#7D7071>[ 1.5 sec ]</color>\n",
     "Pow  1,234  [ 1.5 sec ]\n", "[#7D7071]Pow|[]  |[140%]1,234|[]  |[#7D7071][ 1.5 sec ]|[]\n", 24, 2},
    {"arm power and dps", "<#7D7071>威力</color>  <size=140%>1,234</size>  <#7D7071>[ 2,057 dps ]</color>\n",
     "威力  1,234  [ 2,057 dps ]\n", "[#7D7071]威力|[]  |[140%]1,234|[]  |[#7D7071][ 2,057 dps ]|[]\n", 25, 2},
    {"arm skill", "<#7D7071>Skill</color> Cross Slash\n",
     "Skill Cross Slash\n", "[#7D7071]Skill|[] Cross Slash\n", 18, 2},
    {"arm skill effect", "<#7D7071>Effect</color> Deals heavy damage.<line-height=120%>\n</line-height>",
     "Effect Deals heavy damage.\n", "[#7D7071]Effect|[] Deals heavy damage.|[lh120%]\n", 27, 2},
    {"arm perk", "<#7D7071><sprite=52 tint></color> ATK Up +5%\n",
     " ATK Up +5%\n", "[#7D7071]{52t}|[] ATK Up +5%\n", 13, 2},
    {"high-grade arm name", "<#A93B3B>Blade Arm <sprite=88 tint><sprite=92 tint></color>\n",
     "Blade Arm \n", "[#A93B3B]Blade Arm {88t}{92t}|[]\n", 13, 2},
    // Weapons and their mods.
    {"weapon sheet", "<#7D7071>Atk</color> <size=140%>120</size><line-height=120%>\n</line-height>"
                     "<#37a><sprite=96>ATK Up +5%\n<sprite=102><sprite=16 tint>Phantom Edge +30</color>",
     "Atk 120\nATK Up +5%\nPhantom Edge +30",
     "[#7D7071]Atk|[] |[140%]120|[lh120%]\n|[#3377AA]{96}ATK Up +5%\n{102}{16t}Phantom Edge +30", 38, 3},
    {"weapon sheet with dps", "<#7D7071>攻撃力</color> <size=140%>120</size> <#7D7071>[ 864 dps ]</color>"
                              "<line-height=120%>\n</line-height><#ccb><sprite=97>DEF Up +3</color>",
     "攻撃力 120 [ 864 dps ]\nDEF Up +3",
     "[#7D7071]攻撃力|[] |[140%]120|[] |[#7D7071][ 864 dps ]|[lh120%]\n|[#CCCCBB]{97}DEF Up +3", 30, 2},
    {"weapon name with icon", "<#E42><sprite=88 tint> Flame Sword</color>",
     " Flame Sword", "[#EE4422]{88t} Flame Sword", 13, 1},
    {"inventory row name", "<#f72>Flame Sword</color>\n<size=70%>",
     "Flame Sword\n", "[#FF7722]Flame Sword|[]\n", 12, 2},
    {"shard sheet", "<line-height=50%>\n</line-height><#E6482E>Offense</color><line-height=130%>\n</line-height>"
                    "<#7D7071>Raises attack.</color>",
     "\nOffense\nRaises attack.", "[lh50%]\n|[#E6482E]Offense|[lh130%]\n|[#7D7071]Raises attack.", 23, 3},
    {"break notice", "<#B6D53C><sprite=46 tint> ATK Up +5%",
     " ATK Up +5%", "[#B6D53C]{46t} ATK Up +5%", 12, 1},
    // Battle popups.
    {"heal", "<size=70%><#70A933>+1,234", "+1,234", "[#70A933 70%]+1,234", 6, 1},
    {"heal in heat", "<size=40%><sprite=72><size=70%><#70A933>+1,234",
     "+1,234", "[40%]{72}|[#70A933 70%]+1,234", 7, 1},
    {"main heat hit", "<size=70%><sprite=72></size><#E6482E>2,500", "2,500", "[70%]{72}|[#E6482E]2,500", 6, 1},
    {"side volt hit", "<size=40%><sprite=73><size=70%><#F4B42A>987", "987", "[40%]{73}|[#F4B42A 70%]987", 4, 1},
    {"poison tick", "<size=50%><sprite=57></size>12", "12", "[50%]{57}|[]12", 3, 1},
    {"stone gain", "<sprite=25>3", "3", "[]{25}3", 2, 1},
    {"critical heat hit", "<size=70%><sprite=72></size><#E6482E>2,500!", "2,500!", "[70%]{72}|[#E6482E]2,500!", 7, 1},
    {"guarded multi-hit info", "3 hit\nGuard\n", "3 hit\nGuard\n", "[]3 hit\nGuard\n", 12, 3},
    // Battle screen.
    {"step counter", "3<size=60%><#A0938E> / 10", "3 / 10", "[]3|[#A0938E 60%] / 10", 6, 1},
    {"enemy info", "<sprite=120 tint> Pierce 20%", " Pierce 20%", "[]{120t} Pierce 20%", 12, 1},
    {"hit rate below 100", "<#F47E22>命中率 85%</color>", "命中率 85%", "[#F47E22]命中率 85%", 7, 1},
    {"hit rate of 100", "命中率 100%</color>", "命中率 100%", "[]命中率 100%", 8, 1},
    {"base damage", "Base Damage\n<size=200%>12</size>\n理想HP:240",
     "Base Damage\n12\n理想HP:240", "[]Base Damage\n|[200%]12|[]\n理想HP:240", 23, 3},
    {"status change", "<#564064><size=80%>12 ></size></color> 15", "12 > 15", "[#564064 80%]12 >|[] 15", 7, 1},
    // Task returns.
    {"next layer", "<#7D7071>Layer II Unlock</color>", "Layer II Unlock", "[#7D7071]Layer II Unlock", 15, 1},
    {"no return", "<#7D7071>No Return</color>", "No Return", "[#7D7071]No Return", 9, 1},
    {"arm not owned", "Get <#F47E22><sprite=53 tint></color> <#7D7071>Knight Arm</color>",
     "Get  Knight Arm", "[]Get |[#F47E22]{53t}|[] |[#7D7071]Knight Arm", 16, 1},
    {"high grade owned", "Get <#7D7071>HG</color> Knight Arm", "Get HG Knight Arm", "[]Get |[#7D7071]HG|[] Knight Arm", 17, 1},
    // Equipment positions.
    {"no weapon", "<#alpha=88>装備なし", "装備なし", "[a88]装備なし", 4, 1},
    {"can equip", "<#70A933>装着可能", "装着可能", "[#70A933]装着可能", 4, 1},
    {"dps without mastery", "<size=75%><#5A5353>1,234 > </color></size><#f80>987",
     "1,234 > 987", "[#5A5353 75%]1,234 > |[#FF8800]987", 11, 1},
    {"dps unknown", "<#5A5353>Immeasurable", "Immeasurable", "[#5A5353]Immeasurable", 12, 1},
    // Inventory and shop rows.
    {"upgrade cost", "<sprite=25>1,000", "1,000", "[]{25}1,000", 6, 1},
    {"equipped mark", "<#055>E</color>", "E", "[#005555]E", 1, 1},
    {"affordable price", "<sprite=24>450", "450", "[]{24}450", 4, 1},
    {"price out of reach", "<#666><sprite=24 tint>450", "450", "[#666666]{24t}450", 4, 1},
    {"sold name", "<#444>Iron Sword", "Iron Sword", "[#444444]Iron Sword", 10, 1},
    {"sold mark", "<#444>Sold", "Sold", "[#444444]Sold", 4, 1},
    {"shop arm pitch", "<#7D7071><indent=3>A phantom beast was carrying this arm.\\nIt's yours, for a price.</indent></color>",
     "A phantom beast was carrying this arm.\nIt's yours, for a price.",
     "[#7D7071 in3]A phantom beast was carrying this arm.\nIt's yours, for a price.", 63, 2},
    {"shop greeting", "<#888>毎度あり！", "毎度あり！", "[#888888]毎度あり！", 5, 1},
    {"level-up cost", "<sprite=24> 2,000", " 2,000", "[]{24} 2,000", 7, 1},
    // Loadout totals.
    {"total stat line", "<#5A5353><size=80%>Lv </size></color> <indent=12%>25</indent>",
     "Lv  25", "[#5A5353 80%]Lv |[] |[in12%]25", 6, 1},
    {"position heading", "<#5A5353><size=80%>Knight Arm</size></color>\n",
     "Knight Arm\n", "[#5A5353 80%]Knight Arm|[]\n", 11, 2},
    {"global mod line", "<#5A5353><sprite=98>Gold Find +10%</color>\n",
     "Gold Find +10%\n", "[#5A5353]{98}Gold Find +10%|[]\n", 16, 2},
    {"empty shard slot", "<#5A5353>---</color>\n", "---\n", "[#5A5353]---|[]\n", 4, 2},
    // Store and purchase.
    {"stone pack", "120  <size=80%><#70A933>+ 12</color></size>", "120  + 12", "[]120  |[#70A933 80%]+ 12", 9, 1},
    {"purchase dialog", "Purchased\n<sprite=25> +132", "Purchased\n +132", "[]Purchased\n{25} +132", 16, 2},
    // Texts of the tables: a help page and a whispered story line.
    {"help page", "集めた<sprite=25><style=h0>幻石</style>は\\n<sprite=35> > 腕を選択 から\\n<style=h0>腕の強化</style>に使えます。",
     "集めた幻石は\n > 腕を選択 から\n腕の強化に使えます。",
     "[]集めた{25}|[b]幻石|[]は\n{35} > 腕を選択 から\n|[b]腕の強化|[]に使えます。", 30, 3},
    {"help page menu path", "You can equip shards from\\n<sprite=33> > Select a Shard slot",
     "You can equip shards from\n > Select a Shard slot", "[]You can equip shards from\n{33} > Select a Shard slot", 49, 2},
    {"faded story line", "<size=75%><alpha=#88>おこられちゃった\\nわるいの　ギダンなのに</color></size>",
     "おこられちゃった\nわるいの　ギダンなのに", "[a88 75%]おこられちゃった\nわるいの　ギダンなのに", 20, 2},
};
// clang-format on

class RichTextFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test lays out text
        // without SDL or a face.
        ASSERT_TRUE(sdl_.ok());
        ASSERT_TRUE(fonts_.SetFace(FontFace::JP));
    }
    // Declared before the fonts, so it is built first and destroyed last. Swapping the two members
    // would let the session end while the font library still exists.
    ad::platform::SdlSession sdl_{true};
    FontLibrary fonts_;
};

TEST_F(RichTextFormatsTest, EveryScreenFormatParsesIntoItsRunsAndLines) {
    for (const FormatCase& c : kCases) {
        // Adds the row's name to any failure below. The checks are EXPECTs, so one bad row doesn't
        // hide the others.
        SCOPED_TRACE(c.where);
        const std::vector<RichElement> el = ParseRichText(c.text);
        EXPECT_EQ(StripRichText(c.text), c.plain);
        EXPECT_EQ(Runs(el), c.runs);
        EXPECT_EQ(CountVisibleCharacters(c.text), c.visible);
        // No wrapping width is given, so the line count depends on the breaks in the text alone.
        const TextLayout L = MeasureRichText(fonts_, c.text, 30.0f);
        EXPECT_EQ(static_cast<int>(L.lines.size()), c.lines);
        // The typewriter's count and the drawn glyphs agree, or the typing ends early or late.
        EXPECT_EQ(L.visibleCount, c.visible);
        // Rows mix Latin, Japanese and full-width characters with sprites, so this also requires
        // that a sprite isn't reported as a missing glyph.
        EXPECT_EQ(L.missingGlyphs, 0);
    }
}

// Sorts the laid glyphs by their typing index, rebuilds the text from them, then replays the
// typing one count at a time.
TEST_F(RichTextFormatsTest, TypingAnyPrefixShowsWholeCharactersInTheirFinalStyle) {
    TextSettings st;
    st.fontSize = 30.0f;
    st.width = 180.0f;  // narrow, so that the longer ones wrap while typing too
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.where);
        const TextLayout L = LayoutRichText(fonts_, c.text, st);
        // One slot for each count. The loops below prove that glyphs and counts pair up one to
        // one: no index is out of range, no slot is filled twice, and none stays empty. The
        // pointers lead into L.glyphs, so L must stay unchanged while they are used.
        std::vector<const LaidGlyph*> byIndex(static_cast<std::size_t>(L.visibleCount), nullptr);
        for (const LaidGlyph& g : L.glyphs) {
            // The range checks are ASSERTs because the index is used on the vector straight after.
            ASSERT_GE(g.visibleIndex, 0);
            ASSERT_LT(g.visibleIndex, L.visibleCount);
            EXPECT_EQ(byIndex[static_cast<std::size_t>(g.visibleIndex)], nullptr) << "counted twice";
            byIndex[static_cast<std::size_t>(g.visibleIndex)] = &g;
        }
        // The shown text of every prefix is the start of the whole text, never a tag's letters.
        std::string full;
        for (const LaidGlyph* g : byIndex) {
            ASSERT_NE(g, nullptr) << "a count with no glyph";
            // Sprites are left out, as they are in plain, so the sprite number and tint passed to
            // Shown are never read.
            if (g->kind == Kind::Char || g->kind == Kind::LineBreak) full += Shown(g->kind, g->cp, -1, false);
        }
        // This must hold at the narrow width too, so a wrap may neither add a counted line break
        // of its own nor drop a space from the count.
        EXPECT_EQ(full, c.plain);
        std::string typed;
        // At step n, typed holds what the first n counted glyphs show. It is checked before the
        // next one is added, so the loop runs one step past the last glyph to check the whole
        // text. For "<sprite=25>3" typed is "", "" and "3", since the sprite uses up a count but
        // adds no text.
        for (int n = 0; n <= L.visibleCount; ++n) {
            EXPECT_EQ(full.compare(0, typed.size(), typed), 0) << n;
            // A row whose own words contain '<' would be exempt, since the sign would then be text
            // and not part of a tag.
            if (c.plain.find('<') == std::string::npos) {
                EXPECT_EQ(typed.find('<'), std::string::npos) << n;
            }
            // The last step has no glyph left to add, and reading byIndex there would go past its
            // end.
            if (n < L.visibleCount) {
                const LaidGlyph* g = byIndex[static_cast<std::size_t>(n)];
                if (g->kind == Kind::Char || g->kind == Kind::LineBreak)
                    typed += Shown(g->kind, g->cp, -1, false);
            }
        }
        // A glyph typed first looks as it does when the whole text shows: the layout is one.
        const TextLayout again = LayoutRichText(fonts_, c.text, st);
        // Must hold before the loop uses one index on both lists.
        ASSERT_EQ(again.glyphs.size(), L.glyphs.size());
        for (std::size_t i = 0; i < L.glyphs.size(); ++i) {
            EXPECT_EQ(again.glyphs[i].color.ToRgba8(), L.glyphs[i].color.ToRgba8());
            EXPECT_EQ(again.glyphs[i].px, L.glyphs[i].px);
        }
    }
}

TEST_F(RichTextFormatsTest, AFadedSpanEndsAtItsColourCloser) {
    // Runs is written in the notation of the function Runs above, with the style key in brackets.
    struct Case {
        const char* text;
        const char* runs;
    };
    // A story line fades a whisper between <alpha> and </color>; what follows is not faded.
    const Case cases[] = {
        {"<size=75%><alpha=#88>ひぃ</color></size>と", "[a88 75%]ひぃ|[]と"},
        {"<#F47E22><alpha=#88>a</color>b", "[#F47E22 a88]a|[]b"},
        {"<alpha=#88><#F47E22>a</color>b", "[#F47E22]a|[]b"},
        {"<#alpha=88>装備なし</color>x", "[a88]装備なし|[]x"},
        {"<alpha=#8>x<#alpha=8>y<#alpha=888>", "[]<alpha=#8>x<#alpha=8>y<#alpha=888>"},
    };
    // One </color> ends both the colour and the fade, as the second case shows. A colour tag after
    // an alpha tag starts opaque again, so the third case has no a88. An alpha value of one or
    // three digits isn't a tag, and its letters stay in the text.
    for (const Case& c : cases) EXPECT_EQ(Runs(ParseRichText(c.text)), c.runs) << c.text;
    TextSettings st;
    // With no colour tag in the text, the fade has to apply to this base colour.
    st.color = Color::Rgb(0x5A5353);
    const TextLayout L = LayoutRichText(fonts_, "<alpha=#88>ab</color>c", st);
    // The tags make no glyphs, so index 1 is b, the last faded letter, and index 2 is c.
    ASSERT_EQ(L.glyphs.size(), 3u);
    // Red is in the top byte and alpha in the lowest, so only the last two digits differ between
    // the faded letter and the one after the closer.
    EXPECT_EQ(L.glyphs[1].color.ToRgba8(), 0x5A535388u);
    EXPECT_EQ(L.glyphs[2].color.ToRgba8(), 0x5A5353FFu);
}

TEST_F(RichTextFormatsTest, ALinkStaysOneAcrossIndentsAndLinesAndEndsAtItsCloser) {
    struct Case {
        const char* text;
        // A list of pairs and not a map, because the order matters and the same id may occur
        // twice: two separate links to "a" must stay two entries.
        std::vector<std::pair<std::string, std::string>> links;  // id, text
    };
    const Case cases[] = {
        {"<link=help>see <indent=3>the help</indent></link>", {{"help", "see the help"}}},
        {"<link=help>two\nlines</link>", {{"help", "twolines"}}},
        {"<link=a>x</link>y<link=a>z</link>", {{"a", "x"}, {"a", "z"}}},
        {"<link=a>x</link><link=b>y</link>", {{"a", "x"}, {"b", "y"}}},
        {"<link=a>x<link=b>y</link>z</link>", {{"a", "x"}, {"b", "y"}, {"a", "z"}}},
    };
    for (const Case& c : cases) {
        // What the cases ask of the layout: an indent or a line break inside a link doesn't split
        // it, and the break itself is left out of the text, so "two\nlines" reads "twolines". When
        // a link opens inside another, the outer one goes on after the inner closer as a new
        // entry, giving a, b, a.
        const TextLayout L = MeasureRichText(fonts_, c.text, 30.0f);
        std::vector<std::pair<std::string, std::string>> got;
        for (const TextLink& l : L.links) got.emplace_back(l.id, l.text);
        // Compares the whole list at once, so an extra, missing or misplaced link fails as well as
        // a wrong text.
        EXPECT_EQ(got, c.links) << c.text;
    }
}

}  // namespace
