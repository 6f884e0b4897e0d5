// The bot wins the station showcase (turrets of every kind, stations, sentries and a sleeping
// squad) headless with a fixed seed, which needs it to stay out of the turrets' firing lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "game/autopilot/Autopilot.h"

namespace rk::game::testing {
namespace {

TEST(AutopilotStationsTest, CompletesTheStationShowcaseWithAFixedSeed) {
  GameOptions options = TestGame::DefaultOptions();
  options.seed = 3;
  TestGame game(options);
  Presentation::Install(game.game());
  Autopilot& bot = game.game().AddSystem(std::make_unique<Autopilot>());
  game.LoadScene("showcase-stations");
  for (int frame = 0; frame < 240 * 60 && !bot.Finished(); ++frame) game.Step(1);
  const nlohmann::json summary = bot.Summary(game.game());
  EXPECT_EQ(summary["outcome"].get<std::string>(), "completed") << summary.dump();
  EXPECT_EQ(summary["kills"].get<int>(), 21);
  EXPECT_GT(summary["hostileShots"].get<int>(), 0);  // turret shots are counted too
}

}  // namespace
}  // namespace rk::game::testing
