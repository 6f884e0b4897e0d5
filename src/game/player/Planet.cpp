/*
 * Registers the marker type with an empty builder, so no fields are exposed.
 */
#include "game/player/Planet.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

RK_REGISTER_COMPONENT(Planet, [](TypeBuilder<Planet>&) {});

}  // namespace rk::game
