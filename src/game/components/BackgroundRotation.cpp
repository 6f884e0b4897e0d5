/*
 * Start schedules RotateObject by name, and each call adds a fixed angle to the rotation.
 */
#include "game/components/BackgroundRotation.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void BackgroundRotation::Start() {
  ScheduleRepeating("RotateObject", 0.05f, 0.05f);
  // Drawn once: a speed of 20 becomes one constant value between -20 and 20, which replaces the
  // limit in the field.
  if (makeSpeedRandom) rotationSpeed = game().random().Range(-rotationSpeed, rotationSpeed);
}

void BackgroundRotation::RotateObject() {
  transform().SetRotation(transform().rotation() + rotationSpeed * 0.1f);
}

RK_REGISTER_COMPONENT(BackgroundRotation, [](rk::TypeBuilder<BackgroundRotation>& t) {
  t.Field("rotationSpeed", &BackgroundRotation::rotationSpeed);
  t.Field("makeSpeedRandom", &BackgroundRotation::makeSpeedRandom);
  t.Operation("RotateObject", &BackgroundRotation::RotateObject);
});

}  // namespace rk::game
