// A keyboard-fired gun on a moving body (a child of the body that carries it): while the fire
// key is held it launches copies of the selected bullet template at that bullet's own rate,
// along the gun's local +y axis, with the parent body's velocity; four keys select one of
// four bullet templates. No targeting, no timers: it works from the key state every frame.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rk::game {

class EnemyObjectShooter : public Component {
 public:
  std::string keyToPress = "Left Shift";
  bool bulletA = false, bulletB = false, bulletC = false, bulletD = false;
  std::string changeToBulletA = "A", changeToBulletB = "B", changeToBulletC = "C",
              changeToBulletD = "D";
  TemplateRef prefabToSpawnA, prefabToSpawnB, prefabToSpawnC, prefabToSpawnD;

  TemplateRef prefabToSpawn;
  float creationRate = 0.0f;
  float shootSpeed = 0.0f;
  Vec2 shootDirection{0.0f, 1.0f};
  bool relativeToRotation = true;
  float timeOfLastSpawn = 0.0f;
  int shotsFired = 0;

  void Start() override;
  void Update() override;

  // Selects the template whose key is `inputKey` (a later equal key wins) and copies its
  // bullet's rate and launch strength.
  void ChangeBullet(const std::string& inputKey);

 private:
  void Fire();
};

}  // namespace rk::game
