#pragma once
// The queued message dialog. Pages wait their turn; the close button shows the next one
// and, after the last, closes the panel and runs the one-shot end action.
//
//   dialog->SetDialog(Dialog("Cleared", "Thank you for playing"));
//   dialog->SetCallback([] { BattleMgr::Inst()->ResumeBattle(); });   // after the last page
//
// A page takes no tap for 0.4 s of unscaled time after it appears, so a mashed button
// never skips pages.
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "model/Dialog.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class DialogPnl : public PnlBase {
  public:
    static constexpr float kMashingLock = 0.4f;
    static constexpr float TEXT_SPD = 30.0f;  // never read: the message shows whole at once

    Node* _bg = nullptr;  // the frame that punches on every new page
    ui::Text* titleTMP = nullptr;
    ui::Text* msgTMP = nullptr;
    std::deque<Dialog> dialogQueue;
    std::function<void()> OnDialogEnd;  // one-shot, after the last page has faded out
    std::optional<Dialog> crntDialog;
    Tween msgTwn;  // never read
    Tween bgTwn;

    void SetDialog(Dialog dialog);
    void ShowNext();
    void IgnoreMashing();
    void DoAnim();
    void SetCallback(std::function<void()> onDialogEnd) { OnDialogEnd = std::move(onDialogEnd); }
    void Hide() override;

  protected:
    void OnLateHide() override;

  private:
    Tween unlock_;
};

}  // namespace ad
