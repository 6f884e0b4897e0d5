// A trigger strip at the edge of a level that pushes bodies back into the play area, harder
// the deeper they are in; objects tagged "IgnoreGravity" pass freely.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class BorderBehaviour : public Component {
 public:
  bool pushLeft = false, pushRight = false, pushUp = false, pushDown = false;
  float inputMultiplier = 2.0f;
  float xForce = 0.0f, yForce = 0.0f;
  Vec3 pushVector;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
};

}  // namespace rk::game
