/*
 * Converts points between world, viewport and screen space, with the viewport as the middle step
 * in both directions. Degenerate sizes give fallback values instead of a division by zero. With
 * the default size 5 on a 1280x640 screen, the aspect is 2, the half width 10 and a unit covers 64
 * pixels.
 */
#include "engine/render/OrthoProjection.h"

namespace rk {

float OrthoProjection::Aspect() const {
  const float h = PixelHeight();
  return h > 0 ? PixelWidth() / h : 1.0f;
}

float OrthoProjection::PixelsPerUnit() const {
  return size > 0 ? PixelHeight() / (2.0f * size) : 0.0f;
}

Vec2 OrthoProjection::WorldToViewport(Vec2 world) const {
  const float hw = HalfWidth();
  return {hw > 0 ? 0.5f + (world.x - center.x) / (2.0f * hw) : 0.5f,
          size > 0 ? 0.5f + (world.y - center.y) / (2.0f * size) : 0.5f};
}

Vec2 OrthoProjection::ViewportToWorld(Vec2 v) const {
  return {center.x + (v.x - 0.5f) * 2.0f * HalfWidth(), center.y + (v.y - 0.5f) * 2.0f * size};
}

Vec2 OrthoProjection::WorldToScreen(Vec2 world) const {
  const Vec2 v = WorldToViewport(world);
  const float sx = (viewport.x + v.x * viewport.w) * screenW;
  const float syUp = (viewport.y + v.y * viewport.h) * screenH;
  // Flips y, as the screen counts downwards: with the defaults, 10 units right of `center` lands
  // at (1280, 320).
  return {sx, screenH - syUp};
}

Vec2 OrthoProjection::ScreenToWorld(Vec2 screen) const {
  const float fx = screenW > 0 ? screen.x / screenW : 0.0f;
  const float fyUp = screenH > 0 ? (screenH - screen.y) / screenH : 0.0f;
  const Vec2 v{viewport.w > 0 ? (fx - viewport.x) / viewport.w : 0.5f,
               viewport.h > 0 ? (fyUp - viewport.y) / viewport.h : 0.5f};
  return ViewportToWorld(v);
}

// Boxes that merely touch the view's border count as overlapping.
bool OrthoProjection::Overlaps(Vec2 min, Vec2 max) const {
  const float hw = HalfWidth();
  return max.x >= center.x - hw && min.x <= center.x + hw && max.y >= center.y - size &&
         min.y <= center.y + size;
}

}  // namespace rk
