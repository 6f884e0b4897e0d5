// HUD icon of the primary weapon in use (1-5: BulletA ... BulletE).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class GameStatus;

class PrimaryWeaponIcon : public Component {
 public:
  TemplateRef BulletA, BulletB, BulletC, BulletD, BulletE;
  Ref<GameStatus> gsX;
  Ref<SceneObject> pwI;

  void Start() override;
  void ShowWeaponIcon();
};

}  // namespace rk::game
