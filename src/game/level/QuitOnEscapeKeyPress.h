// Ends the application when Escape (the device back key) goes down in the scene that
// carries it. The game state is saved first, so play time, attempts and statistics that wait
// for the next save are not lost. While `settingsPanel` is open, Escape closes it instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class QuitOnEscapeKeyPress : public rk::Component {
 public:
  Ref<SceneObject> settingsPanel;  // optional: a ManageSettings panel that takes Escape

  void Update() override;
};

}  // namespace rk::game
