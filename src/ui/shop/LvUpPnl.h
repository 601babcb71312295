#pragma once
// The level-up screen: the party's level, max HP, ATK and DEF now and at the next level, the
// price of the next level, and a purchase of one level at a time with a flash and a burst.
//
//   LvUpPnl* lvUp = BuildLvUpPnl(*canvas);
//   vm->hooks.openLvUp = [lvUp] { lvUp->Show(); };
//
// Paths: LvUpPnl/Bg/{LvPlate/lvTMP, StatusView<i>/valTMP (0 max HP, 1 ATK, 2 DEF), PricePlate/costTMP,
// lvUpBtn, CharImg/charFx, _particle, CloseBtn}.
#include <array>
#include <string>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class LvUpPnl : public PnlBase {
  public:
    static constexpr float kFlashTime = 0.8f;
    static constexpr float kFlashAlpha = 0.85f;  // the glow at a colour factor of 1

    ui::Text* lvTMP = nullptr;
    std::array<StatusView*, 3> statusViews{};  // max HP, ATK, DEF
    ui::Text* costTMP = nullptr;
    ui::Button* lvUpBtn = nullptr;
    ui::ParticleBurst* _particle = nullptr;
    ui::Image* charFx = nullptr;  // the flash over the character picture; its alpha follows the factor
    Tween lvUpFxTwn;
    int cost = 0;  // the price shown

    // "<sprite=24> 1,000": the money icon and the price.
    static std::string CostText(int cost);

    void UpdateStatusViews();
    void UpdateCost();
    // Buys one level; false when the level is at its cap or the money does not cover it.
    bool DoLvUp();
    void DoLvUpFx();

  protected:
    void OnStart() override;
    void OnShow() override;
};

LvUpPnl* BuildLvUpPnl(Node& canvas);

}  // namespace ad
