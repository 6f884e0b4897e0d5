// The brain and droid-arm bosses: holding craft captive, hurting themselves, freeing them, and
// what dies with them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/FixedJoint.h"
#include "game/ai/BrainDeath.h"
#include "game/ai/CraftFixture.h"
#include "game/ai/DroidArm.h"
#include "game/ai/ExplodeBrainball.h"
#include "game/components/OrbitWatchedObject.h"

namespace rk::game::testing {
namespace {

// The arena puts the rocket at the origin, so a boss placed at {0, 40} starts 40 units from it.
class BossTest : public CraftArena {
 protected:
  BrainDeath& Brain(Vec2 at) {
    SceneObject* o = game.scene().Instantiate(Template("Brain"), {at.x, at.y, 0.0f}, 0.0f);
    return *o->Get<BrainDeath>();
  }
  // Takes a zero-based index from 0 to 4, so 0 is droneInstance1. The reference is followed
  // unchecked, so the drone asked for must still exist.
  FlightPatterns& DroneOf(BrainDeath& b, int i) {
    Ref<SceneObject>* drones[] = {&b.droneInstance1, &b.droneInstance2, &b.droneInstance3,
                                  &b.droneInstance4, &b.droneInstance5};
    return *drones[i]->get()->Get<FlightPatterns>();
  }
};

TEST_F(BossTest, BrainFreezesItsDronesAndFreesThemOnceBelowThirtyPercent) {
  BrainDeath& brain = Brain({0.0f, 40.0f});  // the rocket is far: no proximity damage
  game.RunFor(0.5f);
  FlightPatterns& d1 = DroneOf(brain, 0);
  EXPECT_EQ(d1.shootRange, 0.0f);
  EXPECT_EQ(d1.GetStartPower(), 0.0f);
  EXPECT_GT(brain.dronesPower, 0.0f);
  EXPECT_GT(brain.dronesShootRange, 0.0f);
  Health& h = *Health::Of(brain.object());
  // The two blows bracket the threshold: 100 - 69 leaves 31 %, one point above it, and the next 2
  // % leaves 29 %. Each wait of 0.6 s is longer than the brain's 0.5 s between checks, so at least
  // one check sees the new health.
  h.AdjustHealth(-h.maxHealth * 0.69f, nullptr, true);  // 31 %
  game.RunFor(0.6f);
  EXPECT_FALSE(brain.dronesActivated);
  h.AdjustHealth(-h.maxHealth * 0.02f, nullptr, true);  // 29 %
  game.RunFor(0.6f);
  ASSERT_TRUE(brain.dronesActivated);
  // A freed drone has no parent any more and gets back the power and range that the brain had
  // stored when it zeroed them.
  for (int i = 0; i < 5; ++i) {
    FlightPatterns& d = DroneOf(brain, i);
    EXPECT_EQ(d.object().Parent(), nullptr);
    EXPECT_EQ(d.GetStartPower(), brain.dronesPower);
    EXPECT_EQ(d.shootRange, brain.dronesShootRange);
  }
  // Health rises from 29 % to 49 %, well above the threshold, so a release that merely followed
  // current health would be undone here.
  h.AdjustHealth(h.maxHealth * 0.2f, nullptr, false);  // healing does not freeze them again
  game.RunFor(0.6f);
  EXPECT_EQ(DroneOf(brain, 0).GetStartPower(), brain.dronesPower);
}

TEST_F(BossTest, BrainThatLostADroneKeepsHurtingItself) {
  BrainDeath& brain = Brain({0.0f, 40.0f});
  game.RunFor(1.0f);
  Health& h = *Health::Of(brain.object());
  const float full = h.currentHealth;
  game.scene().Destroy(*brain.droneInstance3.get());
  // Four checks fit into 2 s, 4 x 5 = 20; the tolerance of 5 allows one check more or less,
  // depending on where the wait starts in the cycle.
  game.RunFor(2.0f);  // checks every 0.5 s while the rocket is far: -5 each
  EXPECT_TRUE(brain.someDroneHasDied);
  EXPECT_NEAR(full - h.currentHealth, 20.0f, 5.0f);
}

TEST_F(BossTest, BrainHurtsItselfWithTheRocketClose) {
  BrainDeath& brain = Brain({0.0f, 10.0f});
  game.RunFor(0.7f);
  EXPECT_NEAR(brain.nearbyHurtValue, 5.0f * 2.0f / 10.0f, 0.05f);
}

TEST_F(BossTest, DroidArmCapturesItsDroidOnlyOnceTheDroidHasItsFightingValues) {
  SceneObject& arm =
      Ball("Arm", {0.0f, 15.0f}, 1.0f, game.game().LayerByName("BuildingPartsHostile"), 0.5f);
  arm.Get<Body>()->SetBodyType(BodyType::Static);
  SceneObject& base =
      Ball("Base", {0.0f, 18.0f}, 1.0f, game.game().LayerByName("BuildingPartsHostile"), 0.5f);
  DroidArm& a = arm.AddComponent<DroidArm>();
  a.baseObject = base.ref();
  a.droidPrefab = Template("Droid");
  // Probabilities of 1 and 0 take chance out: a droid surely appears, and only the loss of the
  // base can set it free.
  a.spawnProbability = 1.0f;
  a.releaseProbability = 0.0f;
  game.RunFor(2.0f);
  ASSERT_TRUE(a.droidInstance);
  FlightPatterns& droid = *a.droidInstance.get()->Get<FlightPatterns>();
  EXPECT_GT(a.droidPower, 0.0f);  // saved after the droid initialised, not zeros
  EXPECT_EQ(droid.GetStartPower(), 0.0f);
  EXPECT_EQ(droid.shootRange, 0.0f);
  ASSERT_NE(droid.object().Get<FixedJoint>(), nullptr);
  // The base falls while the rocket is far: the droid waits until it comes within 40.
  player->transform().SetPosition({0.0f, -40.0f, 0.0f});
  game.scene().Destroy(base);
  game.RunFor(1.0f);
  EXPECT_TRUE(a.droidInstance);
  // The rocket moves from about 55 units below the arm to about 25, crossing the limit of 40.
  player->transform().SetPosition({0.0f, -10.0f, 0.0f});
  game.RunFor(0.3f);
  EXPECT_EQ(a.droidsReleased, 1);
  // Holds whether the slot is empty or already has the next droid; the reference to the first one
  // stays usable because release does not destroy it.
  EXPECT_NE(a.droidInstance.get(), &droid.object());  // spawning goes on near the rocket
  EXPECT_FALSE(a.IsScheduled("CheckBase"));
  EXPECT_EQ(droid.GetStartPower(), a.droidPower);
  EXPECT_EQ(droid.shootRange, a.droidShootRange);
  EXPECT_EQ(droid.object().Get<FixedJoint>(), nullptr);
}

TEST_F(BossTest, DroidArmThatAlwaysReleasesLetsEveryDroidGoInTheCheckThatMadeIt) {
  SceneObject& arm =
      Ball("Arm", {0.0f, 15.0f}, 1.0f, game.game().LayerByName("BuildingPartsHostile"), 0.5f);
  arm.Get<Body>()->SetBodyType(BodyType::Static);
  DroidArm& a = arm.AddComponent<DroidArm>();
  // The arm serves as its own base, so the base cannot fall first and each release comes from the
  // probability.
  a.baseObject = arm.ref();
  a.droidPrefab = Template("Droid");
  a.spawnProbability = 1.0f;
  a.releaseProbability = 1.0f;
  game.RunFor(3.2f);
  EXPECT_GE(a.droidsReleased, 3);
  EXPECT_FALSE(a.droidInstance);
}

TEST_F(BossTest, BrainballCirclesItsCreatureComesBackAfterAKnockAndDiesAfterIt) {
  BrainDeath& brain = Brain({0.0f, 40.0f});
  SceneObject* ball = game.scene().Instantiate(Template("Brainball"), {5.0f, 40.0f, 0.0f}, 0.0f);
  ball->Get<ExplodeBrainball>()->creatureToCheck = brain.object().ref();
  ball->Get<OrbitWatchedObject>()->center = brain.object().ref();
  // This reference turns empty when the ball is destroyed, so the last check never touches a dead
  // object.
  Ref<SceneObject> watched = ball->ref();
  // Measured from the brain's starting point, not from its current position.
  auto offset = [&] {
    const Vec3 p = ball->transform().position();
    return Vec2{p.x, p.y - 40.0f};
  };
  game.RunFor(2.0f);
  ASSERT_TRUE(watched);
  EXPECT_NEAR(Length(offset()), 5.0f, 0.5f);
  // The ball starts at angle 0; above 0.5 rad means it is now between about 29 and 180 degrees, as
  // atan2 turns negative past the half circle.
  EXPECT_GT(std::atan2(offset().y, offset().x), 0.5f);  // it has travelled round
  // This puts it 9 units out. It must still be beyond 7 after 0.1 s, so the return to radius 5 is
  // gradual and not a snap.
  ball->transform().SetPosition({0.0f, 49.0f, 0.0f});   // a hit throws it off its ring
  game.RunFor(0.1f);
  EXPECT_GT(Length(offset()), 7.0f);
  game.RunFor(2.0f);
  EXPECT_NEAR(Length(offset()), 5.0f, 0.5f);
  game.scene().Destroy(brain.object());
  game.RunFor(2.5f);
  EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace rk::game::testing
