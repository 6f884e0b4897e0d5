// Shooting and exhaust of hostile craft: the line-of-fire check, burst rhythm, ring sizes
// and bounded rings over a long fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Quality.h"
#include "game/ai/CraftFixture.h"
#include "game/autopilot/AutopilotProbe.h"
#include "game/combat/Health.h"

namespace rk::game::testing {
namespace {

class CraftWeaponsTest : public CraftArena {
 protected:
  explicit CraftWeaponsTest(uint64_t seed = 1) : CraftArena(seed) {}
  // A fighter at `at` facing the rocket at the origin, with no manoeuvres (it never aims off).
  FlightPatterns& Gunner(Vec2 at) {
    FlightPatterns& fp = Craft("CraftFighter", at, at.x > 0.0f ? 180.0f : 0.0f);
    NoPatterns(fp);
    fp.power = 0.0f;  // holds its place
    fp.pushAwayNearby = false;
    fp.avoidPlayerCollisions = false;
    player->Get<Body>()->mass = 1.0e4f;  // hits do not push the target out of range
    return fp;
  }
  // A body on a layer, resting (no gravity, very heavy so shots do not push it).
  SceneObject& Blocker(Vec2 at, const char* layer) {
    return Ball("Blocker", at, 50.0f, game.game().LayerByName(layer), 0.6f);
  }
};

TEST_F(CraftWeaponsTest, FriendlyCraftInTheLineOfFireHoldsFire) {
  FlightPatterns& fp = Gunner({12.0f, 0.0f});
  SceneObject& friendly = Blocker({6.0f, 0.0f}, "HostileLife");
  game.RunFor(3.0f);
  EXPECT_TRUE(fp.visionIsBlocked);
  EXPECT_EQ(fp.shotsFired, 0);
  EXPECT_EQ(fp.bulletBurstI, 1);  // a blocked ray restarts the burst

  auto& probe = player->AddComponent<AutopilotProbe>();
  game.scene().Destroy(friendly);
  game.RunFor(2.0f);
  EXPECT_FALSE(fp.visionIsBlocked);
  EXPECT_GT(fp.shotsFired, 0);
  EXPECT_GT(probe.tally->hitsTaken, 0);  // the bullets fly on layer 20 and strike the rocket
}

// A craft that flees turns its back on the rocket: it must not fire its guns away from it.
TEST_F(CraftWeaponsTest, AFleeingCraftHoldsFire) {
  FlightPatterns& fp = Gunner({12.0f, 0.0f});
  game.RunFor(2.0f);
  ASSERT_GT(fp.shotsFired, 0);  // facing the rocket, in range: it shoots
  fp.fleeWhenHealthBelow20 = true;
  fp.startPower = 0.0f;  // it turns away but stays in range
  Health* health = Health::Of(fp.object());
  ASSERT_NE(health, nullptr);
  health->percentageHealth = 0.1f;
  fp.FleeWhenHealthBelow20();
  ASSERT_EQ(fp.behaviourMode, "flee");
  game.RunFor(0.5f);
  const int before = fp.shotsFired;
  game.RunFor(4.0f);
  EXPECT_EQ(fp.behaviourMode, "flee");
  EXPECT_EQ(fp.shotsFired, before);
}

// A diagonal crossing turns the craft 60 degrees off the rocket; it holds fire all the while,
// though once turned its steering angle (aim-off included) is back near zero.
TEST_F(CraftWeaponsTest, ACraftAimingOffHoldsFire) {
  FlightPatterns& fp = Gunner({12.0f, 0.0f});
  fp.longDiagonalCross = 1.0f;  // aims off for 5 s of every 5.5 s
  int aimedOffShots = 0;
  float aimedOffFor = 0.0f;
  float turnedAway = 0.0f;
  while (Now() < 12.0f) {
    const int before = fp.shotsFired;
    game.Step(1);
    if (!fp.rotateXDegrees) continue;
    aimedOffFor += game.frameTime();
    aimedOffShots += fp.shotsFired - before;
    const Vec2 toRocket = player->transform().position().xy() - fp.transform().position().xy();
    turnedAway = std::max(turnedAway, std::fabs(SignedAngle(fp.transform().Right(), toRocket)));
  }
  EXPECT_GT(aimedOffFor, 9.0f);
  EXPECT_GT(turnedAway, 45.0f);  // its guns pointed well away from the rocket
  EXPECT_EQ(aimedOffShots, 0);
}

TEST_F(CraftWeaponsTest, NeutralObjectsAndPlanetsDoNotBlock) {
  FlightPatterns& a = Gunner({12.0f, 0.0f});
  FlightPatterns& b = Gunner({-12.0f, 0.0f});
  Blocker({6.0f, 0.0f}, "NeutralObjects");
  Blocker({-6.0f, 0.0f}, "PlanetColliders");
  game.RunFor(3.0f);
  EXPECT_FALSE(a.visionIsBlocked);
  EXPECT_FALSE(b.visionIsBlocked);
  EXPECT_GT(a.shotsFired, 0);
  EXPECT_GT(b.shotsFired, 0);
}

// The angle test is signed: a target clockwise of the heading passes any limit.
TEST_F(CraftWeaponsTest, ShootAngleIsSigned) {
  FlightPatterns& clockwise = Gunner({-12.0f, 6.93f});       // rocket 30 deg clockwise
  FlightPatterns& anticlockwise = Gunner({-12.0f, -6.93f});  // rocket 30 deg counter-clockwise
  for (FlightPatterns* fp : {&clockwise, &anticlockwise}) {
    fp->torquePower = 0.0f;  // keep the heading
    fp->shootMaxAngle = 10.0f;
  }
  game.RunFor(3.0f);
  EXPECT_GT(clockwise.shotsFired, 0);
  EXPECT_EQ(anticlockwise.shotsFired, 0);
}

TEST_F(CraftWeaponsTest, BurstsAndPausesFollowTheirTuning) {
  FlightPatterns& fp = Gunner({10.0f, 0.0f});
  fp.bulletBurst = 3;
  fp.bulletShootInterval = 0.3f;
  fp.bulletBurstPause = 1.4f;
  // The rhythm is the subject here, not survival: the gunner must outlast twelve seconds of
  // its own ricochets and contacts, and the test stops reading it should it die anyway.
  if (Health* h = fp.object().Get<Health>()) h->maxHealth = h->currentHealth = 1.0e6f;
  const Ref<SceneObject> gunner = fp.object().ref();
  std::vector<float> shots;
  int seen = 0;
  while (Now() < 12.0f) {
    game.Step(1);
    ASSERT_TRUE(gunner) << "the gunner died at " << Now() << " s";
    if (fp.shotsFired != seen) {
      seen = fp.shotsFired;
      shots.push_back(Now());
    }
  }
  ASSERT_GE(shots.size(), 8u);
  // The first burst after a reset has two shots, every later one three; gaps are the
  // interval inside a burst and interval + pause after it: i, P, i, i, P, i, i, P ...
  const float interval = fp.bulletShootInterval;
  std::vector<float> gaps;
  for (size_t i = 1; i < shots.size(); ++i) gaps.push_back(shots[i] - shots[i - 1]);
  const float tol = 0.045f;
  for (size_t i = 0; i < gaps.size(); ++i) {
    const bool pause = i % 3 == 1;
    EXPECT_NEAR(gaps[i], pause ? interval + 1.4f : interval, tol) << "gap " << i;
  }
}

// A ramped craft's bullets hit harder by its factor, from the template's damage each time a
// pooled bullet is fired again (never compounding over reuse).
TEST_F(CraftWeaponsTest, BulletDamageScaleHoldsOverRingReuse) {
  FlightPatterns& fp = Gunner({10.0f, 0.0f});
  fp.bulletDamageScale = 1.5f;
  if (Health* h = fp.object().Get<Health>()) h->maxHealth = h->currentHealth = 1.0e6f;
  const float authored = Health::Of(*fp.bulletPrefabToShoot.get())->fixedHealthChange;
  ASSERT_LT(authored, 0.0f);
  game.RunFor(12.0f);
  ASSERT_GT(fp.shotsFired, fp.bulletInstanceMax);  // every bullet of the ring flew again
  for (const Ref<SceneObject>& bullet : fp.bulletInstanceList) {
    ASSERT_TRUE(bullet);
    EXPECT_FLOAT_EQ(Health::Of(*bullet.get())->fixedHealthChange, authored * 1.5f);
  }
}

TEST_F(CraftWeaponsTest, BelowOneShotBurstIsOneShot) {
  FlightPatterns& fp = Gunner({10.0f, 0.0f});
  fp.bulletBurst = 0;
  fp.bulletBurstPause = 0.5f;
  game.RunFor(4.0f);
  EXPECT_GT(fp.shotsFired, 2);
  EXPECT_LT(fp.shotsFired, 10);  // a wait after every shot, never a shot per frame
  EXPECT_TRUE(game.LogContains("FlightPatterns: bulletBurst 0 treated as 1"));
}

// The ring sizes hold for any seed: the shot interval's random factor in [0.98, 1.02] moves
// none of these cases across a whole number.
class CraftRingTest : public CraftWeaponsTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  CraftRingTest() : CraftWeaponsTest(GetParam()) {}
};

TEST_P(CraftRingTest, BulletRingCapacity) {
  struct Case {
    float speed, interval;
    int expected;
  };
  // 1 / (0.3 x ~1) = 3.3; speed 2 x 0.8 rounds to 0 and gets one slot; speed 0 flies at 1:
  // 1 / 0.24 = 4.2.
  const std::vector<Case> cases = {{0.3f, 1.0f, 3}, {2.0f, 0.8f, 1}, {0.0f, 0.24f, 4}};
  for (const Case& c : cases) {
    FlightPatterns& fp = Gunner({10.0f, 0.0f});
    fp.bulletSpeed = c.speed;
    fp.bulletShootInterval = c.interval;
    fp.Initialise();
    EXPECT_EQ(fp.bulletInstanceMax, c.expected) << c.speed << " x " << c.interval;
    game.scene().Destroy(fp.object());
  }
  // Three slots: the fourth shot re-activates the first bullet.
  FlightPatterns& fp = Gunner({10.0f, 0.0f});
  fp.bulletSpeed = 0.3f;
  fp.bulletShootInterval = 1.0f;
  fp.bulletBurst = 1;
  fp.bulletBurstPause = 0.0f;
  int guard = 0;
  while (fp.shotsFired < 3 && ++guard < 1000) game.Step(1);
  ASSERT_EQ(fp.bulletInstanceI, 3);
  EXPECT_EQ(fp.bulletInstanceJ, 0);  // the reuse index waits while the ring fills
  while (fp.shotsFired < 4 && ++guard < 1000) game.Step(1);
  EXPECT_EQ(fp.bulletInstanceI, 3);
  EXPECT_EQ(fp.bulletInstance.get(), fp.bulletInstanceList[0].get());
  EXPECT_EQ(fp.bulletInstanceJ, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CraftRingTest, ::testing::Values(1u, 2u, 3u, 7u, 42u, 1234u));

TEST_F(CraftWeaponsTest, NoEffectsBelowQualityTwo) {
  game.game().quality().SetLevel(1);
  FlightPatterns& fp = Craft("CraftGunship", {15.0f, 0.0f}, 180.0f);
  fp.bulletPrefabToShoot = TemplateRef();
  game.RunFor(5.0f);
  EXPECT_EQ(fp.flameInstanceI + fp.flame2InstanceI + fp.particleInstanceI, 0);
  game.game().quality().SetLevel(3);
  game.RunFor(5.0f);
  EXPECT_GT(fp.flameInstanceI + fp.flame2InstanceI + fp.particleInstanceI, 0);
}

// Ten craft of all kinds fight a rocket that circles them for two minutes: every ring stays
// within its capacity and the number of objects levels off.
TEST_F(CraftWeaponsTest, RingsStayBoundedOverALongFight) {
  game.game().quality().SetLevel(5);
  std::vector<FlightPatterns*> craft;
  const char* kinds[] = {"CraftFighter", "CraftGunship", "CraftDrone"};
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 0.628f;
    craft.push_back(&Craft(kinds[i % 3], {20.0f * std::cos(a), 20.0f * std::sin(a)}));
    Health::Of(craft.back()->object())->maxHealth = 1.0e6f;  // nobody dies in this fight
  }
  player->Get<Body>()->mass = 1.0e4f;  // rams do not throw the rocket off its circle
  size_t objectsAt60 = 0;
  for (int frame = 0; frame < 120 * 50; ++frame) {
    const float t = Now() * 0.3f;
    player->transform().SetPosition({8.0f * std::cos(t), 8.0f * std::sin(t), 0.0f});
    game.Step(1);
    if (frame == 60 * 50) objectsAt60 = game.scene().ObjectCount();
  }
  int shots = 0;
  for (FlightPatterns* fp : craft) {
    shots += fp->shotsFired;
    EXPECT_LE(fp->bulletInstanceI, fp->bulletInstanceMax);
    EXPECT_LE(fp->bulletInstanceList.size(), static_cast<size_t>(fp->bulletInstanceMax));
    EXPECT_LE(fp->flameInstanceList.size(), static_cast<size_t>(fp->flameInstanceMax));
    EXPECT_LE(fp->flame2InstanceList.size(), static_cast<size_t>(fp->flame2InstanceMax));
    EXPECT_LE(fp->particleInstanceList.size(), static_cast<size_t>(fp->particleInstanceMax));
  }
  EXPECT_GT(shots, 100);
  // Explosions and sparks come and go; the pooled instances do not grow.
  EXPECT_LE(game.scene().ObjectCount(), objectsAt60 + 20);
}

// The craft aims where the rocket will be: its range is measured to the rocket's position
// pushed on by its last motion (x 2.5 / bulletSpeed), but only when that motion is fresh; a
// motion seen over a gap of more than 0.1 s is not a velocity and is ignored.
TEST_F(CraftWeaponsTest, RangeLeadsAMovingTargetOnlyOnFreshMotion) {
  FlightPatterns& fp = Gunner({12.0f, 0.0f});
  fp.bulletSpeed = 2.5f;  // the lead is then the motion itself
  game.RunFor(0.5f);
  const Vec2 self{12.0f, 0.0f};
  fp.transform().SetPosition({self.x, self.y, 0.0f});
  player->transform().SetPosition({0.0f, 0.0f, 0.0f});
  fp.UpdateVectors();
  EXPECT_NEAR(fp.distanceToCurrentTarget, 12.0f, 1e-3f);  // at rest: no lead

  // 0.05 s later the rocket has moved 1 unit away from the craft: the range leads it by 1.
  const float t0 = fp.vectorsLastUpdated;
  player->transform().SetPosition({-1.0f, 0.0f, 0.0f});
  fp.vectorsLastUpdated = t0 - 0.05f;
  fp.UpdateVectors();
  EXPECT_NEAR(fp.distanceToCurrentTarget, 14.0f, 1e-3f);

  // The same move seen after a gap of 0.2 s: no lead, the range is the plain distance.
  player->transform().SetPosition({-2.0f, 0.0f, 0.0f});
  fp.vectorsLastUpdated -= 0.2f;
  fp.UpdateVectors();
  EXPECT_NEAR(fp.distanceToCurrentTarget, 14.0f, 1e-3f);
}

}  // namespace
}  // namespace rk::game::testing
