/*
 * Polls once a second and, at the first check that finds the watched reference empty, spawns the
 * effect and stops polling, so the release happens at most once per chain of checks.
 */
#include "game/creatures/ReleaseHellwind.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void ReleaseHellwind::Start() {
  Schedule("CheckObject", 1.0f);
}

void ReleaseHellwind::CheckObject() {
  if (!objectToCheck) {
    if (particlePrefab) Instantiate(particlePrefab, transform().position(), 0.0f);
    return;
  }
  Schedule("CheckObject", 1.0f);
}

RK_REGISTER_COMPONENT(ReleaseHellwind, [](TypeBuilder<ReleaseHellwind>& t) {
  t.Field("objectToCheck", &ReleaseHellwind::objectToCheck);
  t.Field("particlePrefab", &ReleaseHellwind::particlePrefab);
  t.Operation("CheckObject", &ReleaseHellwind::CheckObject);
});

}  // namespace rk::game
