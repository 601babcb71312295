#pragma once
// The spaces a text shows against its language's rules, checked on the text as it is laid out,
// so that a space the code puts in (a name joined to a mark, a label to its value) counts as
// much as one written in the tables: Japanese and Chinese put none between their characters
// and none before a Japanese particle, Korean writes a particle on its word, and English puts
// one between a word and its number ("Stage 3", never "Stage3").
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

namespace ad::test {

inline bool IsCjkLetter(char32_t c) {  // Han, kana and the long-vowel mark
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005 ||
           (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF);
}
inline bool IsHangulLetter(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}
inline bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A space typed or joined on. The full-width space is a typeset gap of one character cell that
// Japanese and Chinese put between a label and its value on purpose ("スキル　火炎斬り").
inline bool IsBlank(char32_t c) {
    return c == ' ';
}

// Japanese particles a space never comes before.
inline constexpr std::u32string_view kJaParticleStarts[] = {
    U"を", U"が", U"は", U"に", U"で", U"と", U"も", U"へ", U"の", U"や", U"から", U"まで", U"より"};
// Korean particles that never stand as a word of their own ("선택 에서" is "선택에서").
// (와 and 에 stand alone as the verb "come" and a filler; they are left out.)
inline constexpr std::u32string_view kKoParticles[] = {U"에서", U"에게", U"으로", U"로", U"을",
                                                       U"를",   U"은",   U"는",   U"의"};

// What is wrong with the spaces of one run of characters (a line of a text, markup already
// taken out); empty when nothing is. lang is "ja", "en", "zhcn", "zhtw" or "ko".
inline std::string BadSpacing(std::u32string_view s, std::string_view lang) {
    const auto show = [](std::u32string_view part) {
        std::string out;
        for (char32_t c : part) gfx::AppendUtf8(out, c);
        return "\"" + out + "\"";
    };
    const std::size_t n = s.size();
    const bool cjk = lang == "ja" || lang == "zhcn" || lang == "zhtw";
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (!IsBlank(s[i])) continue;
        std::size_t end = i;
        while (end < n && IsBlank(s[end])) ++end;
        if (end >= n) break;
        const char32_t before = s[i - 1], after = s[end];
        if (cjk && IsCjkLetter(before) && IsCjkLetter(after))
            return "a space between CJK characters: " + show(s.substr(i - 1, end - i + 2));
        // A picture (U+FFFC here) takes its particle as a word does: "<sprite=35>で", "<sprite=35>에서".
        const bool picture = before == U'\uFFFC';
        const bool wordBefore =
            IsCjkLetter(before) || IsAsciiLetter(before) || (before >= '0' && before <= '9') || picture;
        if (lang == "ja" && wordBefore)
            for (std::u32string_view p : kJaParticleStarts)
                if (s.substr(end).starts_with(p))
                    return "a space before a particle: " + show(s.substr(i - 1, end - i + 1 + p.size()));
        if (lang == "ko" && (IsHangulLetter(before) || picture))
            for (std::u32string_view p : kKoParticles) {
                const std::size_t stop = end + p.size();
                if (s.substr(end).starts_with(p) && (stop >= n || !IsHangulLetter(s[stop])))
                    return "a particle apart from its word: " + show(s.substr(i - 1, stop - i + 1));
            }
        i = end - 1;
    }
    if (lang == "en")
        for (std::size_t i = 0; i < n; ++i) {
            if (!IsAsciiLetter(s[i])) continue;
            std::size_t end = i;
            bool lower = false;
            while (end < n && IsAsciiLetter(s[end])) lower = lower || (s[end] >= 'a' && s[end] <= 'z'), ++end;
            // A word of two letters or more, not a model number in capitals ("GP1048").
            const bool wordThenNumber = end < n && s[end] >= '0' && s[end] <= '9' && end - i >= 2 && lower;
            // A number run into the word after it ("3.2sec"); ordinals stay ("1st").
            const std::u32string_view word = s.substr(i, end - i);
            const bool numberThenWord = i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9' && word.size() >= 2 &&
                                        word != U"st" && word != U"nd" && word != U"rd" && word != U"th";
            if (wordThenNumber || numberThenWord) {
                std::size_t from = i, to = end;
                while (from > 0 && !IsBlank(s[from - 1])) --from;
                while (to < n && !IsBlank(s[to])) ++to;
                return "no space between a word and its number: " + show(s.substr(from, to - from));
            }
            i = end;
        }
    return "";
}

// The same, on a laid-out text, line by line as the player reads it.
inline std::string BadSpacing(const gfx::TextLayout& L, std::string_view lang) {
    std::u32string run;
    const auto check = [&]() {
        std::string bad = BadSpacing(run, lang);
        run.clear();
        return bad;
    };
    for (const gfx::LaidGlyph& g : L.glyphs) {
        if (g.kind == gfx::RichElement::Kind::LineBreak) {
            if (std::string bad = check(); !bad.empty()) return bad;
            continue;
        }
        // A picture stands between words as a letter would not: the words around it are apart.
        run.push_back(g.kind == gfx::RichElement::Kind::Char ? g.cp : U'\uFFFC');
    }
    return check();
}

}  // namespace ad::test
