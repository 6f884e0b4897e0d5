// Keeps an object (a hovering sentry, a station module, a probe) at an anchor point: it turns
// its nose (+x) towards the anchor and thrusts forward, harder the farther it is and the
// better it is aligned, so that after a push it comes back to its place. The anchor may
// wander at random around the start point. It shows a thrust flame near the rocket and dies
// (through its Health) once the object it depends on is gone.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class TryToMaintainPosition : public Component {
 public:
  // ---- tuning ----
  float power = 0.0f;
  float rotationSpeed = 0.0f;
  float wiggleRadiusAroundStart = 0.0f;
  Ref<SceneObject> dependentPrefab;
  TemplateRef flamePrefab;
  float flameOffsetX = 0.0f, flameOffsetY = 0.0f;

  // ---- run-time state ----
  Vec3 startPosition{0.0f, 0.0f, 0.0f};
  Vec3 anchorPosition{0.0f, 0.0f, 0.0f};
  float startPower = 0.0f;
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  float distanceToAnchorPosition = 0.0f;
  Vec2 directionToAnchor{0.0f, 0.0f};
  float anchorPositionAngle = 0.0f;
  float anchorPositionAngleDifference = 0.0f;
  float rotationF = 0.0f;
  bool hasDependentObject = false;
  int flameInstanceMax = 0, flameInstanceI = 0, flameInstanceJ = 0;
  std::vector<Ref<SceneObject>> flameInstanceList;
  Ref<SceneObject> flameInstance;

  void Start() override;
  void FixedUpdate() override;

  void Wiggle();
  void RotateToAnchorPosition();
  void Flame();
  void DependentDestruction();

 private:
  bool DependentGone() const { return hasDependentObject && !dependentPrefab; }
};

}  // namespace rk::game
