// The chapter templates built from parts: a fortress that falls with its core, a burning
// fence between two pylons that opens when either breaks, and a boss exit whose wormhole
// comes to where the boss died and finishes the kill goal.
#include "engine/render/Presentation.h"
#include "game/combat/ParticleDamage.h"
#include "game/level/LevelGoals.h"
#include "game/support/CombatScene.h"
#include "game/world/ParticleFence.h"
#include "game/world/Wormhole.h"
#include "game/world/WormholeOnDeath.h"

namespace rk::game::testing {
namespace {

class MetalTemplatesTest : public CombatScene {
 protected:
  MetalTemplatesTest() { Presentation::Install(game.game()); }  // particles play out
  SceneObject& Make(const std::string& name, Vec2 at) {
    return *game.scene().Instantiate(Template(name), {at.x, at.y, 0.0f}, 0.0f);
  }
  int Count(bool (*what)(SceneObject&)) {
    int n = 0;
    game.scene().ForEachObject([&](SceneObject& o) { n += what(o) ? 1 : 0; });
    return n;
  }
  static bool Counted(SceneObject& o) {
    const Health* h = o.Get<Health>();
    return h != nullptr && h->deathContributesToGoal && !h->pooledBullet;
  }
  static bool Emitter(SceneObject& o) { return o.Get<ParticleDamage>() != nullptr; }
};

TEST_F(MetalTemplatesTest, TheFortressFallsWithItsCore) {
  KillCounter& kills = LevelGoals();
  player->transform().SetPosition({0.0f, -200.0f, 0.0f});  // out of the guns' reach
  SceneObject& fortress = Make("BossFortress", {0.0f, 0.0f});
  game.Step(2);
  EXPECT_EQ(Count(Counted), 19);  // core, 4 arms, 4 modules, 6 heavy turrets, 4 turrets
  fortress.FindChild("Core")->Get<Health>()->AdjustHealth(-5000.0f, nullptr, true);
  game.RunFor(12.0f);  // the parts die in steps, those on modules after their module
  game.scene().ForEachObject([&](SceneObject& o) {
    if (Counted(o)) ADD_FAILURE() << o.name() << " outlived the core";
  });
  EXPECT_EQ(kills.kills, 19);
}

TEST_F(MetalTemplatesTest, AFenceBurnsBetweenItsPylonsUntilEitherBreaks) {
  for (const char* breaking : {"a", "b"}) {
    SCOPED_TRACE(breaking);
    SceneObject& a = Make("FencePylon", {-6.0f, 10.0f});
    SceneObject& b = Make("FencePylon", {6.0f, 10.0f});
    a.Get<ParticleFence>()->connectedGameObject = b.ref();
    b.Get<ParticleFence>()->connectedGameObject = Ref<SceneObject>();
    game.RunFor(2.0f);
    // One emitter every 0.7 units along the 12 between the posts.
    EXPECT_EQ(Count(Emitter), 17);
    (breaking[0] == 'a' ? a : b).Get<Health>()->AdjustHealth(-1000.0f, nullptr, true);
    game.RunFor(3.0f);
    EXPECT_EQ(Count(Emitter), 0);
    game.scene().ForEachObject([&](SceneObject& o) {
      if (o.Get<ParticleFence>() != nullptr) game.scene().Destroy(o);
    });
    game.Step(1);
  }
}

TEST_F(MetalTemplatesTest, TheBossExitComesToWhereTheBossDiedAndFinishesTheGoal) {
  SceneObject& goalsObject = game.scene().CreateObject("LevelGoals");
  goalsObject.SetTag("LevelGoals");
  auto& goals = goalsObject.AddComponent<rk::game::LevelGoals>();
  goals.killsRequired = 10;
  goals.currentKills = 8;
  SceneObject& boss = Make("BossStarQueen", {12.0f, 4.0f});
  SceneObject& exit = Make("BossExit", {200.0f, 0.0f});
  auto* watcher = exit.Get<WormholeOnDeath>();
  watcher->objectToMonitor = boss.ref();
  watcher->optionalWormhole2NewPosition = {-20.0f, 0.0f, 0.0f};
  player->transform().SetPosition({0.0f, -60.0f, 0.0f});
  game.RunFor(1.0f);
  SceneObject* gate = exit.FindChild("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_GT(gate->transform().position().x, 150.0f);  // parked while the boss lives
  const Vec3 fell = boss.transform().position();
  game.scene().Destroy(boss);
  game.RunFor(2.0f);
  EXPECT_NEAR(gate->transform().position().x, fell.x, 0.01f);
  EXPECT_NEAR(gate->transform().position().y, fell.y, 0.01f);
  EXPECT_NEAR(exit.FindChild("Far")->transform().position().x, -20.0f, 0.01f);
  // The rocket entering it with two kills missing completes the kill goal.
  gate->Get<Wormhole>()->Take(*player);
  EXPECT_EQ(goals.currentKills, goals.killsRequired);
}

}  // namespace
}  // namespace rk::game::testing
