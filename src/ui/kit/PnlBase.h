#pragma once
// The base of every screen: a 0.2 s canvas-group fade in and out, a one-time Init that
// binds the close buttons, and five hooks for the concrete panels.
//
//   class ShopPnl : public PnlBase {
//   protected:
//       void OnStart() override { buyBtn->onClick.Subscribe([this] { Buy(); }).AddTo(lifetime()); }
//       void OnShow() override { Refresh(); }
//   };
//   shop->Show();   // OnShow now, OnLateShow when the fade ends
//   shop->Hide();   // OnHide now; deactivated, then OnLateHide, when the fade ends
//
// Every Show and Hide kills the fade under way without its completion, so a quick Hide then
// Show never lets the old close deactivate the reopened panel.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"

namespace ad {

class PnlBase : public Component {
  public:
    static constexpr float kFadeTime = 0.2f;

    std::vector<ui::Button*> closeBtn;
    ui::CanvasGroup* _cg = nullptr;  // this object's group when not set
    Sequence animSeq;

    bool IsActive() const { return isActive; }

    void Init();
    virtual void Show();
    virtual void Hide();
    virtual void ShowImmediate();
    virtual void HideImmediate();
    void TempShow();
    void TempHide();

  protected:
    void Start() override;

    virtual void OnStart() {}
    virtual void OnShow() {}
    virtual void OnLateShow() {}
    virtual void OnHide() {}
    virtual void OnLateHide() {}

    ui::CanvasGroup* Group();
    bool isActive = false;
    bool isInited = false;
};

}  // namespace ad
