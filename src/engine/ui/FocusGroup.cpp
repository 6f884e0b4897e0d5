#include "engine/ui/FocusGroup.h"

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

}  // namespace

Button* FocusGroup::ActiveCancelButton() const {
  if (cancelButton.empty()) return nullptr;
  SceneObject* o = FindDescendant(object(), cancelButton);
  Button* b = o ? o->Get<Button>() : nullptr;
  return b && ui_automation::IsActive(*b) ? b : nullptr;
}

FocusGroup* FocusGroup::Of(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->Parent()) {
    if (FocusGroup* g = o->Get<FocusGroup>(); g && g->enabled()) return g;
  }
  return nullptr;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::FocusGroup, [](rk::TypeBuilder<rk::FocusGroup>& t) {
  t.Field("priority", &rk::FocusGroup::priority);
  t.Field("cancelButton", &rk::FocusGroup::cancelButton);
});
