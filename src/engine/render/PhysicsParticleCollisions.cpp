/*
 * Answers particle ray queries from the scene's physics world, reporting no hit when the scene has
 * none.
 */
#include "engine/render/PhysicsParticleCollisions.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

bool PhysicsParticleCollisions::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                        int layerMask, ParticleRayHit* hit) {
  PhysicsWorld* world = scene.physics();
  if (!world) return false;
  // The cast turns a mask of -1 into all bits set, which selects every layer.
  auto r = world->Raycast(origin, direction, distance, static_cast<uint32_t>(layerMask));
  // Triggers do not stop particles. `hit` is left unwritten whenever false is returned.
  if (!r || !r->collider || r->collider->isTrigger) return false;
  // A particle that starts inside a collider is pushed out along its path.
  Vec2 normal = r->normal;
  if (r->distance <= 0) normal = direction * -1.0f;
  *hit = ParticleRayHit{&r->collider->object(), r->collider, r->point, normal, r->distance};
  return true;
}

}  // namespace rk
