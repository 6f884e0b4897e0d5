/*
 * Steers a body round a centre through its velocity instead of placing it. Start derives the
 * angle, and a missing radius, from where the object stands; each FixedUpdate then advances the
 * angle, finds the ring point and steers towards it.
 */
#include "game/components/OrbitWatchedObject.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

constexpr float kDegrees = 180.0f / kPi;

}  // namespace

void OrbitWatchedObject::Start() {
  const SceneObject* c = center.get();
  if (c == nullptr) return;
  const Vec2 offset = Flat(transform().position()) - Flat(c->transform().position());
  if (radius <= 0.0f) radius = Length(offset);
  // An object practically on the centre has no usable direction and starts at 0. An offset of (0,
  // 5) gives 90 degrees.
  angle = Length(offset) > 0.001f ? std::atan2(offset.y, offset.x) * kDegrees : 0.0f;
}

void OrbitWatchedObject::FixedUpdate() {
  const SceneObject* c = center.get();
  Body* body = Get<Body>();
  if (c == nullptr || body == nullptr) return;
  const float dt = game().time().deltaTime();
  // fmod keeps the angle small, so float precision does not fade over a long run. It keeps the
  // sign, so a negative speed gives angles between -360 and 0.
  angle = std::fmod(angle + degreesPerSecond * dt, 360.0f);
  const float a = angle / kDegrees;
  const Vec2 ringPoint = Flat(c->transform().position()) + Vec2{std::cos(a), std::sin(a)} * radius;
  // The ring point's own speed plus a pull that closes the gap to it.
  const float tangential = radius * degreesPerSecond / kDegrees;
  const Vec2 along = Vec2{-std::sin(a), std::cos(a)} * tangential;
  Vec2 wanted = along + (ringPoint - Flat(transform().position())) * stiffness;
  const float speed = Length(wanted);
  // Scaling the whole vector caps the speed but keeps the direction: (12, 16) has length 20, and a
  // maxSpeed of 8 turns it into (4.8, 6.4).
  if (speed > maxSpeed) wanted = wanted * (maxSpeed / speed);
  body->SetVelocity(wanted);
}

RK_REGISTER_COMPONENT(OrbitWatchedObject, [](rk::TypeBuilder<OrbitWatchedObject>& t) {
  t.Field("center", &OrbitWatchedObject::center);
  t.Field("radius", &OrbitWatchedObject::radius);
  t.Field("degreesPerSecond", &OrbitWatchedObject::degreesPerSecond);
  t.Field("maxSpeed", &OrbitWatchedObject::maxSpeed);
  t.Field("stiffness", &OrbitWatchedObject::stiffness);
  t.Field("angle", &OrbitWatchedObject::angle);
});

}  // namespace rk::game
