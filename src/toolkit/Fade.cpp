/*
 * Paces a screen cover from its current range up to 1, holds it, and brings it back to 0, with a
 * callback at full cover and another at the end. Fade owns the timing and passes each range
 * through Set to an IFade graphic, which turns it into an iris or an opacity. Without a graphic,
 * the timing and callbacks still run.
 */
#include "toolkit/Fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ad {

void Fade::Refresh() {
    fade = GetComponent<IFade>();
    if (!fade) {
        log::Error("Fade: no fading graphic on " + node()->Path());
        return;
    }
    fade->SetRange(cutoutRange);
}

void Fade::Set(float r) {
    cutoutRange = r;
    if (fade) fade->SetRange(r);
}

RoutineHandle Fade::FadeInOut(float time, float wait, std::function<void()> callback,
                              std::function<void()> lateCallback) {
    if (!fade) fade = GetComponent<IFade>();
    StopAllRoutines();
    return StartRoutine(FadeInOutRoutine(time, wait, std::move(callback), std::move(lateCallback)));
}

// The callbacks are taken by value because the routine outlives the call that starts it.
Routine Fade::FadeInOutRoutine(float time, float wait, std::function<void()> callback,
                               std::function<void()> lateCallback) {
    const Time& clock = scene().time();
    // Without a positive time there is nothing to pace: cover and uncover at once.
    if (time > 0.0f) {
        // Only the uncovered part takes time. With time 0.4 and a cover of 0.25, the end is 0.3 s
        // away and the first step gives 1 - 0.3 / 0.4 = 0.25, so the cover doesn't jump.
        const double end = clock.timeAsDouble() + static_cast<double>(time) * (1.0 - cutoutRange);
        while (clock.timeAsDouble() <= end) {
            Set(static_cast<float>(1.0 - (end - clock.timeAsDouble()) / time));
            co_await NextFrame();
        }
    }
    Set(1.0f);
    if (callback) callback();
    co_await WaitSeconds(wait);
    if (time > 0.0f) {
        const double end = clock.timeAsDouble() + static_cast<double>(time) * cutoutRange;
        while (clock.timeAsDouble() <= end) {
            Set(static_cast<float>((end - clock.timeAsDouble()) / time));
            co_await NextFrame();
        }
    }
    // Runs before the cover is cleared.
    if (lateCallback) lateCallback();
    Set(0.0f);
}

void FadeImage::SetRange(float value) {
    cutoutRange = value;
    SetEnabled(true);
    shaderRange = 1.0f - value;
    if (value <= 0.0f) SetEnabled(false);
}

void FadeImage::Draw(ui::DrawContext& ctx, const RectFrame& frame) {
    if (cutoutRange <= 0.0f) return;
    const gfx::Color c = DrawColor(ctx, color);
    const gfx::Rect r = ctx.ToScreen(frame.rect);
    if (cutoutRange >= 1.0f) {
        ctx.renderer.FillRect(r, c);
        return;
    }
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // Half the diagonal reaches the corners, plus a small margin. An 800 by 600 rect gives 502, so
    // at half range the hole has a radius of 251. The ring spills over the sides, hence the clip.
    const float reach = std::sqrt(r.w * r.w + r.h * r.h) * 0.5f + 2.0f;
    ctx.renderer.PushClip(r);
    ctx.renderer.FillArc(cx, cy, reach * std::clamp(shaderRange, 0.0f, 1.0f), reach, 0.0f, 360.0f, c);
    ctx.renderer.PopClip();
}

void FadeUI::SetRange(float value) {
    cutoutRange = value;
    shaderRange = value;
}

void FadeUI::Draw(ui::DrawContext& ctx, const RectFrame& frame) {
    const float a = std::clamp(shaderRange, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    gfx::Color c = DrawColor(ctx, color);
    // Scales the colour's own alpha: 0.5 at half range draws at 0.25.
    c.a *= a;
    ctx.renderer.FillRect(ctx.ToScreen(frame.rect), c);
}

}  // namespace ad
