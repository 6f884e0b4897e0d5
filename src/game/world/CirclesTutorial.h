// The launch level's two circle tutorials: once the rocket has climbed above the tutorial's
// height and the launch stage "MainL1L" is gone, they release the PlayTooltip on the same
// object (its `theExternalTrigger`) half a second later. The large circles teach at 900, the
// small ones at 950.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class CirclesTutorial : public Component {
 public:
  Ref<SceneObject> mainRocket;
  Ref<SceneObject> player;

  void Start() override;
  void CheckHeight();
  void ReleaseTooltip();

 protected:
  virtual float HeightThreshold() const = 0;
};

class SmallCirclesTutorial : public CirclesTutorial {
 protected:
  float HeightThreshold() const override { return 950.0f; }
};

class LargeCirclesTutorial : public CirclesTutorial {
 protected:
  float HeightThreshold() const override { return 900.0f; }
};

}  // namespace rk::game
