#pragma once
// The full-screen cover that hides screen changes, and the graphics it drives.
//
//   Node* cover = canvas->CreateChild("Fade");
//   cover->rect().StretchToParent();
//   cover->AddComponent<FadeImage>()->color = gfx::Color::Black();
//   Fade* fade = cover->AddComponent<Fade>();
//   fade->FadeInOut(0.4f, 1.0f, [&] { SwapScreens(); }, [&] { Unlock(); });
//
// The cover runs on scaled game time. A new FadeInOut stops the one under way without its
// callbacks and goes on from the current cover.
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

namespace ad {

// A fading graphic: Range 0 = clear, 1 = fully covered.
class IFade {
  public:
    virtual ~IFade() = default;
    virtual float Range() const = 0;
    virtual void SetRange(float value) = 0;
};

class Fade : public Component {
  public:
    IFade* fade = nullptr;
    float cutoutRange = 0.0f;

    // A time at or below 0 covers and uncovers at once (the callbacks still run in order).
    RoutineHandle FadeInOut(float time, float wait, std::function<void()> callback = {},
                            std::function<void()> lateCallback = {});
    // Finds the graphic and shows the current cover (also what Start does).
    void Refresh();

  protected:
    void Start() override { Refresh(); }

  private:
    void Set(float r);
    Routine FadeInOutRoutine(float time, float wait, std::function<void()> callback,
                             std::function<void()> lateCallback);
};

// An iris cover: the clear hole in the middle shrinks as the range grows. Its "_Range" is
// 1 - range; at range 0 it is disabled and draws nothing.
class FadeImage : public ui::Graphic, public IFade {
  public:
    FadeImage() { color = gfx::Color::Black(); }
    float cutoutRange = 0.0f;
    float shaderRange = 1.0f;  // what "_Range" receives

    float Range() const override { return cutoutRange; }
    void SetRange(float value) override;
    void Draw(ui::DrawContext& ctx, const RectFrame& frame) override;
};

// A plain cover whose opacity is the range ("_Range" receives the range itself).
class FadeUI : public ui::Graphic, public IFade {
  public:
    FadeUI() { color = gfx::Color::Black(); }
    float cutoutRange = 0.0f;
    float shaderRange = 0.0f;

    float Range() const override { return cutoutRange; }
    void SetRange(float value) override;
    void Draw(ui::DrawContext& ctx, const RectFrame& frame) override;
};

}  // namespace ad
