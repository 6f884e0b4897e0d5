/*
 * Lowers a register's count when one of its lumps is destroyed, never below zero.
 */
#include "game/creatures/iceRegister.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void IceLumpLink::OnDestroy() {
  if (iceRegister* r = register_.get()) r->attachedIce = std::max(0, r->attachedIce - 1);
  // Clearing the link keeps a repeated call from giving the same place back twice.
  register_ = Ref<iceRegister>();
}

RK_REGISTER_COMPONENT(iceRegister, [](TypeBuilder<iceRegister>& t) {
  t.Field("attachedIce", &iceRegister::attachedIce);
});

RK_REGISTER_COMPONENT(IceLumpLink, [](TypeBuilder<IceLumpLink>& t) {
  t.Field("iceRegister", &IceLumpLink::register_);
});

}  // namespace rk::game
