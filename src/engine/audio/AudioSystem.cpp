/*
 * Connects sound sources and one-shot sounds to mixer voices. Play gives a source a voice on first
 * use, loads its clip and starts it; from then on LateFrame resends the settings of each
 * registered source, so changes to volume or pan reach a sound that is already playing. One-shots
 * use their own small ring of voices and keep the settings they started with.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"

namespace rk {

AudioSystem::AudioSystem(bool realDevice, std::string wavFolder)
    : clips_(std::move(wavFolder), mixer_.OutputRate()) {
  if (realDevice) {
    device_ = SdlAudioDevice::Open(mixer_, &deviceError_);
  }
  if (!device_) device_ = std::make_unique<NullAudioDevice>(mixer_);
}

AudioSystem::~AudioSystem() {
  // The device goes first, since its callback reads the mixer.
  device_.reset();
}

void AudioSystem::Register(SoundSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::Unregister(SoundSource& s) {
  std::erase(sources_, &s);
  // Mixer ids start at 1, so 0 marks a source without a voice.
  if (s.voice()) {
    mixer_.DestroyVoice(s.voice());
    s.SetVoice(0);
  }
}

void AudioSystem::Push(const SoundSource& s) {
  if (!s.voice()) return;
  // Mute is sent as volume 0, so a muted voice still moves through its clip.
  mixer_.SetParams(s.voice(), VoiceParams{s.mute ? 0.0f : s.volume, s.pitch, s.pan, s.loop, s.bus});
}

void AudioSystem::Play(SoundSource& s) {
  Register(s);
  if (!s.voice()) s.SetVoice(mixer_.CreateVoice());
  auto clip = clips_.Get(s.clip.name);
  // SetClip also stops and rewinds the voice, so it must come before Play.
  mixer_.SetClip(s.voice(), clip);
  Push(s);
  mixer_.Play(s.voice());
  ++plays_[s.clip.name];
}

void AudioSystem::PlayOneShot(const std::string& clip, float volume, float pitch, float pan,
                              SoundBus bus) {
  constexpr std::size_t kOneShotVoices = 6;
  if (oneShots_.size() < kOneShotVoices) oneShots_.push_back(mixer_.CreateVoice());
  // The pool grows by one voice per call up to six; the seventh sound takes the first voice again.
  const Mixer::VoiceId voice = oneShots_[nextOneShot_ % oneShots_.size()];
  nextOneShot_ = (nextOneShot_ + 1) % kOneShotVoices;
  mixer_.SetClip(voice, clips_.Get(clip));
  mixer_.SetParams(voice, VoiceParams{volume, pitch, pan, false, bus});
  mixer_.Play(voice);
  ++plays_[clip];
}

int AudioSystem::Plays(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}

void AudioSystem::LateFrame(Game& game) {
  if (!deviceError_.empty()) {
    game.log().Line("Sound: no audio device (" + deviceError_ + "); running silent");
    deviceError_.clear();
  }
  // Settings go out before Pump, so the null device advances with this frame's pitch and loop
  // values.
  for (const SoundSource* s : sources_) Push(*s);
  device_->Pump(game.time().realDeltaTime());
}

}  // namespace rk
