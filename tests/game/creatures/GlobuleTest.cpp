// Globules: burst rhythm, homing surge, steering thresholds, separation and sleeping.
#include <cmath>
#include <vector>

#include "engine/physics/Body.h"
#include "game/creatures/GlobuleBullet.h"
#include "game/creatures/GlobuleMovement.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Places globules and bullets at chosen distances from the rocket and watches their fields as
// frames pass. Still takes away a globule's own swimming and turning, so shots, pushes and angles
// can be measured without its movement mixed in. The steering test calls the turning method
// directly instead of waiting for frames.
class GlobuleTest : public CombatScene {
 protected:
  // A kinematic body gives the rocket something physics can find while contacts and forces leave
  // it where the tests put it.
  GlobuleTest() {
    Body& b = player->AddComponent<Body>();
    b.bodyType = BodyType::Kinematic;
  }

  // A globule from its template at `at`, facing +x, that neither swims nor turns.
  GlobuleMovement& Still(Vec2 at) {
    SceneObject* o = game.scene().Instantiate(Template("Globule"), {at.x, at.y, 0.0f}, 0.0f);
    auto* g = o->Get<GlobuleMovement>();
    g->forcedStartAngle = 0.0f;
    g->wanderSpeed = g->chaseSpeed = 0.0f;
    g->rotationSpeed = 0.0f;
    return *g;
  }

  float Now() { return static_cast<float>(game.game().time().time()); }
};

TEST_F(GlobuleTest, FiresInBurstsWithAPauseAfterEach) {
  GlobuleMovement& g = Still({-5.0f, 0.0f});  // the rocket 5 ahead, inside attackRange
  g.bulletBurst = 3;
  g.shootInterval = 0.3f;
  g.bulletBurstPause = 1.0f;
  std::vector<float> shots;
  SceneObject* last = nullptr;
  for (int i = 0; i < 400; ++i) {
    game.Step(1);
    // A new shot shows as a change of bulletInstance. The second condition skips the moment when
    // the last bullet is gone and the reference is empty.
    if (g.bulletInstance.get() != last && g.bulletInstance) {
      last = g.bulletInstance.get();
      shots.push_back(Now());
      EXPECT_EQ(last->Get<GlobuleBullet>()->bulletTarget.get(), player);
    }
  }
  // Six gaps need seven shots. ASSERT ends the test here, because the loop below would otherwise
  // index past the end.
  ASSERT_GE(shots.size(), 7u);
  // Gaps within a burst of three are shootInterval, 0.3 s; the gap to the next burst adds the
  // pause, 0.3 + 1.0 = 1.3 s.
  const float expected[] = {0.3f, 0.3f, 1.3f, 0.3f, 0.3f, 1.3f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(shots[i + 1] - shots[i], expected[i], 0.03f) << i;
  EXPECT_EQ(g.playerAttractionRange, 9998.0f);  // engaged for good once it fired
}

TEST_F(GlobuleTest, BulletSurgesThenHomesAndStopsWhenItsTargetDies) {
  SceneObject* o = game.scene().Instantiate(Template("GlobuleBullet"), {0.0f, 5.0f, 0.0f}, 0.0f);
  SceneObject& target = Ball("Target", {0.0f, 20.0f}, 1.0f, 15);
  auto* b = o->Get<GlobuleBullet>();
  b->speed = 1.0f;
  // Set far above the speeds reached here, so that the limit does not shape the result.
  b->maxVelocity = 1000.0f;
  b->bulletTarget = target.ref();
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    game.Step(1);  // Start, then one timer step per frame at 0.02 s frames
    speeds.push_back(b->speed);
    game.RunFor(0.03f);
  }
  // From a set speed of 1 the bullet surges to 4, halves down to 0.5, then returns to 1 and stays
  // there.
  const float expected[] = {4.0f, 2.0f, 1.0f, 0.5f, 1.0f, 1.0f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(speeds[i], expected[i]) << i;
  EXPECT_GT(o->body->Velocity().y, 0.0f);  // pulled towards the target above
  game.scene().Destroy(target);
  game.Step(1);
  const Vec2 v = o->body->Velocity();
  game.RunFor(0.5f);
  // Drag of 0.2 over 25 frames of 0.02 s leaves 0.996 to the 25th, about 0.90 of the speed.
  // Continued homing would have changed it by more.
  EXPECT_NEAR(Length(o->body->Velocity()), Length(v) * std::pow(1.0f - 0.2f * 0.02f, 25.0f),
              0.05f * Length(v));  // only its own drag acts
}

TEST_F(GlobuleTest, SteeringDeadZoneAndLeftTurnSlowdown) {
  GlobuleMovement& g = Still({0.0f, 0.0f});
  g.rotationSpeed = 1.0f;
  game.Step(1);
  g.StartPublic();
  g.stationaryRange = 0.0f;
  struct Case {
    float degrees;
    bool torque, halved;
  } cases[] = {
      {2.0f, false, false}, {45.0f, true, true}, {-45.0f, true, false}, {30.0f, true, false}};
  for (const Case& c : cases) {
    // Puts the rocket 8 units away at the case's angle. The globule faces +x, so that angle is
    // also the difference it has to measure.
    const Vec2 at = Rotate({8.0f, 0.0f}, c.degrees);
    player->transform().SetPosition({at.x, at.y, 0.0f});
    g.lastColliderCheck_CT = -1.0e9f;
    // Called without a frame in between, so physics does not turn the globule and the next case
    // starts from the same heading.
    g.RotateToTarget();
    EXPECT_NEAR(g.currentTargetAngleDifference, c.degrees, 0.01f);
    EXPECT_EQ(g.torqueFactor != 0.0f, c.torque) << c.degrees;
    EXPECT_FLOAT_EQ(g.speed, c.halved ? 0.5f * g.chaseSpeed : g.chaseSpeed) << c.degrees;
  }
}

TEST_F(GlobuleTest, NeighboursArePushedApartAndALoneGlobuleIsNot) {
  player->transform().SetPosition({0.0f, -6.0f, 0.0f});
  GlobuleMovement& a = Still({0.0f, 0.0f});
  GlobuleMovement& b = Still({1.2f, 0.0f});
  GlobuleMovement& lone = Still({-30.0f, -6.0f});
  // The rocket is 30 units away, so this range keeps it within the lone globule's reach.
  lone.chaseRange = 40.0f;
  const float before = Distance(a.transform().position(), b.transform().position());
  game.RunFor(2.5f);
  EXPECT_GT(Distance(a.transform().position(), b.transform().position()), before + 0.5f);
  EXPECT_EQ(lone.pushAwayForce, (Vec2{0.0f, 0.0f}));
  // Shows that the zero force comes from having no neighbours and not from a check that never
  // runs.
  EXPECT_TRUE(lone.IsScheduled("PushAwayNearby"));
}

TEST_F(GlobuleTest, AFarGlobuleWithAWakeUpMarkerSleeps) {
  // One distance on each side of the limit of 61: at 70 the globule must stay asleep, at 50 it
  // must have started.
  for (float distance : {70.0f, 50.0f}) {
    SceneObject* o = game.scene().Instantiate(Template("Globule"), {distance, 0.0f, 0.0f}, 0.0f);
    auto* g = o->Get<GlobuleMovement>();
    g->wakeUpPrefab = Template("PickupSparkle");
    game.RunFor(0.15f);
    EXPECT_EQ(g->behaviourStarted, distance < 61.0f) << distance;
  }
}

}  // namespace
}  // namespace rk::game::testing
