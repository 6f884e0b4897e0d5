// Particle fences: points and batches, drawing only near the rocket and above quality 0,
// the spacing floor and dissolving once the far end is gone.
#include "engine/render/ParticleSystem.h"
#include "game/support/CombatScene.h"
#include "game/world/ParticleFence.h"

namespace rk::game::testing {
namespace {

class ParticleFenceTest : public CombatScene {
 protected:
  ParticleFence& Fence(float length, Vec2 at = {0.0f, 0.0f}) {
    SceneObject& post = game.scene().CreateObject("Post");
    post.transform().SetPosition({at.x, at.y, 0.0f});
    SceneObject& far = game.scene().CreateObject("FarPost");
    far.transform().SetPosition({at.x + length, at.y, 0.0f});
    ParticleFence& f = post.AddComponent<ParticleFence>();
    f.connectedGameObject = far.ref();
    f.particlePrefab = Template("FenceSpark");
    f.particleSpacing = 1.0f;
    f.spawnInterval = 1.0f;
    return f;
  }
};

TEST_F(ParticleFenceTest, PointsAndBatchesByLength) {
  struct Case {
    float length;
    int points, splits, perSet, batchesToBuild;
  } cases[] = {{25.0f, 25, 10, 2, 13}, {8.0f, 8, 2, 4, 2}, {1.5f, 1, 2, 0, 0}};
  for (const Case& c : cases) {
    ParticleFence& f = Fence(c.length, {0.0f, 10.0f * c.length});
    player->transform().SetPosition({0.0f, 10.0f * c.length, 0.0f});
    game.Step(1);
    EXPECT_EQ(f.particleInstances, c.points) << c.length;
    EXPECT_EQ(f.i_splits, c.splits) << c.length;
    EXPECT_EQ(f.i_perSet, c.perSet) << c.length;
    // One batch at start, then one every spawnInterval / S (timers fire on frame bounds, so
    // allow a frame of lateness per batch).
    game.RunFor((c.batchesToBuild - 1) * (f.spawnInterval / c.splits + 0.02f) + 0.01f);
    EXPECT_EQ(f.fenceInitialised, c.perSet > 0) << c.length;
    EXPECT_EQ(static_cast<int>(f.particleInstanceList.size()), c.perSet > 0 ? c.points : 0);
  }
}

TEST_F(ParticleFenceTest, DrawsOnlyNearTheRocketAndAboveQualityZero) {
  ParticleFence& far = Fence(8.0f, {60.0f, 0.0f});
  player->transform().SetPosition({0.0f, 0.0f, 0.0f});
  game.RunFor(2.0f);
  EXPECT_TRUE(far.particleInstanceList.empty());  // 60 units away
  player->transform().SetPosition({58.0f, 0.0f, 0.0f});
  game.game().quality().SetLevel(0);
  game.RunFor(2.0f);
  EXPECT_TRUE(far.particleInstanceList.empty());  // near, but quality 0
  game.game().quality().SetLevel(3);
  game.RunFor(1.0f);
  EXPECT_EQ(far.particleInstanceList.size(), 8u);
}

TEST_F(ParticleFenceTest, SpacingFloorAndDissolving) {
  ParticleFence& f = Fence(8.0f);
  f.particleSpacing = 0.3f;
  game.Step(1);
  EXPECT_FLOAT_EQ(f.particleSpacing, 0.5f);
  EXPECT_TRUE(game.LogContains("Particle Fence: particleSpacing cannot be smaller than 0.5!"));
  game.RunFor(2.5f);
  ASSERT_EQ(f.particleInstanceList.size(), 16u);
  game.scene().Destroy(*f.connectedGameObject.get());
  game.RunFor(1.0f);
  EXPECT_TRUE(f.dissolved);
  EXPECT_FALSE(f.IsScheduled("DrawFence"));
  // Each emitter goes once its particles have died out (finished ones at once).
  for (const auto& e : f.particleInstanceList) {
    if (SceneObject* o = e.get()) {
      EXPECT_EQ(o->Get<ParticleSystem>()->stopAction, StopAction::Destroy);
    }
  }
}

}  // namespace
}  // namespace rk::game::testing
