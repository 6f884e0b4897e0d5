// Wormhole trips: every length (the look-ahead longer than the trip included), the path
// puffs, arrival and exit speed, chains coming loose, and the kill goal through a wormhole.
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "game/level/LevelGoals.h"
#include "game/support/CombatScene.h"
#include "game/world/IsInWormhole.h"
#include "game/world/Wormhole.h"

namespace rk::game::testing {
namespace {

// The fixture sets up two wormholes 20 units apart on the x axis and links only the near one to
// the far one, so trips in these tests start at `hole` and end around (20, 0).
class WormholeTest : public CombatScene {
 protected:
  // The rocket gets a body without gravity and waits 20 units below the near wormhole, so it stays
  // out of the trips until a test moves it.
  WormholeTest() {
    player->SetLayer(14);
    Body& b = player->AddComponent<Body>();
    b.gravityScale = 0.0f;
    player->AddComponent<CircleCollider>().radius = 0.4f;
    player->transform().SetPosition({0.0f, -20.0f, 0.0f});
    near_ = game.scene().Instantiate(Template("Wormhole"), {0.0f, 0.0f, 0.0f}, 0.0f);
    far_ = game.scene().Instantiate(Template("Wormhole"), {20.0f, 0.0f, 0.0f}, 0.0f);
    hole = near_->Get<Wormhole>();
    hole->connectedWormHole = far_->ref();
    game.Step(1);
  }

  SceneObject* near_ = nullptr;
  SceneObject* far_ = nullptr;
  Wormhole* hole = nullptr;
};

TEST_F(WormholeTest, TripsOfEveryLengthArriveAtTheFarEnd) {
  // The expected steps are the duration divided by 0.025 s, rounded down but at least 1: 0.51 /
  // 0.025 = 20.4 gives 20, and 0 still gives 1. Each step leaves one puff.
  struct Case {
    float duration;
    int steps, puffs;
  } cases[] = {{1.0f, 40, 40}, {0.25f, 10, 10}, {0.025f, 1, 1}, {0.51f, 20, 20}, {0.0f, 1, 1}};
  // The last rock starts farthest away, at (-2, 22), about 27.7 from here, so every path stays
  // within the puff range.
  player->transform().SetPosition({10.0f, -3.0f, 0.0f});  // puffs only within 30 of it
  int i = 0;
  for (const Case& c : cases) {
    SceneObject& rock = Ball("Rock" + std::to_string(i), {-2.0f, 10.0f + 3.0f * i}, 1.0f, 7);
    hole->travelDuration = c.duration;
    const Vec3 from = rock.transform().position();
    hole->Take(rock);
    auto* travel = rock.Get<IsInWormhole>();
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->travelSteps, c.steps) << c.duration;
    EXPECT_EQ(static_cast<int>(travel->positionList.size()), c.steps);
    EXPECT_TRUE(rock.Get<Collider>()->isTrigger);  // non-solid on the way
    // The cap of 200 frames makes a trip that never ends fail the next check instead of hanging
    // the test.
    for (int frame = 0; frame < 200 && travel->travelling; ++frame) game.Step(1);
    EXPECT_FALSE(travel->travelling) << c.duration;
    EXPECT_EQ(travel->puffsCreated, c.puffs) << c.duration;
    const Vec3 at = rock.transform().position();
    EXPECT_NEAR(at.x, 20.0f, 0.3f) << c.duration;
    EXPECT_NEAR(at.y, 0.0f, 0.3f) << c.duration;
    // Entered at rest: leaves at 3 along the trip.
    const Vec2 v = rock.body->Velocity();
    EXPECT_NEAR(Length(v), 3.0f, 0.1f) << c.duration;
    // A positive dot product means the exit velocity points from the entry position towards the
    // arrival, whatever its exact angle.
    EXPECT_GT(Dot(v, Vec3{at - from}.xy()), 0.0f);
    game.RunFor(0.5f);
    EXPECT_FALSE(rock.Get<Collider>()->isTrigger);  // solid again
    EXPECT_FALSE(rock.CompareTag("IgnoreGravity"));
    game.scene().Destroy(rock);
    ++i;
  }
}

TEST_F(WormholeTest, AChainComesLooseAndAMovingObjectLeavesFaster) {
  SceneObject& a = Ball("A", {-2.0f, 5.0f}, 1.0f, 7);
  SceneObject& b = Ball("B", {-2.0f, 6.0f}, 1.0f, 7);
  // The joint sits on the traveller, with B only as its connected body, so it is A that must lose
  // the component.
  a.AddComponent<FixedJoint>().SetConnectedBody(b.body);
  game.Step(2);
  a.body->SetVelocity({0.0f, -4.0f});
  hole->travelDuration = 0.5f;
  hole->Take(a);
  game.RunFor(1.0f);
  EXPECT_EQ(a.Get<FixedJoint>(), nullptr);
  const float speed = Length(a.body->Velocity());
  EXPECT_GE(speed, 9.0f);
  EXPECT_LE(speed, 15.0f);
}

TEST_F(WormholeTest, TheRocketCompletesTheKillGoalWithAtMostThreeMissing) {
  auto& goals = game.scene().CreateObject("LevelGoals").AddComponent<rk::game::LevelGoals>();
  goals.killsRequired = 20;
  // With 20 required, 16 kills leave four missing and the count stays put, while 17 leave three
  // and it jumps to 20.
  for (int kills : {16, 17}) {
    goals.currentKills = kills;
    // Each pass puts the rocket back on the near wormhole, because the previous trip left it at
    // the far end.
    player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    game.RunFor(0.1f);  // the rocket overlaps the trigger
    EXPECT_EQ(goals.currentKills, kills == 17 ? 20 : 16) << kills;
    game.RunFor(2.0f);  // the trip ends at the far wormhole
    EXPECT_GT(player->transform().position().x, 15.0f);
  }
}

}  // namespace
}  // namespace rk::game::testing
