#include "engine/render/PhysicsParticleCollisions.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

bool PhysicsParticleCollisions::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                        int layerMask, ParticleRayHit* hit) {
  PhysicsWorld* world = scene.physics();
  if (!world) return false;
  auto r = world->RaycastShapes(b2Vec2(origin.x, origin.y), b2Vec2(direction.x, direction.y), distance,
                                static_cast<uint32_t>(layerMask));
  if (!r || !r->shape || r->shape->IsTrigger() || !r->shape->owner) return false;
  // A particle that starts inside a collider is pushed out along its path.
  Vec2 normal{r->normal.x, r->normal.y};
  if (r->distance <= 0) normal = direction * -1.0f;
  *hit = ParticleRayHit{
      &r->shape->owner->object(), r->shape, {r->point.x, r->point.y}, normal, r->distance};
  return true;
}

}  // namespace rk
