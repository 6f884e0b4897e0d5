// Spawners under the seeded generator: counts, scatter radii, pacing and timing.
#include <algorithm>
#include <map>

#include "engine/physics/BoxCollider.h"
#include "game/support/CombatScene.h"
#include "game/world/ObjectCreatorArea.h"
#include "game/world/SpawnAfterDeath.h"
#include "game/world/SpawnCollectables.h"
#include "game/world/SpawnInBulk.h"
#include "game/world/SpawnRandomPrefab.h"
#include "game/world/WormholeOnDeath.h"

namespace rk::game::testing {
namespace {

class SpawnerTest : public CombatScene {
 protected:
  std::vector<SceneObject*> Named(const std::string& name) {
    std::vector<SceneObject*> out;
    game.scene().ForEachObject([&](SceneObject& o) {
      if (o.name() == name && !o.Parent()) out.push_back(&o);
    });
    return out;
  }
  SceneObject& At(const std::string& name, Vec3 p) {
    SceneObject& o = game.scene().CreateObject(name);
    o.transform().SetPosition(p);
    return o;
  }
};

TEST_F(SpawnerTest, SpawnInBulkCreatesTwoPerFrameKindAfterKind) {
  SceneObject& s = At("Field", {10.0f, 5.0f, 0.0f});
  s.SetLayer(10);
  SpawnInBulk& bulk = s.AddComponent<SpawnInBulk>();
  bulk.prefab1 = Template("BackdropMoon");
  bulk.quantity1 = 5;
  bulk.prefab3 = Template("RockDebris");  // kind 2 is empty: no wait for it
  bulk.quantity3 = 2;
  bulk.prefab4 = Template("MetalShard");  // a count of 0 skips the kind
  bulk.quantity4 = 0;
  bulk.spawnDelayBetweenTypes = 0.5f;
  bulk.prefabDispersionRange = 2.0f;
  game.Step(1);  // start: 2 + 2 + 1 over three frames
  EXPECT_EQ(Named("BackdropMoon").size(), 2u);
  game.Step(1);
  EXPECT_EQ(Named("BackdropMoon").size(), 4u);
  game.Step(1);
  EXPECT_EQ(Named("BackdropMoon").size(), 5u);
  EXPECT_EQ(Named("RockDebris").size(), 0u);
  game.RunFor(0.45f);  // still waiting after kind 1
  EXPECT_EQ(Named("RockDebris").size(), 0u);
  game.RunFor(0.1f);
  EXPECT_EQ(Named("RockDebris").size(), 2u);
  EXPECT_EQ(Named("MetalShard").size(), 0u);
  for (SceneObject* o : Named("BackdropMoon")) {
    EXPECT_EQ(o->layer(), 10);  // on the spawner's layer
    Vec3 d = o->transform().position() - Vec3{10.0f, 5.0f, 0.0f};
    EXPECT_LE(Length(d), 1.5f * 2.0f + 1e-4f);  // unit sphere x [0.5, 1.5] x range
  }
}

TEST_F(SpawnerTest, SpawnInBulkAtOnceAndWithoutRocket) {
  SceneObject& s = At("Field", {0, 0, 0});
  SpawnInBulk& bulk = s.AddComponent<SpawnInBulk>();
  bulk.prefab1 = Template("Collectable");
  bulk.quantity1 = 7;
  bulk.spawnItemsOneByOne = false;
  bulk.varyDimensions = true;
  game.Step(1);
  auto made = Named("Collectable");
  ASSERT_EQ(made.size(), 7u);
  for (SceneObject* o : made) {
    Vec3 sc = o->transform().localScale();  // template scale 0.5 times [0.5, 1]
    EXPECT_GE(sc.x, 0.25f - 1e-5f);
    EXPECT_LE(sc.x, 0.5f + 1e-5f);
  }
  // With no rocket the spawner does nothing.
  game.scene().Destroy(*player);
  SceneObject& s2 = At("Field2", {0, 0, 0});
  SpawnInBulk& b2 = s2.AddComponent<SpawnInBulk>();
  b2.prefab1 = Template("RockDebris");
  b2.quantity1 = 3;
  game.RunFor(0.2f);
  EXPECT_TRUE(Named("RockDebris").empty());
}

TEST_F(SpawnerTest, CollectableSpawnerDropsOneEvery50msThenGoes) {
  SceneObject& s = At("Drop", {3.0f, 3.0f, 0.0f});
  SpawnCollectables& c = s.AddComponent<SpawnCollectables>();
  c.collectablePrefab = Template("BackdropMoon");
  c.collectableCount = 3;
  c.maxRange = 7.0f;  // replaced by 2 at start
  Ref<SceneObject> ref = s.ref();
  game.SetFrameTime(0.01f);
  game.Step(1);
  EXPECT_EQ(Named("BackdropMoon").size(), 1u);
  game.RunFor(0.125f);
  EXPECT_EQ(Named("BackdropMoon").size(), 3u);
  EXPECT_TRUE(ref);  // the last wait of 0.05 s is still running
  game.RunFor(0.06f);
  EXPECT_FALSE(ref);
  for (SceneObject* o : Named("BackdropMoon")) {
    Vec3 p = o->transform().position();
    EXPECT_LE(std::fabs(p.x - 3.0f), 2.0f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 3.0f), 2.0f + 1e-5f);
  }
  // A count of 0 removes the spawner at once.
  SceneObject& empty = At("Drop0", {0, 0, 0});
  empty.AddComponent<SpawnCollectables>().collectablePrefab = Template("BackdropMoon");
  Ref<SceneObject> emptyRef = empty.ref();
  game.Step(1);
  EXPECT_FALSE(emptyRef);
}

TEST_F(SpawnerTest, DebrisLiesWithinTwiceTheRangeOnTheGivenLayer) {
  SceneObject& s = At("Debris", {0, 0, 0});
  s.SetLayer(17);
  SpawnAfterDeath& d = s.AddComponent<SpawnAfterDeath>();
  d.prefabList = {Template("RockDebris"), TemplateRef{}, Template("MetalShard")};
  d.quantityList = {40, 3, 0};
  d.debrisSpawnPosition = {5.0f, -2.0f, 0.0f};
  d.debrisDispersionRange = 1.0f;
  d.spawnLayer = -1;  // the spawner's own layer
  Ref<SceneObject> ref = s.ref();
  game.Step(1);
  EXPECT_FALSE(ref);
  auto debris = Named("RockDebris");
  ASSERT_EQ(debris.size(), 40u);
  EXPECT_TRUE(Named("MetalShard").empty());
  float nearest = 10.0f, farthest = 0.0f;
  for (SceneObject* o : debris) {
    EXPECT_EQ(o->layer(), 17);
    float r = Length(o->transform().position() - Vec3{5.0f, -2.0f, 0.0f});
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
    Vec3 sc = o->transform().localScale();  // template 0.45 times [0.7, 1.2]
    EXPECT_GE(sc.x, 0.45f * 0.7f - 1e-5f);
    EXPECT_LE(sc.x, 0.45f * 1.2f + 1e-5f);
  }
  EXPECT_LE(farthest, 2.0f + 1e-4f);
  EXPECT_LT(nearest, 1.0f);  // a point of the unit sphere may lie near its centre
}

TEST_F(SpawnerTest, ObjectCreatorAreaSpawnsInsideHalfTheBoxAtItsInterval) {
  SceneObject& s = At("Area", {20.0f, 10.0f, 0.0f});
  BoxCollider& box = s.AddComponent<BoxCollider>();
  box.size = {8.0f, 4.0f};
  box.isTrigger = true;
  ObjectCreatorArea& area = s.AddComponent<ObjectCreatorArea>();
  area.prefabToSpawn = Template("HealthBar");  // an object that stays where it is put
  area.spawnInterval = 0.5f;
  game.SetFrameTime(1.0f / 64.0f);  // exact in binary: the waits end on frame boundaries
  game.Step(1);
  EXPECT_EQ(Named("HealthBar").size(), 1u);  // the first at once
  game.RunFor(1.01f);
  EXPECT_EQ(Named("HealthBar").size(), 3u);
  game.RunFor(3.0f);
  auto made = Named("HealthBar");
  EXPECT_EQ(made.size(), 9u);
  for (SceneObject* o : made) {
    Vec3 p = o->transform().position();
    EXPECT_LE(std::fabs(p.x - 20.0f), 4.0f + 1e-4f);
    EXPECT_LE(std::fabs(p.y - 10.0f), 2.0f + 1e-4f);
  }
}

// An endless creator keeps at most maxAlive of its objects: a long stay does not pile them up,
// and a destroyed one is replaced at the next turn.
TEST_F(SpawnerTest, ObjectCreatorAreaKeepsAtMostMaxAliveOfItsObjects) {
  SceneObject& s = At("Area", {0.0f, 0.0f, 0.0f});
  s.AddComponent<BoxCollider>().isTrigger = true;
  ObjectCreatorArea& area = s.AddComponent<ObjectCreatorArea>();
  area.prefabToSpawn = Template("HealthBar");
  area.spawnInterval = 0.5f;
  area.maxAlive = 4;
  game.RunFor(10.0f);
  auto made = Named("HealthBar");
  ASSERT_EQ(made.size(), 4u);
  game.game().scene().Destroy(*made[0]);
  game.RunFor(0.6f);
  EXPECT_EQ(Named("HealthBar").size(), 4u);
  game.RunFor(5.0f);
  EXPECT_EQ(Named("HealthBar").size(), 4u);
}

TEST_F(SpawnerTest, SpawnRandomPrefabChoosesEveryFilledSlot) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 60; ++i) {
    SceneObject& s = At("Random", {0, 0, 0});
    SpawnRandomPrefab& r = s.AddComponent<SpawnRandomPrefab>();
    r.prefab2 = Template("RockDebris");
    r.prefab5 = Template("MetalShard");  // the last filled slot can be chosen too
    game.Step(1);
    ASSERT_TRUE(r.randomInstance);
    ++seen[r.randomInstance.get()->name()];
    EXPECT_EQ(r.prefabList.size(), 2u);
  }
  EXPECT_GT(seen["RockDebris"], 10);
  EXPECT_GT(seen["MetalShard"], 10);
  // All slots empty: nothing is created and nothing fails.
  SceneObject& none = At("None", {0, 0, 0});
  SpawnRandomPrefab& r = none.AddComponent<SpawnRandomPrefab>();
  game.Step(1);
  EXPECT_FALSE(r.randomInstance);
}

