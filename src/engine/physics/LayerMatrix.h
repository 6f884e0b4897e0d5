// The 32 named collision layers and which pairs of them collide. The matrix lives for the
// whole run (a Game service), so run-time changes made by one scene hold in every later one.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rk {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  // Every layer is unnamed ("Layer<n>") and collides with every other.
  LayerMatrix();

  // Loads names, the collision table and the query setting from a layers file (see
  // data/layers.json). Throws std::runtime_error naming the file, JSON pointer and expectation.
  static LayerMatrix LoadFile(const std::string& path);
  static LayerMatrix LoadText(std::string_view text, const std::string& sourceName);

  const std::string& Name(int layer) const;
  // Layer number of a name, or -1.
  int Index(std::string_view name) const;
  // Bit mask of the named layers; unknown names add nothing.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;

  bool Collide(int a, int b) const;
  // Symmetric; changes the version so every world re-filters its contacts before its next step.
  void SetLayerCollision(int a, int b, bool collide);
  uint32_t CollisionMask(int layer) const;
  uint64_t Version() const { return version_; }
  // Version of the last change that touched this layer's row.
  uint64_t LayerVersion(int layer) const;

  // Whether OverlapCircle and Raycast report trigger colliders (project setting, default yes).
  bool queriesHitTriggers = true;

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> collides_;
  std::array<uint64_t, kLayerCount> layerVersions_{};
  uint64_t version_ = 0;
};

// True when `layer` is a valid layer number whose bit is set in `mask`.
inline bool LayerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < LayerMatrix::kLayerCount && ((mask >> layer) & 1u) != 0;
}

}  // namespace rk
