// Parallax layer: follows the rocket by a fraction of its displacement, so a layer with a
// factor near 1 barely moves on screen (far away) and one near 0 stays put in the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk::game {

class Background : public Component {
 public:
  float floatFactor = 0.4f;  // fraction of the rocket's displacement followed; 0 freezes

  Ref<SceneObject> player;
  Vec3 startPosition;
  Vec3 playerStartPosition;

  void Start() override;
  void Update() override;

  // Changes the factor without a jump: the layer re-bases on where it and the rocket are
  // now, so only the movement from here on uses the new factor.
  void SetFloatFactor(float factor);
};

}  // namespace rk::game