TEST_F(SpawnerTest, WormholeMovesToWhereTheWatchedObjectWasLastSeen) {
  SceneObject& watched = At("Boss", {1.0f, 1.0f, 0.0f});
  SceneObject& wormhole = At("Wormhole", {-100.0f, 0.0f, 0.0f});
  SceneObject& second = At("Moon", {0.0f, -100.0f, 0.0f});
  SceneObject& rocksAt = At("RocksHere", {7.0f, 7.0f, 0.0f});
  SceneObject& w = At("Watcher", {0, 0, 0});
  WormholeOnDeath& c = w.AddComponent<WormholeOnDeath>();
  c.objectToMonitor = watched.ref();
  c.wormholeInstance = wormhole.ref();
  c.delay = 1.0f;
  c.optionalWormhole2 = second.ref();
  c.optionalWormhole2NewPosition = {3.0f, 4.0f, 0.0f};
  c.optionalRocksToSpawn = Template("HealthBar");
  c.optionalRocksSpawnLocation = rocksAt.ref();
  c.optionalRocksSpawnOffsetXY = {1.0f, -1.0f, 0.0f};
  game.Step(1);  // first check at start: seen at (1, 1)
  game.RunFor(0.15f);
  watched.transform().SetPosition({2.0f, 2.0f, 0.0f});
  game.RunFor(0.3f);                                    // second check: seen at (2, 2)
  watched.transform().SetPosition({9.0f, 9.0f, 0.0f});  // moves, then dies between checks
  game.scene().Destroy(watched);
  game.RunFor(0.5f);
  EXPECT_NEAR(wormhole.transform().position().x, -100.0f, 1e-4f);  // waits for the delay
  game.RunFor(1.0f);
  EXPECT_NEAR(wormhole.transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(wormhole.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(second.transform().position().x, 3.0f, 1e-4f);
  ASSERT_TRUE(c.rocksInstance);
  EXPECT_NEAR(c.rocksInstance.get()->transform().position().x, 8.0f, 1e-4f);
  EXPECT_NEAR(c.rocksInstance.get()->transform().position().y, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace rk::game::testing
