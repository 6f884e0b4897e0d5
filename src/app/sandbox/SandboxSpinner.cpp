/*
 * Rotation is scaled by the frame's delta time, so the speed does not depend on the frame rate: 90
 * degrees per second over 1/60 s is 1.5 degrees. The counts go to the run's shared RunCounters.
 */
#include "SandboxSpinner.h"

#include "../RunCounters.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::app {

void SandboxSpinner::Update() {
  transform().Rotate(degreesPerSecond * game().time().deltaTime());
}

void SandboxSpinner::FixedUpdate() {
  RunCounters::Of(game()).Add("fixedSteps");
}

void SandboxSpinner::OnDestroy() {
  RunCounters::Of(game()).Add("destroyed");
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::SandboxSpinner, [](rk::TypeBuilder<rk::app::SandboxSpinner>& t) {
  t.Field("degreesPerSecond", &rk::app::SandboxSpinner::degreesPerSecond);
});
