#pragma once
// A text label in DejaVu Sans: `fontSize` is the glyph height in local units (reference
// units inside a canvas), so it scales with the object and the canvas. Lines break at "\n"
// and, with `wrapWidth` > 0, between words so that no line is wider than that (estimated from
// the font's average glyph width); the lines are centred on the object vertically.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace rk {

enum class TextAlignment { Left, Center, Right };

class Text : public Component, public Renderable {
 public:
  std::string text;
  float fontSize = 44.0f;
  bool bold = false;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  int sortOrder = 0;
  float wrapWidth = 0.0f;     // local units; 0 = no wrapping
  float lineSpacing = 1.25f;  // line height in font sizes

  // The lines as drawn.
  std::vector<std::string> Lines() const;

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }
};

}  // namespace rk
