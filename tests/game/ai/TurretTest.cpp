// Turrets: the target lead, turning under a hinge's limits, the burst rhythm, the line of
// fire and dying after the base.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/HingeJoint.h"
#include "game/ai/CraftFixture.h"
#include "game/ai/Turret.h"

namespace rk::game::testing {
namespace {

class TurretTest : public CraftArena {
 protected:
  // A turret from its template at `at`, facing `heading`, pinned where it stands.
  Turret& Place(const std::string& templateName, Vec2 at, float heading) {
    SceneObject* o = game.scene().Instantiate(Template(templateName), {at.x, at.y, 0.0f}, heading);
    EXPECT_NE(o, nullptr);
    Turret* t = o->Get<Turret>();
    t->randomStartRotation = false;
    return *t;
  }
};

TEST_F(TurretTest, LeadsATargetThatMovedSinceARecentUpdate) {
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  t.bulletSpeed = 0.5f;
  game.Step();
  t.CancelAll();  // only the updates of this test
  player->transform().SetPosition({10.0f, 0.0f, 0.0f});
  t.UpdateVectors();
  game.RunFor(0.06f);
  player->transform().SetPosition({10.0f, 1.0f, 0.0f});
  t.UpdateVectors();
  // Motion (0, 1) x 5 x 0.5 / 0.5 = five units ahead of where the target is.
  EXPECT_NEAR(t.predictedTargetPosition.y, 6.0f, 1e-4f);
  EXPECT_NEAR(t.distanceToCurrentTarget, std::hypot(10.0f, 6.0f), 1e-3f);
  // After more than 0.1 s the old position no longer predicts anything.
  game.RunFor(0.2f);
  player->transform().SetPosition({10.0f, 2.0f, 0.0f});
  t.UpdateVectors();
  EXPECT_NEAR(t.predictedTargetPosition.y, 2.0f, 1e-4f);
}

TEST_F(TurretTest, TurnsToFaceAMovingTargetAndFiresAlongItsHeading) {
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  player->transform().SetPosition({0.0f, 10.0f, 0.0f});
  game.RunFor(3.0f);
  EXPECT_NEAR(DeltaAngle(t.transform().rotation(), 90.0f), 0.0f, 6.0f);
  EXPECT_GT(t.shotsFired, 0);
  const SceneObject* bullet = t.bulletSpawnInstance.get();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->layer(), 20);
  const Vec2 v = bullet->Get<Body>()->Velocity();
  EXPECT_NEAR(Length(v), 50.0f * t.bulletSpeed, 0.5f);
  EXPECT_GT(v.y, 0.95f * Length(v));
}

TEST_F(TurretTest, HingeLimitsKeepAWallTurretInsideItsArc) {
  Turret& t = Place("TurretWall", {0.0f, 0.0f}, 0.0f);
  ASSERT_TRUE(t.object().Get<HingeJoint>()->useLimits);
  // Straight behind the wall: the turret presses against a limit and never gets round.
  player->transform().SetPosition({-10.0f, 1.0f, 0.0f});
  float widest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    game.Step();
    widest = std::max(widest, std::fabs(DeltaAngle(0.0f, t.transform().rotation())));
  }
  EXPECT_GT(widest, 60.0f);
  EXPECT_LT(widest, 75.0f);
}

TEST_F(TurretTest, BurstsOfThreeStartWithTwoShotsThenThreeWithAPauseAfterEach) {
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  t.bulletBurst = 3;
  t.bulletShootInterval = 0.2f;
  t.bulletBurstPause = 1.0f;
  t.shootMaxAngle = 360.0f;  // every pass may fire
  player->transform().SetPosition({8.0f, 0.0f, 0.0f});
  player->Get<Body>()->SetBodyType(BodyType::Static);  // the hits must not push it away
  std::vector<float> shots;
  int seen = 0;
  for (float elapsed = 0.0f; elapsed < 9.0f; elapsed += 0.02f) {
    game.Step();
    if (t.shotsFired != seen) {
      seen = t.shotsFired;
      shots.push_back(Now());
    }
  }
  // Group shots separated by more than the in-burst interval.
  std::vector<int> groups{1};
  for (size_t i = 1; i < shots.size(); ++i) {
    const float gap = shots[i] - shots[i - 1];
    if (gap > 0.5f) {
      EXPECT_NEAR(gap, 1.2f, 0.05f);
      groups.push_back(1);
    } else {
      EXPECT_NEAR(gap, 0.2f, 0.05f);
      ++groups.back();
    }
  }
  ASSERT_GE(groups.size(), 4u) << ::testing::PrintToString(shots);
  EXPECT_EQ(groups[0], 2) << ::testing::PrintToString(shots);
  EXPECT_EQ(groups[1], 3);
  EXPECT_EQ(groups[2], 3);
}

TEST_F(TurretTest, NeutralObjectInTheLineOfFireHoldsTheShot) {
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  t.shootMaxAngle = 360.0f;
  player->transform().SetPosition({12.0f, 0.0f, 0.0f});
  SceneObject& rock =
      Ball("Rock", {6.0f, 0.0f}, 100.0f, game.game().LayerByName("NeutralObjects"), 1.0f);
  rock.Get<Body>()->SetBodyType(BodyType::Static);
  game.RunFor(4.0f);
  EXPECT_EQ(t.shotsFired, 0);
  game.scene().Destroy(rock);
  game.RunFor(3.0f);
  EXPECT_GT(t.shotsFired, 0);
}

TEST_F(TurretTest, DiesSoonAfterItsBaseIsGoneAndStopsTurning) {
  SceneObject& base =
      Ball("Base", {0.0f, -2.0f}, 10.0f, game.game().LayerByName("BuildingPartsHostile"), 1.0f);
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  t.dependentPrefab = base.ref();
  Ref<SceneObject> turret = t.object().ref();
  player->transform().SetPosition({0.0f, 12.0f, 0.0f});
  game.RunFor(2.0f);
  ASSERT_TRUE(turret);
  game.scene().Destroy(base);
  game.RunFor(5.0f);  // 40 hit points at 30 per check, a check every 0.5 to 1 s
  EXPECT_FALSE(turret);
}

TEST_F(TurretTest, NoRocketEndsBothChains) {
  Turret& t = Place("Turret", {0.0f, 0.0f}, 0.0f);
  player->transform().SetPosition({8.0f, 0.0f, 0.0f});
  game.RunFor(3.0f);
  game.scene().Destroy(*player);
  game.RunFor(2.5f);
  EXPECT_FALSE(t.IsScheduled("RotateToTarget"));
  EXPECT_FALSE(t.IsScheduled("ShootManager"));
}

}  // namespace
}  // namespace rk::game::testing
