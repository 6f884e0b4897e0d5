/*
 * Synthesises the built-in clips when the library is constructed and looks up clips by name,
 * turning to WAV files for names it does not hold. Most synthesisers follow one path: allocate
 * silence, compute each sample from an oscillator or noise times a decaying envelope, fade the
 * ends, then scale to a chosen peak. LoadWav converts files to mono floats at the library's rate,
 * so both kinds of clip share one format. Clips are handed out as shared pointers to const data,
 * so a voice can go on using one that the library has replaced.
 */
#include "engine/audio/ClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/audio/InterfaceClips.h"

namespace rk {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr float kPeak = 0.8f;  // effects stay at most 0.8 of full scale

// Small deterministic noise source so every run synthesises identical clips.
class Noise {
 public:
  float Next() {
    // A linear congruential generator that relies on unsigned wrap-around. Its low bits are the
    // least random, so the top 24 are used, which a float holds exactly: 0 maps to -1, 2^23 to 0,
    // and the largest value to just under 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

AudioClip MakeClip(const char* name, int rate, double seconds) {
  AudioClip c;
  c.name = name;
  c.sampleRate = rate;
  c.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
  return c;
}

void Normalise(AudioClip& c, float peak) {
  float m = 0.0f;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  // A silent clip has no peak to scale by and stays as it is.
  if (m > 0) {
    for (float& s : c.samples) s *= peak / m;
  }
}

// Short fades at both ends avoid clicks.
void Fade(AudioClip& c, double seconds) {
  // Capping n at half the clip keeps the two fades from overlapping. At 44100 Hz, 0.002 s gives 88
  // samples, and the very first and last samples become 0.
  const auto n = std::min(c.samples.size() / 2, static_cast<std::size_t>(seconds * c.sampleRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    c.samples[i] *= g;
    c.samples[c.samples.size() - 1 - i] *= g;
  }
}

}  // namespace

AudioClip ClipLibrary::Shot(int rate, bool hostile) {
  AudioClip c = MakeClip(hostile ? "shotHostile" : "shot", rate, hostile ? 0.16 : 0.12);
  double phase = 0.0;
  const double f0 = hostile ? 620.0 : 1100.0, f1 = hostile ? 160.0 : 280.0;
  const auto n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    const double f = f0 * std::pow(f1 / f0, t);  // fast exponential pitch drop
    // The phase is summed step by step because the frequency changes: computing it as f times the
    // time would bend the pitch wrongly. Wrapping keeps it in [0, 1), which the wave shapes below
    // expect. Halfway through, the player's shot is at sqrt(1100 * 280), about 555 Hz.
    phase += f / rate;
    phase -= std::floor(phase);
    // Square for the player's gun, saw for hostile guns.
    const double wave = hostile ? 2.0 * phase - 1.0 : (phase < 0.5 ? 1.0 : -1.0);
    c.samples[i] = static_cast<float>(wave * std::exp(-5.0 * t));
  }
  // Fading comes before scaling, so the peak is measured on the samples that will be heard.
  Fade(c, 0.002);
  Normalise(c, kPeak * 0.6f);
  return c;
}

AudioClip ClipLibrary::Explosion(int rate) {
  AudioClip c = MakeClip("explosion", rate, 0.9);
  Noise noise;
  double low = 0.0, phase = 0.0;
  const auto n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    // One-pole low-pass whose cut-off closes as the blast fades.
    const double k = 0.25 * (1.0 - t) + 0.02;
    // k falls from 0.27 to 0.02, so low follows the noise ever more slowly and the blast grows
    // duller.
    low += k * (noise.Next() - low);
    // The thump under the noise slides from 70 Hz down to 35 Hz.
    phase += (70.0 - 35.0 * t) / rate;
    const double thump = std::sin(kTau * phase) * std::exp(-6.0 * t);
    c.samples[i] = static_cast<float>((low * 2.5 * std::exp(-3.5 * t)) + 0.8 * thump);
  }
  Fade(c, 0.003);
  Normalise(c, kPeak);
  return c;
}

AudioClip ClipLibrary::Hit(int rate) {
  AudioClip c = MakeClip("hit", rate, 0.08);
  Noise noise;
  const auto n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    // The envelope runs over the clip's share, not seconds: it ends at exp(-6), about 0.25% of its
    // start, at any sample rate.
    c.samples[i] = noise.Next() * static_cast<float>(std::exp(-6.0 * static_cast<double>(i) / n));
  }
  Fade(c, 0.002);
  Normalise(c, kPeak * 0.5f);
  return c;
}

