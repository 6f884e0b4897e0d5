// Lets its object pick up the nearest object tagged "Pickup" within reach with `pickupKey` and
// put it down again with `dropKey` (both B by default). The reach compares the squared
// distance with `pickUpDistance` (2 reaches about 1.41 units). A held object becomes a child of
// the holder with a kinematic body; taken from another holder, that one lets go first. Dropped,
// its body is dynamic again and at rest.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rk::game {

class PickUpAndHold : public Component {
 public:
  std::string pickupKey = "B";
  std::string dropKey = "B";
  float pickUpDistance = 2.0f;
  Ref<SceneObject> carriedObject;

  void Update() override;
  // Picks up the nearest pickup in reach; false when there is none (or one is carried).
  bool PickUp();
  void Drop();
};

}  // namespace rk::game
