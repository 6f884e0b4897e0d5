/*
 * Start stores a reference to the rocket and OnEnable measures against it, so an enable that comes
 * before Start finds no rocket and returns silently.
 */
#include "game/components/PlaySoundOnEnable.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void PlaySoundOnEnable::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
}

void PlaySoundOnEnable::OnEnable() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  // Stored before the range check, so the published field is fresh even when no sound plays.
  distanceToPlayer = Distance(p->transform().position().xy(), transform().position().xy());
  if (distanceToPlayer >= 40.0f) return;
  if (auto* sound = object().Get<SoundSource>()) sound->Play();
}

RK_REGISTER_COMPONENT(PlaySoundOnEnable, [](rk::TypeBuilder<PlaySoundOnEnable>& t) {
  t.Field("distanceToPlayer", &PlaySoundOnEnable::distanceToPlayer);
});

}  // namespace rk::game
