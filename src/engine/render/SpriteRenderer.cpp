/*
 * Looks the sprite up through a held pointer and draws its glow, then its mesh, at the object's
 * world matrix. Both Draw and ResolveAssets copy the sprite's bounds, so WorldBounds can answer
 * without the library, before the first draw too if ResolveAssets has run. An unknown name draws
 * nothing and keeps the previous bounds.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"

namespace rk {

void SpriteRenderer::Draw(DrawContext& ctx) {
  const SpriteAsset* asset = held_.Get(ctx.sprites(), sprite.name);
  if (!asset) return;
  localMin_ = asset->min;
  localMax_ = asset->max;
  const Affine2 m = WorldMatrixOf(object());
  ctx.DrawGlow(asset->glow, m, color);
  // When DrawCached returns false, the mesh is drawn directly instead.
  if (cached && ctx.DrawCached(serial(), asset->mesh, m, color)) return;
  ctx.DrawMesh(asset->mesh, m, color);
}

void SpriteRenderer::ResolveAssets(const SpriteLibrary& sprites) {
  if (const SpriteAsset* asset = held_.Get(sprites, sprite.name)) {
    localMin_ = asset->min;
    localMax_ = asset->max;
  }
}

bool SpriteRenderer::WorldBounds(Vec2* min, Vec2* max) const {
  const Affine2 m = WorldMatrixOf(object());
  // All four corners are needed because rotation can make any of them the extreme: a 2 x 1 box
  // turned 90 degrees becomes 1 x 2.
  const Vec2 corners[4] = {ApplyPoint(m, localMin_), ApplyPoint(m, {localMax_.x, localMin_.y}),
                           ApplyPoint(m, localMax_), ApplyPoint(m, {localMin_.x, localMax_.y})};
  *min = *max = corners[0];
  for (Vec2 c : corners) {
    *min = {std::min(min->x, c.x), std::min(min->y, c.y)};
    *max = {std::max(max->x, c.x), std::max(max->y, c.y)};
  }
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::SpriteRenderer, [](rk::TypeBuilder<rk::SpriteRenderer>& t) {
  t.Field("sprite", &rk::SpriteRenderer::sprite);
  t.Field("color", &rk::SpriteRenderer::color);
  t.Field("sortOrder", &rk::SpriteRenderer::sortOrder);
  t.Field("cached", &rk::SpriteRenderer::cached);
});
