// Snakes: the built body, dying link by link, a segmentless head, thrust by strength and a
// long body that stays whole at every quality level.
#include <cmath>
#include <map>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "game/creatures/SnakePart.h"
#include "game/support/CombatScene.h"
#include "game/world/AddDependentGameObject.h"

namespace rk::game::testing {
namespace {

// Tests that build snakes from head templates inside a combat scene and check the chain of parts
// that results. Snake() sets the wanted count before the first step, because that step runs the
// start code that builds the body. The parts then sit in snakePartsList with the head at index 0
// and segment i behind part i - 1, an order the tests rely on for health, joints, dependencies and
// gaps. The later tests kill links, call the thrust methods directly or move the player about as
// the target.
class SnakeTest : public CombatScene {
 protected:
  // The player is kinematic and 30 units below the origin, so forces do not push it and it stays
  // clear of snakes built at the origin. Tests that need a chase target move it themselves.
  SnakeTest() {
    Body& b = player->AddComponent<Body>();
    b.bodyType = BodyType::Kinematic;
    player->transform().SetPosition({0.0f, -30.0f, 0.0f});
  }

  // A snake from `templateName` whose randomised count comes out as `segments`.
  SnakePart& Snake(int segments, Vec2 at = {0.0f, 0.0f}, const char* templateName = "SnakeHeadM") {
    SceneObject* o = game.scene().Instantiate(Template(templateName), {at.x, at.y, 0.0f}, 0.0f);
    auto* s = o->Get<SnakePart>();
    s->numberOfSnakeParts = segments;
    game.Step(1);  // the start draws a change in [-2, 1] and builds the body
    return *s;
  }

