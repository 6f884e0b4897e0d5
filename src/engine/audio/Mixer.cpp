/*
 * Keeps a table of voices and sums the playing ones into stereo frames. Control calls change a
 * voice's clip, settings or state under the mutex; Mix then reads them under the same mutex,
 * resamples each clip at its own step, applies bus volume and pan, and finally master gain and the
 * limiter. Advance moves voices by the same step without producing samples. Calls with an unknown
 * voice id change nothing.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rk {
namespace {
constexpr float kLimiterKnee = 0.8f;
}

// Step divides by the rate, so zero or less is replaced.
Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

Mixer::VoiceId Mixer::CreateVoice() {
  std::lock_guard lock(mutex_);
  const VoiceId id = nextId_++;
  voices_.emplace(id, Voice{});
  return id;
}

void Mixer::DestroyVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  voices_.erase(id);
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.clip = std::move(clip);
    // The old position counted samples of the old clip, so it is reset, and the voice stays
    // stopped until Play.
    it->second.position = 0.0;
    it->second.playing = false;
  }
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.params = params;
}

void Mixer::Play(VoiceId id) {
  std::lock_guard lock(mutex_);
  // A voice without a clip does not start, so a null clip just stays silent.
  if (auto it = voices_.find(id); it != voices_.end() && it->second.clip) {
    it->second.position = 0.0;
    it->second.playing = true;
    it->second.paused = false;
  }
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.playing = false;
    it->second.paused = false;
    it->second.position = 0.0;
  }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  // Pausing leaves playing set, so a paused voice still counts.
  return it != voices_.end() && it->second.playing;
}

double Mixer::PositionSeconds(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.clip) return 0.0;
  // Dividing by the clip's own rate gives the place within the clip, not the time elapsed: at
  // pitch 2 it runs twice as fast.
  return it->second.position / it->second.clip->sampleRate;
}

std::size_t Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::SetBusVolume(SoundBus bus, float volume) {
  std::lock_guard lock(mutex_);
  busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::BusVolume(SoundBus bus) const {
  std::lock_guard lock(mutex_);
  return busVolume_[static_cast<int>(bus)];
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool Mixer::Muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

StereoGain Mixer::PanGains(float volume, float pan) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // At volume 1 and pan 0.5 the left gain is 0.5 and the right stays 1; centred, both are 1.
  return {v * std::min(1.0f, 1.0f - p), v * std::min(1.0f, 1.0f + p)};
}

float Mixer::SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  const float room = 1.0f - kLimiterKnee;
  // tanh has slope 1 at zero, so the curve leaves the knee without a corner: an input of 1.0 comes
  // out at about 0.95.
  const float bent = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
  // For large inputs tanh rounds to exactly 1, so the cap keeps the result below full scale.
  return std::copysign(std::min(bent, 0.99999f), x);
}

// A 44100 Hz clip at pitch 1.2 on a 48000 Hz output moves 1.1025 samples per frame.
double Mixer::Step(const Voice& v) const {
  // Source samples per output frame: the pitch scales the clip's rate to the device's.
  return static_cast<double>(v.params.pitch) * v.clip->sampleRate /
         static_cast<double>(outputRate_);
}

// The caller must hold the mutex and pass a voice with a clip and a positive pitch. Output is
// added to what other voices have written.
void Mixer::MixVoice(Voice& v, std::span<float> out, int frames) {
  const AudioClip& clip = *v.clip;
  const auto n = static_cast<double>(clip.samples.size());
  if (n == 0) {
    v.playing = false;
    return;
  }
  const double step = Step(v);
  const StereoGain g =
      PanGains(std::clamp(v.params.volume, 0.0f, 1.0f) * busVolume_[static_cast<int>(v.params.bus)],
               v.params.pan);
  for (int f = 0; f < frames; ++f) {
    // Tested before each read, so the index below stays inside the clip.
    if (v.position >= n) {
      if (!v.params.loop) {
        v.playing = false;
        v.position = 0.0;
        return;
      }
      // Keeping the overshoot holds the loop in time: with 1000 samples, 1000.4 becomes 0.4, not
      // 0.
      v.position = std::fmod(v.position, n);
    }
    // Linear interpolation between neighbouring samples; a looping clip wraps to its start.
    const auto i = static_cast<std::size_t>(v.position);
    const double frac = v.position - static_cast<double>(i);
    std::size_t j = i + 1;
    // After the last sample a clip that does not loop interpolates towards silence.
    float next = 0.0f;
    if (j < clip.samples.size()) {
      next = clip.samples[j];
    } else if (v.params.loop) {
      next = clip.samples[0];
    }
    const float s = static_cast<float>(clip.samples[i] * (1.0 - frac) + next * frac);
    out[2 * f] += s * g.left;
    out[2 * f + 1] += s * g.right;
    v.position += step;
  }
}

void Mixer::Mix(std::span<float> out, int frames) {
  // Never writes past the buffer, even if asked for more frames than fit.
  frames = std::min<int>(frames, static_cast<int>(out.size() / 2));
  std::fill(out.begin(), out.begin() + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_) {
    // Skipped voices keep their position, so a paused voice, or one with pitch 0, later goes on
    // from the same place.
    if (!v.playing || v.paused || !v.clip || v.params.pitch <= 0.0f) continue;
    MixVoice(v, out, frames);
  }
  // Mute acts on the finished sum, so voices keep moving while muted.
  const float gain = muted_ ? 0.0f : master_;
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i] * gain);
}

void Mixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused || !v.clip || v.params.pitch <= 0.0f) continue;
    const auto n = static_cast<double>(v.clip->samples.size());
    if (n == 0) {
      v.playing = false;
      continue;
    }
    // One jump replaces the per-frame loop. It may pass the end of a short looping clip several
    // times, and fmod removes all full rounds at once.
    v.position += Step(v) * frames;
    if (v.position < n) continue;
    if (v.params.loop) {
      v.position = std::fmod(v.position, n);
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  }
}

}  // namespace rk
