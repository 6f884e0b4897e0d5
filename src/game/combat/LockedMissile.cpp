/*
 * Registers an empty component type that exposes no fields or operations.
 */
#include "game/combat/LockedMissile.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

RK_REGISTER_COMPONENT(LockedMissile, [](rk::TypeBuilder<LockedMissile>&) {});

}  // namespace rk::game
