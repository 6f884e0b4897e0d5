/*
 * Spawns one object from a template when the owner starts, then puts it back in place on every
 * update. Start and Update both take the position from Spot, so the companion appears exactly
 * where the next update would put it.
 */
#include "game/world/AttachGameObject.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

Vec3 AttachGameObject::Spot() const {
  // The offset turns with the owner: at 0 degrees it is (0, -1), at 180 degrees (0, 1), which is
  // above the owner in world terms.
  const Vec2 below = Rotate({0.0f, -1.0f}, transform().rotation());
  const Vec3 at = transform().position();
  return {at.x + below.x, at.y + below.y, at.z};
}

void AttachGameObject::Start() {
  if (!prefabToAttach) return;
  if (SceneObject* o = Instantiate(prefabToAttach, Spot(), transform().rotation())) {
    spawnInstance = o->ref();
  }
}

void AttachGameObject::Update() {
  if (SceneObject* o = spawnInstance.get()) o->transform().SetPosition(Spot());
}

void AttachGameObject::OnDestroy() {
  // Nothing else holds the companion; left behind it would hang in space for good.
  Destroy(spawnInstance);
}

RK_REGISTER_COMPONENT(AttachGameObject, [](rk::TypeBuilder<AttachGameObject>& t) {
  t.Field("prefabToAttach", &AttachGameObject::prefabToAttach);
  t.Field("spawnInstance", &AttachGameObject::spawnInstance);
});

}  // namespace rk::game
