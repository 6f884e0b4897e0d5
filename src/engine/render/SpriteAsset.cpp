#include "engine/render/SpriteAsset.h"

#include <algorithm>

namespace rk {

void SpriteAsset::ComputeBounds() {
  if (mesh.points.empty()) {
    min = max = Vec2{0, 0};
    return;
  }
  min = max = mesh.points.front();
  for (Vec2 p : mesh.points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

}  // namespace rk
