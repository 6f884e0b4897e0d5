// The bot plays the first level headless with a fixed seed and wins it through the player's
// input path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "game/autopilot/Autopilot.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game::testing {
namespace {

TEST(AutopilotLevelTest, CompletesA01WithAFixedSeed) {
  GameOptions options = TestGame::DefaultOptions();
  options.seed = 7;
  TestGame game(options);
  // The bot feeds input before the UI reads it, as in the app, so its taps reach the joystick.
  Autopilot& bot = game.game().AddSystem(std::make_unique<Autopilot>());
  Presentation::Install(game.game());
  game.LoadScene("A01");
  for (int frame = 0; frame < 180 * 60 && !bot.Finished(); ++frame) game.Step(1);
  const nlohmann::json summary = bot.Summary(game.game());
  EXPECT_EQ(summary["outcome"], "completed") << summary.dump();
  EXPECT_GE(summary["kills"].get<int>(), 1);
  EXPECT_EQ(summary["taps"].get<int>(), 2);  // the launch tap and the tap on the target
  ASSERT_TRUE(summary["completionTime"].is_number());
  // The climb of 1000 units: within twice the level's norm time of 90 s.
  EXPECT_LT(summary["completionTime"].get<float>(), 180.0f);
  EXPECT_GE(summary["tooltipsDismissed"].get<int>(), 4);  // stage, two circle tutorials, probe
}

}  // namespace
}  // namespace rk::game::testing

namespace rk::game::testing {
namespace {

// Globules, snakes, a worm, a caged captive and a station with dependent pylons: the bot
// fights its way to the cages and breaks them, and the captive goes free.
TEST(AutopilotLevelTest, FreesTheCaptiveOfTheCreatureShowcase) {
  GameOptions options = TestGame::DefaultOptions();
  options.seed = 7;
  TestGame game(options);
  Presentation::Install(game.game());
  Autopilot& bot = game.game().AddSystem(std::make_unique<Autopilot>());
  game.LoadScene("showcase-creatures");
  bool freed = false;
  SceneObject* captive = game.scene().Find("Captive");
  ASSERT_NE(captive, nullptr);
  Ref<SceneObject> captiveRef = captive->ref();
  for (int frame = 0; frame < 120 * 60 && !bot.Finished() && !freed && captiveRef; ++frame) {
    game.Step(1);
    freed = captiveRef && captiveRef.get()->layer() == FreeCapturedCreature::kAlliedLayer;
  }
  EXPECT_TRUE(freed) << bot.Summary(game.game()).dump();
}

}  // namespace
}  // namespace rk::game::testing
