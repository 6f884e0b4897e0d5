// Ends a temporary object from a button or animation event (`DestroyThisGameObject`): the game
// runs again at `restoreTimeScale`, the camera follows the rocket again, and the object is
// destroyed. The play tooltips close themselves this way; they set `restoreTimeScale` to the
// scale they paused from.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class RemoveGameObject : public Component {
 public:
  float restoreTimeScale = 1.0f;

  void DestroyThisGameObject();
};

}  // namespace rk::game