AudioClip ClipLibrary::Thrust(int rate) {
  AudioClip c = MakeClip("thrust", rate, 1.0);
  Noise noise;
  double brown = 0.0;
  for (float& s : c.samples) {
    // The 0.995 leak bounds the sum: with steady input of 1 it settles at 0.0199 / 0.005, about 4,
    // instead of drifting away.
    brown = (brown + 0.02 * noise.Next()) * 0.995;  // leaky integration = brown noise
    s = static_cast<float>(brown);
  }
  // Cross-fade the tail into the head so the loop has no seam.
  const std::size_t x = c.samples.size() / 8;
  for (std::size_t i = 0; i < x; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(x);
    const std::size_t tail = c.samples.size() - x + i;
    // At i = 0 the head is wholly the first tail sample, the one that followed the last sample
    // kept by the cut below, so the wrap continues the original signal. By the end of the eighth
    // it has blended back into the head.
    c.samples[i] = c.samples[i] * g + c.samples[tail] * (1.0f - g);
  }
  // At 44100 Hz, 5512 of 44100 samples go, leaving 0.875 s. No Fade follows, as it would put a dip
  // into every loop.
  c.samples.resize(c.samples.size() - x);
  Normalise(c, kPeak * 0.5f);
  return c;
}

AudioClip ClipLibrary::Pickup(int rate) {
  AudioClip c = MakeClip("pickup", rate, 0.2);
  const std::size_t half = c.samples.size() / 2;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const bool second = i >= half;
    // Time restarts for the second note, so it gets its own full-strength attack. The first note
    // lasts 0.1 s, which is 88 whole periods of 880 Hz, so the sine is near zero at the join.
    const double local = static_cast<double>(second ? i - half : i) / rate;
    const double f = second ? 1318.5 : 880.0;
    c.samples[i] = static_cast<float>(std::sin(kTau * f * local) * std::exp(-12.0 * local));
  }
  Fade(c, 0.002);
  Normalise(c, kPeak * 0.6f);
  return c;
}

AudioClip ClipLibrary::Click(int rate) {
  AudioClip c = MakeClip("click", rate, 0.035);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The decay works in seconds here: after 35 ms it is down to exp(-4.2), about 1.5%.
    c.samples[i] = static_cast<float>(std::sin(kTau * 1500.0 * t) * std::exp(-120.0 * t));
  }
  Fade(c, 0.001);
  Normalise(c, kPeak * 0.5f);
  return c;
}

AudioClip ClipLibrary::Alarm(int rate) {
  AudioClip c = MakeClip("alarm", rate, 0.6);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch changes every 0.15 s, so 0.6 s holds 660, 880, 660, 880 Hz.
    const double f = (static_cast<int>(t / 0.15) % 2 == 0) ? 660.0 : 880.0;
    // Taking the phase straight from t works because both pitches complete whole periods in 0.15 s
    // (99 and 132), so the square wave does not jump at a change.
    c.samples[i] = std::fmod(t * f, 1.0) < 0.5 ? 1.0f : -1.0f;
  }
  Fade(c, 0.005);
  Normalise(c, kPeak * 0.4f);
  return c;
}

AudioClip ClipLibrary::MissileLaunch(int rate) {
  AudioClip c = MakeClip("missile", rate, 0.55);
  Noise noise;
  double band = 0.0, low = 0.0, phase = 0.0;
  const auto n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    // A hiss whose brightness rises as the motor lights, over a low rising growl: a rush of
    // exhaust, unlike the guns' short pitched blips.
    const double k = 0.05 + 0.35 * std::min(1.0, t * 4.0);
    low += k * (noise.Next() - low);
    // band trails behind low, so low - band below keeps the faster part, the hiss.
    band += 0.5 * (low - band);
    phase += (90.0 + 60.0 * t) / rate;
    phase -= std::floor(phase);
    const double growl = (phase < 0.5 ? 1.0 : -1.0) * 0.25;
    // The attack takes 1/25 of the clip, 22 ms, before the decay dominates.
    const double envelope = std::min(1.0, t * 25.0) * std::exp(-3.2 * t);
    c.samples[i] = static_cast<float>(((low - band) * 3.0 + low + growl) * envelope);
  }
  Fade(c, 0.003);
  Normalise(c, kPeak * 0.6f);
  return c;
}

