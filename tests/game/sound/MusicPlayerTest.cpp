// The ambient music: every track of the data as a loop of whole bars that joins without a
// jump, and the player choosing, cross-fading and keeping tracks across scene changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicSynth.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "game/sound/MusicPlayer.h"

namespace rk::game {
namespace {

TEST(MusicTest, EveryTrackIsAQuietSeamlessLoopOfWholeBars) {
  const MusicTuning tuning = MusicTuning::Load(ROCKET_DATA_DIR);
  ASSERT_EQ(tuning.tracks.size(), 13u);  // the menu and twelve chapters
  EXPECT_LE(tuning.volume, 0.5f);        // well under the effects
  for (const auto& [name, style] : tuning.tracks) {
    SCOPED_TRACE(name);
    EXPECT_GE(style.bpm, 60);
    EXPECT_LE(style.bpm, 90);
    const int rate = 4000;  // low rate: the structure is the same, the test quick
    const AudioClip clip = MusicSynth::Loop(style, rate);
    const double seconds = clip.Duration();
    EXPECT_GE(seconds, 55.0);
    EXPECT_LE(seconds, 120.0);
    const double bars = seconds / (240.0 / style.bpm);
    EXPECT_NEAR(bars, std::round(bars), 1e-3);
    float peak = 0;
    double energy = 0;
    for (float v : clip.samples) {
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    EXPECT_LE(peak, 0.81f);
    EXPECT_GT(energy / static_cast<double>(clip.samples.size()), 1e-3);  // not silence
    // The join: the step from the last sample back to the first is like any other step.
    double steps = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
      steps += std::fabs(clip.samples[i] - clip.samples[i - 1]);
    }
    const double mean = steps / static_cast<double>(clip.samples.size() - 1);
    EXPECT_LT(std::fabs(clip.samples.front() - clip.samples.back()), 8 * mean + 0.02);
  }
}

TEST(MusicTest, ScenesChooseTheirTrackAndChangesCrossFade) {
  EXPECT_EQ(MusicPlayer::TrackFor("Main Menu"), "menu");
  EXPECT_EQ(MusicPlayer::TrackFor("C07"), "C");
  EXPECT_EQ(MusicPlayer::TrackFor("L10"), "L");
  EXPECT_EQ(MusicPlayer::TrackFor("sandbox"), "");
  EXPECT_EQ(MusicPlayer::TrackFor("M01"), "");

  TestGame g;
  Presentation::Install(g.game());
  MusicTuning tuning = MusicTuning::Load(g.game().dataDir());
  tuning.sampleRate = 4000;
  auto& music = g.game().AddSystem(std::make_unique<MusicPlayer>(tuning, true));
  g.LoadScene("Main Menu");
  g.Step(1);
  EXPECT_EQ(music.CurrentTrack(), "menu");
  g.RunFor(1.1f);
  EXPECT_FLOAT_EQ(music.CurrentGain(), 1.0f);
  g.LoadScene("A01");
  g.RunFor(0.5f);
  EXPECT_EQ(music.CurrentTrack(), "A");
  EXPECT_NEAR(music.CurrentGain(), 0.5f, 0.05f);
  EXPECT_NEAR(music.OutgoingGain(), 0.5f, 0.05f);  // the menu's track fading out meanwhile
  g.RunFor(0.6f);
  EXPECT_FLOAT_EQ(music.OutgoingGain(), 0.0f);
  // A restart keeps the chapter's track going at full volume.
  g.LoadScene("A01");
  g.Step(1);
  EXPECT_EQ(music.CurrentTrack(), "A");
  EXPECT_FLOAT_EQ(music.CurrentGain(), 1.0f);
  EXPECT_GT(g.game().Service<AudioSystem>()->mixer().VoiceCount(), 0u);
}

}  // namespace
}  // namespace rk::game
