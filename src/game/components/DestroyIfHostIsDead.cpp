#include "game/components/DestroyIfHostIsDead.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game {

void DestroyIfHostIsDead::Start() {
  Schedule("CheckHost", 1.0f);
}

void DestroyIfHostIsDead::CheckHost() {
  if (myHost) {
    Schedule("CheckHost", 1.0f);
    return;
  }
  ParticleSystem* emitter = Get<ParticleSystem>();
  if (emitter == nullptr || emitter->IsStopped()) {
    Destroy(&object());
  } else {
    // Let the particles in flight finish; the emitter removes its object when it stops.
    emitter->stopAction = StopAction::Destroy;
  }
}

RK_REGISTER_COMPONENT(DestroyIfHostIsDead, [](rk::TypeBuilder<DestroyIfHostIsDead>& t) {
  t.Field("myHost", &DestroyIfHostIsDead::myHost);
  t.Operation("CheckHost", &DestroyIfHostIsDead::CheckHost);
});

}  // namespace rk::game
