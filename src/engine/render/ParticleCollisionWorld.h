#pragma once
// Where particle collision looks for colliders: a ray query against the scene's physics.
// The presentation layer asks the game's service of this type; the physics-backed one is
// installed by the render system, tests may install their own.
#include "engine/core/Math.h"

namespace rk {

class Scene;
class SceneObject;

struct ParticleRayHit {
  SceneObject* object = nullptr;  // the collider's object (gets OnParticleHit)
  const void* shape = nullptr;    // identity of the collider, for the shapes budget
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

class ParticleCollisionWorld {
 public:
  virtual ~ParticleCollisionWorld() = default;
  // First collider on layers `layerMask` along the ray within `distance`.
  virtual bool Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask,
                       ParticleRayHit* hit) = 0;
};

}  // namespace rk
