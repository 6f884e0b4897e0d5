#include "game/player/ReloadAnimation.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace rk::game {

void ReloadAnimation::Start() {
  const Vec3 scale = transform().localScale();
  startScaleX = scale.x;
  startScaleY = scale.y;
  // The bar's picture may sit on a child (offset so that the bar grows from its foot).
  if (const Image* image = object().FindInChildren<Image>(true)) {
    startColour = image->color;
  } else if (const SpriteRenderer* sprite = object().FindInChildren<SpriteRenderer>(true)) {
    startColour = sprite->color;
  }
  red = Color{1.0f, 0.0f, 0.0f, 0.4f};
}

void ReloadAnimation::SetColour(Color c) {
  if (Image* image = object().FindInChildren<Image>(true)) {
    image->color = c;
  } else if (SpriteRenderer* sprite = object().FindInChildren<SpriteRenderer>(true)) {
    sprite->color = c;
  }
}

void ReloadAnimation::StartReloadAnimation(float inputCreationRate) {
  if (!idle) return;
  creationRate = inputCreationRate;
  idle = false;
  startTime_ = game().time().time();
  step_ = 0;
  currentScaleY = 0.0f;
  transform().SetLocalScale(Vec3{startScaleX, 0.0f, 1.0f});
  SetColour(red);
  UpdateAppearance();
}

void ReloadAnimation::UpdateAppearance() {
  currentScaleY += startScaleY / kSteps;
  ++step_;
  // Rounding must not cost (or add) a step: the hundredth step completes the bar.
  if (currentScaleY < startScaleY * (1.0f - 0.5f / kSteps)) {
    transform().SetLocalScale(Vec3{startScaleX, currentScaleY, 1.0f});
    // Each step is due at its share of the reload time counted from the start, so that
    // timers rounded up to whole frames do not add up to a longer reload.
    const double due =
        startTime_ + static_cast<double>(std::max(0.0f, creationRate)) * step_ / kSteps;
    Schedule("UpdateAppearance", static_cast<float>(std::max(0.0, due - game().time().time())));
    return;
  }
  currentScaleY = startScaleY;
  transform().SetLocalScale(Vec3{startScaleX, startScaleY, 1.0f});
  SetColour(startColour);
  idle = true;
}

RK_REGISTER_COMPONENT(ReloadAnimation, [](rk::TypeBuilder<ReloadAnimation>& t) {
  t.Field("idle", &ReloadAnimation::idle);
  t.Field("currentScaleY", &ReloadAnimation::currentScaleY);
  t.Field("startScaleX", &ReloadAnimation::startScaleX);
  t.Field("startScaleY", &ReloadAnimation::startScaleY);
  t.Field("creationRate", &ReloadAnimation::creationRate);
  t.Field("startColour", &ReloadAnimation::startColour);
  t.Field("red", &ReloadAnimation::red);
  t.Operation("StartReloadAnimation", &ReloadAnimation::StartReloadAnimation);
  t.Operation("UpdateAppearance", &ReloadAnimation::UpdateAppearance);
});

}  // namespace rk::game
