#pragma once
// Draws a vector sprite from the sprite library at its object's world pose. `color` is kept
// as written (it may leave 0..1), multiplies the sprite's own colours and is clamped only
// when drawn. A `cached` sprite is one whose shape never changes but for where it is (star
// fields, backdrops): it is drawn from cached pictures where the backend keeps them.
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteLibrary.h"

namespace rk {

class SpriteRenderer : public Component, public Renderable {
 public:
  SpriteName sprite{"square"};
  Color color{1, 1, 1, 1};
  int sortOrder = 0;
  bool cached = false;

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  void ResolveAssets(const SpriteLibrary& sprites) override;
  int SortOrder() const override { return sortOrder; }
  // Whether the last drawn frame showed it through any camera.
  bool IsVisible() const { return VisibleOnScreen(); }

 private:
  Vec2 localMin_{-0.5f, -0.5f}, localMax_{0.5f, 0.5f};  // bounds of the sprite's mesh
  HeldSprite held_;
};

}  // namespace rk
