/*
 * Hands control back to the game in one operation: time scale, then camera target, then
 * destruction of the object.
 */
#include "game/components/RemoveGameObject.h"

#include "engine/core/Game.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/CameraFollow.h"

namespace rk::game {

void RemoveGameObject::DestroyThisGameObject() {
  if (object().IsDestroyed()) return;  // a second click in the same frame
  // Comes after the guard, so a repeated call cannot overwrite a time scale that was changed since
  // the first one.
  game().time().SetTimeScale(restoreTimeScale);
  if (SceneObject* cam = FindWithTag("MainCamera")) {
    if (auto* follow = cam->Get<CameraFollow>()) {
      SceneObject* rocket = FindWithTag("Player");
      // With no rocket the target becomes an empty reference rather than staying on what the
      // camera followed before.
      follow->target = rocket != nullptr ? rocket->ref() : Ref<SceneObject>();
    }
  }
  Destroy(&object());
}

RK_REGISTER_COMPONENT(RemoveGameObject, [](rk::TypeBuilder<RemoveGameObject>& t) {
  t.Field("restoreTimeScale", &RemoveGameObject::restoreTimeScale);
  t.Operation("DestroyThisGameObject", &RemoveGameObject::DestroyThisGameObject);
});

}  // namespace rk::game
