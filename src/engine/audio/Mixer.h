#pragma once
// Software stereo mixer: voices play mono clips with volume, pitch (by resampling), pan and
// loop; each voice belongs to a bus (effects or music) whose volume scales it; the sum passes
// master volume, mute and a soft limiter so it never clips. Mix() runs on the audio thread;
// every other call comes from the main loop. One mutex guards both.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace rk {

// The player's volume groups: effects (shots, explosions, interface) and music.
enum class SoundBus { kEffects = 0, kMusic = 1 };
inline constexpr int kSoundBusCount = 2;

struct VoiceParams {
  float volume = 1.0f;  // 0..1 (clamped)
  float pitch = 1.0f;   // playback speed; <= 0 is silent
  float pan = 0.0f;     // -1 left .. 1 right (clamped)
  bool loop = false;
  SoundBus bus = SoundBus::kEffects;
};

struct StereoGain {
  float left = 0.0f;
  float right = 0.0f;
};

class Mixer {
 public:
  using VoiceId = std::uint32_t;

  explicit Mixer(int outputRate = 44100);

  VoiceId CreateVoice();
  void DestroyVoice(VoiceId id);
  void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  void SetParams(VoiceId id, const VoiceParams& params);
  void Play(VoiceId id);  // restarts from the beginning
  void Stop(VoiceId id);
  void SetPaused(VoiceId id, bool paused);
  bool IsPlaying(VoiceId id) const;  // true while playing or paused mid-clip
  double PositionSeconds(VoiceId id) const;
  std::size_t VoiceCount() const;

  void SetMasterVolume(float volume);
  float MasterVolume() const;
  // Volume of one bus, 0..1 (clamped); every bus starts at 1.
  void SetBusVolume(SoundBus bus, float volume);
  float BusVolume(SoundBus bus) const;
  void SetMuted(bool muted);
  bool Muted() const;
  int OutputRate() const { return outputRate_; }

  // Writes `frames` interleaved stereo frames (left, right) into out (size >= 2 * frames).
  void Mix(std::span<float> out, int frames);
  // What Mix does to the voices (positions move on, finished clips stop) without making the
  // samples: for a device that plays nothing, such as the headless one.
  void Advance(int frames);

  // Balance pan: the far side fades linearly, the near side keeps full volume.
  static StereoGain PanGains(float volume, float pan);
  // Identity below the knee, then bends smoothly towards (never reaching) full scale.
  static float SoftLimit(float x);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0.0;  // in clip samples
    bool playing = false;
    bool paused = false;
  };

  void MixVoice(Voice& v, std::span<float> out, int frames);
  double Step(const Voice& v) const;

  int outputRate_;
  mutable std::mutex mutex_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
  float busVolume_[kSoundBusCount] = {1.0f, 1.0f};
  bool muted_ = false;
};

}  // namespace rk
