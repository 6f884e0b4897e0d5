/*
 * Start sets up two independent schedules: AdjustAlpha, which reschedules itself to step opacity
 * and scale, and DestroyMe, which removes the object and so ends the stepping. Both work from
 * myColour, which Apply copies to the sprite.
 */
#include "game/components/FadeThenDestroy.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace rk::game {

void FadeThenDestroy::Start() {
  // Keeps the sprite's own red, green and blue; only the alpha is replaced.
  if (auto* sprite = Get<SpriteRenderer>()) myColour = sprite->color;
  myColour.a = alphaStart;
  currentAlpha = alphaStart;
  Apply();
  Schedule("AdjustAlpha", alphaStartDelay);
  Schedule("DestroyMe", destroyAfterSeconds);
}

void FadeThenDestroy::Apply() {
  // Writes the whole colour, so a tint that other code gives the sprite lasts only until the next
  // step.
  if (auto* sprite = Get<SpriteRenderer>()) sprite->color = myColour;
}

void FadeThenDestroy::AdjustAlpha() {
  // A zero duration or step count would divide by zero: such a fade has nothing to step.
  if (fadeDuration <= 0.0f || fadeSteps <= 0.0f) return;
  currentAlpha -= (alphaStart - alphaEnd) / (fadeDuration * fadeSteps);
  myColour.a = currentAlpha;
  Apply();
  // The factor compounds: 1.1 gives 1.331 times the starting scale after three steps.
  transform().SetLocalScale(transform().localScale() * sizeMultiplierPerStep);
  Schedule("AdjustAlpha", fadeDuration / fadeSteps);
}

void FadeThenDestroy::DestroyMe() {
  Destroy(&object());
}

RK_REGISTER_COMPONENT(FadeThenDestroy, [](rk::TypeBuilder<FadeThenDestroy>& t) {
  t.Field("alphaStart", &FadeThenDestroy::alphaStart);
  t.Field("alphaEnd", &FadeThenDestroy::alphaEnd);
  t.Field("alphaStartDelay", &FadeThenDestroy::alphaStartDelay);
  t.Field("fadeDuration", &FadeThenDestroy::fadeDuration);
  t.Field("fadeSteps", &FadeThenDestroy::fadeSteps);
  t.Field("destroyAfterSeconds", &FadeThenDestroy::destroyAfterSeconds);
  t.Field("sizeMultiplierPerStep", &FadeThenDestroy::sizeMultiplierPerStep);
  t.Operation("AdjustAlpha", &FadeThenDestroy::AdjustAlpha);
  t.Operation("DestroyMe", &FadeThenDestroy::DestroyMe);
});

}  // namespace rk::game
