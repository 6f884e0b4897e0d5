#include "game/autopilot/AutopilotProbe.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Contact.h"

namespace rk::game {

namespace {
constexpr int kHostileProjectileLayer = 20;
}

void AutopilotProbe::OnContactBegin(const Contact& contact) {
  if (contact.otherObject != nullptr && contact.otherObject->layer() == kHostileProjectileLayer) {
    ++hitsTaken;
  }
}

RK_REGISTER_COMPONENT(AutopilotProbe, [](rk::TypeBuilder<AutopilotProbe>& t) {
  t.Field("hitsTaken", &AutopilotProbe::hitsTaken);
});

}  // namespace rk::game
