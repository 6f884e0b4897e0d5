#include "engine/ui/UiAutomation.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace rk::ui_automation {
namespace {

bool Usable(const Component& c) {
  return !c.destroyed() && c.enabled() && c.object().ActiveInHierarchy();
}

// Inside the view of the canvas the element belongs to; elements outside a canvas count as
// in view (world texts are rare and have no hidden position).
bool InView(SceneObject& o, Vec2 min, Vec2 max) {
  Canvas* canvas = Canvas::Of(o);
  return canvas == nullptr || canvas->Projection().Overlaps(min, max);
}

}  // namespace

std::vector<VisibleText> VisibleTexts(Game& game) {
  std::vector<VisibleText> out;
  game.scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (Text* t : o.GetAll<Text>()) {
      Vec2 lo, hi;
      if (!Usable(*t) || t->color.a <= 0.0f || !t->WorldBounds(&lo, &hi)) continue;
      if (InView(o, lo, hi)) out.push_back({o.name(), t->text});
    }
  });
  return out;
}

bool IsActive(const Button& b) {
  if (!Usable(b) || !b.interactable || b.TargetColor().a <= 0.0f) return false;
  const Vec2 at = b.object().transform().position().xy();
  return InView(b.object(), at, at);
}

std::vector<Button*> ActiveButtons(Game& game) {
  std::vector<Button*> out;
  game.scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    Button* b = o.Get<Button>();
    if (b && IsActive(*b)) out.push_back(b);
  });
  return out;
}

Button* FindActiveButton(Game& game, std::string_view objectName) {
  for (Button* b : ActiveButtons(game)) {
    if (b->object().name() == objectName) return b;
  }
  return nullptr;
}

void Press(Button& button) {
  const Vec2 at = button.object().transform().position().xy();
  button.PointerDown(at);
  button.PointerUp(at, true);
}

}  // namespace rk::ui_automation
