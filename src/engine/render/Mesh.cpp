/*
 * Joins coloured triangle meshes and strips their anti-aliasing fringe. Both functions renumber
 * triangle indices, and both keep `feathers` either empty or exactly as long as `points`.
 */
#include "engine/render/Mesh.h"

namespace rk {

void Mesh::Append(const Mesh& other) {
  const int base = static_cast<int>(points.size());
  // Must run before the points are inserted, since `points.size()` still means the old count here.
  // A side without feathers gets default ones, which move nothing.
  if (!other.feathers.empty() || !feathers.empty()) {
    feathers.resize(points.size());
    if (other.feathers.empty()) {
      feathers.resize(points.size() + other.points.size());
    } else {
      feathers.insert(feathers.end(), other.feathers.begin(), other.feathers.end());
    }
  }
  points.insert(points.end(), other.points.begin(), other.points.end());
  colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  indices.reserve(indices.size() + other.indices.size());
  for (int i : other.indices) indices.push_back(base + i);
}

// Survivors are renumbered through `remap`: if vertex 1 of 0..3 is dropped, it holds 0, -1, 1, 2.
// A triangle stays if its three corners all survived. A mesh without feathers is left as it is.
void Mesh::DropFringe() {
  if (feathers.size() != points.size()) return;
  std::vector<int> remap(points.size(), -1);
  Mesh kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (feathers[i].pixels > 0) continue;  // an outer fringe vertex
    remap[i] = static_cast<int>(kept.points.size());
    kept.points.push_back(points[i]);
    kept.colors.push_back(colors[i]);
  }
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = remap[static_cast<std::size_t>(indices[t])];
    const int b = remap[static_cast<std::size_t>(indices[t + 1])];
    const int c = remap[static_cast<std::size_t>(indices[t + 2])];
    if (a >= 0 && b >= 0 && c >= 0) kept.AddTriangle(a, b, c);
  }
  *this = std::move(kept);
}

}  // namespace rk
