// Holds an equipment choice as five numbers; nothing reads them (the loadout comes from the
// game state).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class PlayerConfigurator : public Component {
 public:
  int propulsionType = 0;
  int bulletType = 0;
  int missileType = 0;
  int shieldType = 0;
  int droneType = 0;
};

}  // namespace rk::game
