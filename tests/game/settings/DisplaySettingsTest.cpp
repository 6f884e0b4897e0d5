// The display and comfort page: fullscreen and vsync reach the window, the stick's dead zone
// and sensitivity reach the input and stay in range, reduced flashing dims explosion flashes,
// and all of it lands in the settings file.
#include "../level/LevelFixture.h"
#include "engine/input/InputState.h"
#include "engine/render/DisplayControl.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/ManageSettings.h"
#include "game/settings/DisplaySettingsPage.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsFile.h"

namespace rk::game::testlevel {
namespace {

// A fake window takes the place of the real one, so the tests can see what the settings page asks
// of it. Each test calls Open first, which fills the shared display and page pointers, then calls
// the page's methods directly and follows the change to where it takes effect: the window, the
// input's stick shaping or a new explosion. The labels are read at once, while the file is read
// only after the game has run for 0.6 s, because saving is delayed.
struct FakeDisplay : DisplayControl {
  bool full = false, vsync = true;
  bool Fullscreen() const override { return full; }
  void SetFullscreen(bool on) override { full = on; }
  bool Vsync() const override { return vsync; }
  void SetVsync(bool on) override { vsync = on; }
  Vec2 WindowedSize() const override { return {1280, 640}; }
};

class DisplaySettingsTest : public LevelFixture {
 protected:
  void Open() {
    // Registered before the menu loads, so the fake is in place when the page starts. The game
    // owns it; display_ only borrows it.
    display_ = &game().AddService<DisplayControl>(std::make_unique<FakeDisplay>());
    Load("Main Menu");
    g().Step(3);
    page_ = g().Get<DisplaySettingsPage>("SettingsPanel");
    ASSERT_NE(page_, nullptr);
  }
  std::string Shown(const char* name) {
    return CanvasElements(*page_).Get(name)->Get<Text>()->text;
  }
  UserSettings OnDisk() {
    return SettingsFile(SettingsFile::InDirectory(dir_), {}).Load().settings;
  }
  DisplayControl* display_ = nullptr;
  DisplaySettingsPage* page_ = nullptr;
};

TEST_F(DisplaySettingsTest, WindowSwitchesReachTheWindowAndTheFile) {
  Open();
  EXPECT_EQ(Shown("FullscreenValue"), "OFF");
  page_->ToggleFullscreen();
  EXPECT_TRUE(display_->Fullscreen());
  EXPECT_EQ(Shown("FullscreenValue"), "ON");
  // Only the window changes here, so the stored setting still says on. Flipping that setting would
  // give off, while flipping the window's real state gives on.
  display_->SetFullscreen(false);  // F11 in between
  page_->ToggleFullscreen();       // flips what is on screen
  EXPECT_TRUE(display_->Fullscreen());
  page_->ToggleVsync();
  EXPECT_FALSE(display_->Vsync());
  EXPECT_EQ(Shown("VsyncValue"), "OFF");
  page_->ToggleSimulatedAds();
  EXPECT_EQ(Shown("SimulatedAdsValue"), "OFF");
  g().RunFor(0.6f);
  const UserSettings saved = OnDisk();
  EXPECT_TRUE(saved.fullscreen);
  EXPECT_FALSE(saved.vsync);
  EXPECT_FALSE(saved.simulatedAds);
}

TEST_F(DisplaySettingsTest, StickShapingStaysInRangeAndReachesTheInput) {
  Open();
  // Twenty steps of 5 ask for 100 points, so the value must stop at its upper limit of 60.
  for (int i = 0; i < 20; ++i) page_->StepDeadZone(5);
  EXPECT_EQ(Shown("DeadZoneValue"), "60 %");
  for (int i = 0; i < 20; ++i) page_->StepSensitivity(-10);
  EXPECT_EQ(Shown("SensitivityValue"), "50 %");
  EXPECT_FLOAT_EQ(game().input().stickShaping().deadZone, 0.6f);
  EXPECT_FLOAT_EQ(game().input().stickShaping().sensitivity, 0.5f);
  // One step up from the floor of 50 gives 60 at once: the surplus steps down were dropped, not
  // counted.
  page_->StepSensitivity(10);
  EXPECT_FLOAT_EQ(game().input().stickShaping().sensitivity, 0.6f);
  g().RunFor(0.6f);
  EXPECT_EQ(OnDisk().stickDeadZone, 60);
  EXPECT_EQ(OnDisk().stickSensitivity, 60);
}

TEST_F(DisplaySettingsTest, ReducedFlashingHalvesTheExplosionFlash) {
  Open();
  auto flashAlpha = [&] {
    SceneObject* e =
        game().scene().Instantiate(game().scenes().Template("Explosion"), Vec3{0, 0, 0}, 0.0f);
    return e->FindChild("Flash")->Get<ParticleSystem>()->startColor.a;
  };
  const float full = flashAlpha();
  page_->ToggleReducedFlashing();
  EXPECT_EQ(Shown("ReducedFlashingValue"), "ON");
  EXPECT_FLOAT_EQ(flashAlpha(), full * 0.5f);
  page_->ToggleReducedFlashing();
  // A new copy is back at full alpha, so the halving was not written into the shared template.
  EXPECT_FLOAT_EQ(flashAlpha(), full);
}

}  // namespace
}  // namespace rk::game::testlevel
