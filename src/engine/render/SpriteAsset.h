#pragma once
// A vector sprite: shape parts (polygons, circles, rectangles, lines) with fill, outline
// and glow, tessellated once into a mesh in the sprite's own units.
#include <string>

#include "engine/render/Mesh.h"

namespace rk {

struct SpriteAsset {
  std::string name;
  Mesh mesh;
  Mesh glow;      // soft halos, drawn additively before the mesh
  Vec2 min, max;  // bounds of both

  void ComputeBounds();
};

}  // namespace rk
