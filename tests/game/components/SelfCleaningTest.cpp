// The self-cleaning behaviours the effects and debris use.
#include "engine/render/SpriteRenderer.h"
#include "game/components/FadeThenDestroy.h"
#include "game/components/SchrinkAndDestroy.h"
#include "game/components/TimedSelfDestruct.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Runs three components that remove their own object and looks at the scene just before and just
// after each deadline. Fields are set between AddComponent and the first frame, so the components
// start with the test's values. A Ref taken beforehand tells whether the object still exists,
// because a plain reference would dangle once it is gone.
class SelfCleaningTest : public CombatScene {
 protected:
  // 1/64 s is exact in binary, so adding up frame times brings no rounding, and a step interval of
  // 1/16 s is exactly four frames.
  void SetUp() override { game.SetFrameTime(1.0f / 64.0f); }
};

TEST_F(SelfCleaningTest, FadeLowersOpacityStepByStepAndDestroysOnTime) {
  SceneObject& o = game.scene().CreateObject("Puff");
  o.AddComponent<SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1.0f};
  FadeThenDestroy& f = o.AddComponent<FadeThenDestroy>();
  f.fadeDuration = 2.0f;
  f.fadeSteps = 32.0f;  // a step every 1/16 s: whole frames
  f.destroyAfterSeconds = 3.0f;
  f.sizeMultiplierPerStep = 0.99f;
  Ref<SceneObject> ref = o.ref();
  game.RunFor(2.0f);
  // 1/64 every 1/16 s, 0.5 per second: about 0.5 after 2 s; the colour keeps its hue.
  auto* sprite = o.Get<SpriteRenderer>();
  // The tolerance is just under two steps of 1/64, so one step more or less at the 2 s mark still
  // passes.
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(sprite->color.g, 0.4f);
  EXPECT_LT(o.transform().localScale().x, 1.0f);
  // Brings the total to 2.9 s, and the next run to 3.1 s, on either side of the 3 s deadline.
  game.RunFor(0.9f);
  EXPECT_TRUE(ref);
  game.RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(SelfCleaningTest, TimedSelfDestructNeverWithZeroEvenRandomised) {
  SceneObject& keep = game.scene().CreateObject("Keep");
  auto& k = keep.AddComponent<TimedSelfDestruct>();
  k.randomiseTime = true;
  SceneObject& go = game.scene().CreateObject("Go");
  auto& t = go.AddComponent<TimedSelfDestruct>();
  t.timeToDestruction = 1.0f;
  t.randomiseTime = true;
  t.optionalExplosionPrefab = Template("CollisionSpark");
  Ref<SceneObject> goRef = go.ref();
  game.Step(1);
  EXPECT_GE(t.timeToDestruction, 0.5f);
  EXPECT_LE(t.timeToDestruction, 2.0f);
  // Longer than the largest allowed 2.0 s, so the object is gone whatever time was drawn.
  game.RunFor(2.1f);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(keep.ref());
  int sparks = 0;
  game.scene().ForEachObject([&](SceneObject& o) { sparks += o.name() == "CollisionSpark"; });
  EXPECT_EQ(sparks, 1);
}

TEST_F(SelfCleaningTest, ShrinkGrowsShrinksAndEnds) {
  SceneObject& stays = game.scene().CreateObject("Stays");
  stays.AddComponent<SchrinkAndDestroy>().growDuration = 1.0f;  // destroyAfterSeconds 0
  SceneObject& gone = game.scene().CreateObject("Gone");
  gone.AddComponent<SchrinkAndDestroy>().destroyAfterSeconds = -1.0f;
  SceneObject& lump = game.scene().CreateObject("Lump");
  auto& s = lump.AddComponent<SchrinkAndDestroy>();
  s.growDuration = 0.5f;
  s.schrinkDuration = 1.0f;
  s.destroyAfterSeconds = 2.0f;
  Ref<SceneObject> goneRef = gone.ref(), lumpRef = lump.ref();
  game.Step(1);
  EXPECT_FALSE(goneRef);
  EXPECT_NEAR(stays.transform().localScale().x, 1.01f, 1e-5f);  // once, at start
  // Stops at about 0.47 s, just before growDuration ends, to read the size near its peak.
  game.RunFor(0.45f);
  float grown = lump.transform().localScale().x;
  EXPECT_GT(grown, 1.04f);
  game.RunFor(1.0f);
  EXPECT_LT(lump.transform().localScale().x, grown);
  game.RunFor(0.7f);
  EXPECT_FALSE(lumpRef);
  EXPECT_NEAR(stays.transform().localScale().x, 1.01f, 1e-5f);
}

}  // namespace
}  // namespace rk::game::testing
