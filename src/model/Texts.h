#pragma once
// Texts the model takes from the language table, and the few text helpers it shares.
// Every language lookup of the model goes through here, so it can be redirected to the
// language manager in one place.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

namespace ad {
enum class UiMsg : int;  // services/UiLabels.h
}

namespace ad::texts {

// The current language: the position in every per-language text list (LangType order,
// masterdata/Languages.h).
int CrntLang();
void SetCrntLang(int lang);

// The interface text of id in the current language, or id itself (with an error log line
// "No Language data found : <id>") when the text table has none.
std::string GetLang(std::string_view id);

// A text the code builds (services/UiLabels.h) in the current language.
const std::string& Msg(UiMsg msg);

// "<code>" + str + "</color>" with the rarity's colour code for 0..5; str unchanged otherwise.
std::string GetRarityText(std::string_view str, int rarity);

// Fills "{0}" with value and colours the form's own words ("#7D7071": a dimmed label or mark),
// leaving the value as it is. The form says how label and value meet in the language ("Skill {0}";
// a full-width space in Japanese and Chinese, none before a mark), so code joins no space on.
std::string FillAround(std::string_view form, std::string_view value, std::string_view colour);

// Fills "{0}", "{1}", ... in the current language (FillText, services/UiLabels.h).
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args);

// Numbers: the game's one formatter (engine/core/NumberText.h).
using ad::FormatN0;
using ad::FormatN1;

}  // namespace ad::texts
