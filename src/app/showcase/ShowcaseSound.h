#pragma once
// Showcase: plays one of its object's sound sources with a random pitch and stereo pan
// (bound to a button), and sets the master volume (bound to a slider).
#include "engine/core/Component.h"

namespace rk::app {

class ShowcaseSound : public Component {
 public:
  float minPitch = 0.8f;
  float maxPitch = 1.2f;

  void PlayRandom();
  void SetMasterVolume(float volume);
};

}  // namespace rk::app
