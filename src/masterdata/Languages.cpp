/*
 * Finds kLanguages rows by position or by exact code, and joins their codes into readable text.
 */
#include "masterdata/Languages.h"

namespace ad {

const Language& LanguageOf(LangType lang) {
    const auto i = static_cast<std::size_t>(lang);
    // A cast negative value becomes huge, so it too fails the bound and gets the fallback row.
    return i < kLangCount ? kLanguages[i] : kLanguages[static_cast<std::size_t>(kFallbackLang)];
}

std::optional<LangType> LangFromCode(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return l.type;
    return std::nullopt;
}

std::string LangCodeList(std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < kLangCount; ++i) {
        // With `last` "or", i = 4 adds " or "; earlier codes get ", ".
        if (i > 0) out += i + 1 == kLangCount && !last.empty() ? " " + std::string(last) + " " : ", ";
        out += kLanguages[i].code;
    }
    return out;
}

}  // namespace ad
