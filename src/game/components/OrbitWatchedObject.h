// Keeps an object circling another one: each physics step it steers its body's velocity
// towards a point that travels round `center` at `radius`, so that after a knock it swings
// back onto its ring. The starting angle is where the object stands when it starts; a radius
// of 0 keeps its starting distance. Once the centre is gone it stops steering and drifts.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class OrbitWatchedObject : public Component {
 public:
  Ref<SceneObject> center;
  float radius = 0.0f;
  float degreesPerSecond = 30.0f;  // counter-clockwise when positive
  float maxSpeed = 8.0f;           // the steering never asks for more
  float stiffness = 2.0f;          // per second: how fast a gap to the ring point closes

  float angle = 0.0f;  // degrees, the ring point's current angle

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace rk::game
