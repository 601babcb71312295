#pragma once
// What the loadout and the inventory ask of their screens. The UI layer sets an
// implementation on each manager (PlayerMgr::screens and badges, InvMgr::screens, the shop's
// screen and badges); without one every call does nothing (headless tools, tests that need no
// screens).
//
//   PlayerMgr::Inst()->screens = &eqpScreens;   // the equipment screens of the UI layer
//   PlayerMgr::Inst()->badges = viewMgr;        // the footer's badges
#include <optional>
#include <string>

#include "model/EqpAttr.h"
#include "toolkit/UiKit.h"

namespace ad {

// One weapon broken: the shard it gave (none: it carried no mod) and what the shard did to the
// shard dictionary.
struct WpnBreak {
    std::optional<ShardAttr> shard;
    ShardResult result = ShardResult::None;
};

// The equipment screen as the loadout drives it.
class ILoadoutScreens {
  public:
    virtual ~ILoadoutScreens() = default;
    // EqpPnl.UpdateEqpBtns: repaint the position and shard buttons.
    virtual void UpdateEqpBtns() {}
};

// The main view's notification badges (ViewMgr.ShowBadge / HideBadge).
class IBadgeViews {
  public:
    virtual ~IBadgeViews() = default;
    virtual void ShowBadge(BadgeType) {}
    virtual void HideBadge(BadgeType) {}
};

// The shop panel as the inventory's time check opens it (ShopPnl.OpenShop).
class IShopScreen {
  public:
    virtual ~IShopScreen() = default;
    virtual void OpenShop() {}
};

// The inventory and shop screens and the notices as the inventory drives them.
class IInvScreens {
  public:
    virtual ~IInvScreens() = default;
    // EntityMgr.CreateInfoNotif: a notice with the info icon.
    virtual void CreateInfoNotif(const std::string& /*text*/) {}
    // The notice of a weapon broken into a shard: the shard's icon and its line.
    virtual void ShowBreakNotif(const ShardAttr& /*shard*/, ShardResult /*result*/) {}
};

}  // namespace ad
