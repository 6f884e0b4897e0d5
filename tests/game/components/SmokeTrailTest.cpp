// A smoke trail puffs behind its object near the rocket at quality 3 and above, each puff
// drifting at half the object's speed, and leaves nothing far away or at low quality.
#include <gtest/gtest.h>

#include "game/ai/CraftFixture.h"
#include "game/components/SmokeTrail.h"

namespace rk::game::testing {
namespace {

class SmokeTrailTest : public CraftArena {
 protected:
  int Puffs() {
    int n = 0;
    game.scene().ForEachObject([&](SceneObject& o) {
      if (o.name().rfind("SmokePuff", 0) == 0 && o.InLoadedScene()) ++n;
    });
    return n;
  }
};

TEST_F(SmokeTrailTest, PuffsOnlyNearTheRocketAtQualityThreeOrAbove) {
  struct Case {
    float distance;
    int quality;
    bool puffs;
  };
  for (const Case& c : {Case{10, 5, true}, Case{10, 3, true}, Case{10, 2, false}, Case{49, 4, true},
                        Case{51, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << c.distance << " away at quality " << c.quality);
    game.game().quality().SetLevel(c.quality);
    SceneObject& burning = Ball("Burning", {c.distance, 0.0f}, 1.0f, 0, 0.3f);
    burning.Get<Body>()->SetVelocity({4.0f, 0.0f});
    SmokeTrail& trail = burning.AddComponent<SmokeTrail>();
    trail.smokePrefab = Template("SmokePuff");
    trail.spawnInterval = 0.2f;
    game.RunFor(0.5f);
    EXPECT_EQ(Puffs() > 0, c.puffs);
    if (c.puffs) {
      SceneObject* puff = trail.smokeInstance.get();
      ASSERT_NE(puff, nullptr);
      if (Body* b = puff->Get<Body>()) {
        EXPECT_NEAR(b->Velocity().x, 0.5f * burning.Get<Body>()->Velocity().x, 0.3f);
      }
    }
    game.scene().Destroy(burning);
    game.RunFor(3.0f);  // the puffs fade and remove themselves
    EXPECT_EQ(Puffs(), 0);
  }
}

TEST_F(SmokeTrailTest, WithoutASmokeTemplateNothingIsScheduled) {
  SceneObject& o = Ball("Plain", {5.0f, 0.0f}, 1.0f, 0, 0.3f);
  SmokeTrail& trail = o.AddComponent<SmokeTrail>();
  trail.spawnInterval = 0.1f;
  game.Step(2);
  EXPECT_FALSE(trail.IsScheduled("SpawnSmoke"));
}

}  // namespace
}  // namespace rk::game::testing
