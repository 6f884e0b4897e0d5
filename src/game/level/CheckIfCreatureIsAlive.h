// Fails a level when every creature the player must protect is gone: up to nine creatures
// set in the scene data are checked every second; when all registered ones no longer
// exist, the level canvas shows the death dialog.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class CheckIfCreatureIsAlive : public rk::Component {
 public:
  Ref<SceneObject> creatureToCheck, creatureToCheck2, creatureToCheck3, creatureToCheck4,
      creatureToCheck5, creatureToCheck6, creatureToCheck7, creatureToCheck8, creatureToCheck9;
  int creaturesRegistered = 0;
  int creaturesDied = 0;
  bool creatureAttached = false, creatureAttached2 = false, creatureAttached3 = false,
       creatureAttached4 = false, creatureAttached5 = false, creatureAttached6 = false,
       creatureAttached7 = false, creatureAttached8 = false, creatureAttached9 = false;

  void Start() override;
  void CheckCreature();

 private:
  std::array<Ref<SceneObject>*, 9> Slots();
  std::array<bool*, 9> Flags();
};

}  // namespace rk::game
