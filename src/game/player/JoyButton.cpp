/*
 * Registers the component under its type with an empty builder, so no fields are exposed.
 */
#include "game/player/JoyButton.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

RK_REGISTER_COMPONENT(JoyButton, [](TypeBuilder<JoyButton>&) {});

}  // namespace rk::game
