// A large creature that drifts towards the rocket, turns to face it, leaves a trail of leg
// imprints around itself and pulls every body inside its trigger area towards its centre
// (bullets excepted), like a small gravity well.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class BlackPhantom : public Component {
 public:
  TemplateRef legPrefab;
  float legWobbleFactor = 0.0f;
  float chaseSpeed = 0.0f;
  float rotationSpeed = 0.0f;
  float playerAttractionDistance = 0.0f;
  float stationaryAttackDistance = 0.0f;
  float gravitationalPull = 0.0f;

  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  float speed = 0.0f;
  Vec3 directionVectorNormalized{0.0f, 0.0f, 0.0f};
  int legNumber = 1;
  float fixedX = 0.0f, fixedY = 0.0f;
  Ref<SceneObject> legInstance;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;
  void SpawnLeg();
  void RotateToTarget();

  // The pull on a body of mass `mass` at `distance` from the centre (along the line to the
  // centre); public for tests.
  static float PullStrength(float gravitationalPull, float mass, float distance);
};

}  // namespace rk::game
