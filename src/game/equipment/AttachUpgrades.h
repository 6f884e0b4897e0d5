// Turns the equipment chosen in the shop into the rocket's equipment when a level starts:
// armour (sprite, hit points and regeneration), up to two shield rings and three assistant
// drones. The weapons and the propulsion read the same game-state fields in their own
// components. Applied once per level; what is destroyed is not replaced.
#pragma once

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"

namespace rk::game {

class AttachUpgrades : public Component {
 public:
  // ---- tuning (template data) ----
  TemplateRef shieldPrefab;
  TemplateRef assistantPrefabA;
  TemplateRef assistantPrefabB;
  SpriteName spriteA, spriteB, spriteC;

  // ---- run-time state ----
  Ref<SceneObject> shieldInstance1;
  Ref<SceneObject> shieldInstance2;
  Ref<SceneObject> assistantInstance;
  int maxI = 0;
  Vec3 SpawnV3{0.0f, 0.0f, 0.0f};
  bool upgradesAttached = false;

  void Start() override;

  void SetShield(int index);
  void SetAssistant(int index);
  void SetArmor(int index);
  // Applies all three from the game state; waits while the state is still loading.
  void AttachFromGameStatus();

  // Armour level 1-3: hit points and regeneration per second.
  struct Armour {
    float maxHealth;
    float regenerationRate;
  };
  static Armour ArmourFor(int index);
};

}  // namespace rk::game
