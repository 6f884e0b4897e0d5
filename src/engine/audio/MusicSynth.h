#pragma once
// Slow ambient music loops synthesised from a few numbers: pads of detuned saw voices
// through a low-pass filter that opens and closes, a soft sine bass, and a sparse sine
// arpeggio with an echo, over a four-chord progression in a mode. The loop joins
// seamlessly (its tail is cross-faded into its start). Deterministic for a given style.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rk {

struct MusicStyle {
  std::string name;         // the clip's name
  int root = 57;            // MIDI note of the key (57 = A3)
  std::vector<int> scale;   // semitones of the mode above the root (7 notes)
  std::vector<int> chords;  // scale degrees (0-based) of the progression's chords
  float bpm = 72;           // 60-90 for ambience
  float seconds = 64;       // about this long before it repeats (whole bars)
  float brightness = 0.4f;  // low-pass opening, 0 (dark) to 1 (open)
  float detune = 0.006f;    // spread of the pad's voices, as a fraction of pitch
  float arpeggio = 0.35f;   // chance of an arpeggio note on each half beat
  float arpOctave = 1;      // octaves above the root the arpeggio plays in
  float padLevel = 1.0f;
  float arpLevel = 0.5f;
  float bassLevel = 0.6f;
  unsigned seed = 1;
};

class MusicSynth {
 public:
  static AudioClip Loop(const MusicStyle& style, int sampleRate);
  // Length in seconds of whole bars closest to the style's wish (at least one bar).
  static double LoopSeconds(const MusicStyle& style);
};

}  // namespace rk
