// A pick-up: scatters a little when it appears, is drawn towards the rocket (harder the
// closer it is) and, on touching the rocket or its shield, earns the level one credit and
// heals what it touched. Allied craft and captives it touches are healed without a credit.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Collectable : public Component {
 public:
  float healingPoints = 3.0f;
  TemplateRef pickupEffectPrefab;  // optional sparkle and chime where it was picked up

  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  Vec3 directionVectorNormalized{0.0f, 0.0f, 0.0f};
  // Set once the pick-up has been used up, so that a second contact in the same physics
  // step (rocket and shield together) neither pays nor heals twice.
  bool collected = false;
  bool paid = false;  // its one credit has been earned

  void Start() override;
  void Update() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(Collider& other) override;

  static constexpr int kLayer = 24;

 private:
  void Touch(SceneObject& other);
  bool PlayerInPlay() const;
};

}  // namespace rk::game
