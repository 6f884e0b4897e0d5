#pragma once
// What OnParticleHit receives: the collisions of one emitter's particles with one object
// during one simulation step, first collision first.
#include <vector>

#include "engine/core/Math.h"

namespace rk {

class ParticleSystem;

struct ParticleCollisionEvent {
  Vec2 position;  // world point of the hit
  Vec2 normal;    // surface normal at the hit
  Vec2 velocity;  // particle velocity just before the hit (world units per second)
};

struct ParticleHit {
  ParticleSystem* emitter = nullptr;  // valid during the callback
  std::vector<ParticleCollisionEvent> events;
};

}  // namespace rk
