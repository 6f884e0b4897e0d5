/*
 * Turns key presses into picking up and dropping, with carriedObject as the record of what is
 * held. Update allows a pickup only with nothing in hand, and PickUp may call Drop on another
 * holder to take its object over.
 */
#include "game/world/PickUpAndHold.h"

#include <limits>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"

namespace rk::game {

void PickUpAndHold::Update() {
  const InputState& in = game().input();
  // Both keys are the same by default, so without this flag one press would pick up and drop at
  // once.
  bool picked = false;
  if (in.GetKeyDown(pickupKey) && !carriedObject) picked = PickUp();
  if (in.GetKeyDown(dropKey) && carriedObject && !picked) Drop();
}

bool PickUpAndHold::PickUp() {
  if (carriedObject) return false;
  SceneObject* best = nullptr;
  float bestSq = std::numeric_limits<float>::max();
  const Vec3 at = transform().position();
  for (SceneObject* o : scene().FindAllWithTag("Pickup")) {
    if (o == &object()) continue;
    const Vec3 d = o->transform().position() - at;
    const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sq < pickUpDistance && sq < bestSq) {
      bestSq = sq;
      best = o;
    }
  }
  if (best == nullptr) return false;
  if (SceneObject* holder = best->Parent()) {
    // The other holder must let go before the new parent is set, because its Drop clears the
    // parent and makes the body dynamic, which would undo this pickup.
    if (auto* other = holder->Get<PickUpAndHold>(); other != nullptr && other != this)
      other->Drop();
  }
  best->transform().SetParent(&object(), true);
  if (best->body != nullptr) best->body->SetBodyType(BodyType::Kinematic);
  carriedObject = best->ref();
  return true;
}

void PickUpAndHold::Drop() {
  SceneObject* held = carriedObject.get();
  // The reference is cleared before the null check, so a held object that was destroyed also
  // leaves the hands empty.
  carriedObject = Ref<SceneObject>();
  if (held == nullptr) return;
  if (held->body != nullptr) {
    held->body->SetBodyType(BodyType::Dynamic);
    held->body->SetVelocity({0.0f, 0.0f});
  }
  held->transform().SetParent(nullptr, true);
}

RK_REGISTER_COMPONENT(PickUpAndHold, [](rk::TypeBuilder<PickUpAndHold>& t) {
  t.Field("pickupKey", &PickUpAndHold::pickupKey);
  t.Field("dropKey", &PickUpAndHold::dropKey);
  t.Field("pickUpDistance", &PickUpAndHold::pickUpDistance);
  t.Field("carriedObject", &PickUpAndHold::carriedObject);
  t.Operation("Drop", &PickUpAndHold::Drop);
});

}  // namespace rk::game
