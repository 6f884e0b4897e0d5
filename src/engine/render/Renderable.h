#pragma once
// Something a camera draws: sprites, line drawers, particle systems and UI graphics. The
// render system sorts them by SortOrder (then by creation) and records per frame whether
// each was inside some camera's view.
#include "engine/core/Math.h"

namespace rk {

class DrawContext;
class SpriteLibrary;

class Renderable {
 public:
  virtual ~Renderable() = default;
  virtual void Draw(DrawContext& ctx) = 0;
  // World-space bounds of what Draw would draw; false when there is nothing to draw.
  virtual bool WorldBounds(Vec2* min, Vec2* max) const = 0;
  virtual int SortOrder() const = 0;
  // Called every frame before culling: bounds that depend on assets (a sprite's mesh) are
  // taken from the library here, never from an earlier draw, so a renderer that was never
  // drawn is still culled by its true extent.
  virtual void ResolveAssets(const SpriteLibrary&) {}

  // True when the last drawn frame showed any of it through any camera.
  bool VisibleOnScreen() const { return visibleOnScreen_; }
  void SetVisibleOnScreen(bool v) { visibleOnScreen_ = v; }

 private:
  bool visibleOnScreen_ = false;
};

}  // namespace rk
