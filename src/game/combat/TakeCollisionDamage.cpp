/*
 * Logs a damage figure for each contact with another body, the squared relative speed times the
 * smaller mass times -0.1, and changes no health.
 */
#include "game/combat/TakeCollisionDamage.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"

namespace rk::game {

void TakeCollisionDamage::OnContactBegin(const Contact& contact) {
  if (contact.otherBody == nullptr) return;
  float own = contact.body != nullptr ? contact.body->Mass() : contact.otherBody->Mass();
  float m = std::min(own, contact.otherBody->Mass());
  float v2 = LengthSquared(contact.relativeVelocity);
  float damage = v2 * m * -0.1f;
  std::ostringstream line;
  // A speed of 10 and a smaller mass of 2 log -20, then -50.
  line << damage << "     " << std::min(damage, -50.0f);
  game().log().Line(line.str());
}

RK_REGISTER_COMPONENT(TakeCollisionDamage, [](rk::TypeBuilder<TakeCollisionDamage>&) {});

}  // namespace rk::game
