/*
 * Tests the straight path against each live fence, taken as the segment between two linked pylons,
 * and picks a pylon of the fence that is met first. Crosses does the geometry, and its share along
 * the path ranks the fences.
 */
#include "game/autopilot/FenceTactics.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/world/ParticleFence.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

bool FenceTactics::Crosses(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2, float* along) {
  const Vec2 r = p2 - p1;
  const Vec2 s = q2 - q1;
  const float denom = Cross(r, s);
  if (std::fabs(denom) < 1e-6f) return false;  // parallel
  // Path (0,0) to (10,0), fence (4,-2) to (4,2): denom is 40, t = 16/40 = 0.4 and u = 20/40 = 0.5,
  // so they cross. Touching end points count too.
  const float t = Cross(q1 - p1, s) / denom;
  const float u = Cross(q1 - p1, r) / denom;
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
  if (along != nullptr) *along = t;
  return true;
}

SceneObject* FenceTactics::PylonInTheWay(Scene& scene, Vec2 from, Vec2 to) {
  std::vector<SceneObject*> pylons;
  scene.FindAllWithTag("Fence", pylons);
  SceneObject* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (SceneObject* a : pylons) {
    const ParticleFence* fence = a->Get<ParticleFence>();
    SceneObject* b = fence != nullptr ? fence->connectedGameObject.get() : nullptr;
    // A pylon without a partner spans no fence.
    if (b == nullptr || fence->dissolved) continue;
    const Vec2 pa = Flat(a->transform().position());
    const Vec2 pb = Flat(b->transform().position());
    float along = 0.0f;
    if (!Crosses(from, to, pa, pb, &along) || along >= nearest) continue;
    nearest = along;
    best = Distance(from, pa) <= Distance(from, pb) ? a : b;
  }
  return best;
}

}  // namespace rk::game
