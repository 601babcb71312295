#pragma once
// The credits at the end of the story: the roll rises once and its end hands back to the
// view manager, which closes the panel with a callback.
#include <functional>

#include "engine/core/Tween.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class CreditPnl : public PnlBase {
  public:
    static constexpr float kRollTime = 12.0f;

    std::function<void()> callback;  // run once after the next hide
    Node* rollTrn = nullptr;         // the rising column of names
    float rollTime = kRollTime;

    // The end of the credit roll.
    void OnCreditEnd();
    void HideWithCallback(std::function<void()> cb);

  protected:
    void OnShow() override;
    void OnHide() override;
    void OnLateHide() override;

  private:
    Tween roll_;
};

}  // namespace ad
