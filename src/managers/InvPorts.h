#pragma once
// What the loadout and the inventory ask of their screens. The UI layer sets an
// implementation on each manager (PlayerMgr::screens and badges, InvMgr::screens, badges and
// shop); without one every call does nothing (headless tools, tests that need no screens).
//
//   PlayerMgr::Inst()->screens = &eqpScreens;   // the equipment screens of the UI layer
//   PlayerMgr::Inst()->badges = viewMgr;        // the footer's badges
#include <string>

#include "toolkit/UiKit.h"

namespace ad {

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
    // EntityMgr.CreateNotif: a notice with an icon sprite (SprMgr.GetAssetSpr(sprIconID)).
    virtual void CreateNotif(int /*sprIconID*/, const std::string& /*text*/) {}
};

}  // namespace ad
