// What a contact callback receives: both sides of one touching pair, seen from the side
// whose callback runs. Pointers are valid for the duration of the callback.
#pragma once

#include "engine/core/Math.h"

namespace rk {

class Body;
class Collider;
class SceneObject;

struct Contact {
  Collider* collider = nullptr;        // this side's collider
  Collider* otherCollider = nullptr;   // the other side's collider
  SceneObject* otherObject = nullptr;  // the other collider's object
  Body* body = nullptr;                // this side's body, or null for a static collider
  Body* otherBody = nullptr;           // the other side's body, or null
  // First contact point (world) and the other side's point velocity minus this side's,
  // both taken when the pair began touching, before the solver acted.
  Vec2 point{0.0f, 0.0f};
  Vec2 relativeVelocity{0.0f, 0.0f};
};

}  // namespace rk
