/*
 * Drives sound sources inside a running test game that has no real audio device. Stepping the game
 * moves the voices on, while the tests call Mix themselves to hear what the sources would put out.
 * Such a call also advances the voices, so positions have to be read after it. Fields set on a
 * component are expected in the mix after the next step.
 */
#include "engine/audio/SoundSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"

namespace rk {
namespace {

class SoundSourceTest : public ::testing::Test {
 protected:
  // The audio system is looked up last, after Presentation is installed and a scene is loaded. The
  // pointer may come back null, so the first test asserts it.
  SoundSourceTest() {
    Presentation::Install(g.game());
    g.LoadEmptyScene();
    audio = g.game().Service<AudioSystem>();
  }
  TestGame g;
  AudioSystem* audio = nullptr;
};

TEST_F(SoundSourceTest, PlaysInRealTimeOnTheNullDeviceAndSeveralShareAnObject) {
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->HasRealDevice());
  SceneObject& o = g.scene().CreateObject("Speaker");
  auto& click = o.AddComponent<SoundSource>();
  click.clip = ClipName{"click"};
  auto& alarm = o.AddComponent<SoundSource>();  // a second source, added at run time
  alarm.clip = ClipName{"alarm"};
  alarm.loop = true;
  click.Play();
  alarm.Play();
  EXPECT_TRUE(click.IsPlaying());
  g.RunFor(0.1f);  // the click is 35 ms long
  EXPECT_FALSE(click.IsPlaying());
  EXPECT_TRUE(alarm.IsPlaying());
  g.RunFor(2.0f);
  EXPECT_TRUE(alarm.IsPlaying());  // loops
  EXPECT_EQ(o.GetAll<SoundSource>().size(), 2u);
  o.SetActive(false);  // deactivation stops its sounds
  EXPECT_FALSE(alarm.IsPlaying());
}

TEST_F(SoundSourceTest, FieldsReachTheMixerAndPlayOnEnableRestarts) {
  SceneObject& o = g.scene().CreateObject("Engine");
  // The object is inactive while its source is added and filled in, so that activation finds the
  // clip and playOnEnable already set and starts the sound.
  o.SetActive(false);
  auto& s = o.AddComponent<SoundSource>();
  s.clip = ClipName{"thrust"};
  s.loop = true;
  s.playOnEnable = true;
  o.SetActive(true);
  ASSERT_TRUE(s.IsPlaying());
  s.volume = 0.25f;
  s.pitch = 1.5f;
  s.pan = -1.0f;
  g.Step(1);
  std::vector<float> out(2 * 64);
  audio->mixer().Mix(out, 64);
  float left = 0, right = 0;
  for (int i = 0; i < 64; ++i) {
    left = std::max(left, std::fabs(out[2 * i]));
    right = std::max(right, std::fabs(out[2 * i + 1]));
  }
  EXPECT_GT(left, 0.0f);
  EXPECT_EQ(right, 0.0f);  // hard left
  // Read after the direct Mix above, whose 64 frames would otherwise count towards the distance
  // moved.
  const double before = audio->mixer().PositionSeconds(s.voice());
  g.RunFor(0.1f);
  // Pitch 1.5 plays 1.5 s of clip per second (modulo the loop of the clip).
  const double moved = audio->mixer().PositionSeconds(s.voice()) - before;
  EXPECT_NEAR(moved, 0.15, 0.01);
}

TEST_F(SoundSourceTest, MasterVolumeAndFocusMuteSilenceTheMix) {
  SceneObject& o = g.scene().CreateObject("Speaker");
  auto& s = o.AddComponent<SoundSource>();
  s.clip = ClipName{"thrust"};
  // Looping keeps the voice sounding through every call of peak, so a silent buffer can only come
  // from the master volume or the focus.
  s.loop = true;
  s.Play();
  std::vector<float> out(2 * 64);
  auto peak = [&] {
    audio->mixer().Mix(out, 64);
    float m = 0;
    for (float v : out) m = std::max(m, std::fabs(v));
    return m;
  };
  EXPECT_GT(peak(), 0.0f);
  audio->SetMasterVolume(0);
  EXPECT_EQ(peak(), 0.0f);
  audio->SetMasterVolume(1);
  audio->SetFocused(false);
  EXPECT_EQ(peak(), 0.0f);
  // Losing focus mutes the output but leaves the voice playing, so sound is back as soon as focus
  // returns.
  EXPECT_TRUE(s.IsPlaying());
  audio->SetFocused(true);
  EXPECT_GT(peak(), 0.0f);
}

}  // namespace
}  // namespace rk
