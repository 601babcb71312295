#pragma once
// The languages the game is written in, the one list that everything per language reads:
// the command line and the settings (the code), the device locale (the locale tags), the
// tables' text columns (the column suffix) and the fonts (the face). A language is added
// here, a value of LangType and a row of kLanguages in the same order, and as a text column
// of every table in data/.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/render/FontFace.h"

namespace ad {

// Also the position of each language in every per-language text list.
AD_ENUM(LangType, ja, en, zhcn, zhtw, ko)

struct Language {
    LangType type;
    std::string_view code;  // --lang, the settings' "language": the LangType name
    const char* column;     // the tables' text columns are `_name.<column>`
    gfx::FontFace face;     // the face of the CJK collection its texts are drawn in
    // Which device locales choose it: the locale's language (the part before '_' or '-'),
    // and, when several languages share it, the scripts or else the regions that tell them
    // apart (space-separated, lower case). A language with no scripts and regions takes
    // every locale of its language.
    std::string_view localeLang;
    std::string_view scripts = {};
    std::string_view regions = {};
};

// In LangType order.
inline constexpr auto kLanguages = std::to_array<Language>({
    {LangType::ja, "ja", "ja", gfx::FontFace::JP, "ja"},
    {LangType::en, "en", "en", gfx::FontFace::JP, "en"},
    {LangType::zhcn, "zhcn", "zhcn", gfx::FontFace::SC, "zh", "hans", "cn sg"},
    {LangType::zhtw, "zhtw", "zhtw", gfx::FontFace::TC, "zh", "hant", "tw hk mo"},
    {LangType::ko, "ko", "ko", gfx::FontFace::KR, "ko"},
});
inline constexpr std::size_t kLangCount = kLanguages.size();
// What a locale of no listed language, or of a shared one that none of its languages takes,
// reads in.
inline constexpr LangType kFallbackLang = LangType::en;

const Language& LanguageOf(LangType lang);
// By its code; nothing for any other text.
std::optional<LangType> LangFromCode(std::string_view code);
// "ja, en, zhcn, zhtw, ko" (with `last` before the last code when given: "... zhtw or ko").
std::string LangCodeList(std::string_view last = {});

}  // namespace ad
