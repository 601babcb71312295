#pragma once
// Shakes the camera (the node whose position is the view) along one swinging line with a
// strength that falls to nothing over each pass. Started from a bound event; no code
// starts it.
//
//   auto* shake = worldRoot->AddComponent<CamShake>();
//   shake->targetCam = cameraNode;
//   shake->StartCameraShake();
//
// The offset is put on just before the frame is drawn (after the tweens) and taken off
// right after it, so game code always sees the camera at rest. Within one drawn frame the
// strongest shake of all CamShakes wins.
#include <cstdint>

#include "engine/core/FrameHooks.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace ad {

class CamShake : public Component {
  public:
    bool shakeCam = false;
    NodeRef targetCam;  // the scene's first root (the main camera's stand-in) when not set
    float shakeAngle = 90.0f;
    bool randomShakeAngle = false;
    float shakeDuration = 0.5f;
    float shakeDelay = 0.0f;
    int shakeRepeat = 1;
    float shakeStep = 0.03f;
    float shakeStrength = 0.1f;
    bool useFalloff = false;
    float falloffMin = 10.0f;
    float falloffMax = 20.0f;
    static inline Vec2 camInitPos{};
    static inline std::int64_t lastFrame = -1;
    static inline float crntFrameMaxPow = -1.0f;
    RoutineHandle shakeRoutine;
    float shakeOffset = 0.0f;
    bool camIsShaking = false;

    void StartCameraShake();
    void StopCameraShake();

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    Routine Shake();
    void PreRender();
    void PostRender();
    void AddHooks();
    void RemoveHooks();
    FrameHooks::HookId pre_ = 0, post_ = 0;
};

}  // namespace ad
