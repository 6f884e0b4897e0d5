// A dotted line of particle emitters between its own object and a connected object, built
// once and then kept alive by replaying its emitters in small batches spread over time. It
// is drawn only while the rocket is within 50 units and the quality level is above 0; when
// the connected object is gone the emitters remove themselves once their particles end.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class ParticleFence : public Component {
 public:
  Ref<SceneObject> connectedGameObject;
  TemplateRef particlePrefab;
  float particleSpacing = 1.0f;
  float spawnInterval = 1.0f;

  float distanceToCGO = 0.0f;
  int particleInstances = 0;  // N
  int i_splits = 2;           // S
  int i_perSet = 0;           // P
  int i_current = 1;
  int i_currentMax = 0;
  bool fenceInitialised = false;
  std::vector<Ref<SceneObject>> particleInstanceList;
  Ref<SceneObject> particleInstance;
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  bool dissolved = false;

  static constexpr float kDrawDistance = 50.0f;

  void Start() override;
  void DrawFence();

 private:
  Vec3 Point(int i) const;
};

}  // namespace rk::game
