#pragma once
// Particle collision against the scene's Box2D world: a ray query on the particle's path.
// Triggers do not stop particles.
#include "engine/render/ParticleCollisionWorld.h"

namespace rk {

class PhysicsParticleCollisions final : public ParticleCollisionWorld {
 public:
  bool Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask,
               ParticleRayHit* hit) override;
};

}  // namespace rk
