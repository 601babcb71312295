#pragma once
// The stone shop: one row per pack (its stones, price and buy button), covered by a loading
// overlay until the store is ready; and the simulated store's confirm overlay.
//
// Paths: IAPPnl/Bg/{TitleTMP, IAPView<i>/{nameTMP, priceTMP, BuyBtn}, loadingPnl, NoteTMP,
// CloseBtn}; StoreConfirm/Bg/{TitleTMP, productTMP, priceTMP, BuyBtn, CancelBtn, DeferBtn, FailBtn}.
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "monetization/SimStore.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class IAPView : public Component {
  public:
    ui::Text* nameTMP = nullptr;
    ui::Text* priceTMP = nullptr;
    ui::Button* buyBtn = nullptr;

    void SetName(const std::string& name);
    void SetPrice(const std::string& price);
};

class IAPPnl : public PnlBase {
  public:
    Node* loadingPnl = nullptr;
    ui::Text* stoneTMP = nullptr;
    std::vector<IAPView*> views;

    void SetIAPViewsName();
    void SetIAPViewsPrice();
    void HideLoadingPnl();

  protected:
    void OnStart() override;
};

class StoreConfirmOverlay : public Component, public IPurchasePresenter {
  public:
    SimStore* store = nullptr;
    ui::Text* productTMP = nullptr;
    ui::Text* priceTMP = nullptr;
    ui::Button* buyBtn = nullptr;
    ui::Button* cancelBtn = nullptr;
    ui::Button* deferBtn = nullptr;
    ui::Button* failBtn = nullptr;

    void Present(const StoreProduct& product) override;
    void Choose(PurchaseChoice choice);

  protected:
    void Start() override;
};

IAPPnl* BuildIAPPnl(Node& canvas);
StoreConfirmOverlay* BuildStoreConfirm(Node& canvas);

}  // namespace ad
