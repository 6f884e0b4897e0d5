// Leaves a trail of smoke behind a moving object: every `spawnInterval` seconds it creates a
// puff of `smokePrefab` where the object is (only near the rocket and at quality 3 or above),
// drifting on at half the object's speed. The first puff comes after a random part of the
// interval, so that many trails do not puff in step.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class SmokeTrail : public Component {
 public:
  TemplateRef smokePrefab;
  float spawnInterval = 0.0f;

  Ref<SceneObject> smokeInstance;
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;

  static constexpr float kReach = 50.0f;  // no smoke farther than this from the rocket

  void Start() override;
  void SpawnSmoke();
};

}  // namespace rk::game
