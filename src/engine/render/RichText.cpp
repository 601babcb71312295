/*
 * Turns text with inline tags into placed glyphs and draws them. Parsing flattens the tags: the
 * styles open at each point are copied onto the element made there, so later steps need no tag
 * state. Layout measures the elements, fills lines by graded break opportunities, sets baselines
 * and aligns the result in its box; automatic sizing repeats this at several font sizes over one
 * parse. Drawing walks the finished glyphs and adds the caller's origin, fade, reveal limit and
 * offsets. Colours go through one process-wide replacement map during layout, so a change to the
 * map reaches text laid out afterwards.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ad::gfx {

namespace {

// A '<' whose '>' is further away than this is kept as plain text.
constexpr std::size_t kMaxTagLength = 128;

// Rounds each channel to a byte, so colours that differ by float noise share one key: 0.5 gives
// 127.5, which rounds to 128 (0x80). Alpha is not part of the key.
std::uint32_t RgbOf(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// One list for the whole process, made on first use. It is searched in order, so the first entry
// wins when a source colour is listed twice.
std::vector<std::pair<std::uint32_t, Color>>& TextColorMap() {
    static std::vector<std::pair<std::uint32_t, Color>> map;
    return map;
}

// Swaps the colour channels and keeps the alpha of the colour passed in; the alpha of the
// replacement is ignored.
Color MappedTextColor(Color c) {
    if (TextColorMap().empty()) return c;
    const std::uint32_t rgb = RgbOf(c);
    for (const auto& [from, to] : TextColorMap())
        if (from == rgb) return Color(to.r, to.g, to.b, c.a);
    return c;
}
constexpr float kSpriteEm = 1.15f;  // inline icons are a little wider than a letter

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which plain char can hold for UTF-8 bytes, hence
    // the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A plain decimal number ("12", "12.5"); nothing else.
std::optional<float> ParseNumber(std::string_view s) {
    // The length limit bounds the value before any arithmetic. Signs are refused further down, so
    // "+4" is not a number here.
    if (s.empty() || s.size() > 12) return std::nullopt;
    float v = 0.0f, scale = 0.0f;
    bool digits = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits = true;
            // A scale of zero means no point has been seen yet. "12.5" builds 12, the point sets
            // the scale to 0.1, and the 5 adds 0.5. A second point finds the scale set and is
            // refused.
            if (scale == 0.0f)
                v = v * 10.0f + static_cast<float>(c - '0');
            else {
                v += static_cast<float>(c - '0') * scale;
                scale *= 0.1f;
            }
        } else if (c == '.' && scale == 0.0f) {
            scale = 0.1f;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone "."; "5." and ".5" both pass.
    if (!digits) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view s) {
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.remove_prefix(1);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. A lone "-" is empty by now and fails too.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return neg ? -v : v;
}

// Compares exactly, so the caller passes the name already in lower case.
std::optional<Color> NamedColor(std::string_view n) {
    struct Named {
        const char* name;
        std::uint32_t rgb;
    };
    static const Named kNames[] = {{"black", 0x000000},   {"blue", 0x0000FF},   {"cyan", 0x00FFFF},
                                   {"green", 0x00FF00},   {"grey", 0x808080},   {"gray", 0x808080},
                                   {"magenta", 0xFF00FF}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
                                   {"red", 0xFF0000},     {"white", 0xFFFFFF},  {"yellow", 0xFFFF00}};
    for (const auto& c : kNames)
        if (n == c.name) return Color::Rgb(c.rgb);
    return std::nullopt;
}

// Removes one matching pair. The size test keeps a single quote character from being taken as both
// ends of a pair.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

constexpr float kMaxAmount = 10000.0f;

// A size-like value: "N%" (percent) or "N" (units).
bool ParseAmount(std::string_view v, float& value, bool& pct) {
    // The flag is set even when the number then turns out bad, so callers use neither output after
    // a false return. A bare "%" leaves empty text, which is no number.
    pct = !v.empty() && v.back() == '%';
    if (pct) v.remove_suffix(1);
    auto n = ParseNumber(v);
    // No text means a size or a step past this; a larger one is a typo, and would not fit an int.
    if (!n || !(std::fabs(*n) <= kMaxAmount)) return false;
    value = *n;
    return true;
}

// Holds the styles open at the reading position. They are not reset between runs and the result is
// moved out, so one parser serves one text.
class Parser {
  public:
    explicit Parser(bool rich) : rich_(rich) {}

    std::vector<RichElement> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            // Dropped, so that "\r\n" gives one line break and not two.
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c == '\n') {
                Push(RichElement::Kind::LineBreak, '\n');
                ++i;
                continue;
            }
            // Text may carry a backslash and an 'n' as two characters; they break the line as a
            // real newline does, with tags enabled or not.
            if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                Push(RichElement::Kind::LineBreak, '\n');
                i += 2;
                continue;
            }
            // A tag must close before the next '<'. In "a < b <b>" the first '<' meets another '<'
            // before any '>', so it stays a character and the later <b> still works.
            if (c == '<' && rich_) {
                std::size_t close = text.find('>', i + 1);
                std::size_t nextOpen = text.find('<', i + 1);
                if (close != std::string_view::npos && close - i - 1 <= kMaxTagLength &&
                    (nextOpen == std::string_view::npos || nextOpen > close)) {
                    std::string_view tag = text.substr(i + 1, close - i - 1);
                    // When the tag is refused, control falls through and emits just the '<'; the
                    // rest of it is then read as ordinary text, so unknown tags show as written.
                    if (tag.find('\n') == std::string_view::npos && Tag(tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            // DecodeUtf8 moves the index past the character it read; nothing else advances the
            // loop on this path.
            char32_t cp = DecodeUtf8(text, i);
            Push(RichElement::Kind::Char, cp);
        }
        return std::move(out_);
    }

  private:
    // Stamps the current styles onto the new element. Handlers that push an element must therefore
    // update the state first.
    void Push(RichElement::Kind kind, char32_t cp, int sprite = -1, bool tint = false) {
        RichElement e;
        e.kind = kind;
        e.cp = cp;
        e.sprite = sprite;
        e.tint = tint;
        // With no colour open, colorSet keeps its default and layout uses the colour of the text
        // settings.
        if (!colors_.empty()) {
            e.color = colors_.back();
            e.colorSet = true;
        }
        e.alpha = alpha_;
        e.alphaSet = alphaSet_;
        if (!sizes_.empty()) {
            e.sizePct = sizes_.back().first;
            e.sizeAbs = sizes_.back().second;
        }
        // Bold comes from two separate counters, so </b> cannot end a bold that <style> began.
        e.bold = bold_ > 0 || boldStyles_ > 0;
        e.italic = italic_ > 0;
        e.indent = indent_;
        e.indentPct = indentPct_;
        e.lineHeight = lineHeight_;
        e.lineHeightPct = lineHeightPct_;
        if (!links_.empty()) e.link = links_.back();
        out_.push_back(e);
    }

    // True when the tag is known and well formed (and was applied).
    bool Tag(std::string_view raw) {
        if (raw.empty()) return false;
        if (raw[0] == '#') {
            // "<#alpha=88>" is written where <alpha=#88> is meant (an empty weapon slot's
            // faded line): read it so rather than show the tag to the player.
            if (raw.size() > 7 && Lower(raw.substr(0, 7)) == "#alpha=") return Alpha(raw.substr(7));
            auto c = ParseHexColor(raw);
            if (!c) return false;
            PushColor(*c);
            return true;
        }
        // The views below point into this lower-case copy and are valid for as long as it lives.
        std::string tag = Lower(raw);
        std::string_view t = tag;
        std::string_view name = t, value;
        std::size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            name = t.substr(0, eq);
            value = t.substr(eq + 1);
        }
        if (eq == std::string_view::npos) {
            // Bold and italic are counted so that nested tags need as many closers. Clamping at
            // zero keeps a stray closer from cancelling a later opener.
            if (t == "b") return ++bold_, true;
            if (t == "/b") return bold_ = std::max(0, bold_ - 1), true;
            if (t == "i") return ++italic_, true;
            if (t == "/i") return italic_ = std::max(0, italic_ - 1), true;
            if (t == "br") {
                Push(RichElement::Kind::LineBreak, '\n');
                return true;
            }
            if (t == "/color") {
                if (!colors_.empty()) colors_.pop_back();
                // It also closes an <alpha>: "<alpha=#88>...</color>" is a faded span.
                alpha_ = 1.0f;
                alphaSet_ = false;
                return true;
            }
            if (t == "/size") {
                // A closer with nothing open is still accepted: it changes nothing and is not
                // shown to the player.
                if (!sizes_.empty()) sizes_.pop_back();
                return true;
            }
            if (t == "/style") {
                if (!styles_.empty()) {
                    if (styles_.back()) --boldStyles_;
                    styles_.pop_back();
                }
                return true;
            }
            if (t == "/indent") {
                // Indents do not nest: closing one returns to zero, whatever came before. No mark
                // is pushed, so the pen stays where it is on this line and the zero takes effect
                // when a later line starts.
                indent_ = 0.0f;
                indentPct_ = false;
                return true;
            }
            if (t == "/link") {
                if (!links_.empty()) links_.pop_back();
                return true;
            }
            if (t == "/line-height") {
                lineHeight_ = 0.0f;
                lineHeightPct_ = false;
                return true;
            }
            return false;
        }
        if (name == "color") {
            std::string_view v = Unquote(value);
            // The hex digits keep their case-insensitive meaning; names are lower case.
            auto c = v.size() && v[0] == '#' ? ParseHexColor(v) : NamedColor(v);
            if (!c) return false;
            PushColor(*c);
            return true;
        }
        if (name == "size") {
            float v = 0.0f;
            bool pct = false;
            if (!ParseAmount(value, v, pct)) return false;
            // Stored as (percent, absolute) with the unused part neutral: "50%" gives (50, 0) and
            // "24" gives (100, 24). Percentages do not multiply when nested; the innermost applies
            // to the base size. An absolute 0 falls back to the base size, since ElementPx takes
            // absolute sizes above zero.
            sizes_.push_back(pct ? std::pair{v, 0.0f} : std::pair{100.0f, v});
            return true;
        }
        if (name == "alpha") {
            if (value.empty() || value[0] != '#') return false;
            return Alpha(value.substr(1));
        }
        if (name == "style") {
            std::string_view v = Unquote(value);
            if (v != "h0") return false;  // the one style the texts use
            // The stack remembers what each open style added, so that </style> undoes just that.
            styles_.push_back(true);
            ++boldStyles_;
            return true;
        }
        if (name == "indent") {
            float v = 0.0f;
            bool pct = false;
            if (!ParseAmount(value, v, pct)) return false;
            indent_ = v;
            indentPct_ = pct;
            // The mark makes layout move the pen at this very place; the indent copied onto the
            // elements then serves the lines that start later. It must follow the two assignments,
            // because Push copies them.
            Push(RichElement::Kind::Indent, 0);
            return true;
        }
        if (name == "line-height") {
            float v = 0.0f;
            bool pct = false;
            if (!ParseAmount(value, v, pct)) return false;
            // Layout reads this from the element of an explicit line break, so the tag has to
            // stand before the break it should affect. Zero means the font's natural spacing.
            lineHeight_ = v;
            lineHeightPct_ = pct;
            return true;
        }
        if (name == "link") {
            // The id keeps its case: take it from the tag as written.
            std::string_view id = Unquote(raw.substr(eq + 1));
            if (id.empty()) return false;
            links_.emplace_back(id);
            return true;
        }
        if (name == "sprite") {
            // "N", "N tint", "N tint=1" (tint=0 keeps the sprite's own colours).
            std::string_view v = value;
            // For "3 tint=1" the space is at 1, the number is "3" and the rest is "tint=1".
            // Without a space the number is the whole value.
            std::size_t sp = v.find(' ');
            std::string_view num = v.substr(0, sp);
            auto idx = ParseInt(Unquote(num));
            if (!idx) return false;
            bool tint = false;
            if (sp != std::string_view::npos) {
                std::string_view rest = v.substr(sp + 1);
                while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
                while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
                if (rest == "tint" || rest == "tint=1")
                    tint = true;
                else if (rest == "tint=0")
                    tint = false;
                else
                    return false;
            }
            Push(RichElement::Kind::Sprite, 0, *idx, tint);
            return true;
        }
        return false;
    }

    // Two hex digits of opacity.
    bool Alpha(std::string_view hex) {
        if (hex.size() != 2) return false;
        // The two digits are read as a red channel: "88" becomes "#880000", whose red is 136 /
        // 255, about 0.53, and that is the opacity.
        auto c = ParseHexColor(std::string("#") + std::string(hex) + "0000");
        if (!c) return false;  // reuse the hex reader on "#NN0000"
        alpha_ = c->r;
        alphaSet_ = true;
        return true;
    }

    // The latest tag decides the opacity: a colour after an <alpha> drops it, while an <alpha>
    // after a colour overrides the colour's own.
    void PushColor(Color c) {
        colors_.push_back(c);
        alphaSet_ = false;  // a colour brings its own alpha
    }

    bool rich_;
    std::vector<RichElement> out_;
    // The innermost open value is at the back of each of these stacks; an empty stack means the
    // setting of the whole text applies.
    std::vector<Color> colors_;
    std::vector<std::pair<float, float>> sizes_;
    std::vector<bool> styles_;
    int boldStyles_ = 0, bold_ = 0, italic_ = 0;
    float alpha_ = 1.0f;
    bool alphaSet_ = false;
    float indent_ = 0.0f;
    bool indentPct_ = false;
    float lineHeight_ = 0.0f;
    bool lineHeightPct_ = false;
    std::vector<std::string> links_;
};

// U+3000 is the full-width space. Blanks in this set may hang past the line's end, do not count in
// its width and are not drawn.
bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0x3000 || cp == '\t';
}

// Hangul syllables (U+AC00 and up) are outside these ranges, which is what makes Korean break at
// spaces like Latin text.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x303F) || (cp >= 0x3040 && cp <= 0x30FF) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing punctuation, small kana and dashes: never the first character of a line.
bool NoBreakBefore(char32_t cp) {
    static const std::u32string_view kSet =
        U"、。，．・：；？！ー゛゜ヽヾゝゞ々〉》」』】〕）］｝｣’”…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵ"
        U"ヶ～％),.!?:;]}%―—";  // a dash stays with the word it follows
    return kSet.find(cp) != std::u32string_view::npos;
}

// Opening brackets: never the last character of a line.
bool NoBreakAfter(char32_t cp) {
    static const std::u32string_view kSet = U"（［｛「『【〔〈《‘“([{";
    return kSet.find(cp) != std::u32string_view::npos;
}

// Sprites count as ideographs, so a line may break beside an icon without a space.
bool Ideographic(const RichElement& e) {
    return e.kind == RichElement::Kind::Sprite || (e.kind == RichElement::Kind::Char && IsCjk(e.cp));
}

bool IsHiragana(char32_t cp) {
    return cp >= 0x3041 && cp <= 0x309F;
}
bool IsKatakana(char32_t cp) {  // the long-vowel mark ー included
    // U+30FB, the middle dot, is left out because it separates words: in "ア・イ" no line starts with
    // the dot, but the place after it is a good break.
    return (cp >= 0x30A1 && cp <= 0x30FF && cp != 0x30FB) || (cp >= 0x31F0 && cp <= 0x31FF) ||
           (cp >= 0xFF66 && cp <= 0xFF9F);
}
bool IsHan(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF) || cp == 0x3005;  // 々
}
bool IsKana(char32_t cp) {
    return IsHiragana(cp) || IsKatakana(cp);
}
// Particles that end a phrase when they stand alone between two kanji (私の腕, 敵を倒す).
bool IsParticle(char32_t cp) {
    return std::u32string_view(U"のをがはにでともへや").find(cp) != std::u32string_view::npos;
}

// Gives 0 for anything that is not a character, so the character tests can be asked of any element
// and simply fail.
char32_t CharAt(const std::vector<RichElement>& el, std::size_t i) {
    return el[i].kind == RichElement::Kind::Char ? el[i].cp : 0;
}

// Where a line may start. Japanese breaks between phrases and keeps a word and what hangs on it
// together where it can: a kanji compound is split only at need (Mild), a katakana word or kana
// after the word before it ("受け取れます", "ダメージを") only when nothing else is left
// (Poor). Chinese breaks between any two characters. Neither starts a line with a closing mark,
// small kana or a dash; Latin and Korean break at spaces (and English after an em dash).
enum class Break { None, Poor, Mild, Good };

// Grades the place between an element and the one before it. The tests run in order and the first
// match decides, so the general rules come before the Japanese ones.
Break BreakBefore(const std::vector<RichElement>& el, std::size_t i, bool japanese) {
    if (i == 0) return Break::None;
    const RichElement& prev = el[i - 1];
    const RichElement& cur = el[i];
    const char32_t p = CharAt(el, i - 1), c = CharAt(el, i);
    if (cur.kind == RichElement::Kind::Char && IsSpace(c)) return Break::None;  // blanks hang
    // Comes before the closing-mark test, so a mark that follows a blank may start a line.
    if (prev.kind == RichElement::Kind::Char && IsSpace(p)) return Break::Good;
    // Layout skips the mark itself when it records breaks, so neither side of an indent mark is a
    // break opportunity.
    if (prev.kind == RichElement::Kind::Indent) return Break::None;
    if (cur.kind == RichElement::Kind::Char && NoBreakBefore(c)) return Break::None;
    if (prev.kind == RichElement::Kind::Char && NoBreakAfter(p)) return Break::None;
    if (p == U'—' && !Ideographic(cur)) return Break::Good;
    if (!Ideographic(prev) && !Ideographic(cur)) return Break::None;
    // From here at least one side is an ideograph or a sprite. Text that is not Japanese, and
    // places beside a sprite, need no finer grading.
    if (!japanese || prev.kind != RichElement::Kind::Char || cur.kind != RichElement::Kind::Char)
        return Break::Good;
    // In "ダメージを受け取る" the katakana, を after them, け and る after their kanji, and 取 after け are all
    // Poor; ー may not start a line at all. The place before 受 is Good, because を is a particle.
    if (IsKatakana(p) && IsKatakana(c)) return Break::Poor;
    if (IsHiragana(c) && (IsHan(p) || IsKana(p))) return Break::Poor;
    // One kana between kanji that is no particle is inside a word (受け取る, 取り扱い).
    if (IsHan(c) && IsHiragana(p) && !IsParticle(p) && i >= 2 && IsHan(CharAt(el, i - 2))) return Break::Poor;
    if (IsHan(p) && IsHan(c)) return Break::Mild;
    return Break::Good;
}

}  // namespace

// Replaces the whole map; an empty one turns the mapping off. The map is shared without a lock, so
// do not call this while another thread lays out text.
void SetTextColorMap(std::vector<std::pair<Color, Color>> map) {
    auto& m = TextColorMap();
    m.clear();
    for (const auto& [from, to] : map) m.emplace_back(RgbOf(from), to);
}

// With richText false '<' is an ordinary character, but line breaks are still recognised. Each
// call starts a new parser, so unclosed tags do not carry over.
std::vector<RichElement> ParseRichText(std::string_view text, bool richText) {
    return Parser(richText).Run(text);
}

// Sprites and indent marks leave nothing behind; <br> and a written-out "\n" become real newlines.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichElement& e : ParseRichText(text)) {
        if (e.kind == RichElement::Kind::Char)
            AppendUtf8(out, e.cp);
        else if (e.kind == RichElement::Kind::LineBreak)
            out += '\n';
    }
    return out;
}

// Must count just as LayoutElements numbers its glyphs: blanks, sprites and line breaks included,
// indent marks not. "ab", a break and "c" make 4. A reveal that runs up to this count would
// otherwise end early or late.
int CountVisibleCharacters(std::string_view text) {
    int n = 0;
    for (const RichElement& e : ParseRichText(text))
        if (e.kind != RichElement::Kind::Indent) ++n;
    return n;
}

namespace {
// An element's font size in whole pixels.
int ElementPx(const RichElement& e, float fontSize) {
    // An absolute size wins and does not follow the font size, so automatic sizing cannot shrink
    // it. With the default rounding mode halves go to the even number: 75% of 30 is 22.5 and gives
    // 22. The result is at least 1.
    const float size = e.sizeAbs > 0.0f ? e.sizeAbs : fontSize * e.sizePct / 100.0f;
    return std::max(1, static_cast<int>(std::nearbyint(size)));
}
}  // namespace

// Lists each combination of character, pixel size and weight once, in order of first use. Size and
// weight are worked out as in LayoutElements, so they agree with a layout at the same font size;
// italic letters are left out.
std::vector<LetterAhead> LettersOf(std::string_view text, float fontSize, bool bold) {
    std::vector<LetterAhead> out;
    for (const RichElement& e : ParseRichText(text)) {
        if (e.kind != RichElement::Kind::Char || e.italic) continue;
        const LetterAhead l{e.cp, ElementPx(e, fontSize), e.bold || bold};
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
    }
    return out;
}

// Works in four passes: measure, split into lines, place, align. Positions are relative to the
// box, and the draw origin is added later.
TextLayout LayoutElements(FontLibrary& fonts, const std::vector<RichElement>& el, const TextSettings& st,
                          float fontSize) {
    TextLayout L;
    L.fontSize = fontSize;
    const float boxW = st.width;
    const bool wrap = st.wrap && boxW > 0.0f;

    struct Measured {
        int px;
        float advance;
        bool bold;
    };
    // Measured once up front, under the same index as the element, because line filling returns to
    // a break and walks the elements after it again.
    std::vector<Measured> m(el.size());
    for (std::size_t i = 0; i < el.size(); ++i) {
        const RichElement& e = el[i];
        int px = ElementPx(e, fontSize);
        bool bold = e.bold || st.bold;
        float adv = 0.0f;
        if (e.kind == RichElement::Kind::Char) {
            // A tab borrows the space glyph and is four of its advances wide.
            const GlyphInfo& g = fonts.Glyph(e.cp == '\t' ? U' ' : e.cp, px, bold, e.italic);
            adv = e.cp == '\t' ? g.advance * 4.0f : g.advance;
            if (!g.provided && !IsSpace(e.cp)) ++L.missingGlyphs;
        } else if (e.kind == RichElement::Kind::Sprite) {
            // Uses the same factor as InlineSpriteRect, so the room kept equals the square drawn:
            // 23 units at 20 pixels.
            adv = static_cast<float>(px) * kSpriteEm;
        }
        m[i] = {px, adv, bold};
    }
    // Indents are measured from the left edge of the box. A percentage needs a box width and comes
    // to 0 without one.
    auto indentAt = [&](const RichElement& e) { return e.indentPct ? e.indent / 100.0f * boxW : e.indent; };

    // Greedy line filling; on overflow go back to the last break opportunity.
    struct LineRange {
        // Element indexes, end excluded. An explicit line break belongs to the line it ends.
        std::size_t first, end;
    };
    std::vector<LineRange> ranges;
    // A single kana makes the whole text Japanese; ー alone does not count. Text in kanji alone is
    // thus broken like Chinese, between any two characters the marks allow.
    const bool japanese = std::any_of(el.begin(), el.end(), [](const RichElement& e) {
        return e.kind == RichElement::Kind::Char && IsKana(e.cp) && e.cp != U'ー';
    });
    std::size_t start = 0;
    while (start < el.size()) {
        // Starts at the indent in force at the line's first element, so wrapped lines stay
        // indented.
        float pen = indentAt(el[start]);
        // The last place of each grade where a line may start (start: none inside this line).
        std::array<std::size_t, 4> last{start, start, start, start};
        std::size_t i = start;
        std::size_t end = el.size();
        for (; i < el.size(); ++i) {
            const RichElement& e = el[i];
            if (e.kind == RichElement::Kind::LineBreak) {
                end = i + 1;
                break;
            }
            if (e.kind == RichElement::Kind::Indent) {
                // The pen is set, not advanced: text after the mark starts at that column even if
                // the line has already passed it.
                pen = indentAt(e);
                continue;
            }
            // Break::None has a slot as well, which saves a test here; the search below does not
            // read it.
            if (i > start) last[static_cast<std::size_t>(BreakBefore(el, i, japanese))] = i;
            bool blank = e.kind == RichElement::Kind::Char && IsSpace(e.cp);
            // A blank may run past the edge. Requiring an element before this one means each line
            // takes at least one, so the loop moves on even when a glyph is wider than the box.
            // The small margin absorbs float error in the summed advances.
            if (wrap && !blank && i > start && pen + m[i].advance > boxW + 0.01f) {
                end = i;  // a word longer than the line breaks where it overflows
                // Grade goes before position: with a Good break at 3 and a Mild one at 9 the line
                // ends at 3, although more would have fitted.
                for (Break b : {Break::Good, Break::Mild, Break::Poor})
                    if (last[static_cast<std::size_t>(b)] > start) {
                        end = last[static_cast<std::size_t>(b)];
                        break;
                    }
                break;
            }
            pen += m[i].advance;
        }
        if (i >= el.size()) end = el.size();
        ranges.push_back({start, end});
        start = end;
    }
    // A text that ends with a line break has an empty last line.
    if (!el.empty() && el.back().kind == RichElement::Kind::LineBreak)
        ranges.push_back({el.size(), el.size()});

    const LineMetrics base = fonts.Line(std::max(1, static_cast<int>(std::nearbyint(fontSize))), st.bold);
    // The font's extra space between lines, taken at the base size so that it stays the same for
    // lines with mixed sizes.
    const float leading = std::max(0.0f, base.height - base.ascent - base.descent);
    float baseline = 0.0f;
    int visible = 0;
    float prevDescent = 0.0f, prevAdvance = -1.0f;
    for (std::size_t li = 0; li < ranges.size(); ++li) {
        LaidLine line;
        line.first = static_cast<int>(L.glyphs.size());
        const auto [first, end] = ranges[li];
        float asc = 0.0f, desc = 0.0f;
        // The empty last line starts past the end of the elements, so there is no element to take
        // an indent from.
        float pen = first < el.size() ? indentAt(el[first]) : 0.0f;
        // The right edge of the last glyph that is not a blank. Trailing blanks stay out of the
        // line's width and do not push centred or right-aligned text aside.
        float lastInk = pen;
        const RichElement* breakEl = nullptr;
        int breakPx = static_cast<int>(std::nearbyint(fontSize));
        for (std::size_t i = first; i < end; ++i) {
            const RichElement& e = el[i];
            if (e.kind == RichElement::Kind::Indent) {
                pen = indentAt(e);
                continue;
            }
            LineMetrics lm = fonts.Line(m[i].px, m[i].bold);
            // The largest size on the line sets its height; a line break counts with its own size,
            // so a line holding nothing else still has a height.
            asc = std::max(asc, lm.ascent);
            desc = std::max(desc, lm.descent);
            LaidGlyph g;
            g.kind = e.kind;
            g.cp = e.cp;
            g.sprite = e.sprite;
            g.x = pen;
            g.advance = m[i].advance;
            g.px = m[i].px;
            g.bold = m[i].bold;
            g.italic = e.italic;
            g.line = static_cast<int>(li);
            // Must stay in step with CountVisibleCharacters. Line breaks and blanks use up a
            // number too.
            g.visibleIndex = visible++;
            if (!e.link.empty()) {
                // A link is one run of elements with the same id.
                // (An indent mark inside it places no glyph and does not split it.)
                const int open = static_cast<int>(L.links.size()) - 1;
                // A new link starts when the glyph before was outside the latest link or the id
                // changed. The same id used twice with plain text between gives two links, while a
                // link wrapped over two lines stays one.
                if (open < 0 || L.glyphs.empty() || L.glyphs.back().link != open ||
                    L.links.back().id != e.link)
                    L.links.push_back({e.link, ""});
                g.link = static_cast<int>(L.links.size()) - 1;
                if (e.kind == RichElement::Kind::Char) AppendUtf8(L.links.back().text, e.cp);
            }
            // Tags can lower the opacity of the settings but not raise it: the smaller value is
            // taken, not the product. With settings at 0.5, <alpha=#88> (about 0.53) still gives
            // 0.5.
            Color c = st.color;
            if (e.colorSet) c = Color(e.color.r, e.color.g, e.color.b, std::min(st.color.a, e.color.a));
            if (e.alphaSet) c.a = std::min(st.color.a, e.alpha);
            // An untinted sprite is drawn in white to keep its own colours, and white set here
            // skips the colour map.
            if (e.kind == RichElement::Kind::Sprite && !e.tint)
                c = Color(1.0f, 1.0f, 1.0f, c.a);
            else
                c = MappedTextColor(c);
            g.color = c;
            L.glyphs.push_back(g);
            if (e.kind == RichElement::Kind::LineBreak) {
                breakEl = &e;
                breakPx = m[i].px;
                continue;
            }
            pen += m[i].advance;
            if (!(e.kind == RichElement::Kind::Char && IsSpace(e.cp))) lastInk = pen;
        }
        if (asc == 0.0f) {  // an empty line keeps the height of its size
            LineMetrics lm = fonts.Line(breakPx, st.bold);
            asc = lm.ascent;
            desc = lm.descent;
        }
        // The first baseline is one ascent down, so the text's top is at 0. Later lines add the
        // fixed advance of the line before, if it had one, or else its descent, the leading and
        // their own ascent: 5 + 2 + 20 moves down 27.
        if (li == 0)
            baseline = asc;
        else
            baseline += prevAdvance >= 0.0f ? prevAdvance : prevDescent + leading + asc;
        line.end = static_cast<int>(L.glyphs.size());
        line.width = lastInk;
        line.baseline = baseline;
        line.ascent = asc;
        line.descent = desc;
        prevDescent = desc;
        // A negative value means no fixed advance was asked for.
        prevAdvance = -1.0f;
        // Applies after explicit breaks; lines that end by wrapping keep the natural spacing. 80%
        // of a line height of 30 puts the next baseline 24 lower.
        if (breakEl && breakEl->lineHeight > 0.0f) {
            prevAdvance = breakEl->lineHeightPct
                              ? breakEl->lineHeight / 100.0f * fonts.Line(breakPx, st.bold).height
                              : breakEl->lineHeight;
        }
        L.lines.push_back(line);
    }
    L.visibleCount = visible;
    for (LaidLine& line : L.lines) L.width = std::max(L.width, line.width);
    // Needs the baselines before the vertical offset is added to them below.
    L.height = L.lines.empty() ? 0.0f : L.lines.back().baseline + L.lines.back().descent;

    // Alignment.
    float alignW = boxW > 0.0f ? boxW : L.width;
    // Text taller than the box gets a negative offset: 120 units centred in 100 start at -10 and
    // stick out equally at both ends.
    if (st.height > 0.0f) {
        if (st.vAlign == VAlign::Middle)
            L.offsetY = (st.height - L.height) / 2.0f;
        else if (st.vAlign == VAlign::Bottom)
            L.offsetY = st.height - L.height;
    }
    // Turns positions within a line into positions in the box. Without a box width the widest line
    // serves as the box, so shorter lines are still centred or right-aligned against it.
    for (LaidLine& line : L.lines) {
        if (st.hAlign == HAlign::Center)
            line.x = (alignW - line.width) / 2.0f;
        else if (st.hAlign == HAlign::Right)
            line.x = alignW - line.width;
        line.baseline += L.offsetY;
        for (int k = line.first; k < line.end; ++k) {
            L.glyphs[static_cast<std::size_t>(k)].x += line.x;
            L.glyphs[static_cast<std::size_t>(k)].baseline = line.baseline;
        }
    }
    // Half a unit is tolerated, so rounding does not count as overflow. Automatic sizing rests on
    // this flag.
    L.overflow = (st.height > 0.0f && L.height > st.height + 0.5f) || (boxW > 0.0f && L.width > boxW + 0.5f);
    return L;
}

// The text is parsed once and the same elements are laid out at each size tried.
TextLayout LayoutRichText(FontLibrary& fonts, std::string_view text, const TextSettings& st) {
    std::vector<RichElement> el = ParseRichText(text, st.richText);
    if (!st.autoSize) return LayoutElements(fonts, el, st, st.fontSize);
    // Largest whole size in min..max that fits; the smallest when none does.
    int lo = std::max(1, static_cast<int>(std::ceil(st.minSize)));
    // Bounds of 10.2 and 24.7 give sizes 11 to 24. If the range is empty or reversed, the lower
    // bound is used alone.
    int hi = std::max(lo, static_cast<int>(std::floor(st.maxSize)));
    TextLayout best = LayoutElements(fonts, el, st, static_cast<float>(hi));
    if (!best.overflow) return best;
    TextLayout low = LayoutElements(fonts, el, st, static_cast<float>(lo));
    if (low.overflow) return low;
    best = std::move(low);
    // The search keeps ok as a size that fits and bad as one that does not, and best as the layout
    // for ok. It takes for granted that a size above one that overflows does too. With 10 and 24
    // it might try 17 (fits), 20 (not), 18 (fits) and 19 (not), and return 18.
    int ok = lo, bad = hi;
    while (bad - ok > 1) {
        int mid = (ok + bad) / 2;
        TextLayout t = LayoutElements(fonts, el, st, static_cast<float>(mid));
        if (t.overflow)
            bad = mid;
        else {
            ok = mid;
            best = std::move(t);
        }
    }
    return best;
}

TextLayout MeasureRichText(FontLibrary& fonts, std::string_view text, float fontSize, bool bold) {
    TextSettings st;
    st.fontSize = fontSize;
    // Without wrapping, new lines come from breaks in the text alone, so the width is the natural
    // one.
    st.wrap = false;
    st.bold = bold;
    return LayoutRichText(fonts, text, st);
}

// The point is in layout coordinates: subtract the origin given to DrawTextLayout first. The hit
// area spans the full height of the line, blanks inside the link included. The pointer leads into
// the layout and is valid as long as that is kept unchanged.
const TextLink* LinkAt(const TextLayout& L, float x, float y) {
    for (const LaidGlyph& g : L.glyphs) {
        if (g.link < 0) continue;
        const LaidLine& line = L.lines[static_cast<std::size_t>(g.line)];
        if (x >= g.x && x < g.x + g.advance && y >= line.baseline - line.ascent &&
            y < line.baseline + line.descent)
            return &L.links[static_cast<std::size_t>(g.link)];
    }
    return nullptr;
}

Rect InlineSpriteRect(const LaidGlyph& g, float ox, float oy) {
    float side = static_cast<float>(g.px) * kSpriteEm;
    // Sits on the baseline, reaching a little below it as the letters' descenders do.
    return Rect{ox + g.x, oy + g.baseline - side * 0.86f, side, side};
}

void DrawTextLayout(GlyphCache& cache, const TextLayout& L, float ox, float oy, const TextDrawOptions& opt,
                    const InlineSpriteDrawer& sprites) {
    if (opt.alpha <= 0.0f) return;
    FontLibrary& fonts = cache.fonts();
    Renderer& ren = cache.renderer();
    for (const LaidGlyph& g : L.glyphs) {
        // A negative limit shows everything; 0 shows nothing. Hidden glyphs keep their places, so
        // text does not move as it is revealed.
        if (opt.maxVisible >= 0 && g.visibleIndex >= opt.maxVisible) continue;
        if (g.kind == RichElement::Kind::LineBreak || g.kind == RichElement::Kind::Indent) continue;
        float dx = 0.0f, dy = 0.0f;
        // Offsets are looked up by visible index; glyphs beyond the end of the list are not
        // shifted.
        if (opt.offsets && g.visibleIndex < static_cast<int>(opt.offsets->size())) {
            dx = (*opt.offsets)[static_cast<std::size_t>(g.visibleIndex)].first;
            dy = (*opt.offsets)[static_cast<std::size_t>(g.visibleIndex)].second;
        }
        Color c = g.color;
        c.a *= opt.alpha;
        if (c.a <= 0.0f) continue;
        if (g.kind == RichElement::Kind::Sprite) {
            // Without a drawer the icon is left out, but its room in the line remains.
            if (sprites) sprites(g.sprite, InlineSpriteRect(g, ox + dx, oy + dy), c);
            continue;
        }
        if (IsSpace(g.cp)) continue;
        const GlyphCache::Cached* cached = cache.Get(g.cp, g.px, g.bold, g.italic);
        if (!cached) continue;
        const Texture* tex = &cached->texture;
        const GlyphInfo& gi = fonts.Glyph(g.cp, g.px, g.bold, g.italic);
        // The destination has the texture's own size, so letters are copied pixel for pixel
        // without scaling.
        Rect dst{ox + dx + g.x + gi.drawX + cached->offsetX,
                 oy + dy + g.baseline + gi.drawY + cached->offsetY, static_cast<float>(tex->width()),
                 static_cast<float>(tex->height())};
        // Emoji are scaled to the size the font gives for them and drawn in white to keep their
        // own colours; just the opacity of the text applies.
        if (gi.emoji) {
            dst = Rect{ox + dx + g.x + gi.drawX, oy + dy + g.baseline + gi.drawY, gi.drawW, gi.drawH};
            c = Color(1.0f, 1.0f, 1.0f, c.a);
        }
        // The outline is eight shifted copies of the letter, drawn before the letter so that it
        // ends up on top of them.
        if (opt.outline.a > 0.0f && opt.outlineWidth > 0.0f && !gi.emoji) {
            Color oc = opt.outline;
            // The outline fades with the letter as well as with the whole text: an opaque outline
            // at opt.alpha 0.5 on a letter of opacity 0.5 is drawn at 0.25.
            oc.a *= opt.alpha * g.color.a;
            const float w = opt.outlineWidth;
            const float d[8][2] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
            for (const auto& o : d) {
                // BlendCoverage draws nothing when it returns false, as it does with a window, so
                // falling back to the texture cannot draw a copy twice.
                if (cached->coverage.empty() ||
                    !ren.BlendCoverage(cached->coverage.data(), tex->width(), tex->height(), dst.x + o[0],
                                       dst.y + o[1], oc))
                    ren.DrawTexture(*tex, nullptr, {dst.x + o[0], dst.y + o[1], dst.w, dst.h}, oc);
            }
        }
        // Headless: blend the letter's coverage directly (SDL's tinted blit is slow).
        if (!gi.emoji && !cached->coverage.empty() &&
            ren.BlendCoverage(cached->coverage.data(), tex->width(), tex->height(), dst.x, dst.y, c))
            continue;
        // Reached by emoji, by letters without a coverage mask, and when the direct blend was
        // refused.
        ren.DrawTexture(*tex, nullptr, dst, c);
    }
}

}  // namespace ad::gfx
