/*
 * Synthesises the interface sounds as pure functions of the sample rate, with no noise and no
 * shared state. The two dialog sounds share Glide and differ in name and pitch range, while the
 * tick and the chime are sums of decaying sines. Each clip is scaled to a modest peak of 0.3 or
 * 0.35 at the end.
 */
#include "engine/audio/InterfaceClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rk::interface_clips {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

AudioClip Make(const char* name, int rate, double seconds) {
  AudioClip c;
  c.name = name;
  c.sampleRate = rate;
  c.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
  return c;
}

void Normalise(AudioClip& c, float peak) {
  float m = 0.0f;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  if (m > 0) {
    for (float& s : c.samples) s *= peak / m;
  }
}

// A sine gliding between two pitches under a soft bell-shaped envelope, with a quiet fifth
// above it for warmth.
AudioClip Glide(const char* name, int rate, double from, double to) {
  AudioClip c = Make(name, rate, 0.22);
  const auto n = static_cast<double>(c.samples.size());
  double phase = 0, fifth = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double u = static_cast<double>(i) / n;
    // The exponent u * (2 - u) has reached 0.75 at half time, so the opening glide is already near
    // 655 Hz on its way from 420 to 760.
    const double f = from * std::pow(to / from, u * (2.0 - u));  // fast start, settling
    phase += f / rate;
    // The fifth has its own phase sum, so it stays at 1.5 times the gliding pitch.
    fifth += 1.5 * f / rate;
    // The square root moves the swell's peak into the first quarter; the envelope is zero at the
    // start and fades to nearly zero at the end, so no separate fade is needed.
    const double envelope = std::sin(std::numbers::pi * std::sqrt(u)) * (1.0 - u);
    c.samples[i] =
        static_cast<float>((std::sin(kTau * phase) + 0.25 * std::sin(kTau * fifth)) * envelope);
  }
  Normalise(c, 0.3f);
  return c;
}

}  // namespace

AudioClip DialogOpen(int rate) {
  return Glide("dialogOpen", rate, 420.0, 760.0);
}

AudioClip DialogClose(int rate) {
  return Glide("dialogClose", rate, 700.0, 380.0);
}

AudioClip Tick(int rate) {
  AudioClip c = Make("tick", rate, 0.05);
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // A woody tick: a low sine with a brief bright attack.
    const double body = std::sin(kTau * 880.0 * t) * std::exp(-70.0 * t);
    // The attack falls to 1/e in 2.5 ms, the body in about 14 ms.
    const double attack = std::sin(kTau * 2640.0 * t) * std::exp(-400.0 * t);
    c.samples[i] = static_cast<float>(body + 0.5 * attack);
  }
  Normalise(c, 0.35f);
  return c;
}

AudioClip Chime(int rate) {
  AudioClip c = Make("chime", rate, 0.7);
  // Inharmonic bell partials, the higher ones dying faster.
  const double partials[][3] = {{1.0, 1.0, 5.0}, {2.76, 0.45, 9.0}, {5.4, 0.2, 16.0}};
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    // Each row holds a frequency ratio, a loudness and a decay rate per second; the second partial
    // sounds at 2.76 * 1046.5, about 2888 Hz.
    for (const auto& p : partials)
      v += p[1] * std::sin(kTau * 1046.5 * p[0] * t) * std::exp(-p[2] * t);
    // A 2.5 ms ramp softens the onset of the bell.
    c.samples[i] = static_cast<float>(v * std::min(1.0, t * 400.0));
  }
  Normalise(c, 0.35f);
  return c;
}

}  // namespace rk::interface_clips
