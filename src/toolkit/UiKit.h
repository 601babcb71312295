#pragma once
// Small components the screens place on their objects: menu badges that pulse in step,
// a press enlargement, the safe-area fit, an endless texture scroll, a timed removal and
// the pooled visual effect.
#include <functional>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"

namespace ad {

AD_ENUM(BadgeType, LvUp, Eqp, Shop, Inv, RewardAd)

// A menu badge whose pulse follows one shared time, so every badge pulses in step.
class AnimatorSync : public Component {
  public:
    static constexpr std::string_view Hash_motionTime = "Motion time";
    BadgeType badgeType = BadgeType::LvUp;
    float motionTime = 0.0f;  // the pulse's "Motion time" parameter
    float pulse = 0.12f;      // how much larger the badge gets at the top of a pulse

    // Only while the badge is shown (a hidden one resumes in step when shown again).
    void Sync(float time);
    void Show();
    void Hide();
};

// Enlarges a pressed control a little; dragging off it restores the size.
class BtnAnim : public Component, public ui::PointerHandler {
  public:
    Node* _trn = nullptr;  // this node when not set
    float pressedSize = 1.05f;
    Vec2 originalSize{1.0f, 1.0f};

    void OnPointerDown(const ui::PointerEvent&) override;
    void OnPointerUp(const ui::PointerEvent&) override;
    void OnPointerExit(const ui::PointerEvent&) override;

  private:
    Node* Trn() { return _trn ? _trn : node(); }
};

// The device's safe area in pixels (y up from the bottom edge) and its screen size.
struct DeviceSafeArea {
    Rect safe{0.0f, 0.0f, 540.0f, 960.0f};
    Vec2 screen{540.0f, 960.0f};
};

// Fits its region into the device's safe area once, when the object is created.
class SafeArea : public Component {
  public:
    bool ignoreBottom = false;
    // Where the safe area comes from; a desktop window has no notch.
    static inline std::function<DeviceSafeArea()> provider;

  protected:
    void Awake() override;
};

// Scrolls a picture's texture rectangle endlessly on game time.
class UVScrollScreen : public Component {
  public:
    float scrollSpeedX = 0.1f;  // texture widths per second
    float scrollSpeedY = 0.1f;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the texture rectangle shown

  protected:
    void Update() override;
};

// Removes its object a few seconds after it starts (never when the time is 0).
class SelfDestruct : public Component {
  public:
    float selfdestruct_in = 4.0f;

  protected:
    void Start() override;
};

// A pooled visual effect that ends itself after its lifetime of real time.
class FxObj : public Component {
  public:
    float lifetime = 1.0f;
    std::function<void(FxObj*)> OnFxEnd;

    void SetFx();

  private:
    Tween end_;
};

}  // namespace ad
