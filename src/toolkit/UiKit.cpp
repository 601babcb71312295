/*
 * Drives small UI components from the clock, pointer events or delayed calls; most act by setting
 * their node's scale, anchors or lifetime.
 */
#include "toolkit/UiKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace ad {

void AnimatorSync::Sync(float time) {
    if (!node()->activeInHierarchy()) return;
    motionTime = time;
    const float phase = time - std::floor(time);
    // A raised cosine: scale 1 at phase 0, 1.12 at phase 0.5 with the default pulse, and back to 1
    // without a jump.
    const float s = 1.0f + pulse * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * phase));
    node()->rect().localScale = {s, s};
}

void AnimatorSync::Show() {
    node()->SetActive(true);
}
void AnimatorSync::Hide() {
    node()->SetActive(false);
}

void BtnAnim::OnPointerDown(const ui::PointerEvent&) {
    Trn()->rect().localScale = {pressedSize, pressedSize};
}
void BtnAnim::OnPointerUp(const ui::PointerEvent&) {
    Trn()->rect().localScale = originalSize;
}
void BtnAnim::OnPointerExit(const ui::PointerEvent&) {
    Trn()->rect().localScale = originalSize;
}

void SafeArea::Awake() {
    const DeviceSafeArea d = provider ? provider() : DeviceSafeArea{};
    if (d.screen.x <= 0.0f || d.screen.y <= 0.0f) return;
    RectTransform& r = node()->rect();
    // Anchors are fractions of the screen: a safe area from y 48 to 912 on a 960-high screen gives
    // 0.05 and 0.95.
    r.anchorMin = {d.safe.x / d.screen.x, d.safe.y / d.screen.y};
    r.anchorMax = {(d.safe.x + d.safe.width) / d.screen.x, (d.safe.y + d.safe.height) / d.screen.y};
    if (ignoreBottom) r.anchorMin.y = 0.0f;
}

void UVScrollScreen::Update() {
    const float t = time().time();
    auto frac = [](float v) { return std::clamp(v - std::floor(v), 0.0f, 1.0f); };
    uvRect = {frac(t * scrollSpeedX), frac(t * scrollSpeedY), 1.0f, 1.0f};
}

void SelfDestruct::Start() {
    if (selfdestruct_in == 0.0f) return;
    Node* n = node();
    // The link ties the call to this component's lifetime, as n may be gone before the delay ends.
    TweenService::Main().DelayedCall(selfdestruct_in, [n] { Destroy(n); }).SetLink(lifetimeToken());
}

void FxObj::SetFx() {
    // Stops the timer of an earlier use, which would otherwise end this run too soon.
    end_.Kill();
    end_ = TweenService::Main()
               .DelayedCall(
                   lifetime,
                   [this] {
                       if (OnFxEnd) OnFxEnd(this);
                   },
                   true)
               .SetLink(lifetimeToken());
}

}  // namespace ad
