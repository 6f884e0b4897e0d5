// What the quality level thins out: decorative objects far from the rocket at the two lowest
// levels, the collision shapes of colliding particle emitters, and gas clouds off screen.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestGame.h"
#include "game/quality/ManageParticleSystem.h"
#include "game/quality/RemoveAtLowQuality.h"

namespace rk::game {
namespace {

TEST(QualityDecor, FarDecorationGoesAtTheTwoLowestLevelsOnly) {
  struct Case {
    int level;
    float distance;
    bool removed;
  };
  for (const Case& c : {Case{5, 500, false}, Case{2, 500, false}, Case{1, 101, true},
                        Case{1, 99, false}, Case{0, 41, true}, Case{0, 39, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.distance);
    TestGame game;
    game.LoadEmptyScene();
    game.game().quality().SetLevel(c.level);
    game.scene().CreateObject("Rocket").SetTag("Player");
    SceneObject& decor = game.scene().CreateObject("Nebula");
    decor.transform().SetPosition({c.distance, 0, 0});
    decor.AddComponent<RemoveAtLowQuality>();
    Ref<SceneObject> ref = decor.ref();
    game.RunFor(21.0f);  // past the first, staggered check
    EXPECT_EQ(!ref, c.removed);
  }
}

TEST(QualityDecor, CollisionShapesFollowTheLevel) {
  struct Case {
    int level, shapes;
  };
  for (const Case& c :
       {Case{5, 40}, Case{4, 40}, Case{3, 20}, Case{2, 2}, Case{1, 0}, Case{0, 0}}) {
    EXPECT_EQ(ManageParticleSystem::CollisionShapesAt(c.level, 40), c.shapes) << c.level;
  }
  TestGame game;
  game.LoadEmptyScene();
  SceneObject& sparks = game.scene().CreateObject("Sparks");
  ParticleSystem& emitter = sparks.AddComponent<ParticleSystem>();
  emitter.collisionEnabled = true;
  emitter.maxCollisionShapes = 40;
  sparks.AddComponent<ManageParticleSystem>();
  game.game().quality().SetLevel(3);
  game.RunFor(1.5f);
  EXPECT_EQ(emitter.maxCollisionShapes, 20);
  game.game().quality().SetLevel(5);
  game.RunFor(1.1f);
  EXPECT_EQ(emitter.maxCollisionShapes, 40);  // scaled from the emitter's own maximum
}

TEST(QualityDecor, GasCloudWithoutCollisionsPausesOffScreen) {
  TestGame game;
  game.LoadEmptyScene();
  SceneObject& cloud = game.scene().CreateObject("Gas");
  ParticleSystem& emitter = cloud.AddComponent<ParticleSystem>();
  emitter.looping = true;
  emitter.duration = 1.0f;
  emitter.emissionRate = 5.0f;
  emitter.Play();
  cloud.AddComponent<ManageParticleSystem>().isGasCloud = true;
  ASSERT_TRUE(emitter.IsPlaying());
  game.RunFor(1.5f);  // past the first check: no camera shows it
  EXPECT_TRUE(emitter.IsPaused());
}

}  // namespace
}  // namespace rk::game
