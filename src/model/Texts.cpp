/*
 * Holds the one current language index and hands it, cast to LangType, to each lookup and fill. A
 * change through SetCrntLang counts from the next call on; strings already returned keep their old
 * language.
 */
#include "model/Texts.h"

#include <array>

#include "services/LangMgr.h"
#include "services/UiLabels.h"

namespace ad::texts {

namespace {
int g_crntLang = 0;

constexpr std::array<const char*, 6> kRarityCodes = {"#ccb", "#7a3", "#37a", "#848", "#f72", "#E42"};

}  // namespace

int CrntLang() {
    return g_crntLang;
}

void SetCrntLang(int lang) {
    g_crntLang = lang;
}

std::string GetLang(std::string_view id) {
    return LangText(id, static_cast<LangType>(CrntLang()), true);
}

const std::string& Msg(UiMsg msg) {
    return UiText(msg, static_cast<LangType>(CrntLang()));
}

std::string GetRarityText(std::string_view str, int rarity) {
    // The range test comes before the index, so a rarity outside 0 to 5 gets no tag at all.
    if (rarity < 0 || rarity >= static_cast<int>(kRarityCodes.size())) return std::string(str);
    return std::string("<") + kRarityCodes[static_cast<std::size_t>(rarity)] + ">" + std::string(str) +
           "</color>";
}

std::string FillAround(std::string_view form, std::string_view value, std::string_view colour) {
    const std::size_t at = form.find("{0}");
    if (at == std::string_view::npos) return Fill(form, {value});
    // The filled text is the words before, the value, then the words after (a particle picked).
    const std::string filled = Fill(form, {value});
    const auto dim = [&](std::string_view words) {
        return words.empty() ? std::string()
                             : "<" + std::string(colour) + ">" + std::string(words) + "</color>";
    };
    const std::string_view all(filled);
    // The offset found in form is used on the filled text, so the words before {0} must keep their
    // length in Fill. For "Skill {0}" and "12" it is 6: "Skill " is coloured, "12" is not, and the
    // empty rest gets no tag.
    return dim(all.substr(0, at)) + std::string(value) + dim(all.substr(at + value.size()));
}

std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
    return FillText(format, args, static_cast<LangType>(CrntLang()));
}

}  // namespace ad::texts
