#pragma once
// Rich text: the markup the tables and screens write, parsed into styled elements and
// laid out into lines. Layout needs fonts but no renderer, so tests check it directly.
//
// Tags: <#rgb> <#rrggbb> <#rrggbbaa> <color=#...> <color=name> </color> (which also ends an
// <alpha>), <size=N%> <size=N> </size>, <alpha=#NN> (and <#alpha=NN>, as one screen writes
// it), <style=h0> </style>, <b> </b>, <i> </i>, <indent=N%> <indent=N> </indent>,
// <line-height=N%> <line-height=N> </line-height>, <sprite=N> <sprite=N tint> <sprite=N tint=1>,
// <link="id"> <link=id> </link>, <br>. Line breaks: "\n" and the two characters '\' 'n'.
// Anything else between '<' and '>' is shown as it is written.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Fonts.h"

namespace ad::gfx {

struct RichElement {
    enum class Kind { Char, Sprite, LineBreak, Indent };
    Kind kind = Kind::Char;
    char32_t cp = 0;        // Char
    int sprite = -1;        // Sprite: index in the shared icon set
    bool tint = false;      // Sprite: takes the text colour
    Color color;            // as the markup sets it (before the text's own colour)
    bool colorSet = false;  // a colour tag is in force (else the text's colour)
    float alpha = 1.0f;     // <alpha> in force
    bool alphaSet = false;
    float sizePct = 100.0f;  // of the text's font size, unless sizeAbs > 0
    float sizeAbs = 0.0f;
    bool bold = false;
    bool italic = false;
    float indent = 0.0f;  // Indent: the new indent; every element: the indent in force
    bool indentPct = false;
    float lineHeight = 0.0f;  // 0 = natural
    bool lineHeightPct = false;
    std::string link;  // id of the <link> in force, empty when none
};

// The colours letters are drawn in, as a game maps them: a colour its tables write that is too
// dark to read where the game draws it, and the one drawn instead (both the markup's colours and
// a text's own; the alpha stays). Exact matches of red, green and blue only; none: as written.
// Set once at start, before any text is laid out.
void SetTextColorMap(std::vector<std::pair<Color, Color>> map);

// Parses markup. With rich text off every character is literal (line breaks still break).
std::vector<RichElement> ParseRichText(std::string_view text, bool richText = true);

// The letters a text shows at a font size (bold when the text itself is), as the glyph cache
// will ask for them, to be drawn ahead (FontLibrary::OpenAhead); italics are left out.
std::vector<LetterAhead> LettersOf(std::string_view text, float fontSize, bool bold = false);

// The text without its tags, as the player reads it (line breaks as '\n', sprites dropped).
std::string StripRichText(std::string_view text);

// Characters and sprites a typewriter reveals one by one (line breaks count; tags do not).
int CountVisibleCharacters(std::string_view text);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36.0f;
    bool autoSize = false;  // shrink to fit: the largest size in min..max that fits the box
    float minSize = 18.0f;
    float maxSize = 72.0f;
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float width = 0.0f;   // box; 0 = unbounded
    float height = 0.0f;  // box; 0 = unbounded
    bool bold = false;    // the text's own weight
    bool richText = true;
};

// One element placed: pen position on its baseline, relative to the box's top left.
struct LaidGlyph {
    RichElement::Kind kind = RichElement::Kind::Char;
    char32_t cp = 0;
    int sprite = -1;
    float x = 0.0f, baseline = 0.0f;
    float advance = 0.0f;
    int px = 0;   // font size in pixels
    Color color;  // final colour (text colour and markup)
    bool bold = false, italic = false;
    int line = 0;
    int visibleIndex = 0;  // position for the typewriter count
    int link = -1;         // index in TextLayout::links
};

struct TextLink {
    std::string id;
    std::string text;  // the link's characters as read
};

struct LaidLine {
    int first = 0, end = 0;  // glyph range
    float x = 0.0f;          // alignment offset
    float width = 0.0f;      // without trailing blanks
    float baseline = 0.0f;
    float ascent = 0.0f, descent = 0.0f;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0.0f;           // widest line
    float height = 0.0f;          // top of the first line to the bottom of the last
    float fontSize = 0.0f;        // used size (after shrinking)
    float offsetY = 0.0f;         // vertical alignment offset within the box
    int visibleCount = 0;         // elements a typewriter counts
    bool overflow = false;        // does not fit the box
    int missingGlyphs = 0;        // code points no font has
    std::vector<TextLink> links;  // in order of appearance
};

// The link under a point relative to the box's top left (y down); null when none.
const TextLink* LinkAt(const TextLayout& layout, float x, float y);

TextLayout LayoutRichText(FontLibrary& fonts, std::string_view text, const TextSettings& settings);
TextLayout LayoutElements(FontLibrary& fonts, const std::vector<RichElement>& elements,
                          const TextSettings& settings, float fontSize);
// Width and height of the text on one line per break (no wrapping): a plate behind it.
TextLayout MeasureRichText(FontLibrary& fonts, std::string_view text, float fontSize, bool bold = false);

// The inline sprite square of a glyph placed at size px.
Rect InlineSpriteRect(const LaidGlyph& g, float originX, float originY);

struct TextDrawOptions {
    float alpha = 1.0f;   // canvas-group alpha
    int maxVisible = -1;  // typewriter: elements with visibleIndex >= this are hidden
    // Per-character offsets (y down) by visibleIndex, for character animations.
    const std::vector<std::pair<float, float>>* offsets = nullptr;
    Color outline = Color::Clear();  // drawn around glyphs when its alpha > 0
    float outlineWidth = 0.0f;
};

using InlineSpriteDrawer = std::function<void(int index, const Rect& dst, Color tint)>;

// Draws a layout with its box's top left at (x, y).
void DrawTextLayout(GlyphCache& cache, const TextLayout& layout, float x, float y, const TextDrawOptions& opt,
                    const InlineSpriteDrawer& sprites);

}  // namespace ad::gfx
