/*
 * Checks the mixer by exact arithmetic on tiny made-up clips. The usual path is to create a voice,
 * give it a clip and parameters, play it, and mix into an interleaved stereo buffer, where frame i
 * has its left sample at 2 * i and its right one after it. Most mixers here run at 1000 Hz, so a
 * frame is a millisecond and, at pitch 1, one sample of a default clip. Later cases compare
 * advancing without output to real mixing, and look at the clips the library synthesises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"

namespace rk {
namespace {

// With one value throughout, an output sample depends only on the gains and not on the position or
// pitch.
std::shared_ptr<const AudioClip> Constant(float value, int samples, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->name = "dc";
  c->sampleRate = rate;
  c->samples.assign(static_cast<std::size_t>(samples), value);
  return c;
}

// Sample i holds i / 1000, so an output value tells which clip position was read, fractions
// included: 0.0005 lies halfway between samples 0 and 1.
std::shared_ptr<const AudioClip> Ramp(int samples, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  for (int i = 0; i < samples; ++i) c->samples.push_back(0.001f * static_cast<float>(i));
  return c;
}

struct PanCase {
  float volume, pan, left, right;
};

TEST(MixerTest, PanAndVolumeGiveBalanceGains) {
  // Panning lowers only the far side, by the factor 1 - |pan|, and leaves the near side at full
  // volume: volume 0.8 at pan 0.5 gives left 0.8 * 0.5 = 0.4 and right 0.8. The last two rows show
  // the clamping: volume 2 counts as 1, pan 3 as 1, and volume -1 as 0.
  const PanCase cases[] = {{1, 0, 1, 1},
                           {0.5f, 0, 0.5f, 0.5f},
                           {1, -1, 1, 0},
                           {1, 1, 0, 1},
                           {0.8f, 0.5f, 0.4f, 0.8f},
                           {1, -0.25f, 1, 0.75f},
                           {2, 3, 0, 1},
                           {-1, 0, 0, 0}};
  for (const PanCase& c : cases) {
    const StereoGain g = Mixer::PanGains(c.volume, c.pan);
    EXPECT_FLOAT_EQ(g.left, c.left) << c.volume << " " << c.pan;
    EXPECT_FLOAT_EQ(g.right, c.right) << c.volume << " " << c.pan;
  }
}

TEST(MixerTest, BusVolumesScaleOnlyTheirOwnVoices) {
  Mixer m(1000);
  auto effect = m.CreateVoice();
  auto music = m.CreateVoice();
  m.SetClip(effect, Constant(0.25f, 100));
  m.SetClip(music, Constant(0.25f, 100));
  // A voice that names no bus belongs to the effects bus, which is why the 0.5 set below applies
  // to it.
  m.SetParams(effect, {.volume = 1, .pitch = 1, .pan = 0});
  m.SetParams(music, {.volume = 1, .pitch = 1, .pan = 0, .bus = SoundBus::kMusic});
  m.SetBusVolume(SoundBus::kEffects, 0.5f);
  m.SetBusVolume(SoundBus::kMusic, 2.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(m.BusVolume(SoundBus::kMusic), 1.0f);
  m.Play(effect);
  m.Play(music);
  std::vector<float> out(20);
  m.Mix(out, 10);
  // The sum 0.125 + 0.25 = 0.375 lies in the range that the soft limiter passes unchanged, so it
  // can be compared exactly.
  EXPECT_NEAR(out[0], 0.25f * 0.5f + 0.25f, 1e-6);
  m.SetBusVolume(SoundBus::kMusic, 0.0f);
  m.Mix(out, 10);
  EXPECT_NEAR(out[0], 0.25f * 0.5f, 1e-6);
}

TEST(MixerTest, MixAppliesVolumePanAndMaster) {
  Mixer m(1000);
  auto v = m.CreateVoice();
  m.SetClip(v, Constant(0.5f, 100));
  m.SetParams(v, {.volume = 0.8f, .pitch = 1, .pan = 0.5f});
  m.SetMasterVolume(0.5f);
  m.Play(v);
  std::vector<float> out(20);
  m.Mix(out, 10);
  // Pan 0.5 at volume 0.8 gives gains 0.4 and 0.8; with clip value 0.5 and master 0.5 that makes
  // 0.1 on the left and 0.2 on the right.
  EXPECT_NEAR(out[0], 0.5f * 0.4f * 0.5f, 1e-6);
  EXPECT_NEAR(out[1], 0.5f * 0.8f * 0.5f, 1e-6);
  m.SetMuted(true);
  m.Mix(out, 10);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_TRUE(m.IsPlaying(v));  // muting silences without stopping
}

TEST(MixerTest, PitchResamplesAndShortensPlayback) {
  Mixer m(1000);
  auto v = m.CreateVoice();
  m.SetClip(v, Ramp(100));
  m.SetParams(v, {.volume = 1, .pitch = 2});
  m.Play(v);
  std::vector<float> out(2 * 60);
  m.Mix(out, 3);
  EXPECT_NEAR(out[0], 0.000f, 1e-6);
  EXPECT_NEAR(out[2], 0.002f, 1e-6);  // every second sample
  EXPECT_NEAR(out[4], 0.004f, 1e-6);
  m.Mix(out, 60);  // 100 samples at twice the speed end after 50 output frames
  EXPECT_FALSE(m.IsPlaying(v));

  m.SetParams(v, {.volume = 1, .pitch = 0.5f});
  // Playing a finished voice again starts from the beginning of the clip; the value checked below
  // relies on that.
  m.Play(v);
  m.Mix(out, 2);
  EXPECT_NEAR(out[2], 0.0005f, 1e-6);  // halfway between samples 0 and 1, interpolated
}

TEST(MixerTest, ClipRateDifferentFromOutputIsResampled) {
  Mixer m(2000);
  auto v = m.CreateVoice();
  // A 1000 Hz clip on a 2000 Hz output moves half a sample per frame at the default pitch, so
  // frame 1 reads position 0.5 and frame 2 reads sample 1.
  m.SetClip(v, Ramp(100, 1000));
  m.Play(v);
  std::vector<float> out(2 * 4);
  m.Mix(out, 4);
  EXPECT_NEAR(out[2], 0.0005f, 1e-6);
  EXPECT_NEAR(out[4], 0.001f, 1e-6);
}

TEST(MixerTest, LoopWrapsAndStopResets) {
  Mixer m(1000);
  auto v = m.CreateVoice();
  m.SetClip(v, Ramp(10));
  m.SetParams(v, {.loop = true});
  m.Play(v);
  std::vector<float> out(2 * 25);
  m.Mix(out, 25);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_NEAR(out[2 * 12], 0.002f, 1e-6);  // frame 12 is sample 2 of the second pass
  // 25 frames over 10 samples are two whole passes and 5 samples more, and the position counts
  // within the current pass: 5 / 1000 s.
  EXPECT_NEAR(m.PositionSeconds(v), 0.005, 1e-9);
  m.Stop(v);
  EXPECT_FALSE(m.IsPlaying(v));
  EXPECT_EQ(m.PositionSeconds(v), 0.0);
}

TEST(MixerTest, SumNeverClipsAndQuietSignalsPassUnchanged) {
  EXPECT_FLOAT_EQ(Mixer::SoftLimit(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Mixer::SoftLimit(-0.8f), -0.8f);
  float last = 0;
  for (float x : {0.9f, 1.0f, 2.0f, 10.0f, 1000.0f}) {
    const float y = Mixer::SoftLimit(x);
    EXPECT_LT(y, 1.0f);
    EXPECT_GE(y, last);  // monotonic
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(-x), -y);
    last = y;
  }
  Mixer m(1000);
  // Eight voices at 0.8 add up to 6.4, far over full scale, so only the limiter can keep the
  // output below 1.
  for (int i = 0; i < 8; ++i) {
    auto v = m.CreateVoice();
    m.SetClip(v, Constant(0.8f, 50));
    m.Play(v);
  }
  std::vector<float> out(2 * 10);
  m.Mix(out, 10);
  for (float s : out) EXPECT_LT(std::fabs(s), 1.0f);
}

TEST(MixerTest, NullDeviceAdvancesVoicesInRealTime) {
  Mixer m(1000);
  NullAudioDevice device(m);
  auto v = m.CreateVoice();
  m.SetClip(v, Constant(0.1f, 500));  // half a second
  m.Play(v);
  // 29 pumps make 0.483 s, just short of the clip's 0.5 s; the two after the loop reach 0.517 s. A
  // pump is 16.67 frames, not a whole number, hence the tolerance of two frames on the position.
  for (int i = 0; i < 29; ++i) device.Pump(1.0 / 60.0);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_NEAR(m.PositionSeconds(v), 29.0 / 60.0, 0.002);
  device.Pump(1.0 / 60.0);
  device.Pump(1.0 / 60.0);
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, AdvancingMovesVoicesOnAsMixingDoes) {
  // The headless device advances voices without making samples: positions and the end of a
  // clip must come out as they would from a playing device.
  struct Case {
    const char* what;
    float pitch;
    bool loop;
    int chunks;
  };
  // A chunk is 50 frames and the clip 500 samples. Twelve chunks at pitch 1 ask for 600 samples
  // and end the voice; thirteen looping ones wrap to 150; six at pitch 1.5 stop at 450, still
  // playing; seventeen at 0.75 cover 637.5 and wrap to 137.5.
  const Case cases[] = {{"half way", 1.0f, false, 5},
                        {"past the end", 1.0f, false, 12},
                        {"looping past the end", 1.0f, true, 13},
                        {"faster", 1.5f, false, 6},
                        {"slower, looping", 0.75f, true, 17}};
  for (const Case& c : cases) {
    Mixer mixed(1000), advanced(1000);
    VoiceParams params;
    params.pitch = c.pitch;
    params.loop = c.loop;
    const auto a = mixed.CreateVoice();
    const auto b = advanced.CreateVoice();
    for (auto [m, v] : {std::pair{&mixed, a}, std::pair{&advanced, b}}) {
      m->SetClip(v, Constant(0.1f, 500));
      m->SetParams(v, params);
      m->Play(v);
    }
    std::vector<float> out(2 * 50);
    for (int i = 0; i < c.chunks; ++i) {
      mixed.Mix(out, 50);
      advanced.Advance(50);
    }
    EXPECT_EQ(advanced.IsPlaying(b), mixed.IsPlaying(a)) << c.what;
    EXPECT_NEAR(advanced.PositionSeconds(b), mixed.PositionSeconds(a), 0.002) << c.what;
  }
}

TEST(MixerTest, SynthesisedClipsExistAndStayBelowEffectPeak) {
  ClipLibrary lib;
  for (const char* name :
       {"shot", "shotHostile", "explosion", "hit", "thrust", "pickup", "click", "alarm"}) {
    auto clip = lib.Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Duration(), 0.02) << name;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    // The small margin allows for float rounding at the peak limit; the lower bound catches a clip
    // that is all but silent.
    EXPECT_LE(peak, 0.8f + 1e-5f) << name;
    EXPECT_GT(peak, 0.1f) << name;
  }
  // A name the library does not know yields null, and so does one shaped like a file path.
  EXPECT_EQ(lib.Get("missing"), nullptr);
  EXPECT_EQ(lib.Get("../etc/passwd"), nullptr);
}

}  // namespace
}  // namespace rk
