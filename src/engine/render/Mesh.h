#pragma once
// Coloured triangles in some 2D space (a shape's local space or the world).
#include <vector>

#include "engine/core/Math.h"

namespace rk {

struct Mesh {
  std::vector<Vec2> points;
  std::vector<Color> colors;
  std::vector<int> indices;  // triangles, three per

  int AddVertex(Vec2 p, Color c) {
    points.push_back(p);
    colors.push_back(c);
    return static_cast<int>(points.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  void Append(const Mesh& other);
  void Clear() {
    points.clear();
    colors.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace rk
