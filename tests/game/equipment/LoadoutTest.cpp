// The loadout at level start: every value of the armour, shield and assistant categories
// turned into hit points, looks, rings and drones.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/equipment/AttachUpgrades.h"
#include "game/equipment/EquipmentScene.h"
#include "game/equipment/PrimaryWeaponIcon.h"
#include "game/equipment/SecondaryWeaponIcon.h"

namespace rk::game::equipment {
namespace {

// Tests that start a rocket under a chosen loadout and read back what it received. GameStatus
// holds the item levels, and they must be set before the rocket is created and stepped, since the
// loadout is applied as the rocket starts. Health, sprites, rings and drones are then checked
// against tables that also include levels outside the valid range. The last test covers the weapon
// icons, which read the same state but need no rocket.
class LoadoutTest : public EquipmentScene {};

TEST_F(LoadoutTest, ArmourSetsHitPointsRegenerationAndLook) {
  struct Case {
    int armor;
    float maxHealth, regeneration;
    const char* sprite;
  };
  for (const Case c : {Case{1, 40, 0.4f, "playerRocket"}, Case{2, 80, 0.6f, "playerRocketArmourB"},
                       Case{3, 120, 0.8f, "playerRocketArmourC"}}) {
    SCOPED_TRACE(c.armor);
    game.LoadEmptyScene();
    // A state is created only when the search finds none, so the loop works whether or not the
    // previous one outlived the scene load, and there are never two.
    if (game.Find("GameStatus") == nullptr) State(1, 1, 1);
    game.Find("GameStatus")->Get<GameStatus>()->armorCurrent = c.armor;
    SceneObject& r = Rocket();
    game.Step(2);
    Health* h = Health::Of(r);
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->maxHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(h->regenerationRate, c.regeneration);
    // The armour is on before the health starts: full armour hit points from the first frame.
    EXPECT_FLOAT_EQ(h->currentHealth, c.maxHealth);
    EXPECT_EQ(r.FindInChildren<SpriteRenderer>(true)->sprite.name, c.sprite);
    // It regenerates at the armour's rate.
    h->AdjustHealth(-10, nullptr, false);
    // Just past one second, so one second of regeneration has been added: for the first armour 40
    // - 10 + 0.4 = 30.4.
    game.RunFor(1.01f);
    EXPECT_NEAR(h->currentHealth, c.maxHealth - 10 + c.regeneration, 1e-3f);
  }
}

TEST_F(LoadoutTest, UnknownArmourChangesNothing) {
  State(1, 1, 1);
  SceneObject& r = Rocket();
  game.Step(1);
  AttachUpgrades* attach = r.Get<AttachUpgrades>();
  Health* h = Health::Of(r);
  // These values lie on both sides of the valid levels 1 to 3. The rocket must keep the 40 hit
  // points and the sprite it got from level 1.
  for (int bad : {0, 4, -1}) attach->SetArmor(bad);
  EXPECT_FLOAT_EQ(h->maxHealth, 40);
  EXPECT_EQ(r.FindInChildren<SpriteRenderer>(true)->sprite.name, "playerRocket");
}

TEST_F(LoadoutTest, ShieldLevelsGiveNoneOneOrTwoRings) {
  struct Case {
    int shield;
    std::vector<float> scales;
  };
  // Level 1 means no shield, level 2 adds the inner ring and level 3 adds the outer one as well.
  // Level 4 is out of range and gives none.
  for (const Case& c : {Case{1, {}}, Case{2, {1.2f}}, Case{3, {1.2f, 1.5f}}, Case{4, {}}}) {
    SCOPED_TRACE(c.shield);
    game.LoadEmptyScene();
    if (game.Find("GameStatus") == nullptr) State(1, 1, 1);
    game.Find("GameStatus")->Get<GameStatus>()->shieldCurrent = c.shield;
    // A position away from the origin shows that the rings are placed around the rocket and not at
    // the world's centre.
    Rocket({3, 4});
    game.Step(3);
    std::vector<SceneObject*> rings = Rings();
    // This has to stop the test on a mismatch, because the loop below indexes c.scales by the
    // number of rings found.
    ASSERT_EQ(rings.size(), c.scales.size());
    std::vector<float> scales;
    for (SceneObject* ring : rings) {
      EXPECT_EQ(ring->layer(), 12);
      EXPECT_NEAR(ring->transform().position().x, 3, 0.05f);
      EXPECT_NEAR(ring->transform().position().y, 4, 0.05f);
      scales.push_back(ring->transform().localScale().x);
    }
    // Sorted because the order in which the tag search returns the rings is not part of what is
    // tested.
    std::sort(scales.begin(), scales.end());
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_FLOAT_EQ(scales[i], c.scales[i]);
  }
}

TEST_F(LoadoutTest, AssistantLevelsGiveThreeDronesOfTheirType) {
  struct Case {
    int assistant;
    int drones;
    const char* sprite;
  };
  for (const Case c : {Case{1, 0, ""}, Case{2, 3, "droneAssistantA"}, Case{3, 3, "droneAssistantB"},
                       Case{0, 0, ""}}) {
    SCOPED_TRACE(c.assistant);
    game.LoadEmptyScene();
    if (game.Find("GameStatus") == nullptr) State(1, 1, 1);
    game.Find("GameStatus")->Get<GameStatus>()->assistantCurrent = c.assistant;
    Rocket({10, -5});
    // A single step creates the drones and leaves them little time to move, so they can still be
    // matched to their starting places within 0.1.
    game.Step(1);
    std::vector<Assistant*> drones = Drones();
    ASSERT_EQ(static_cast<int>(drones.size()), c.drones);
    // Above left, above right and below the rocket, on the allied layer.
    std::vector<Vec2> expected = {{8, -3}, {12, -3}, {10, -7}};
    for (Assistant* d : drones) {
      SceneObject& o = d->object();
      EXPECT_EQ(o.layer(), 15);
      EXPECT_EQ(o.Get<SpriteRenderer>()->sprite.name, c.sprite);
      Vec3 p = o.transform().position();
      auto near = std::find_if(expected.begin(), expected.end(), [&](Vec2 e) {
        return std::abs(e.x - p.x) < 0.1f && std::abs(e.y - p.y) < 0.1f;
      });
      ASSERT_NE(near, expected.end()) << p.x << ", " << p.y;
      // A matched place is removed so that two drones cannot both claim it. Together with the
      // count checked above, three drones must fill the three places.
      expected.erase(near);
    }
  }
}

TEST_F(LoadoutTest, WithoutGameStateTheRocketFliesWithTheStartingItems) {
  // No State() call comes first, so the rocket finds no GameStatus. The result must equal level 1
  // in the three categories: 40 hit points, no rings and no drones.
  SceneObject& r = Rocket();
  game.Step(2);
  EXPECT_FLOAT_EQ(Health::Of(r)->maxHealth, 40);
  EXPECT_TRUE(Rings().empty());
  EXPECT_TRUE(Drones().empty());
}

TEST_F(LoadoutTest, HudIconsShowTheWeaponsInUse) {
  State(1, 1, 1);
  GameStatus& gs = *game.Find("GameStatus")->Get<GameStatus>();
  // Returns an empty name when there is no icon and "?" when an icon exists without an Image, so a
  // broken icon cannot pass for the expected absence of one.
  auto iconOf = [&](const Ref<SceneObject>& icon) -> std::string {
    if (!icon) return "";
    Image* image = icon->Get<Image>();
    return image != nullptr ? image->sprite.name : "?";
  };
  const char* primary[] = {"iconBulletA", "iconBulletB", "iconBulletC", "iconBulletD",
                           "iconBulletE"};
  for (int item = 1; item <= 5; ++item) {
    gs.primaryWeaponCurrent = item;
    // A new icon object is made for each weapon, with its templates assigned before the step in
    // which it picks one.
    SceneObject& hud = game.scene().CreateObject("PrimaryIcon");
    PrimaryWeaponIcon& icon = hud.AddComponent<PrimaryWeaponIcon>();
    icon.BulletA = Template("WeaponIconBulletA");
    icon.BulletB = Template("WeaponIconBulletB");
    icon.BulletC = Template("WeaponIconBulletC");
    icon.BulletD = Template("WeaponIconBulletD");
    icon.BulletE = Template("WeaponIconBulletE");
    game.Step(1);
    EXPECT_EQ(iconOf(icon.pwI), primary[item - 1]) << item;
    EXPECT_EQ(icon.pwI->Parent(), &hud);
  }
  // Item 1 has no missile and so no icon, which shifts the names by one: item 2 shows iconMissileA
  // and item 4 shows iconMissileC.
  const char* secondary[] = {"", "iconMissileA", "iconMissileB", "iconMissileC"};
  for (int item = 1; item <= 4; ++item) {
    gs.secondaryWeaponCurrent = item;
    SceneObject& hud = game.scene().CreateObject("SecondaryIcon");
    SecondaryWeaponIcon& icon = hud.AddComponent<SecondaryWeaponIcon>();
    icon.MissileA = Template("WeaponIconMissileA");
    icon.MissileB = Template("WeaponIconMissileB");
    icon.MissileC = Template("WeaponIconMissileC");
    game.Step(1);
    EXPECT_EQ(iconOf(icon.swI), secondary[item - 1]) << item;
  }
}

}  // namespace
}  // namespace rk::game::equipment
