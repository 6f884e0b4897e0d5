// The missile lock marker (tagged "TargetSquare"): it sits on the locked object, following it
// every frame, and removes itself once that object is gone. It turns slowly so that it reads
// as a lock and not as part of the target.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class TargetSquare : public Component {
 public:
  Ref<SceneObject> targetObject;
  float spinSpeed = 0.0f;  // degrees per second

  void Update() override;
};

}  // namespace rk::game
