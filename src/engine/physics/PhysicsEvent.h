// What one physics step (or a change between steps) reports, before it is dispatched to
// components. Shapes and joints stay valid until their owner destroys them, which purges
// every pending event that names them.
#pragma once

#include <box2d/b2_math.h>

namespace rk {

class PhysicsShape;
class PhysicsJoint;

enum class PhysicsEventKind {
  ContactBegin,
  ContactStay,
  ContactEnd,
  TriggerBegin,
  TriggerStay,
  TriggerEnd,
  JointBreak,
};

struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::ContactBegin;
  PhysicsShape* a = nullptr;
  PhysicsShape* b = nullptr;
  PhysicsJoint* joint = nullptr;
  // First contact point (world) and the velocity of b's material point there minus a's,
  // both taken when the pair began touching, before the solver resolved it.
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 relativeVelocity{0.0f, 0.0f};
};

}  // namespace rk
