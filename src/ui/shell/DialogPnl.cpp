#include "ui/shell/DialogPnl.h"

#include "services/AudioMgr.h"

namespace ad {

void DialogPnl::SetDialog(Dialog dialog) {
    dialogQueue.push_back(std::move(dialog));
    if (!crntDialog) ShowNext();
    if (!IsActive()) {
        Show();
        // Show made the panel take taps again.
        IgnoreMashing();
    }
}

void DialogPnl::ShowNext() {
    IgnoreMashing();
    if (dialogQueue.empty()) return;
    if (crntDialog) {
        if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(SfxType::CatTab, true);
        DoAnim();
    }
    crntDialog = std::move(dialogQueue.front());
    dialogQueue.pop_front();
    if (titleTMP) titleTMP->SetText(crntDialog->title);
    if (msgTMP) msgTMP->SetText(crntDialog->msg);
}

void DialogPnl::IgnoreMashing() {
    ui::CanvasGroup* cg = Group();
    cg->interactable = false;
    // One lock at a time: an older page's unlock must not cut a newer page's 0.4 s short.
    unlock_.Kill();
    unlock_ = TweenService::Main()
                  .DelayedCall(
                      kMashingLock,
                      [this, cg] {
                          // A close under way keeps the panel deaf.
                          if (IsActive()) cg->interactable = true;
                      },
                      true)
                  .SetLink(lifetimeToken());
}

void DialogPnl::DoAnim() {
    if (!_bg) return;
    bgTwn.Complete();
    bgTwn.Kill();
    Node* bg = _bg;
    bgTwn = TweenService::Main()
                .Punch([bg] { return bg->rect().localScale; }, [bg](Vec2 s) { bg->rect().localScale = s; },
                       Vec2{0.1f, 0.1f}, 0.2f, 1, 1.0f)
                .SetLink(bg->lifetimeToken());
}

void DialogPnl::Hide() {
    if (!dialogQueue.empty()) {
        ShowNext();
        return;
    }
    crntDialog.reset();
    PnlBase::Hide();
}

void DialogPnl::OnLateHide() {
    // Taken before it runs: an end action that sets the next end action keeps it.
    std::function<void()> end = std::move(OnDialogEnd);
    OnDialogEnd = nullptr;
    if (end) end();
}

}  // namespace ad
