#pragma once
// What a screen says when an action is refused for want of money or stones; other refusals
// are the screen's own to show (a level at its top) or say nothing (a sold-out offer).
#include "managers/PlayerActions.h"
#include "managers/ViewPorts.h"

namespace ad {

inline void ShowRefusal(const ActionOutcome& o) {
    if (o.result == ActionResult::NotEnoughMoney) View().ShowMsgByLangID("UI_NotEnoughMoney");
    if (o.result == ActionResult::NotEnoughStones) View().ShowMsgByLangID("UI_NotEnoughMagicStone");
}

}  // namespace ad
