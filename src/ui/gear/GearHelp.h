#pragma once
// The pages the help buttons of the gear screens queue in the shell's dialog: each a title
// key and a message key of the text table.
//
//   gear::ShowHelp(gear::kHelpDPS);   // the position editor's help button
#include <span>
#include <string_view>
#include <utility>

#include "ui/kit/Feedback.h"

namespace ad::gear {

using HelpPage = std::pair<std::string_view, std::string_view>;

// The equipment screen, the total-stats sheet and the position editor.
inline constexpr HelpPage kHelpBestEquipment[] = {{"UI_AboutBestEquipTitle", "UI_AboutBestEquip1"}};
inline constexpr HelpPage kHelpGlobalMod[] = {{"UI_AboutGlobalModTitle", "UI_AboutGlobalMod1"},
                                              {"UI_AboutGlobalModTitle", "UI_AboutGlobalMod2"}};
inline constexpr HelpPage kHelpDPS[] = {{"UI_AboutDPSTitle", "UI_AboutDPS1"},
                                        {"UI_AboutDPSTitle", "UI_AboutDPS2"}};

inline void ShowHelp(std::span<const HelpPage> pages) {
    if (IFeedback* fb = Feedback())
        for (const HelpPage& p : pages) fb->ShowDialogByLangID(p.first, p.second);
}

}  // namespace ad::gear
