// An arm of a larger structure: while the rocket is within 40 units it now and then creates
// a droid (a craft) fixed to the arm by a breakable joint and frozen (no thrust, no shooting),
// releases it at random with its fighting values restored, and releases it for good once the
// structure's base is gone.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class DroidArm : public Component {
 public:
  Ref<SceneObject> baseObject;
  TemplateRef droidPrefab;
  TemplateRef releaseEffectPrefab;
  float spawnProbability = 0.0f;
  float releaseProbability = 0.0f;

  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  Ref<SceneObject> droidInstance;
  Ref<SceneObject> releaseEffectInstance;
  float droidShootRange = 0.0f;
  float droidPower = 0.0f;
  bool droidCaptured = false;  // its fighting values have been saved
  int droidsReleased = 0;

  void Start() override;
  void SpawnDroid();
  void CheckBase();
  void CaptureDroidProperties();
  void FreezeDroid();
  void ReleaseDroid();

 private:
  bool baseChecksEnded_ = false;
};

}  // namespace rk::game
