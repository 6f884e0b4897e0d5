// What the start dialog asks of the player, for each kind of level goal, and the header's
// credit count that follows the level's credits as they are earned.
#include "LevelFixture.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game::testlevel {
namespace {

class LevelStartDialogTest : public LevelFixture {};

TEST_F(LevelStartDialogTest, GoalTextsFollowTheKindOfGoal) {
  const std::string keep = "Keep at least one golden creature alive.";
  struct Case {
    const char* level;  // A02 has no end-of-level circle, A03 has one
    bool destroyAll;
    std::string secondGoal;
    std::string goal1, goal2;
    bool enemyIconShown;
  };
  const Case cases[] = {
      {"A02", true, "", "Destroy all enemies.", "", true},
      {"A02", true, keep, "Destroy all enemies.", keep, true},
      {"A03", true, "", "Destroy all enemies.", "Reach the circle.", true},
      // Only the circle: it is the first goal and the enemy count's icon goes.
      {"A03", false, "", "Reach the circle.", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.destroyAll ? " destroy all" : " circle only") +
                 (c.secondGoal.empty() ? "" : " + second goal"));
    Load(c.level);
    Goals().destroyAllBool = c.destroyAll;
    Goals().optionalSecondGoal = c.secondGoal;
    g().Step(1);
    EXPECT_EQ(TextOf("Goal1Text"), c.goal1);
    EXPECT_EQ(TextOf("Goal2Text"), c.goal2);
    EXPECT_EQ(Hidden("CountdownEnemyIcon"), !c.enemyIconShown);
  }
}

TEST_F(LevelStartDialogTest, WithoutDestroyAllAndWithoutCircleTheKillGoalIsNotAsked) {
  Load("A02");
  Goals().destroyAllBool = false;
  Goals().optionalSecondGoal = "Keep the freed creature alive.";
  g().Step(1);
  EXPECT_NE(TextOf("Goal1Text"), "Destroy all enemies.");
  EXPECT_EQ(TextOf("Goal2Text"), "Keep the freed creature alive.");
}

TEST_F(LevelStartDialogTest, HeaderCreditsFollowTheLevelsCreditsWithTheirEffect) {
  LoadAndPlay("A02");
  ParticleSystem* effect = El("NewCreditEffect")->FindInChildren<ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  const int base = Goals().levelCreditsCurrent;
  EXPECT_EQ(TextOf("HeaderCreditText"), "+" + std::to_string(base));
  effect->Stop();
  g().RunFor(0.5f);
  EXPECT_FALSE(effect->IsEmitting());  // nothing earned: no effect

  Goals().levelCreditsCurrent = base + 3;  // a collectable or a kill's credits
  g().RunFor(0.3f);                        // the header checks every 0.2 s
  EXPECT_EQ(TextOf("HeaderCreditText"), "+" + std::to_string(base + 3));
  EXPECT_TRUE(effect->IsEmitting());
}

}  // namespace
}  // namespace rk::game::testlevel
