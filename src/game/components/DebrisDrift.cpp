/*
 * Gives the object's body one random torque and one random force at start, and does nothing when
 * there is no body.
 */
#include "game/components/DebrisDrift.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

void DebrisDrift::Start() {
  Body* body = object().body;
  if (body == nullptr) return;
  Random& random = game().random();
  // Scaling by mass gives light and heavy pieces the same range of force per unit of mass.
  float m = body->Mass();
  body->AddTorque(random.Range(-10.0f * m, 10.0f * m));
  body->AddForce(
      Vec2{random.Range(-100.0f * m, 100.0f * m), random.Range(-100.0f * m, 100.0f * m)});
}

RK_REGISTER_COMPONENT(DebrisDrift, [](rk::TypeBuilder<DebrisDrift>&) {});

}  // namespace rk::game
