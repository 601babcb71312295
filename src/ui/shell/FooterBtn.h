#pragma once
// One tab of the main view's footer. Locked tabs show dimmed with a padlock; the view
// manager unlocks them from the cleared map nodes.
#include "engine/core/Enum.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"

namespace ad {

AD_ENUM(FooterType, Shop, LvUp, Eqp, Inv, Record, Settings)

class FooterBtn : public BtnBase {
  public:
    static constexpr float kLockedAlpha = 0.2f;

    ui::CanvasGroup* _cg = nullptr;  // this object's group when not set
    FooterType footerType = FooterType::Shop;
    Node* badge = nullptr;  // no code reads it: the view manager's badges drive the pulse
    Node* _lock = nullptr;
    bool isUnlocked = false;

    void UnlockBtn(bool unlocked);
};

}  // namespace ad
