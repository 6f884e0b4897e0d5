/*
 * Registers the component with the type registry through an empty builder callback.
 */
#include "game/state/LoadGameScript.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

RK_REGISTER_COMPONENT(LoadGameScript, [](rk::TypeBuilder<LoadGameScript>&) {});

}  // namespace rk::game
