// The launch from Earth (A01): the new player's switch to the hidden joystick with its two
// tooltips, the stage's own tooltip, Escape closing a tooltip instead of pausing, the lift-off
// and the circle tutorials that wait for the stage to be gone.
#include "engine/physics/Body.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"
#include "game/level/LevelFixture.h"
#include "game/player/Push.h"
#include "game/world/EarthLauncher.h"
#include "game/world/PlayTooltip.h"

namespace rk::game::testlevel {
namespace {

class LaunchLevelTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    PlayTooltip::SetTooltipsEnabled(game(), true);
  }
  SceneObject* Tooltip() { return g().Find(PlayTooltip::kCanvasName); }
  std::string TooltipText() {
    SceneObject* t = Tooltip();
    return t != nullptr ? t->FindChild("TooltipDialog/TooltipText")->Get<Text>()->text : "";
  }
  // Dismisses every tooltip that shows within `seconds`, returning their texts in order.
  std::vector<std::string> DismissAll(float seconds) {
    std::vector<std::string> seen;
    for (float t = 0.0f; t < seconds; t += 0.25f) {
      g().RunFor(0.25f);
      if (Tooltip() == nullptr) continue;
      seen.push_back(TooltipText());
      Button* b = ui_automation::FindActiveButton(game(), "TooltipDismissButton");
      if (b != nullptr) ui_automation::Press(*b);
      g().Step(1);
    }
    return seen;
  }
};

TEST_F(LaunchLevelTest, NewPlayerIsSwitchedToTheHiddenJoystickAndTaughtOnce) {
  LoadAndPlay("A01");
  const std::vector<std::string> seen = DismissAll(8.0f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].find("launch stage"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("joystick appears under your finger"), std::string::npos) << seen[1];
  EXPECT_NE(seen[2].find("Tap an enemy"), std::string::npos) << seen[2];
  EXPECT_FALSE(State().joystickBool);
  EXPECT_FALSE(State().aimBool);
  EXPECT_FALSE(State().forceHiddenJoystick);
  EXPECT_FALSE(FileState().forceHiddenJoystick);  // saved
  EXPECT_EQ(Scale(), 1.0f);
  // A second visit (the game state lives on) teaches the switch no more.
  LoadAndPlay("A01");
  EXPECT_EQ(DismissAll(8.0f).size(), 1u);  // only the stage's own tooltip
}

TEST_F(LaunchLevelTest, EscapeClosesATooltipWithoutPausing) {
  LoadAndPlay("A01");
  g().RunFor(1.0f);
  ASSERT_NE(Tooltip(), nullptr);
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  g().Step(1);
  EXPECT_EQ(Tooltip(), nullptr);
  EXPECT_TRUE(Screens().gameIsPlaying);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(LaunchLevelTest, TheTapLiftsTheStackAndTheCircleTutorialsWaitForTheStage) {
  LoadAndPlay("A01");
  DismissAll(8.0f);
  SceneObject* rocket = g().Find("Rocket");
  SceneObject* stage = g().Find("MainL1L");
  ASSERT_NE(stage, nullptr);
  const float fuel = stage->Get<EarthLauncher>()->fuelVolume;
  g().RunFor(2.0f);
  EXPECT_EQ(stage->Get<EarthLauncher>()->fuelVolume, fuel);  // no burn before lift-off
  EXPECT_LT(rocket->transform().position().y, 5.0f);
  g().Tap({640, 200});
  g().RunFor(3.0f);
  EXPECT_EQ(rocket->Get<Push>()->touches, 1);
  EXPECT_GT(rocket->transform().position().y, 15.0f);  // full throttle until the next tap
  EXPECT_LT(stage->Get<EarthLauncher>()->fuelVolume, fuel);
  // High above the tutorials' heights with the stage still on: nothing yet.
  for (const char* name : {"Rocket", "MainL1L", "LeftL1L", "RightL1L"}) {
    SceneObject* o = g().Find(name);
    o->transform().SetPosition(o->transform().position() + Vec3{0.0f, 950.0f, 0.0f});
  }
  stage->Get<EarthLauncher>()->fuelVolume = 1.0f;
  g().RunFor(1.5f);
  EXPECT_EQ(Tooltip(), nullptr);
  // The stage burnt out: first the large circles' tooltip (900), then the small ones' (950).
  stage->Get<Health>()->AdjustHealth(-999.0f, nullptr, true);
  const std::vector<std::string> seen = DismissAll(6.0f);
  auto index = [&](const std::string& part) {
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GE(index("Out of the atmosphere"), 0);
  EXPECT_GT(index("gun is free"), index("Out of the atmosphere"));
}

}  // namespace
}  // namespace rk::game::testlevel
