// Vibration on player hits: only with the settings flag, hits within 0.5 s felt once.
#include "game/state/GameStatus.h"
#include "game/support/CombatScene.h"
#include "platform/Vibration.h"

namespace rk::game::testing {
namespace {

class VibrationTest : public CombatScene {
 protected:
  Vibration& Setup(bool flag) {
    Vibration& v = game.game().AddService(std::make_unique<Vibration>());
    SceneObject& status = game.scene().CreateObject("GameStatus");
    GameStatus& gs = status.AddComponent<GameStatus>();
    game.Step(1);
    gs.vibrateBool = flag;
    player->SetLayer(14);
    health = &AddHealth(*player);
    game.Step(1);
    return v;
  }
  Health* health = nullptr;
};

TEST_F(VibrationTest, HitsVibrateOncePerHalfSecond) {
  Vibration& v = Setup(true);
  game.RunFor(1.1f);  // monitoring starts 1 s after start
  health->AdjustHealth(-15.0f, nullptr, false);
  game.RunFor(0.25f);
  EXPECT_EQ(v.Count(), 1);
  health->AdjustHealth(-5.0f, nullptr, false);  // 0.2 s later: within 0.5 s, not felt
  game.RunFor(0.2f);
  EXPECT_EQ(v.Count(), 1);
  game.RunFor(0.5f);
  health->AdjustHealth(-0.4f, nullptr, false);  // too small to feel
  game.RunFor(0.25f);
  EXPECT_EQ(v.Count(), 1);
  health->AdjustHealth(-8.0f, nullptr, false);
  game.RunFor(0.25f);
  EXPECT_EQ(v.Count(), 2);
}

TEST_F(VibrationTest, SettingOffMeansNoVibration) {
  Vibration& v = Setup(false);
  game.RunFor(1.1f);
  health->AdjustHealth(-15.0f, nullptr, false);
  game.RunFor(0.5f);
  EXPECT_EQ(v.Count(), 0);
}

}  // namespace
}  // namespace rk::game::testing
