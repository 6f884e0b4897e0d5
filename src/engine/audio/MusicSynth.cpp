#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rk {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

class Dice {
 public:
  explicit Dice(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

// MIDI note of scale degree `degree` (may exceed the scale: wraps into higher octaves).
double Degree(const MusicStyle& s, int degree) {
  const int n = static_cast<int>(s.scale.size());
  const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  const int step = degree - octave * n;
  return s.root + 12.0 * octave + s.scale[static_cast<std::size_t>(step)];
}

}  // namespace

double MusicSynth::LoopSeconds(const MusicStyle& style) {
  const double bar = 4.0 * 60.0 / std::clamp(static_cast<double>(style.bpm), 30.0, 200.0);
  const double bars = std::max(1.0, std::round(style.seconds / bar));
  return bars * bar;
}

AudioClip MusicSynth::Loop(const MusicStyle& style, int rate) {
  MusicStyle s = style;
  if (s.scale.size() != 7) s.scale = {0, 2, 3, 5, 7, 8, 10};  // natural minor
  if (s.chords.empty()) s.chords = {0};
  const double beat = 60.0 / std::clamp(static_cast<double>(s.bpm), 30.0, 200.0);
  const double loop = LoopSeconds(s);
  const double tail = std::min(2.0, loop / 4);
  const auto loopN = static_cast<std::size_t>(loop * rate);
  const auto total = static_cast<std::size_t>((loop + tail) * rate);
  std::vector<float> x(total, 0.0f);

  // Each chord lasts an equal share of the loop in whole bars (at least one).
  const int bars = static_cast<int>(std::round(loop / (4 * beat)));
  const int barsPerChord = std::max(1, bars / static_cast<int>(s.chords.size()));
  auto chordAt = [&](double t) {
    const int bar = static_cast<int>(std::fmod(t, loop) / (4 * beat));
    return s.chords[static_cast<std::size_t>(bar / barsPerChord) % s.chords.size()];
  };

  // Pad and bass: three chord tones, each two saws detuned apart, one octave down for the
  // bass's sine; glides a little between chords so changes are soft.
  double padPhase[6] = {0, 0.31, 0.17, 0.59, 0.73, 0.05};
  double bassPhase = 0;
  double glide[3] = {0, 0, 0};
  double low1 = 0, low2 = 0;
  const double detune[2] = {1.0 - s.detune, 1.0 + s.detune};
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate;
    const int chord = chordAt(t);
    double pad = 0;
    for (int v = 0; v < 3; ++v) {
      const double target = Degree(s, chord + 2 * v);
      if (i == 0) glide[v] = target;
      glide[v] += (target - glide[v]) * (8.0 / rate);
      const double hz = NoteHz(glide[v]);
      for (int d = 0; d < 2; ++d) {
        double& ph = padPhase[v * 2 + d];
        ph += hz * detune[d] / rate;
        ph -= std::floor(ph);
        pad += 2.0 * ph - 1.0;
      }
    }
    // Two one-pole low-passes with a cutoff that breathes over eight beats.
    const double sweep = 0.5 + 0.5 * std::sin(kTau * t / (8 * beat));
    const double cutoff = 180.0 + (300.0 + 1400.0 * s.brightness) * (0.4 + 0.6 * sweep);
    const double k = 1.0 - std::exp(-kTau * cutoff / rate);
    low1 += k * (pad - low1);
    low2 += k * (low1 - low2);
    bassPhase += NoteHz(glide[0] - 12.0) / rate;
    bassPhase -= std::floor(bassPhase);
    const double bass = std::sin(kTau * bassPhase);
    x[i] = static_cast<float>(low2 * 0.18 * s.padLevel + bass * 0.25 * s.bassLevel);
  }

  // Seamless join: the pad's tail rendered past the loop's end fades into its start (the
  // arpeggio below wraps its notes round instead).
  const auto tailN = total - loopN;
  for (std::size_t i = 0; i < tailN; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(tailN);
    x[i] = x[i] * w + x[loopN + i] * (1.0f - w);
  }
  x.resize(loopN);
  // Arpeggio: on each half beat, by chance, a chord tone in the upper octave; each note a
  // decaying sine with a softer second partial, echoed a dotted beat later.
  Dice dice(s.seed);
  const double step = beat / 2;
  const auto steps = static_cast<int>(loop / step);
  for (int n = 0; n < steps; ++n) {
    if (dice.Next() >= s.arpeggio) continue;
    const double start = n * step;
    const int tone = static_cast<int>(dice.Next() * 4.0);  // root, third, fifth, seventh
    const double hz = NoteHz(Degree(s, chordAt(start) + 2 * tone) + 12.0 * s.arpOctave);
    for (int echo = 0; echo < 3; ++echo) {
      const double at = start + echo * 1.5 * beat;
      const double gain = 0.12 * s.arpLevel * std::pow(0.45, echo);
      const auto first = static_cast<std::size_t>(at * rate);
      const auto length = static_cast<std::size_t>(2.5 * rate);
      for (std::size_t j = 0; j < length; ++j) {
        const std::size_t idx = (first + j) % loopN;  // notes past the end wrap round
        const double u = static_cast<double>(j) / rate;
        const double env = std::min(1.0, u * 60.0) * std::exp(-2.2 * u);
        const double v = std::sin(kTau * hz * u) + 0.2 * std::sin(kTau * 2 * hz * u);
        x[idx] += static_cast<float>(gain * env * v);
      }
    }
  }

  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  if (peak > 0) {
    for (float& v : x) v *= 0.8f / peak;
  }
  AudioClip clip;
  clip.name = s.name;
  clip.sampleRate = rate;
  clip.samples = std::move(x);
  return clip;
}

}  // namespace rk
