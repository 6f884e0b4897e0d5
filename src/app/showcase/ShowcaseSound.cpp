/*
 * Acts only when one of its operations is called. PlayRandom varies a sound source of its own
 * object before playing it; SetMasterVolume goes to the audio service and does nothing without
 * one.
 */
#include "ShowcaseSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::app {

void ShowcaseSound::PlayRandom() {
  const auto sources = object().GetAll<SoundSource>();
  if (sources.empty()) return;
  Random& r = game().random();
  // The index stays valid because Range leaves out its upper integer bound: three sources give 0
  // to 2.
  SoundSource* s = sources[static_cast<std::size_t>(r.Range(0, static_cast<int>(sources.size())))];
  // Pitch and pan are drawn anew for each play, so repeated sounds differ.
  s->pitch = r.Range(minPitch, maxPitch);
  s->pan = r.Range(-1.0f, 1.0f);
  s->Play();
}

void ShowcaseSound::SetMasterVolume(float volume) {
  if (AudioSystem* a = game().Service<AudioSystem>()) a->SetMasterVolume(volume);
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::ShowcaseSound, [](rk::TypeBuilder<rk::app::ShowcaseSound>& t) {
  t.Field("minPitch", &rk::app::ShowcaseSound::minPitch);
  t.Field("maxPitch", &rk::app::ShowcaseSound::maxPitch);
  t.Operation("PlayRandom", &rk::app::ShowcaseSound::PlayRandom);
  t.Operation("SetMasterVolume", &rk::app::ShowcaseSound::SetMasterVolume);
});
