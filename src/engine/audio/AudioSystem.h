#pragma once
// The game's sound: the mixer, its output device (SDL or null), the clip library, master
// volume and the focus mute. In the late pass it sends every sound source's current
// settings to its voice and lets the null device advance in real time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace rk {

class SoundSource;

class AudioSystem : public EngineSystem {
 public:
  // `realDevice` tries the sound card first and falls back to the null device.
  AudioSystem(bool realDevice, std::string wavFolder);
  ~AudioSystem() override;

  void LateFrame(Game& game) override;

  Mixer& mixer() { return mixer_; }
  ClipLibrary& clips() { return clips_; }
  bool HasRealDevice() const { return device_->IsReal(); }

  // Master (listener) volume 0..1.
  void SetMasterVolume(float v) { mixer_.SetMasterVolume(v); }
  float MasterVolume() const { return mixer_.MasterVolume(); }
  // The effects and music volumes (0..1) the player chose.
  void SetBusVolume(SoundBus bus, float v) { mixer_.SetBusVolume(bus, v); }
  float BusVolume(SoundBus bus) const { return mixer_.BusVolume(bus); }
  // Sound mutes while the window has no focus.
  void SetFocused(bool focused) { mixer_.SetMuted(!focused); }

  // Sound source side.
  void Register(SoundSource& s);
  void Unregister(SoundSource& s);
  void Play(SoundSource& s);
  void Push(const SoundSource& s);

  // Fire-and-forget sounds that belong to no object (interface sounds): a few voices are
  // reused in turn, so a new one may cut the oldest short.
  void PlayOneShot(const std::string& clip, float volume, float pitch = 1.0f, float pan = 0.0f,
                   SoundBus bus = SoundBus::kEffects);
  // How often a clip has been started in this run, by sources and one-shots alike.
  int Plays(const std::string& clip) const;

 private:
  Mixer mixer_;
  ClipLibrary clips_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<SoundSource*> sources_;  // enabled sources, non-owning
  std::string deviceError_;            // logged once from the first frame
  std::vector<Mixer::VoiceId> oneShots_;
  std::size_t nextOneShot_ = 0;
  std::map<std::string, int> plays_;
};

}  // namespace rk
