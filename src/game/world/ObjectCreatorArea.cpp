/*
 * Runs an endless spawning routine from Start, which remembers what it created so that it can hold
 * the number of living objects under a limit. Objects it did not create itself are not counted.
 */
#include "game/world/ObjectCreatorArea.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"

namespace rk::game {

void ObjectCreatorArea::Start() {
  // A box already set through the field stays in use when the object has no collider of its own.
  if (auto* box = Get<BoxCollider>()) boxCollider2D = Ref<BoxCollider>(box);
  StartRoutine(SpawnObject());
}

Routine ObjectCreatorArea::SpawnObject() {
  Random& random = game().random();
  for (;;) {
    // Only the box's size counts: its offset and the object's scale and rotation do not.
    Vec2 size = boxCollider2D ? boxCollider2D.get()->size : Vec2{0.0f, 0.0f};
    // The range is twice the box and is halved when the position is built: a width of 4 draws -4
    // to 4 and offsets by -2 to 2.
    float dx = random.Range(-size.x, size.x);
    float dy = random.Range(-size.y, size.y);
    // Dead references go before the count is compared; otherwise spawning would stop for good
    // after maxAlive creations.
    std::erase_if(created_, [](const Ref<SceneObject>& o) { return !o; });
    SceneObject* prefab = prefabToSpawn.get();
    if (prefab != nullptr && static_cast<int>(created_.size()) < maxAlive) {
      Vec3 p = transform().position();
      if (SceneObject* made =
              Instantiate(prefabToSpawn, Vec3{p.x + 0.5f * dx, p.y + 0.5f * dy, 0.0f},
                          prefab->transform().rotation())) {
        created_.push_back(made->ref());
      }
    }
    co_await Wait(spawnInterval);
  }
}

RK_REGISTER_COMPONENT(ObjectCreatorArea, [](rk::TypeBuilder<ObjectCreatorArea>& t) {
  t.Field("prefabToSpawn", &ObjectCreatorArea::prefabToSpawn);
  t.Field("spawnInterval", &ObjectCreatorArea::spawnInterval);
  t.Field("boxCollider2D", &ObjectCreatorArea::boxCollider2D);
  t.Field("maxAlive", &ObjectCreatorArea::maxAlive);
});

}  // namespace rk::game
