/*
 * Finds the box around a sprite's mesh and glow points, starting from the first point; without
 * points it is zero.
 */
#include "engine/render/SpriteAsset.h"

#include <algorithm>

namespace rk {

void SpriteAsset::ComputeBounds() {
  min = max = Vec2{0, 0};
  bool first = true;
  for (const Mesh* m : {&mesh, &glow}) {
    for (Vec2 p : m->points) {
      if (first) min = max = p;
      first = false;
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
}

}  // namespace rk
