// The last level's ending in its showcase scene: the home scenery starts to drift, the clone's
// placeholder goes, the two conversation objects are attached, the gun falls silent, the
// screen fades to black, the goal is declared met without undoing the completion's slow
// motion, and the player gets back to the menu. On the last level itself the autopilot plays
// the ending through: the boss's exit wormhole, the home zone beyond the borders, the fade.
#include <memory>

#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/ObjectShooter.h"
#include "game/components/Background.h"
#include "game/level/LevelFixture.h"
#include "game/world/AttachGameObject.h"
#include "game/world/BlackFadeAfterProximity.h"
#include "game/world/LastLevelExit.h"

namespace rk::game::testlevel {
namespace {

class EndingTest : public LevelFixture {
 protected:
  BlackFadeAfterProximity& Fade() { return *g().Get<BlackFadeAfterProximity>("HomeExit"); }
  LastLevelExit& Exit() { return *g().Get<LastLevelExit>("HomeExit"); }
  SceneObject& Rocket() { return *g().scene().FindWithTag("Player"); }
  void Hold(Vec3 at) {
    Rocket().transform().SetPosition(at);
    if (Rocket().body != nullptr) Rocket().body->SetVelocity({0.0f, 0.0f});
  }
};

TEST_F(EndingTest, HomeZoneDriftsTalksFadesAndTheLevelEndsBackToTheMenu) {
  LoadAndPlay("showcase-ending");
  const double start = Now();
  Hold({-6.0f, 0.0f, 0.0f});
  g().RunFor(1.5f);
  // Within 10 units: the scenery drifts with the rocket and the placeholder is gone.
  EXPECT_TRUE(Exit().sceneryReleased);
  EXPECT_EQ(g().Find("FreeCloneDummy"), nullptr);
  ASSERT_NE(g().Get<Background>("HomeMoon"), nullptr);
  EXPECT_FLOAT_EQ(g().Get<Background>("HomeMoon")->floatFactor, 0.29f);
  EXPECT_FLOAT_EQ(g().Get<Background>("HomeEarth")->floatFactor, 0.26f);
  EXPECT_FLOAT_EQ(g().Get<Background>("HomeText5")->floatFactor, 0.2f);
  EXPECT_FLOAT_EQ(g().Get<Background>("StarsFar")->floatFactor, 0.3f);
  g().RunFor(1.5f);
  // Both rockets on screen: each carries its conversation.
  EXPECT_TRUE(Exit().conversationAttached);
  SceneObject* talk = g().Find("ConversationObject");
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->Parent(), &Rocket());
  EXPECT_EQ(g().Find("ConversationObjectClone")->Parent(), g().Find("CloneRocket"));
  // The lamp hangs one unit below the clone (its nose points left, so "below" is +x).
  SceneObject* clone = g().Find("CloneRocket");
  SceneObject* lamp = clone->Get<AttachGameObject>() != nullptr
                          ? clone->Get<AttachGameObject>()->spawnInstance.get()
                          : nullptr;
  ASSERT_NE(lamp, nullptr);
  EXPECT_NEAR(lamp->transform().position().x, clone->transform().position().x + 1.0f, 1e-3f);
  // The gun falls silent after 2 s near, the fade starts after 12 s, the goal is met ~5 s on.
  ObjectShooter* gun = Rocket().FindInChildren<ObjectShooter>();
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(static_cast<bool>(gun->prefabToSpawn));
  // The rocket began within reach, so the 12 s count runs from the level's start.
  while (!Fade().fadeStarted && Now() - start < 20.0) g().Step(1);
  EXPECT_NEAR(Now(), 12.5, 1.0);
  const double fadeAt = Now();
  g().RunFor(2.5f);
  SceneObject* black = Fade().blackFadeInstance.get();
  ASSERT_NE(black, nullptr);
  EXPECT_NEAR(black->Get<SpriteRenderer>()->color.a, 0.5f, 0.05f);
  while (Goals().killsRequired != -1 && Now() - fadeAt < 8.0) g().Step(1);
  EXPECT_NEAR(Now() - fadeAt, 5.2, 0.2);
  // The completion runs its slow motion; the fade does not set the scale back to 1.
  g().RunFor(2.0f);
  ASSERT_FALSE(Hidden("LevelCompletedDialog"));
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_NEAR(black->Get<SpriteRenderer>()->color.a, 1.05f, 0.02f);  // it stays black
  g().RunFor(10.0f);  // the completion steps, then the way home from its dialog
  TapOn("QuickAdButton");
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
}

TEST_F(EndingTest, LeavingTheDistanceRestartsTheTimingAndALateGunStopNeverComes) {
  LoadAndPlay("showcase-ending");
  BlackFadeAfterProximity& fade = Fade();
  fade.bulletStopSeconds = 30.0f;  // later than the fade: the gun is never stopped
  ObjectShooter* gun = Rocket().FindInChildren<ObjectShooter>();
  ASSERT_NE(gun, nullptr);
  const double start = Now();
  Hold({-6.0f, 0.0f, 0.0f});
  g().RunFor(8.0f);
  Hold({-40.0f, 0.0f, 0.0f});  // away for a check
  g().RunFor(1.5f);
  Hold({-6.0f, 0.0f, 0.0f});
  const double back = Now();
  while (!fade.fadeStarted && Now() - start < 30.0) {
    g().Step(1);
    Hold({-6.0f, 0.0f, 0.0f});
  }
  EXPECT_GT(Now() - back, 10.5);  // the 12 s count began again at the check after the return
  EXPECT_TRUE(static_cast<bool>(gun->prefabToSpawn));
}

TEST_F(EndingTest, OnTheLastLevelTheAutopilotGoesHomeThroughTheBossExitAndTheLevelEnds) {
  Autopilot& bot = game().AddSystem(std::make_unique<Autopilot>());
  LoadAndPlay("L05");
  // The fight is over: the units in play are down, the boss among them, and the kills are in.
  // The rocket waits near where the boss was, out of reach of the sleepers further back.
  SceneObject* boss = g().Find("BossHellCore1");
  SceneObject* core = boss != nullptr ? boss->FindChild("Core") : nullptr;
  ASSERT_NE(core, nullptr);
  const Vec3 bossAt = core->transform().position();
  KillTargets();
  core->Get<Health>()->AdjustHealth(-1e6f, nullptr, true);  // the boss takes more than most
  Goals().currentKills = Goals().killsRequired;
  Hold(bossAt + Vec3{-12.0f, 6.0f, 0.0f});
  // The exit wormhole opens where the boss died; the trip ends beyond the right border.
  const SceneObject* home = g().Find("HomeExit");
  ASSERT_NE(home, nullptr);
  while (!Goals().GoalsMet() && Now() < 120.0) g().Step(1);
  ASSERT_TRUE(Goals().GoalsMet()) << bot.Summary(game()).dump();
  EXPECT_EQ(bot.Summary(game())["wormholeTrips"], 1);
  EXPECT_TRUE(Exit().sceneryReleased);
  EXPECT_TRUE(Exit().conversationAttached);
  EXPECT_TRUE(Fade().goalDeclared);
  EXPECT_LT(Distance(Rocket().transform().position().xy(), home->transform().position().xy()),
            Fade().triggerDistance);
  g().RunFor(12.0f);  // the completion steps, then the way home from its dialog
  EXPECT_TRUE(bot.Finished());
  EXPECT_EQ(bot.Summary(game())["outcome"], "completed");
  TapOn("QuickAdButton");
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
}

}  // namespace
}  // namespace rk::game::testlevel
