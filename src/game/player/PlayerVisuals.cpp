/*
 * Helpers without state of their own that act on the objects passed in. Colouring replaces the
 * alpha too, so callers can fade a whole tree; the sound helpers do nothing when no source is
 * found.
 */
#include "game/player/PlayerVisuals.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/components/DestroyIfHostIsDead.h"

namespace rk::game {

void SetTreeColor(SceneObject& obj, Color color) {
  for (SpriteRenderer* s : obj.FindAllInChildren<SpriteRenderer>(true)) s->color = color;
  for (Image* i : obj.FindAllInChildren<Image>(true)) i->color = color;
}

void PlaySoundWithPitch(SceneObject& obj, float pitch) {
  if (SoundSource* s = obj.Get<SoundSource>()) {
    s->pitch = pitch;
    s->Play();
  }
}

void PlaySound(SceneObject& obj) {
  if (SoundSource* s = obj.FindInChildren<SoundSource>()) s->Play();
}

void LinkToHost(SceneObject& instance, SceneObject& host) {
  // An existing link is reused, so linking again changes the host instead of adding a second
  // component.
  DestroyIfHostIsDead* link = instance.Get<DestroyIfHostIsDead>();
  if (!link) link = &instance.AddComponent<DestroyIfHostIsDead>();
  link->myHost = &host;
}

}  // namespace rk::game
