// The speaker button of a level: shows whether sound is on ("SpeakerYes" green) or off
// ("SpeakerNo" red), sets the master volume to match when the level starts, and flips the
// game state's sound flag on a press (saved at once).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class ToggleSoundInGame : public rk::Component {
 public:
  Ref<SceneObject> gs;

  void Start() override;

  void ToggleSoundDuringGame();
  void LoadSoundSettings();
};

}  // namespace rk::game
