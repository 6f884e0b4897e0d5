/*
 * Each update shrinks the object evenly in x and y when its canvas is narrower than the design
 * width, and otherwise sets its scale to 1.
 */
#include "game/level/FitToWidth.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace rk::game {

void FitToWidth::Update() {
  Canvas* canvas = Canvas::Of(object());
  if (!canvas || designWidth <= 0) return;
  // A width of 1620 against 2160 gives 0.75; 2880 gives about 1.33 and is held at 1.
  const float s = std::min(1.0f, canvas->ReferenceWidth() / designWidth);
  const Vec3 want{s, s, 1};
  if (!(transform().localScale() == want)) transform().SetLocalScale(want);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::FitToWidth, [](rk::TypeBuilder<rk::game::FitToWidth>& t) {
  t.Field("designWidth", &rk::game::FitToWidth::designWidth);
});
