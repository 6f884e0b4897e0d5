/*
 * Registers the component and binds its five numbers to field names, which must match the names
 * used in the data that fills them.
 */
#include "game/player/PlayerConfigurator.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

RK_REGISTER_COMPONENT(PlayerConfigurator, [](TypeBuilder<PlayerConfigurator>& t) {
  t.Field("propulsionType", &PlayerConfigurator::propulsionType);
  t.Field("bulletType", &PlayerConfigurator::bulletType);
  t.Field("missileType", &PlayerConfigurator::missileType);
  t.Field("shieldType", &PlayerConfigurator::shieldType);
  t.Field("droneType", &PlayerConfigurator::droneType);
});

}  // namespace rk::game
