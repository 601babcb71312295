/*
 * Blanks one text or counts it up, with the tween tied to the component's lifetime.
 */
#include "ui/kit/ResultView.h"

namespace ad {

void ResultView::InitView() {
    if (resultTMP) resultTMP->SetText("");
}

Tween ResultView::SetView(int num, float duration) {
    // Copied, so the callback needs no access to the component.
    ui::Text* t = resultTMP;
    return TweenService::Main()
        .Counter(
            0, num, duration,
            [t](const std::string& s) {
                if (t) t->SetText(s);
            },
            true)
        .SetLink(lifetimeToken());
}

}  // namespace ad
