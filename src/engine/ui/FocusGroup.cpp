/*
 * Works out which buttons may hold focus and which one a cancel key presses. FrontButtons rates
 * the active buttons by their nearest enabled group and keeps those with the top rating;
 * FrontCancelButton then returns the first active cancel button found through their groups.
 * Nothing is cached, so each call reflects the scene as it is at that moment.
 */
#include "engine/ui/FocusGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"

namespace rk {
namespace {

SceneObject* FindDescendant(const SceneObject& root, const std::string& name) {
  for (SceneObject* c : root.Children()) {
    if (c->IsDestroyed()) continue;
    if (c->name() == name) return c;
    if (SceneObject* d = FindDescendant(*c, name)) return d;
  }
  return nullptr;
}

int PriorityOf(const Button& b) {
  const FocusGroup* g = FocusGroup::Of(b.object());
  return g ? g->priority : 0;
}

}  // namespace

std::vector<Button*> FocusGroup::FrontButtons(Game& game) {
  std::vector<Button*> all = ui_automation::ActiveButtons(game);
  // Starting at 0 matches the priority of ungrouped buttons: with priorities 0, 10 and 10, top
  // becomes 10 and the first button is dropped.
  int top = 0;
  for (Button* b : all) top = std::max(top, PriorityOf(*b));
  std::erase_if(all, [&](Button* b) { return PriorityOf(*b) != top; });
  return all;
}

Button* FocusGroup::FrontCancelButton(Game& game) {
  for (Button* b : FrontButtons(game)) {
    const FocusGroup* g = Of(b->object());
    if (Button* c = g ? g->ActiveCancelButton() : nullptr) return c;
  }
  return nullptr;
}

Button* FocusGroup::ActiveCancelButton() const {
  if (cancelButton.empty()) return nullptr;
  SceneObject* o = FindDescendant(object(), cancelButton);
  Button* b = o ? o->Get<Button>() : nullptr;
  return b && ui_automation::IsActive(*b) ? b : nullptr;
}

FocusGroup* FocusGroup::Of(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->Parent()) {
    // A disabled group is passed over, and the search goes on to an outer one.
    if (FocusGroup* g = o->Get<FocusGroup>(); g && g->enabled()) return g;
  }
  return nullptr;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::FocusGroup, [](rk::TypeBuilder<rk::FocusGroup>& t) {
  t.Field("priority", &rk::FocusGroup::priority);
  t.Field("cancelButton", &rk::FocusGroup::cancelButton);
});
