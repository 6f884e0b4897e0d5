// The sound page of the settings panel: the volume sliders and their -/+ buttons change the
// mix at once, reach the settings file shortly after, and hold after a restart.
#include "../level/LevelFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "game/level/ManageSettings.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsFile.h"
#include "game/settings/SoundSettingsPage.h"

namespace rk::game::testlevel {
namespace {

class SoundSettingsTest : public LevelFixture {
 protected:
  SceneObject* Part(const char* name) {
    return CanvasElements(*g().Get<ManageSettings>("SettingsPanel")).Get(name);
  }
  void Click(const char* name) {
    SceneObject* o = Part(name);
    ASSERT_NE(o, nullptr) << name;
    g().Tap(Canvas::Of(*o)->Projection().WorldToScreen(o->transform().position().xy()));
    g().Step(2);
  }
  bool Shown(const char* name) { return Part(name)->transform().localPosition().x > -9000; }
  float Bus(SoundBus b) { return game().Service<AudioSystem>()->BusVolume(b); }
  UserSettings OnDisk() {
    return SettingsFile(SettingsFile::InDirectory(dir_), {}).Load().settings;
  }
};

TEST_F(SoundSettingsTest, SlidersAndButtonsSetTheMixAndTheFileAndHoldAfterARestart) {
  Load("Main Menu");
  g().Step(3);
  g().Get<ManageSettings>("SettingsPanel")->OpenSettings();
  EXPECT_TRUE(Shown("PageGeneral"));
  EXPECT_FALSE(Shown("PageSound"));
  Click("TabSound");
  EXPECT_TRUE(Shown("PageSound"));
  EXPECT_FALSE(Shown("PageGeneral"));

  Click("MasterVolumeDown");
  Click("MasterVolumeDown");
  EXPECT_EQ(Part("MasterVolumeValue")->Get<Text>()->text, "80 %");
  EXPECT_FLOAT_EQ(Part("MasterVolumeSlider")->Get<Slider>()->value, 80.0f);
  EXPECT_FLOAT_EQ(Bus(SoundBus::kEffects), 0.8f);
  Part("MusicVolumeSlider")->Get<Slider>()->SetValue(25.0f);  // a drag
  EXPECT_EQ(Part("MusicVolumeValue")->Get<Text>()->text, "25 %");
  EXPECT_FLOAT_EQ(Bus(SoundBus::kMusic), 0.8f * 0.25f);
  Click("EffectsVolumeUp");  // already full
  EXPECT_FLOAT_EQ(Bus(SoundBus::kEffects), 0.8f);
  // The sound flag is the master listener volume, independent of the sliders.
  EXPECT_FLOAT_EQ(game().Service<AudioSystem>()->MasterVolume(), 1.0f);

  EXPECT_EQ(OnDisk().masterVolume, 100);  // not yet: written after the drag settles
  g().RunFor(0.6f);
  EXPECT_EQ(OnDisk().masterVolume, 80);
  EXPECT_EQ(OnDisk().musicVolume, 25);

  // The next run starts with the same mix.
  GameOptions o = TestGame::DefaultOptions();
  o.saveDir = dir_.string();
  g_ = std::make_unique<TestGame>(o);
  Presentation::Install(g_->game());
  Load("Main Menu");
  g().Step(3);
  EXPECT_FLOAT_EQ(Bus(SoundBus::kEffects), 0.8f);
  EXPECT_FLOAT_EQ(Bus(SoundBus::kMusic), 0.2f);
}

TEST_F(SoundSettingsTest, StepsLandOnTensAndStopAtTheEnds) {
  Load("Main Menu");
  g().Step(3);
  auto& page = *g().Get<SoundSettingsPage>("SettingsPanel");
  Settings& s = Settings::Of(game());
  const struct {
    int from, delta, to;
  } cases[] = {{35, 10, 40}, {35, -10, 30}, {40, -10, 30}, {5, -10, 0}, {0, -10, 0}, {95, 10, 100}};
  for (const auto& c : cases) {
    s.values().effectsVolume = c.from;
    page.StepEffectsVolume(c.delta);
    EXPECT_EQ(s.values().effectsVolume, c.to) << c.from << " " << c.delta;
  }
}

}  // namespace
}  // namespace rk::game::testlevel
