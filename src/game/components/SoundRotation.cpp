/*
 * Holds references to the sources and the index of the next one. Collect must run before PlayNext,
 * which does nothing while the list is empty.
 */
#include "game/components/SoundRotation.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace rk::game {

void SoundRotation::Collect(const SceneObject& object) {
  sounds_.clear();
  next_ = 0;
  for (SoundSource* sound : object.GetAll<SoundSource>()) sounds_.emplace_back(sound);
}

void SoundRotation::PlayNext(Random& random, float pitchVariation) {
  // Makes at most one full round, so a list of dead sources ends silently instead of looping
  // forever.
  for (size_t tries = 0; tries < sounds_.size(); ++tries) {
    SoundSource* sound = sounds_[next_].get();
    next_ = (next_ + 1) % sounds_.size();
    if (sound == nullptr) continue;
    sound->pitch = random.Range(1.0f - pitchVariation, 1.0f + pitchVariation);
    sound->Play();
    return;
  }
}

}  // namespace rk::game
