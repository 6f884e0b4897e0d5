/*
 * Reads its object's layer once at start and turns off collisions between that layer and up to
 * five others in the scene's physics world.
 */
#include "game/components/IgnoreLayerCollisions.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk::game {

void IgnoreLayerCollisions::Start() {
  // A later change of the object's layer does not carry the setting over to the new layer.
  myLayer = object().layer();
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;
  for (int other : {otherLayer1, otherLayer2, otherLayer3, otherLayer4, otherLayer5}) {
    // Skips the default -1 and other numbers outside 0..31: of 3, -1 and 40, only layer 3 is
    // affected.
    if (other >= 0 && other < 32) world->SetLayerCollision(myLayer, other, false);
  }
}

RK_REGISTER_COMPONENT(IgnoreLayerCollisions, [](rk::TypeBuilder<IgnoreLayerCollisions>& t) {
  t.Field("otherLayer1", &IgnoreLayerCollisions::otherLayer1);
  t.Field("otherLayer2", &IgnoreLayerCollisions::otherLayer2);
  t.Field("otherLayer3", &IgnoreLayerCollisions::otherLayer3);
  t.Field("otherLayer4", &IgnoreLayerCollisions::otherLayer4);
  t.Field("otherLayer5", &IgnoreLayerCollisions::otherLayer5);
  t.Field("myLayer", &IgnoreLayerCollisions::myLayer);
});

}  // namespace rk::game
