/*
 * Creates one spark from the template whenever a contact begins, at the contact point with z 0 and
 * in the template's own rotation; without a template it does nothing.
 */
#include "game/combat/CollisionSpark.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Contact.h"

namespace rk::game {

void CollisionSpark::OnContactBegin(const Contact& contact) {
  SceneObject* prefab = collisionSparkPrefab.get();
  if (prefab == nullptr) return;
  Instantiate(collisionSparkPrefab, Vec3{contact.point.x, contact.point.y, 0.0f},
              prefab->transform().rotation());
}

RK_REGISTER_COMPONENT(CollisionSpark, [](rk::TypeBuilder<CollisionSpark>& t) {
  t.Field("collisionSparkPrefab", &CollisionSpark::collisionSparkPrefab);
});

}  // namespace rk::game
