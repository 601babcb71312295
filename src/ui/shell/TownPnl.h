#pragma once
// The town menu, the inn and the smith: laid out with their buttons bound, but nothing
// opens them (the town is the main view's footer).
#include <vector>

#include "engine/core/Enum.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

AD_ENUM(TownMenuType, None, Dngn, Shop, Inn, Smith, Status)

class TownBtn : public BtnBase {
  public:
    TownMenuType townMenuType = TownMenuType::None;
    ui::Text* townMenuTMP = nullptr;
};

class TownPnl : public PnlBase {
  public:
    std::vector<TownBtn*> townBtnList;
    ui::Button* raidBtn = nullptr;

    void TownBtnPressed(TownMenuType /*type*/) {}
    // Each button's label: the text of "Town_" + its menu type.
    void InitTownBtns();

  protected:
    // Takes the place of the base's start: the panel initialises on its first Show only.
    void Start() override;
};

class InnPnl : public PnlBase {
  public:
    ui::Text* priceTMP = nullptr;
    ui::Button* innBtn = nullptr;
    int innPrice = 0;

    void StayInn();

  protected:
    void OnStart() override;
};

class SmithPnl : public PnlBase {
  public:
    ui::Button* smithBtn = nullptr;

  protected:
    void OnStart() override;
};

}  // namespace ad
