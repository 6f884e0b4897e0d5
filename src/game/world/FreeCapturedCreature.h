// Holds an allied creature captive (tinted, on the captive layer, unable to move or fire)
// until the objects holding it (cages) are destroyed, then releases it as an ally once.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class FreeCapturedCreature : public Component {
 public:
  Ref<SceneObject> object1, object2, object3, object4;
  bool oneIsSufficient = false;
  TemplateRef optionalReleaseEffectPrefab;

  Color originalColour{1.0f, 1.0f, 1.0f, 1.0f};
  Color capturedColour{0.8f, 0.4f, 0.4f, 1.0f};
  float originalMaxVelocity = 0.0f;
  float originalShootRange = 0.0f;
  Ref<SceneObject> releaseEffectInstance;
  bool object1Exists = false, object2Exists = false, object3Exists = false, object4Exists = false;
  int objectsAttached = 0;
  int objectsDestroyed = 0;
  bool released = false;

  static constexpr int kCapturedLayer = 16;
  static constexpr int kAlliedLayer = 15;

  void Start() override;
  void CheckIfObjectsExist();
  void SetCapturedProperties();
  void UndoCapturedProperties();

 private:
  void Tint(bool captured);             // captured colour, or each sprite's own back
  std::vector<Color> originalColours_;  // one per sprite of the creature, in child order
};

}  // namespace rk::game
