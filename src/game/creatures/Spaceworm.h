// A space worm: a controller that, while the rocket is near, keeps laying worm parts one
// step beyond the newest part, steering the trail towards, around or away from the rocket,
// and fires worm bullets pushed towards the rocket. Shot down to a few parts after a long
// enough run, the rest of it and the controller die.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rk::game {

class Spaceworm : public Component {
 public:
  TemplateRef wormpartPrefab;
  float playerAttractionRange = 25.0f;
  float wormPartsSpawnedPerSecond = 3.0f;
  TemplateRef spacewormBulletPrefab;
  float bulletDamageScale = 1.0f;  // its bullets' damage, times their template's
  float attackRange = 14.0f;
  float partSpacing = 0.65f;

  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  std::vector<Ref<SceneObject>> listOfParts;
  int totalInstancesCreated = 0;
  Vec3 directionVectorNormalized{1.0f, 0.0f, 0.0f};
  float sign = 1.0f;
  float addedX = 0.65f;
  float addedY = 0.0f;
  Vec2 addedXY{0.0f, 0.0f};
  Vec3 lastXYZ{0.0f, 0.0f, 0.0f};
  Ref<SceneObject> spawnInstance;
  bool markedForDeath = false;

  void Start() override;
  void SpawnPart();
  void VerifyExistingParts();
  void CheckIfToDestroyAllParts();

 private:
  Routine CreatePart();
  Routine FireBullet();
};

// Marks a worm part; no behaviour.
class SpacewormPart : public Component {};

// A worm bullet: pushed once towards the rocket when it appears.
class SpacewormBullet : public Component {
 public:
  Ref<SceneObject> player;
  void Start() override;
};

}  // namespace rk::game
