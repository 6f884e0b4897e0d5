/*
 * Turns each playback call into a request to the game's AudioSystem service, which System() looks
 * up anew each time. Stop, Pause, UnPause and IsPlaying act on the mixer voice whose number is in
 * voice_. That number arrives through SetVoice and starts at 0, meaning no voice. When the service
 * or the voice is absent, these calls do nothing.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk {

AudioSystem* SoundSource::System() const {
  return game().Service<AudioSystem>();
}

SoundSource::~SoundSource() = default;

// Registration comes first, so the audio system already has the source when Play hands it over.
void SoundSource::OnEnable() {
  if (AudioSystem* a = System()) a->Register(*this);
  if (playOnEnable) Play();
}

void SoundSource::OnDisable() {
  if (AudioSystem* a = System()) a->Unregister(*this);
}

// Ignored while the object is inactive in its hierarchy.
void SoundSource::Play() {
  if (AudioSystem* a = System(); a && object().ActiveInHierarchy()) a->Play(*this);
}

void SoundSource::Stop() {
  if (AudioSystem* a = System(); a && voice_) a->mixer().Stop(voice_);
}

void SoundSource::Pause() {
  if (AudioSystem* a = System(); a && voice_) a->mixer().SetPaused(voice_, true);
}

void SoundSource::UnPause() {
  if (AudioSystem* a = System(); a && voice_) a->mixer().SetPaused(voice_, false);
}

bool SoundSource::IsPlaying() const {
  AudioSystem* a = System();
  return a && voice_ && a->mixer().IsPlaying(voice_);
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::SoundSource, [](rk::TypeBuilder<rk::SoundSource>& t) {
  using S = rk::SoundSource;
  t.Field("clip", &S::clip);
  t.Field("volume", &S::volume);
  t.Field("pitch", &S::pitch);
  t.Field("pan", &S::pan);
  t.Field("loop", &S::loop);
  t.Field("playOnEnable", &S::playOnEnable);
  t.Field("mute", &S::mute);
  t.Field("spatialBlend", &S::spatialBlend);
  t.Field("bus", &S::bus, {{"Effects", rk::SoundBus::kEffects}, {"Music", rk::SoundBus::kMusic}});
  // These names are the text by which Component::Invoke and the timers reach the methods.
  t.Operation("Play", &S::Play);
  t.Operation("Stop", &S::Stop);
  t.Operation("Pause", &S::Pause);
  t.Operation("UnPause", &S::UnPause);
});
