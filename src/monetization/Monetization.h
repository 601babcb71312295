#pragma once
// The ads and the stone store in the main scene: their managers under "Main/Monetization",
// the simulated ad network and store behind them, the supply screen, the stone shop and
// the two overlays the simulators draw. The shell's supply button opens the supply screen,
// its currency counters the stone shop, and the result screen shows the supply button
// on the way back when a rewarded ad is ready.
//
//   StoreScreens store = BuildMonetization(main, canvas);   // BuildTownShell binds them
//
// Paths under Main/Canvas: SupplyPnl, IAPPnl (under the dialog), AdOverlay, StoreConfirm (over
// everything). The banner is a root of its own below the canvas: SimBanner.
#include <functional>

#include "engine/core/Scene.h"

namespace ad {

class SupplyPnl;

// What the shell binds: its supply button and currency counters open these, and its result
// screen asks whether a rewarded ad is ready.
struct StoreScreens {
    SupplyPnl* supply = nullptr;
    std::function<void()> openSupply;
    std::function<void()> openStoneShop;
    std::function<bool()> rewardAdIsReady;
};

StoreScreens BuildMonetization(Node& main, Node& canvas);

}  // namespace ad
