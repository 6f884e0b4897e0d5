// Drives the main camera: follows its target (normally the rocket) with a look-ahead along
// the velocity and the nose, widens the view with speed, and runs the one-off zoom out and
// back of the special weapon while the slowed time scale returns to normal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {
class Camera;
}

namespace rk::game {

class CameraFollow : public Component {
 public:
  Ref<SceneObject> target;
  bool externalZoomOutTrigger = false;
  float publicZoomMultiplier = 1.0f;  // half height = 6 x this + speed zoom
  float publicLerpMultiplier = 1.0f;  // 10 while SetFastLerp is in force

  Ref<SceneObject> player;
  Ref<Camera> _camera;
  Vec3 velocityPosCorr;
  float velocityZoom = 0.0f;
  Vec3 facingPosCorr;
  Vec3 otherPosCorr;
  Vec3 lerpedPosition;

  void OnCreate() override;
  void Start() override;
  void FixedUpdate() override;
  void PostUpdate() override;

  void SetFastLerp() { publicLerpMultiplier = 10.0f; }
  void ResetLerp() { publicLerpMultiplier = 1.0f; }
  void CheckIfZoomOutNeeded();
  void ZoomOut();
  void ZoomIn();
};

}  // namespace rk::game
