#pragma once
// A line drawer: points set and read by index, in world space or in the object's local space
// (then they follow its position, rotation and scale), with start/end colour and width, a
// width multiplier and an optional closed loop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace rk {

class LineRenderer : public Component, public Renderable {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  // Additive halo along the line, `glow` line widths wide, at `glowAlpha` of its colours
  // (0: none); the quality level scales it.
  float glow = 0.0f;
  float glowAlpha = 0.3f;
  int sortOrder = 0;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n);
  // Out-of-range indices are ignored (and read back as the origin).
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }

 private:
  std::vector<Vec2> WorldPoints() const;
};

}  // namespace rk
