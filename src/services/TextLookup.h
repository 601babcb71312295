#pragma once
// Interface texts outside a scene, in the language the language manager would choose now
// (the override set with LangMgr::SetOverride, else the device locale). For the command
// line (--print-text) and the app's start-up, which needs the language before any scene.
#include <string>
#include <string_view>

#include "services/LangMgr.h"

namespace ad {

LangType ChosenLang();
// The text of key in ChosenLang(); the key itself (logged) when the table has none.
std::string InterfaceText(std::string_view key);

}  // namespace ad
