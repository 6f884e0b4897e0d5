// Fades its sprite (and optionally scales it) step by step, and destroys its object after
// `destroyAfterSeconds` whatever the opacity reached. The opacity falls by
// (alphaStart - alphaEnd) / fadeDuration per second.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class FadeThenDestroy : public Component {
 public:
  float alphaStart = 1.0f;
  float alphaEnd = 0.0f;
  float alphaStartDelay = 0.0f;
  float fadeDuration = 1.0f;
  float fadeSteps = 25.0f;
  float destroyAfterSeconds = 1.0f;
  float sizeMultiplierPerStep = 1.0f;

  Color myColour{1.0f, 1.0f, 1.0f, 1.0f};
  float currentAlpha = 1.0f;

  void Start() override;
  void AdjustAlpha();
  void DestroyMe();

 private:
  void Apply();
};

}  // namespace rk::game
