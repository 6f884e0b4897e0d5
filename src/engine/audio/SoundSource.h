#pragma once
// Plays a clip through the game's mixer with volume, pitch, stereo pan and loop; several may
// sit on one object and they may be added at run time. `playOnEnable` starts it whenever
// its object becomes active. Changed fields reach the mixer in the same frame's late pass.
// `bus` puts it in the effects (default) or the music volume group.
// `spatialBlend` is kept for data but the mix is not positional (every sound is 2D).
#include "engine/audio/Mixer.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"

namespace rk {

class AudioSystem;

class SoundSource : public Component {
 public:
  ClipName clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  bool loop = false;
  bool playOnEnable = false;
  bool mute = false;
  float spatialBlend = 0.0f;
  SoundBus bus = SoundBus::kEffects;

  ~SoundSource() override;
  void OnEnable() override;
  void OnDisable() override;

  // Restarts the clip from its beginning.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;

  // Mixer side (AudioSystem).
  unsigned voice() const { return voice_; }
  void SetVoice(unsigned v) { voice_ = v; }

 private:
  AudioSystem* System() const;
  unsigned voice_ = 0;
};

}  // namespace rk
