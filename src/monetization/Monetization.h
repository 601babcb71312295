#pragma once
// The ads and the stone store in the main scene: their managers under "Main/Monetization",
// the simulated ad network and store behind them, the supply screen, the stone shop and
// the two overlays the simulators draw. The shell's supply button opens the supply screen,
// its currency counters the stone shop, and the result screen shows the supply button
// on the way back when a rewarded ad is ready.
//
//   ViewMgr* vm = BuildTownShell(scene);   // calls BuildMonetization itself
//
// Paths under Main/Canvas: SupplyPnl, IAPPnl (under the dialog), AdOverlay, StoreConfirm (over
// everything). The banner is a root of its own below the canvas: SimBanner.
#include "engine/core/Scene.h"

namespace ad {

class ViewMgr;

void BuildMonetization(Node& main, Node& canvas, ViewMgr& vm);

}  // namespace ad
