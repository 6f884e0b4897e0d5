// The travel component a wormhole gives the object it takes: the object turns half
// transparent and non-solid, is moved 40 steps per second along a straight path to the far
// wormhole while puffs mark the path ahead, bursts out with an exit effect and a fixed exit
// speed, and is solid again 0.4 s later. The rocket's camera zooms out and back in on the way
// and its shields ride along.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class CameraFollow;

class IsInWormhole : public Component {
 public:
  float travelDuration = 1.0f;
  Ref<SceneObject> connectedWormHole;
  TemplateRef travelParticlePrefab;
  TemplateRef wormholeExitPrefab;
  Vec3 originalVelocity3D{0.0f, 0.0f, 0.0f};
  std::vector<Vec3> positionList;
  Ref<SceneObject> player;
  Ref<CameraFollow> cF;
  int travelSteps = 0;  // whole steps of the trip, at least 1
  int stepsTravelled = 0;
  Vec3 nextPosition{0.0f, 0.0f, 0.0f};
  Vec3 originalPosition{0.0f, 0.0f, 0.0f};
  Color originalColour{1.0f, 1.0f, 1.0f, 1.0f};
  Color travelColour{1.0f, 1.0f, 1.0f, 0.5f};
  int particleEmissionRate = 3;
  int stepsAhead = 15;
  float particleEffectProbability = 1.0f;
  Ref<SceneObject> travelParticleInstance;
  Ref<SceneObject> wormholeExitInstance;
  bool travelling = false;  // between entry and arrival
  int puffsCreated = 0;     // on the current trip

  void StartWormholeTravel();
  void WormholeTravel();
  void SetProperties();
  void ChangePosition();
  void ResetProperties();
  void DelayedReset();

  // Whole steps of a trip of `duration` seconds (40 per second, at least 1).
  static int StepsOf(float duration);

 private:
  bool IsPlayer() const;
  void Puff(int index);
};

}  // namespace rk::game
