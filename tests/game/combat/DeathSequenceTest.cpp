// The death sequence: one counted kill, explosion, debris spawner, collectable drop, and
// pooled projectiles deactivated for reuse instead of destroyed.
#include "game/components/InstanceRing.h"
#include "game/support/CombatScene.h"
#include "game/world/SpawnAfterDeath.h"
#include "game/world/SpawnCollectables.h"

namespace rk::game::testing {
namespace {

// Kills enemies and checks what their Health leaves behind. Enemy() fills a Health with templates
// and amounts, and a test then kills it with colliding bullets or a direct AdjustHealth call. What
// the death itself creates is read from the instance references on that Health at once, while what
// the spawners make later is counted by name after some steps. The last test sends bullets through
// TestGun's ring to follow one projectile through hit, retirement and reuse.
class DeathSequenceTest : public CombatScene {
 protected:
  SceneObject& Enemy(int layer = 6, float maxHealth = 20.0f) {
    SceneObject& o = Ball("Enemy", {3.0f, 0.0f}, 1.0f, layer, 0.5f);
    Health& h = AddHealth(o, maxHealth);
    h.deathContributesToGoal = true;
    h.destroyedExplosionPrefab = Template("Explosion");
    h.spawnAfterDeathPrefab = Template("DebrisSpawner");
    h.debrisTypeAPrefab = Template("RockDebris");
    h.quantityDebrisTypeA = 3;
    h.debrisTypeBPrefab = Template("MetalShard");
    h.quantityDebrisTypeB = 2;
    h.quantityDebrisTypeC = 4;  // no template: skipped
    h.collectablePrefab = Template("CollectableDrop");
    h.collectableCount = 2;
    return o;
  }
  SceneObject& Bullet(Vec2 at, float vx) {
    SceneObject& b = Ball("PlayerBullet", at, 0.05f, 13, 0.1f);
    b.SetTag("Bullet");
    // Fifteen points exceed the 10 health of the enemy in the two-bullet test, so either bullet
    // alone would kill it.
    AddHealth(b, 1.0f).fixedHealthChange = -15.0f;
    b.body->SetVelocity({vx, 0.0f});
    return b;
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    // The full name must match, so this counts only instances that carry their template's name
    // unchanged.
    game.scene().ForEachObject([&](SceneObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
  }
};

TEST_F(DeathSequenceTest, TwoBulletsInOneStepCountOneKill) {
  KillCounter& goals = LevelGoals();
  SceneObject& enemy = Enemy(6, 10.0f);
  game.Step(1);
  // Both bullets reach the enemy in the same step, each hit alone is lethal.
  Bullet({2.2f, 0.0f}, 10.0f);
  // Both start 0.8 from the enemy's x of 3 with equal and opposite speeds, which makes the
  // approach symmetric.
  Bullet({3.8f, 0.0f}, -10.0f);
  // The enemy is destroyed inside the loop, so only this reference may be tested afterwards; it
  // turns false once the object is gone.
  Ref<SceneObject> ref = enemy.ref();
  for (int i = 0; i < 20 && ref; ++i) game.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(goals.kills, 1);
  EXPECT_EQ(CountNamed("Explosion"), 1);
}

TEST_F(DeathSequenceTest, DeathSpawnsExplosionDebrisSpawnerAndDrop) {
  SceneObject& enemy = Enemy(17);  // a building part: its debris spawner goes to layer 19
  game.Step(1);
  Health* h = enemy.Get<Health>();
  // Moved away from the x of 3 given by Enemy(), so finding 4 below proves that the position is
  // taken at death.
  enemy.transform().SetPosition({4.0f, 1.0f, 0.0f});
  h->AdjustHealth(-999.0f, nullptr, true);
  // Read with no step in between: the lethal call fills the references itself, and the spawners
  // remove themselves during the later run.
  SceneObject* spawner = h->spawnAfterDeathInstance.get();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->layer(), 19);
  auto* s = spawner->Get<SpawnAfterDeath>();
  // Three amounts were set but type C has no template, leaving two entries whose amounts stay
  // paired by index.
  ASSERT_EQ(s->prefabList.size(), 2u);
  EXPECT_EQ(s->quantityList, (std::vector<int>{3, 2}));
  EXPECT_EQ(s->spawnLayer, 19);
  EXPECT_NEAR(s->debrisSpawnPosition.x, 4.0f, 1e-4f);
  SceneObject* drop = h->collectableInstance.get();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->Get<SpawnCollectables>()->collectableCount, 2);
  ASSERT_NE(h->explosionInstance.get(), nullptr);
  EXPECT_NEAR(h->explosionInstance.get()->transform().position().x, 4.0f, 1e-4f);
  game.RunFor(0.5f);
  EXPECT_EQ(CountNamed("RockDebris"), 3);
  EXPECT_EQ(CountNamed("MetalShard"), 2);
  EXPECT_EQ(CountNamed("Collectable"), 2);
  EXPECT_EQ(CountNamed("DebrisSpawner"), 0);  // both spawners removed themselves
  EXPECT_EQ(CountNamed("CollectableDrop"), 0);
}

TEST_F(DeathSequenceTest, NoDebrisSpawnerWhenNoKindIsChosen) {
  for (int variant = 0; variant < 2; ++variant) {
    SceneObject& enemy = Enemy();
    Health* h = enemy.Get<Health>();
    if (variant == 0) {
      // The amounts stay at 3, 2 and 4, so only the probability can hold the spawner back here.
      h->spawnProbability = 0.0f;
    } else {
      h->quantityDebrisTypeA = h->quantityDebrisTypeB = h->quantityDebrisTypeC = 0;
    }
    game.Step(1);
    h->AdjustHealth(-999.0f, nullptr, true);
    EXPECT_FALSE(h->spawnAfterDeathInstance) << variant;
    game.Step(1);
  }
}

TEST_F(DeathSequenceTest, WithoutTheRocketDeathsStillCountAndExplodeButDropNothing) {
  KillCounter& goals = LevelGoals();
  SceneObject& enemy = Enemy();
  game.Step(1);
  game.scene().Destroy(*player);
  // The step lets the rocket's removal take effect before the enemy dies.
  game.Step(1);
  Health* h = enemy.Get<Health>();
  h->AdjustHealth(-999.0f, nullptr, true);
  EXPECT_EQ(goals.kills, 1);
  EXPECT_TRUE(h->explosionInstance);
  EXPECT_TRUE(h->spawnAfterDeathInstance);
  EXPECT_FALSE(h->collectableInstance);
}

// A gun stand-in owning a projectile ring of two bullets.
class TestGun : public Component {
 public:
  TemplateRef prefab;
  // Fire() builds its ring anew for each shot, so the counters and the list must live here to
  // carry over between shots.
  int bulletInstanceMax = 2, bulletInstanceI = 0, bulletInstanceJ = 0;
  std::vector<Ref<SceneObject>> bulletInstanceList;
  SceneObject* Fire(Vec2 at, float vx) {
    InstanceRing ring(bulletInstanceMax, bulletInstanceI, bulletInstanceJ, bulletInstanceList);
    SceneObject* b = ring.NextProjectile(*this, prefab, {at.x, at.y, 0.0f}, 0.0f);
    if (b != nullptr) b->body->SetVelocity({vx, 0.0f});
    return b;
  }
};

TEST_F(DeathSequenceTest, PooledBulletIsDeactivatedThenReusedWithFullHealth) {
  // The bullet template: a pooled projectile of the player.
  SceneObject& bulletTemplate = Bullet({-50.0f, 0.0f}, 0.0f);
  Health* th = bulletTemplate.Get<Health>();
  th->pooledBullet = true;
  // Differs from the 1 that Bullet() sets, so the refill check on reuse cannot pass with that
  // value.
  th->maxHealth = 5.0f;
  game.Step(1);
  TemplateRef prefab;
  prefab.root = bulletTemplate.ref();
  SceneObject& gunObject = game.scene().CreateObject("Gun");
  TestGun& gun = gunObject.AddComponent<TestGun>();
  gun.prefab = prefab;
  // With 1000 health the enemy outlives hits of about 15 and remains a target for the second
  // flight.
  Enemy(6, 1000.0f);
  game.Step(1);

  SceneObject* first = gun.Fire({1.5f, 0.0f}, 15.0f);
  ASSERT_NE(first, nullptr);
  Ref<SceneObject> firstRef = first->ref();
  for (int i = 0; i < 30 && first->ActiveSelf(); ++i) game.Step(1);
  EXPECT_TRUE(firstRef) << "a pooled bullet is not destroyed";
  EXPECT_FALSE(first->ActiveSelf());
  // A callback left over from this flight could otherwise act on the bullet in its next one.
  EXPECT_FALSE(first->Get<Health>()->IsScheduled());

  // The first bullet is already inactive, yet this shot gets a new one: the ring fills to its
  // limit of two before it reuses any.
  SceneObject* second = gun.Fire({-2.0f, 3.0f}, 0.0f);
  ASSERT_NE(second, first);
  // The ring is full: the next shot takes the first bullet back, alive and full.
  SceneObject* reused = gun.Fire({1.5f, 0.0f}, 15.0f);
  EXPECT_EQ(reused, first);
  EXPECT_TRUE(reused->ActiveSelf());
  EXPECT_FLOAT_EQ(reused->Get<Health>()->currentHealth, 5.0f);
  // Killed again within a second of its previous death: it still retires at once.
  for (int i = 0; i < 30 && reused->ActiveSelf(); ++i) game.Step(1);
  EXPECT_FALSE(reused->ActiveSelf());
  EXPECT_TRUE(firstRef);
}

}  // namespace
}  // namespace rk::game::testing
