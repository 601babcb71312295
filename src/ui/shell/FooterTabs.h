#pragma once
// The footer's tabs, left to right: what each is, what it shows, when it unlocks and what it
// opens. The shell lays them out evenly on both sides of the sortie button in the middle
// (the first half to its left), binds their clicks and unlocks them from this table.
//
// A tab opens its screen through one of the view manager's hooks (the screens the shell wires
// to their managers), or it names a screen of its own: the shell builds that one under the
// canvas with the footer's other screens and shows it on a tap.
#include <optional>
#include <span>
#include <string_view>

#include "services/UiLabels.h"
#include "toolkit/UiKit.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

class PnlBase;

struct FooterTab {
    FooterType type;
    const char* name;  // its node under "FooterPnl"
    int icon;          // of the shared icon set
    UiLabel label;
    std::string_view unlockNode;  // the map node whose clear unlocks it
    std::optional<BadgeType> badge;
    bool openHidesBadge = false;  // the badge says "look here" until the screen opens
    std::function<void()> ViewMgr::Hooks::*hook = nullptr;
    PnlBase* (*build)(Node& canvas) = nullptr;  // a screen of its own, when no hook opens one
};

// The game's footer.
std::span<const FooterTab> FooterTabs();
// The row of a tab kind; null for a kind the table has no tab for.
const FooterTab* FooterTabOf(std::span<const FooterTab> tabs, FooterType type);

// The horizontal offset of tab i of n from the centre of the footer (the 540-unit width of the
// portrait canvas), and the tabs' width: even steps, the sortie button in the middle slot.
float FooterTabX(int i, int n);
float FooterTabWidth(int n);

}  // namespace ad
