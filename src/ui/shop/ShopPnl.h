#pragma once
// The shop: the five weapons of the four-hour window and the fixed arms open so far, under
// the arms' heading, in the inventory's row list; the selection on an item card with the
// shopkeeper's lines; buying for money. The inventory opens it once the time check is done.
//
//   ShopPnl* shop = BuildShopPnl(*canvas);
//   InvMgr::Inst()->shop.screen = shop;                    // OpenShop after the time check
//   vm->hooks.openShop = [shop] { shop->SetPnl(); }; // the Shop tab
//
// Paths: ShopPnl/Bg/{armEditBtn, wpnEditBtn (item cards), List/Content/{InvBtn<k>, _armLabel},
// doBuyBtn, CloseBtn}.
#include <string>

#include "engine/ui/Widgets.h"
#include "managers/InvPorts.h"
#include "ui/kit/ArmEditBtn.h"
#include "ui/kit/InvBtn.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class ShopPnl : public PnlBase, public IShopScreen {
  public:
    InvBtnListCreator* creator = nullptr;
    ArmEditBtn* armEditBtn = nullptr;  // the arm card, also the shopkeeper's speech box
    ArmEditBtn* wpnEditBtn = nullptr;
    ui::Button* doBuyBtn = nullptr;
    Node* _armLabel = nullptr;  // the heading before the arms
    int armCount = 0;
    int wpnCount = 0;
    bool isPurchased = false;  // since the panel opened
    bool isReady = false;      // until OpenShop

    void OpenShop() override { isReady = true; }
    // The Shop tab: opens when ready, else says the shop needs the network clock (the time
    // check failed) or is getting ready (the check is still to come).
    void SetPnl();
    void UpdateDesTMP();
    // Buys the selection; false (nothing changed) with no selection, a sold item or too
    // little money.
    bool DoBuy();

    // The shopkeeper's line on a shop arm, and with no selection (greeting or thanks).
    static std::string ArmDes();
    static std::string NoSelectionDes(bool isPurchased);

  protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
};

ShopPnl* BuildShopPnl(Node& canvas);

}  // namespace ad
