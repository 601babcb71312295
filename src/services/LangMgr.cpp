/*
 * Chooses the text language and looks up interface texts. A stored override wins over the device
 * locale, which is split into lower-case tags and matched against the language table. The override
 * is shared by all managers and must be set before one is made, since a manager reads it only in
 * CheckDeviceLang. Text lookup falls back to the key itself, so a missing entry stays visible on
 * screen.
 */
#include "services/LangMgr.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "masterdata/MasterLangDB.h"

namespace ad {
namespace {

std::string& OverrideSetting() {
    static std::string s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned cast matters: tolower is undefined for negative char values such as non-ASCII
    // bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_Hant_TW.UTF-8@x" -> zh, hant, tw, utf, 8, x
std::vector<std::string> Tokens(std::string_view locale) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            out.push_back(Lower(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is pushed even when empty, so the result has at least one element and callers
    // may read the first unchecked.
    out.push_back(Lower(cur));
    return out;
}

// Whether the space-separated list holds word.
bool HasWord(std::string_view list, std::string_view word) {
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        // Compares whole words, so "tw" does not match inside a longer tag.
        if (list.substr(0, space) == word) return true;
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return false;
}

}  // namespace

std::string DeviceLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (v && v[0] != '\0') return v;
    }
    return {};
}

// Tags are compared in lower case, so the table's tags must be lower case too. A language without
// script or region tags matches at once; for the others scripts are tried over all tokens before
// regions, so in "zh_Hant_CN" hant outweighs cn.
LangType LangFromLocale(std::string_view locale) {
    const std::vector<std::string> t = Tokens(locale);
    std::vector<const Language*> sharing;  // the languages of the locale's language
    for (const Language& l : kLanguages)
        if (l.localeLang == t[0]) sharing.push_back(&l);
    for (const Language* l : sharing)
        if (l->scripts.empty() && l->regions.empty()) return l->type;
    // The script decides when it is given; the region otherwise.
    for (std::string_view Language::*tags : {&Language::scripts, &Language::regions})
        for (std::size_t i = 1; i < t.size(); ++i)
            for (const Language* l : sharing)
                if (HasWord(l->*tags, t[i])) return l->type;
    return kFallbackLang;
}

std::string LangText(std::string_view id, LangType lang, bool withAlart) {
    return LangTextOf(MasterLangDBData::Get(id), id, lang, withAlart);
}

std::string LangTextOf(const MasterLangDBRow* row, std::string_view id, LangType lang, bool withAlart) {
    const int i = static_cast<int>(lang);
    if (row) {
        // The enum value is the position in the row, so the row's texts must keep LangType's
        // order.
        if (i >= 0 && static_cast<std::size_t>(i) < row->_lang.size())
            return row->_lang.v[static_cast<std::size_t>(i)];
    }
    if (withAlart) log::Error("No Language data found : " + std::string(id));
    return std::string(id);
}

void LangMgr::SetOverride(std::string_view language) {
    if (!language.empty() && !LangFromCode(language)) {
        log::Error("Unknown language setting \"" + std::string(language) + "\" (use " + LangCodeList("or") +
                   "); following the locale");
        // A bad name also drops an override set earlier.
        OverrideSetting().clear();
        return;
    }
    OverrideSetting() = std::string(language);
}

LangType LangMgr::StartLang() {
    if (!OverrideSetting().empty())
        if (auto lang = LangFromCode(OverrideSetting())) return *lang;
    return LangFromLocale(DeviceLocale());
}

void LangMgr::CheckDeviceLang() {
    crntLang = LangFromLocale(DeviceLocale());
    if (!OverrideSetting().empty()) {
        useTestLang = true;
        // Dereferenced without a check because SetOverride stores only codes that LangFromCode
        // knows.
        testLang = *LangFromCode(OverrideSetting());
    }
    // Also true when the flag was set on the manager itself, in which case its own testLang
    // applies.
    if (useTestLang) {
        crntLang = testLang;
        // The player's own choice (--lang, the settings): a note for the log file, no error.
        log::Info("[テスト] 言語設定を上書きしました : " + std::string(LanguageOf(testLang).code));
    }
}

}  // namespace ad
