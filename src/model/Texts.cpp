#include "model/Texts.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "services/LangMgr.h"
#include "services/UiLabels.h"

namespace ad::texts {

namespace {
int g_crntLang = 0;

constexpr std::array<const char*, 6> kRarityCodes = {"#ccb", "#7a3", "#37a", "#848", "#f72", "#E42"};

// Inserts "," every three digits of the integer part of digits (which may start with '-').
std::string Group(const std::string& digits) {
    const std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    std::string out(digits, 0, start);
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits, end, std::string::npos);
    return out;
}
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
    return dim(all.substr(0, at)) + std::string(value) + dim(all.substr(at + value.size()));
}

std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
    return FillText(format, args, static_cast<LangType>(CrntLang()));
}

std::string FormatN0(std::int64_t value) {
    return Group(std::to_string(value));
}

std::string FormatN0(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    return Group(fmt::format("{:.0f}", std::nearbyint(value)));
}

std::string FormatN1(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Round in tenths half to even, as the other roundings of the game do.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    return Group(fmt::format("{:.1f}", tenths / 10.0));
}

}  // namespace ad::texts
