#include "game/quality/ManageParticleSystem.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game {

int ManageParticleSystem::CollisionShapesAt(int level, int full) {
  double share = 0.0;
  switch (level) {
    case 5:
    case 4:
      share = 1.0;
      break;
    case 3:
      share = 0.5;
      break;
    case 2:
      share = 0.05;
      break;
    case 1:
      share = 0.005;
      break;
    default:
      share = 0.0;
      break;
  }
  return static_cast<int>(full * share);
}

void ManageParticleSystem::Start() {
  ParticleSystem* emitter = Get<ParticleSystem>();
  if (emitter != nullptr && emitter->collisionEnabled) {
    startMaxCollisions = emitter->maxCollisionShapes;
  }
  // A gas cloud is checked even when its particles do not collide: the check is also what
  // pauses it off screen, and a decorative cloud would otherwise play for the whole level.
  if (emitter != nullptr && (emitter->collisionEnabled || isGasCloud)) {
    Schedule("CheckQuality", game().random().Range(0.0f, 1.0f));
  }
  if (isGasCloud) {
    if (SoundSource* sound = Get<SoundSource>()) sound->pitch = game().random().Range(0.8f, 1.2f);
  }
}

void ManageParticleSystem::CheckQuality() {
  currentQuality = game().quality().level();
  ParticleSystem* emitter = Get<ParticleSystem>();
  if (emitter == nullptr) return;
  if (emitter->collisionEnabled) {
    emitter->maxCollisionShapes = CollisionShapesAt(currentQuality, startMaxCollisions);
  }
  if (isGasCloud) {
    // Off screen a cloud pauses; back on screen it plays on.
    const bool visible = emitter->VisibleOnScreen();
    if (visible && (emitter->IsPaused() || !emitter->IsPlaying())) {
      emitter->Play();
    } else if (!visible && emitter->IsPlaying()) {
      emitter->Pause();
    }
  }
  Schedule("CheckQuality", 1.0f);
}

RK_REGISTER_COMPONENT(ManageParticleSystem, [](rk::TypeBuilder<ManageParticleSystem>& t) {
  t.Field("isGasCloud", &ManageParticleSystem::isGasCloud);
  t.Field("currentQuality", &ManageParticleSystem::currentQuality);
  t.Field("startMaxCollisions", &ManageParticleSystem::startMaxCollisions);
  t.Operation("CheckQuality", &ManageParticleSystem::CheckQuality);
});

}  // namespace rk::game
