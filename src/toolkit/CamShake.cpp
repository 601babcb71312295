/*
 * Swings a camera node by moving it before a frame is drawn and putting it back afterwards. A
 * routine works out the current offset over time, and two frame hooks apply and undo it, so the
 * routine itself never moves the camera. StartCameraShake installs the hooks and StopCameraShake
 * removes them. The rest position and the frame's bookkeeping are static, shared by all shakers.
 */
#include "toolkit/CamShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace ad {

void CamShake::Awake() {
    if (!targetCam.get() && !scene().roots().empty()) targetCam = scene().roots().front().get();
}

void CamShake::AddHooks() {
    // Drops hooks still held, so a restart doesn't apply the offset twice.
    RemoveHooks();
    // The tween phase is the last one before drawing; render hooks added now run after
    // the frame's drawing.
    pre_ = scene().hooks().Add(
        FramePhase::Tweens, [this](const Time&) { PreRender(); }, lifetimeToken());
    post_ = scene().hooks().Add(
        FramePhase::Render, [this](const Time&) { PostRender(); }, lifetimeToken());
}

void CamShake::RemoveHooks() {
    if (pre_) scene().hooks().Remove(pre_);
    if (post_) scene().hooks().Remove(post_);
    // Zero means that no hook is held, so a repeated call does nothing.
    pre_ = post_ = 0;
}

void CamShake::StartCameraShake() {
    StopCameraShake();
    AddHooks();
    shakeOffset = 0.0f;
    camIsShaking = true;
    shakeRoutine = StartRoutine(Shake());
}

void CamShake::StopCameraShake() {
    camIsShaking = false;
    if (shakeRoutine) StopRoutine(shakeRoutine);
    RemoveHooks();
}

void CamShake::OnDisable() {
    StopAllRoutines();
    if (shakeCam) RemoveHooks();
}

Routine CamShake::Shake() {
    co_await WaitSeconds(shakeDelay);
    float t = 0.0f, sign = 1.0f, stepTimer = 0.0f, falloff = 0.0f;
    int repeats = shakeRepeat;
    shakeOffset = 0.0f;
    for (;;) {
        if (t >= shakeDuration) {
            --repeats;
            // The excess carries into the next pass: 0.51 s of a 0.5 s pass leaves 0.01 s.
            if (repeats >= 1) t -= shakeDuration;
        }
        if (t >= shakeDuration) {
            shakeOffset = 0.0f;
            StopCameraShake();
            co_return;
        }
        const float dt = time().deltaTime();
        stepTimer += dt;
        if (stepTimer > shakeStep) {
            stepTimer = 0.0f;
            bool apply = true;
            float strength = shakeStrength;
            if (useFalloff) {
                Node* cam = targetCam.get();
                const Vec2 a = cam ? cam->worldRect().center() : Vec2{};
                const Vec2 b = node()->worldRect().center();
                const float d = std::hypot(a.x - b.x, a.y - b.y);
                // With falloffMin 10 and falloffMax 20, a camera 15 away gets half the strength,
                // and one nearer than 10 gets all of it.
                const float w = (d - falloffMin) / (falloffMax - falloffMin);
                falloff = w < 0.0f ? 1.0f : 1.0f - std::min(w, 1.0f);
                apply = falloff > 0.0f;
                strength = falloff * shakeStrength;
            }
            if (apply) {
                // Halfway through a pass, a strength of 0.1 gives an offset of 0.05.
                shakeOffset = sign * strength * (1.0f - std::clamp(t / shakeDuration, 0.0f, 1.0f));
                const bool wasNegative = sign < 0.0f;
                sign = -sign;
                // A new angle is picked on a negative swing, and the positive swing after it keeps
                // that angle.
                if (wasNegative && randomShakeAngle) shakeAngle = Random::Global().Range(0.0f, 180.0f);
            }
        }
        t += dt;
        co_await NextFrame();
    }
}

void CamShake::PreRender() {
    Node* cam = targetCam.get();
    if (!camIsShaking || !cam) return;
    const std::int64_t frame = time().frameCount();
    // Only the first shaker in a frame stores the rest position; a later one would read a camera
    // that is already shifted.
    if (lastFrame < frame) {
        camInitPos = cam->rect().anchoredPosition;
        lastFrame = frame;
        crntFrameMaxPow = -1.0f;
    }
    if (shakeOffset > crntFrameMaxPow) {
        crntFrameMaxPow = shakeOffset;
        const float rad = shakeAngle * std::numbers::pi_v<float> / 180.0f;
        Vec2 dir{std::cos(rad), std::sin(rad)};
        const float len = std::hypot(dir.x, dir.y);
        dir = len <= 1e-5f ? Vec2{} : Vec2{dir.x / len, dir.y / len};
        cam->rect().anchoredPosition = cam->rect().anchoredPosition + dir * shakeOffset;
    }
}

void CamShake::PostRender() {
    Node* cam = targetCam.get();
    if (camIsShaking && cam) cam->rect().anchoredPosition = camInitPos;
}

}  // namespace ad
