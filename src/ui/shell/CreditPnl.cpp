/*
 * Scrolls the credits column once, reports its end to the view manager and runs a stored callback
 * after the hide.
 */
#include "ui/shell/CreditPnl.h"

#include "ui/shell/ViewMgr.h"

namespace ad {

void CreditPnl::OnCreditEnd() {
    if (ViewMgr* v = ViewMgr::Inst()) v->OnBackFromCredit();
}

void CreditPnl::HideWithCallback(std::function<void()> cb) {
    callback = std::move(cb);
    Hide();
}

void CreditPnl::OnShow() {
    roll_.Kill();
    if (!rollTrn) return;
    Node* roll = rollTrn;
    // From just under the screen to just above it.
    const float h = roll->rect().sizeDelta.y;
    const float parentH = node()->worldRect().height;
    // With a parent 960 high and a column of 900, the centre runs from -930 to 930, fully off
    // screen at both ends.
    roll->rect().anchoredPosition = {0.0f, -(parentH + h) * 0.5f};
    roll_ = TweenService::Main()
                .To([roll] { return roll->rect().anchoredPosition.y; },
                    [roll](float y) { roll->rect().anchoredPosition.y = y; }, (parentH + h) * 0.5f, rollTime)
                .SetEase(Ease::Linear)
                .SetLink(lifetimeToken())
                .OnComplete([this] { OnCreditEnd(); });
}

void CreditPnl::OnHide() {
    roll_.Kill();
}

void CreditPnl::OnLateHide() {
    // Emptied before the call, so a callback may store the next one.
    std::function<void()> cb = std::move(callback);
    callback = nullptr;
    if (cb) cb();
}

}  // namespace ad
