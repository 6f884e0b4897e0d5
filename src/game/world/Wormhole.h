// A trigger area linked to a second wormhole: a physical object that enters is handed to its
// own IsInWormhole, which carries it along a straight path to the far end. The rocket
// entering with at most three kills still missing completes the level's kill goal.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Wormhole : public Component {
 public:
  Ref<SceneObject> connectedWormHole;
  TemplateRef travelParticlePrefab;
  TemplateRef wormholeExitPrefab;
  float travelDuration = 1.0f;
  Vec3 originalVelocity3D{0.0f, 0.0f, 0.0f};

  void OnTriggerStay(Collider& other) override;
  // Takes `traveller` on a trip (the checks of an overlap done): public for the tests.
  void Take(SceneObject& traveller);
};

}  // namespace rk::game
