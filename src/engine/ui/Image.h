#pragma once
// A UI picture: a rectangle of `size` (local units) or a vector sprite fitted into it,
// tinted by `color` (and by a button's state colour), cut to `fillAmount` horizontally,
// vertically or radially.
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace rk {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component, public Renderable {
 public:
  SpriteName sprite;  // empty: plain rectangle
  Color color{1, 1, 1, 1};
  Vec2 size{100, 100};
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  int sortOrder = 0;

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }
  // Set by a Button on the same object; multiplies `color` at draw.
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace rk
