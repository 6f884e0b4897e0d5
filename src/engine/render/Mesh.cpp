#include "engine/render/Mesh.h"

namespace rk {

void Mesh::Append(const Mesh& other) {
  const int base = static_cast<int>(points.size());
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

}  // namespace rk
