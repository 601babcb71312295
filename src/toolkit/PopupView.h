#pragma once
// Floating popups: a damage number, heal, miss, condition or stone gain that punches,
// jumps or rises over a battler and then hands itself back (onAutoDestroy, where its owner
// returns it to a pool).
//
//   Pool<PopupViewScreen> pool(layer, PopupViewScreen::Template());
//   PopupViewScreen* v = pool.Get();
//   v->onAutoDestroy = [&pool](PopupViewScreen* p) { pool.PushToPool(p); };
//   v->node()->rect().anchoredPosition = {0, 120};
//   v->SetPopup(pi);
//
// PopupViewScreen is the screen-space view every live popup uses; PopupView is the
// world-space variant with the same three motions (no plate, no per-character jump).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Widgets.h"
#include "toolkit/PopupInfo.h"

namespace ad {

// Per-character offsets of one text, for character animations.
class CharAnimator {
  public:
    explicit CharAnimator(ui::Text* text) : text_(text) {}
    // Sizes the offsets to the text's characters (new ones at rest).
    void Refresh();
    int characterCount() const;
    Vec2 GetOffset(int index) const;
    void SetOffset(int index, Vec2 offset);

  private:
    ui::Text* text_;
};

class PopupViewScreen : public Component {
  public:
    float lifeTime = 0.6f;
    float punchScale = 0.5f;
    float punchDuration = 0.4f;
    ui::CanvasGroup* _cg = nullptr;
    Node* _tmps = nullptr;
    ui::Text* infoTMP = nullptr;
    ui::Text* popupTMP = nullptr;
    ui::Image* bgImg = nullptr;
    std::unique_ptr<CharAnimator> animator;
    Vec2 targetPos{0.0f, 4.0f};
    std::function<void(PopupViewScreen*)> onAutoDestroy;
    Vec3 jumpDistMin{}, jumpDistMax{};  // kept with the template, never read
    bool isInited = false;
    Vec3 jumpHeight{0.0f, 20.0f, 0.0f};
    float charJumpDuration = 0.4f;
    // Measures the plate; the current UiSystem's fonts when null.
    gfx::FontLibrary* fonts = nullptr;

    void Init();
    void SetPopup(const PopupInfo& pi);
    void AutoDestroy();

    // The motion under way (inert once it has ended).
    const Sequence& motion() const { return seq_; }

    // The view's layout: a canvas group root with a "bgImg" plate and "tmps" holding
    // "infoTMP" above "popupTMP".
    static Prefab Template();

  private:
    void Stay();
    void CharJump(const PopupInfo& pi);
    void Upper();
    void Jump(const PopupInfo& pi);
    Sequence seq_;
};

class PopupView : public Component {
  public:
    float lifeTime = 0.6f;
    float punchScale = 0.5f;
    float punchDuration = 0.4f;
    Node* _tmps = nullptr;
    ui::Text* infoTMP = nullptr;
    ui::Text* popupTMP = nullptr;
    Vec2 targetPos{0.0f, 1.0f};
    std::function<void(PopupView*)> onAutoDestroy;
    Vec3 jumpDistMin{}, jumpDistMax{};  // never read
    // The drift of Jump comes from the view's own numbers, never the game's.
    std::uint32_t seed = 0x9E3779B9u;

    void SetPopup(const PopupInfo& pi);
    void AutoDestroy();
    const Sequence& motion() const { return seq_; }

    static Prefab Template();

  private:
    Tween FadeTexts(float duration);
    Vec3 InsideUnitSphere();
    Sequence seq_;
};

}  // namespace ad
