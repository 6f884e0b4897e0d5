// A planet's gravity field: every body overlapping the planet's trigger is pulled towards
// its centre with an acceleration that falls off with the square root of the distance
// (constant within 1 unit). Bodies at speed 15 or more, and objects tagged "IgnoreGravity",
// are not pulled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {
class Body;
}

namespace rk::game {

class Gravity : public Component {
 public:
  float gravityStrength = 10.0f;
  Ref<Body> rigidbodyToPush;
  Vec2 forceToAdd;

  void OnTriggerStay(Collider& other) override;
};

}  // namespace rk::game
