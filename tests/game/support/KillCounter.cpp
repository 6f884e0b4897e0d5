/*
 * Registers KillCounter as a component type and exposes AddKill as a named operation.
 */
#include "engine/core/TypeRegistry.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {

RK_REGISTER_COMPONENT(KillCounter, [](rk::TypeBuilder<KillCounter>& t) {
  t.Operation("AddKill", &KillCounter::AddKill);
});

}  // namespace rk::game::testing