AudioClip ClipLibrary::AmbientPad(int rate) {
  AudioClip c = MakeClip("ambientPad", rate, 5.0);
  // A minor chord of slightly detuned sines, swelling in and dying away.
  const double notes[] = {220.0, 261.63, 329.63, 440.0};
  const double n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate, u = static_cast<double>(i) / n;
    double v = 0;
    // Each note is doubled 0.4% higher, which makes it beat slowly: 220 against 220.88 Hz swells
    // about 0.9 times a second.
    for (double f : notes) v += std::sin(kTau * f * t) + 0.6 * std::sin(kTau * f * 1.004 * t);
    // The squared half-sine starts and ends near zero, so this clip needs no Fade.
    c.samples[i] =
        static_cast<float>(v * std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * u));
  }
  Normalise(c, kPeak * 0.4f);
  return c;
}

AudioClip ClipLibrary::AmbientDrone(int rate) {
  AudioClip c = MakeClip("ambientDrone", rate, 6.0);
  Noise noise;
  double low = 0.0;
  const double n = static_cast<double>(c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate, u = static_cast<double>(i) / n;
    low += 0.01 * (noise.Next() - low);  // softly filtered noise: the breath
    const double hum = std::sin(kTau * 55.0 * t) + 0.5 * std::sin(kTau * 82.5 * t);
    // Swings between 0.2 and 1.0 once in 4 s, so the 6 s clip holds one and a half swells.
    const double swell = 0.6 + 0.4 * std::sin(kTau * 0.25 * t);
    c.samples[i] =
        static_cast<float>((hum * 0.7 + low * 6.0) * swell * std::sin(std::numbers::pi * u));
  }
  Normalise(c, kPeak * 0.4f);
  return c;
}

ClipLibrary::ClipLibrary(std::string wavFolder, int sampleRate)
    : wavFolder_(std::move(wavFolder)), rate_(sampleRate) {
  // The list's elements are const, so clip is a copy, and it is that copy which is moved into
  // shared ownership.
  for (AudioClip clip : {Shot(rate_, false), Shot(rate_, true), Explosion(rate_), Hit(rate_),
                         Thrust(rate_), Pickup(rate_), Click(rate_), Alarm(rate_),
                         AmbientPad(rate_), AmbientDrone(rate_), MissileLaunch(rate_),
                         interface_clips::DialogOpen(rate_), interface_clips::DialogClose(rate_),
                         interface_clips::Tick(rate_), interface_clips::Chime(rate_)}) {
    Add(std::make_shared<const AudioClip>(std::move(clip)));
  }
}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  // std::move is only a cast, so the name can still be read for the key. A clip with the same name
  // is replaced.
  if (clip) clips_[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto clip = LoadWav(name);
  // Only successful loads are cached; an unknown name is looked for on disk again at each call.
  if (clip) clips_[name] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::LoadWav(const std::string& name) {
  // Only plain names are looked up, so data cannot reach outside the folder.
  if (wavFolder_.empty() || name.empty() || name.find_first_of("/\\") != std::string::npos ||
      name.find("..") != std::string::npos) {
    return nullptr;
  }
  const std::string path = wavFolder_ + "/" + name + ".wav";
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) return nullptr;
  SDL_AudioCVT cvt{};
  // A negative result means the conversion is impossible; 0 means the data already has the wanted
  // format, which cvt.needed reports below.
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                        rate_) < 0) {
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  std::vector<Uint8> work(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(cvt.len_mult));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // len_cvt is the size after conversion and is filled in only when one ran.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate_;
  clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace rk