  float Now() { return static_cast<float>(game.game().time().time()); }
};

TEST_F(SnakeTest, BuildsATaperingHingedChainWithItsSpecialSegments) {
  SnakePart& s = Snake(7);
  const int n = s.SegmentCount();
  ASSERT_GE(n, 5);
  // The 7 asked for plus a change from -2 to 1 gives 5 to 8 segments. The checks below therefore
  // use n, not 7.
  ASSERT_LE(n, 8);
  ASSERT_EQ(s.snakePartsList.size(), static_cast<size_t>(n + 1));
  EXPECT_EQ(s.snakePartsAlive, n + 1);
  const float templateHealth = Template("SnakeSegment").get()->Get<Health>()->maxHealth;
  for (int i = 1; i <= n; ++i) {
    SceneObject* seg = s.snakePartsList[i].get();
    SceneObject* front = s.snakePartsList[i - 1].get();
    Health* h = seg->Get<Health>();
    float wantHealth = i == 1   ? 1.5f * templateHealth
                       : i == 2 ? 1.2f * templateHealth
                                : templateHealth;
    EXPECT_FLOAT_EQ(h->maxHealth, wantHealth) << i;
    // With 5 to 8 segments, segment 3 carries a collectable and so does segment 6 when it exists.
    EXPECT_EQ(h->collectableCount, (i > 2 && i % 3 == 0) ? 1 : 0) << i;
    EXPECT_EQ(seg->Get<HingeJoint>()->ConnectedBody(), front->body) << i;
    EXPECT_EQ(seg->Get<AddDependentGameObject>()->objectToDependOn.get(), front) << i;
    // The scale falls in equal steps and never reaches zero: with n = 7, segment 1 has the head's
    // full scale, segment 4 has 0.7 of it and segment 7 has 0.4.
    EXPECT_NEAR(seg->transform().localScale().y,
                s.transform().localScale().y * (1.0f - (i - 1.0f) / (n + 3.0f)), 1e-5f);
    EXPECT_NEAR(seg->transform().position().x, -i * s.partSpacingX, 1e-4f);
  }
  // The head and segment 1 hold each other; segment 1 also hangs on segment 2.
  EXPECT_EQ(s.object().Get<AddDependentGameObject>()->objectToDependOn.get(),
            s.snakePartsList[1].get());
  EXPECT_EQ(s.snakePartsList[1].get()->Get<AddDependentGameObject>()->object2ToDependOn.get(),
            s.snakePartsList[2].get());
}

// A ramped snake's segments have its health scale on top of the neck's extra health.
TEST_F(SnakeTest, PartHealthScaleRampsEverySegment) {
  // Snake() is not used here because it steps at once. The health scale has to be set before that
  // first step, when the segments get their health.
  SceneObject* o = game.scene().Instantiate(Template("SnakeHeadM"), {0.0f, 0.0f, 0.0f}, 0.0f);
  auto* s = o->Get<SnakePart>();
  s->partHealthScale = 2.0f;
  game.Step(1);
  ASSERT_GE(s->SegmentCount(), 3);
  const float templateHealth = Template("SnakeSegment").get()->Get<Health>()->maxHealth;
  const float extra[] = {1.5f, 1.2f, 1.0f};
  for (int i = 1; i <= 3; ++i) {
    Health* h = s->snakePartsList[i].get()->Get<Health>();
    // The two factors multiply: with a scale of 2, the first three segments have 3.0, 2.4 and 2.0
    // times the template's health.
    EXPECT_FLOAT_EQ(h->maxHealth, 2.0f * extra[i - 1] * templateHealth) << i;
    EXPECT_FLOAT_EQ(h->currentHealth, h->maxHealth) << i;  // they start full
  }
}

TEST_F(SnakeTest, AShotSegmentTakesTheTailWithItLinkByLink) {
  LevelGoals();
  SnakePart& s = Snake(9);
  const int n = s.SegmentCount();
  game.RunFor(1.5f);
  s.snakePartsList[3].get()->Get<Health>()->AdjustHealth(-999.0f, nullptr, true);
  std::map<int, float> diedAt;
  for (int frame = 0; frame < 500 && static_cast<int>(diedAt.size()) < n - 2; ++frame) {
    game.Step(1);
    for (int i = 4; i <= n; ++i) {
      // Records the first frame in which the reference is empty. The count() check keeps later
      // frames from overwriting that time.
      if (!s.snakePartsList[i] && !diedAt.count(i)) diedAt[i] = Now();
    }
  }
  // Segment 3 was killed directly and is not tracked, so the map should hold segments 4 to n,
  // which is n - 3 entries.
  ASSERT_EQ(static_cast<int>(diedAt.size()), n - 3);
  // Front to back: a link goes once its front link is gone or has lost its own joint, so
  // the tail dies two links at a time from the wound backwards.
  for (int i = 6; i <= n; ++i) EXPECT_GT(diedAt[i], diedAt[i - 2]) << i;
  ASSERT_TRUE(s.snakePartsList[0] && s.snakePartsList[1] && s.snakePartsList[2]);
  s.CountSnakePartsAlive();
  // The head and segments 1 and 2 lie in front of the wound and survive.
  EXPECT_EQ(s.snakePartsAlive, 3);
  // Segment 1 gone: the head follows.
  s.snakePartsList[1].get()->Get<Health>()->AdjustHealth(-999.0f, nullptr, true);
  // The reference is taken while the head still exists. It turns empty once the head is destroyed,
  // when s may no longer be used.
  Ref<SceneObject> head = s.object().ref();
  game.RunFor(2.5f);
  EXPECT_FALSE(head);
}

TEST_F(SnakeTest, ASegmentlessHeadLivesOnAndSwimsWithFiniteForces) {
  player->transform().SetPosition({6.0f, 3.0f, 0.0f});
  // Even the largest change leaves -5 + 1 = -4, so the count is below zero on any draw and must
  // end up as no segments rather than an error.
  SnakePart& s = Snake(-5);
  EXPECT_EQ(s.SegmentCount(), 0);
  EXPECT_EQ(s.snakePartsAlive, 1);
  Ref<SceneObject> head = s.object().ref();
  game.RunFor(3.0f);
  ASSERT_TRUE(head);
  EXPECT_TRUE(std::isfinite(s.torqueFactor));
  EXPECT_TRUE(std::isfinite(s.power));
  Vec2 p = s.transform().position().xy();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(SnakeTest, ThrustFollowsHeadingAndStrength) {
  SnakePart& s = Snake(4);
  s.restRange = 2.0f;
  struct Case {
    Vec2 target;
    float power;  // in units of startPower
    float dragFactor;
  } cases[] = {
      {{10.0f, 0.0f}, 1.8f, 1.0f}, {{-10.0f, 0.0f}, 0.0f, 1.0f}, {{1.0f, 0.0f}, -0.1f, 3.0f}};
  // With a rest range of 2, the targets lie 10 ahead, 10 behind and 1 ahead. They call for full
  // thrust, no thrust, and a slight reverse with tripled drag. Position and rotation are reset for
  // each case so that the snake faces +x from the origin.
  for (const Case& c : cases) {
    s.transform().SetPosition({0.0f, 0.0f, 0.0f});
    s.transform().SetRotation(0.0f);
    player->transform().SetPosition({c.target.x, c.target.y, 0.0f});
    s.AdjustTorque();
    s.AdjustPower();
    EXPECT_NEAR(s.power, c.power * s.startPower, 1e-3f * s.startPower) << c.target.x;
    EXPECT_FLOAT_EQ(s.object().body->drag, c.dragFactor * s.startDrag) << c.target.x;
  }
}

TEST_F(SnakeTest, AFortySegmentBodyStaysWholeAtEveryQualityLevel) {
  for (int quality : {0, 5}) {
    game.game().quality().SetLevel(quality);
    player->transform().SetPosition({8.0f, 6.0f, 0.0f});
    // Asking for 46 gives 44 to 47 segments. The second snake starts at y = 100, far from where
    // the first one swam.
    SnakePart& s = Snake(46, {0.0f, 20.0f * quality}, "BossSnakeHead");
    // Larger than any distance in this test, so the snake does not lose interest in the player,
    // who is about 94 units away during the first second at quality 5.
    s.chaseRange = 999.0f;
    const int n = s.SegmentCount();
    ASSERT_GE(n, 44);
    for (int step = 0; step < 8; ++step) {
      game.RunFor(1.0f);
      Vec2 target = Rotate({8.0f, 0.0f}, 70.0f * step);  // make it turn hard
      player->transform().SetPosition({target.x, target.y + 20.0f * quality, 0.0f});
    }
    for (int i = 1; i <= n; ++i) {
      SceneObject* a = s.snakePartsList[i - 1].get();
      SceneObject* b = s.snakePartsList[i].get();
      ASSERT_TRUE(a && b) << "quality " << quality << " segment " << i;
      const float gap = Distance(a->transform().position().xy(), b->transform().position().xy());
      EXPECT_TRUE(std::isfinite(gap));
      // Neighbours may stretch apart while turning, but by less than 60 percent of the built
      // spacing. The absolute value keeps the limit positive whatever the sign of the spacing.
      EXPECT_LT(gap, 1.6f * std::fabs(s.partSpacingX)) << "quality " << quality << " segment " << i;
    }
    for (auto& part : s.snakePartsList) {
      // Parts that are already gone are skipped. The head is in this list and also holds it, so
      // the loop depends on Destroy not freeing the component at once.
      if (SceneObject* o = part.get()) game.scene().Destroy(*o);
    }
    game.Step(1);
  }
}

}  // namespace
}  // namespace rk::game::testing
