#pragma once
// The rules a wrapped line keeps in each language, checked on a laid-out text: what the
// screenshot audit and the story's fit test reject.
#include <string>
#include <string_view>

#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

namespace ad::test {

inline bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF);
}
inline bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}
inline bool IsHanChar(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}
inline bool IsWordLetter(char32_t c) {  // Latin letters, digits, Hangul: a line never splits their words
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c >= 0xAC00 && c <= 0xD7A3);
}

// Where a wrapped line starts against the language's rules: on a closing mark or small kana,
// inside a word (Latin, Korean, a katakana word, a dash or an ellipsis), or, in Japanese, on kana
// that hangs on the word before it ("取 / れます", "ダメージ / を").
inline std::string BadLineBreak(const gfx::TextLayout& L, bool japanese) {
    static const std::u32string_view kNoStart =
        U"、。，．・：；？！ー々〉》」』】〕）］｝’”…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ～％),.!?:;"
        U"]}%―—";
    for (std::size_t li = 1; li < L.lines.size(); ++li) {
        const gfx::LaidLine& prevLine = L.lines[li - 1];
        const gfx::LaidLine& line = L.lines[li];
        if (prevLine.end <= prevLine.first || line.end <= line.first) continue;
        const gfx::LaidGlyph& last = L.glyphs[static_cast<std::size_t>(prevLine.end - 1)];
        if (last.kind == gfx::RichElement::Kind::LineBreak) continue;  // the text's own break
        const gfx::LaidGlyph& first = L.glyphs[static_cast<std::size_t>(line.first)];
        if (first.kind != gfx::RichElement::Kind::Char || last.kind != gfx::RichElement::Kind::Char) continue;
        const char32_t p = last.cp, c = first.cp;
        std::string pair;
        gfx::AppendUtf8(pair, p);
        pair += " / ";
        gfx::AppendUtf8(pair, c);
        if (kNoStart.find(c) != std::u32string_view::npos)
            return "a line starts with a closing mark: " + pair;
        if (IsWordLetter(p) && IsWordLetter(c)) return "a word split: " + pair;
        if (IsKatakana(p) && IsKatakana(c)) return "a katakana word split: " + pair;
        if (japanese && IsHiragana(c) && (IsHanChar(p) || IsKatakana(p)))
            return "a line starts with kana that hangs on the word before: " + pair;
    }
    return "";
}

}  // namespace ad::test
