/*
 * Reads the scene the way a player would and presses buttons without a pointer. Each query walks
 * the scene afresh, filters by activity, transparency and canvas view, and takes a blocking
 * overlay into account. PressableNames and PressByName look for the overlay in the same way, so a
 * listed name can be pressed as long as nothing changes in between.
 */
#include "engine/ui/UiAutomation.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"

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

namespace {

UiOverlay* BlockingOverlay(Game& game) {
  UiOverlay* overlay = game.Service<UiOverlay>();
  return overlay != nullptr && overlay->Blocking() ? overlay : nullptr;
}

}  // namespace

std::vector<VisibleText> VisibleTexts(Game& game) {
  std::vector<VisibleText> out;
  UiOverlay* overlay = BlockingOverlay(game);
  // The scene is not walked at all here, as an opaque overlay hides it.
  if (overlay != nullptr && overlay->Opaque()) return overlay->Texts();
  game.scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (Text* t : o.GetAll<Text>()) {
      Vec2 lo, hi;
      // WorldBounds fills lo and hi only when it returns true, which it does not for empty text,
      // so this test must come before InView.
      if (!Usable(*t) || t->color.a <= 0.0f || !t->WorldBounds(&lo, &hi)) continue;
      if (InView(o, lo, hi)) out.push_back({o.name(), t->text});
    }
  });
  if (overlay != nullptr) {
    for (VisibleText& t : overlay->Texts()) out.push_back(std::move(t));
  }
  return out;
}

bool IsActive(const Button& b) {
  if (!Usable(b) || !b.interactable || b.TargetColor().a <= 0.0f) return false;
  // The centre serves as both corners of the box, so a button partly out of view counts by its
  // centre alone.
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
    // When names repeat, the first in the list wins and the others cannot be reached by name.
    if (b->object().name() == objectName) return b;
  }
  return nullptr;
}

std::vector<std::string> PressableNames(Game& game) {
  if (UiOverlay* overlay = BlockingOverlay(game)) return overlay->Buttons();
  std::vector<std::string> out;
  for (Button* b : ActiveButtons(game)) out.push_back(b->object().name());
  return out;
}

bool PressByName(Game& game, std::string_view name) {
  if (UiOverlay* overlay = BlockingOverlay(game)) return overlay->Press(name);
  Button* b = FindActiveButton(game, name);
  if (b == nullptr) return false;
  Press(*b);
  return true;
}

void Press(Button& button) {
  const Vec2 at = button.object().transform().position().xy();
  button.PointerDown(at);
  // The true stands for a release over the button, which UiSystem takes from HitTest. These calls
  // go straight to the button, so UiSystem captures no pointer for them.
  button.PointerUp(at, true);
}

}  // namespace rk::ui_automation
