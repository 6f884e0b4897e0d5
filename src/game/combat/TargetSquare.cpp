/*
 * Each Update copies the target's x and y onto the marker, or destroys the marker's own object
 * once targetObject resolves to null.
 */
#include "game/combat/TargetSquare.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void TargetSquare::Update() {
  SceneObject* target = targetObject.get();
  if (target == nullptr) {
    Destroy(&object());
    return;
  }
  const Vec3 at = target->transform().position();
  // The marker keeps its own z, so its depth does not follow the target's.
  const float z = transform().position().z;
  transform().SetPosition(Vec3{at.x, at.y, z});
  if (spinSpeed != 0.0f) transform().Rotate(spinSpeed * game().time().deltaTime());
}

RK_REGISTER_COMPONENT(TargetSquare, [](rk::TypeBuilder<TargetSquare>& t) {
  t.Field("targetObject", &TargetSquare::targetObject);
  t.Field("spinSpeed", &TargetSquare::spinSpeed);
});

}  // namespace rk::game
