// HUD icon of the secondary weapon in use (2-4: MissileA ... MissileC; 1, none, shows nothing).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class GameStatus;

class SecondaryWeaponIcon : public Component {
 public:
  TemplateRef MissileA, MissileB, MissileC;
  Ref<GameStatus> gsX;
  Ref<SceneObject> swI;

  void Start() override;
  void ShowWeaponIcon();
};

}  // namespace rk::game
