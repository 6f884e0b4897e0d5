// The black phantom's pull and imprints; starfish bands and their group leader.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/CraftFixture.h"
#include "game/creatures/BlackPhantom.h"
#include "game/creatures/StarfishGroup.h"
#include "game/creatures/StarsFishMovement.h"

namespace rk::game::testing {
namespace {

// The pull is checked first as a plain function of mass and distance, then in the scene on a rock
// and a bullet. In the scene the rocket's distance switches the phantom on and off, so the test
// moves the rocket and leaves the phantom in place. The starfish tests further down set distances
// in the same way and call the periodic checks directly where waiting would be long.
class PhantomTest : public CraftArena {};

TEST_F(PhantomTest, PullFallsWithTheRootOfDistanceAndFadesAtTheCentre) {
  struct Case {
    float mass, distance, expected;  // gravitationalPull 10
  };
  // Mass counts in full below 1 and by its root above: 0.5 stays 0.5, while 9 counts as 3, giving
  // 10 * 3 / 2 = 15 at distance 4. Close to the centre a large extra term joins the root of the
  // distance: at 0.25 the divisor is 0.5 + 200, so the pull almost vanishes.
  const std::vector<Case> cases = {
      {1.0f, 4.0f, 10.0f / 2.0f},
      {1.0f, 0.25f, 10.0f / 200.5f},
      {9.0f, 4.0f, 10.0f * 3.0f / 2.0f},  // heavy bodies pull as if lighter
      {0.5f, 4.0f, 10.0f * 0.5f / 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(BlackPhantom::PullStrength(10.0f, c.mass, c.distance), c.expected, 1e-3f)
        << c.mass << " at " << c.distance;
  }
  EXPECT_NEAR(BlackPhantom::PullStrength(10.0f, 1.0f, 0.0f), 0.0f, 1e-3f);  // no NaN at the centre
}

TEST_F(PhantomTest, PullsBodiesInItsAreaButNotBulletsAndLeavesImprintsInTurn) {
  SceneObject* o = game.scene().Instantiate(Template("BlackPhantom"), {0.0f, 20.0f, 0.0f}, 0.0f);
  BlackPhantom& phantom = *o->Get<BlackPhantom>();
  // Keeps the phantom from chasing, so that changes in the rock's position come from the pull.
  phantom.chaseSpeed = 0.0f;
  SceneObject& rock =
      Ball("Rock", {6.0f, 20.0f}, 1.0f, game.game().LayerByName("NeutralObjects"), 0.3f);
  // As far to the left as the rock is to the right, so distance cannot explain why only one of
  // them moves.
  SceneObject& bullet =
      Ball("Bullet", {-6.0f, 20.0f}, 0.05f, game.game().LayerByName("Bullets"), 0.1f);
  bullet.SetTag("Bullet");
  player->transform().SetPosition({0.0f, -5.0f, 0.0f});  // 25 units: within the pull distance
  game.RunFor(1.5f);
  EXPECT_LT(rock.transform().position().x, 5.5f);
  EXPECT_NEAR(bullet.transform().position().x, -6.0f, 0.05f);
  // Imprints every 0.2 s, cycling through the three places.
  const int before = phantom.legNumber;
  // Three imprints fit into 0.6 s, which brings the number back to where it was. The same number
  // would also result from no imprints at all, hence the check of legInstance.
  game.RunFor(0.6f);
  EXPECT_EQ(phantom.legNumber, before);
  ASSERT_TRUE(phantom.legInstance);
  // Beyond 30 units: no imprints and no pull.
  player->transform().SetPosition({0.0f, -15.0f, 0.0f});
  game.RunFor(1.5f);
  const int at = phantom.legNumber;
  const float x = rock.transform().position().x;
  // Removes the speed gained from the earlier pull, which would otherwise carry the rock on and
  // look like a pull.
  rock.Get<Body>()->SetVelocity({0.0f, 0.0f});
  // 1.5 s would hold seven or eight imprints, neither a multiple of three, so a running cycle
  // would show in legNumber.
  game.RunFor(1.5f);
  EXPECT_EQ(phantom.legNumber, at);
  EXPECT_NEAR(rock.transform().position().x, x, 0.05f);
}

// Distance from the rocket selects a fish's band; Fish places one at a given point, which also
// becomes its home.
class StarfishTest : public CraftArena {
 protected:
  StarsFishMovement& Fish(Vec2 at) {
    SceneObject* o = game.scene().Instantiate(Template("Starfish"), {at.x, at.y, 0.0f}, 0.0f);
    return *o->Get<StarsFishMovement>();
  }
};

TEST_F(StarfishTest, BandsSetPushAndSpinLimitAndAFarFishGoesHome) {
  StarsFishMovement& near = Fish({3.0f, 0.0f});
  StarsFishMovement& mid = Fish({0.0f, 15.0f});
  game.Step();
  near.SetTorque();
  mid.SetTorque();
  EXPECT_EQ(near.speed, near.attackSpeed);
  EXPECT_EQ(near.currentMaxTurnSpeed, near.maxAttackTurnSpeed);
  EXPECT_EQ(mid.speed, mid.wanderSpeed);
  EXPECT_EQ(mid.currentMaxTurnSpeed, mid.maxWanderTurnSpeed);
  // Beyond its attraction range it heads back to its start point; on it, it does not push.
  StarsFishMovement& far = Fish({0.0f, 60.0f});
  game.Step();
  // On its start point the way home has no length, and the direction must come out as zero rather
  // than NaN.
  EXPECT_NEAR(Length(Vec2{far.directionVectorNormalized.x, far.directionVectorNormalized.y}), 0.0f,
              1e-6f);
  far.transform().SetPosition({5.0f, 60.0f, 0.0f});
  // Called directly instead of waiting for its turn. Home is now 5 units to the left, so the unit
  // direction is -x.
  far.Check10s();
  EXPECT_NEAR(far.directionVectorNormalized.x, -1.0f, 1e-4f);
}

TEST_F(StarfishTest, ALeaderBelowThirtyPercentEnragesItsLivingMembers) {
  SceneObject* leader =
      game.scene().Instantiate(Template("StarfishLeader"), {0.0f, 50.0f, 0.0f}, 0.0f);
  StarfishGroup& group = *leader->Get<StarfishGroup>();
  StarsFishMovement& a = Fish({5.0f, 50.0f});
  StarsFishMovement& b = Fish({-5.0f, 50.0f});
  // The second slot stays empty and b is destroyed later, so the leader has to pass over both an
  // unset and a dead member.
  group.member1 = a.object().ref();
  group.member3 = b.object().ref();
  game.RunFor(0.5f);
  EXPECT_LT(a.attackRange, 10.0f);
  game.scene().Destroy(b.object());
  // Leaves 30 of 60, still above the 30 % limit; only the next hit goes below it.
  Health::Of(*leader)->AdjustHealth(-30.0f, nullptr, false);
  Health::Of(*leader)->AdjustHealth(-14.0f, nullptr, false);  // 16 of 60 left: 27 %
  game.RunFor(0.15f);
  // Three different values, so a range written to the wrong field would show.
  EXPECT_EQ(a.attackRange, 999.0f);
  EXPECT_EQ(a.chaseRange, 888.0f);
  EXPECT_EQ(a.playerAttractionRange, 777.0f);
  EXPECT_FALSE(group.checkmembersBool);
}

}  // namespace
}  // namespace rk::game::testing
