#pragma once
// A UI picture: a rectangle of `size` (local units; optionally with rounded corners and a
// border, the panel look) or a vector sprite fitted into it, tinted by `color` (and by a
// button's state colour), cut to `fillAmount` horizontally, vertically or radially. A
// `cached` sprite image (a panel or icon that stays as it is) is drawn from cached pictures
// where the backend keeps them.
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteLibrary.h"

namespace rk {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component, public Renderable {
 public:
  SpriteName sprite;  // empty: plain rectangle
  Color color{1, 1, 1, 1};
  Vec2 size{100, 100};
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  float corner = 0.0f;  // rounded corners of the plain rectangle (local units)
  Color outlineColor{1, 1, 1, 0};
  float outlineWidth = 0.0f;  // border of the plain rectangle, drawn inside its edge
  int sortOrder = 0;
  bool cached = false;

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }
  // Set by a Button on the same object; multiplies `color` at draw.
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }

 private:
  HeldSprite heldSprite_;
  Color tint_{1, 1, 1, 1};
};

}  // namespace rk
