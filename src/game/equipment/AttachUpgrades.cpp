/*
 * Reads the chosen item levels from the game state and fits the rocket with shield rings, drones
 * and armour. Start calls AttachFromGameStatus, which re-schedules itself until the state is
 * loaded and then calls the three setters once. Each setter takes a level number and ignores
 * levels that bring nothing. SetArmor also copes with a Health that is already running, because
 * loading may end after the rocket has started.
 */
#include "game/equipment/AttachUpgrades.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Health.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr int kShieldLayer = 12;
constexpr int kAlliedLayer = 15;
constexpr float kLoadPollInterval = 0.05f;
constexpr float kInnerRingScale = 1.2f;
constexpr float kOuterRingScale = 1.5f;

// Null when the object or its component is missing; the caller then falls back to item 1.
GameStatus* StateOf(const Component& self) {
  SceneObject* status = self.Find("GameStatus");
  return status != nullptr ? status->Get<GameStatus>() : nullptr;
}

}  // namespace

// Any index other than 2 or 3 gets the level 1 values; SetArmor filters out numbers beyond 1 to 3
// beforehand.
AttachUpgrades::Armour AttachUpgrades::ArmourFor(int index) {
  switch (index) {
    case 2:
      return {80.0f, 0.6f};
    case 3:
      return {120.0f, 0.8f};
    default:
      return {40.0f, 0.4f};
  }
}

void AttachUpgrades::Start() {
  AttachFromGameStatus();
}

void AttachUpgrades::AttachFromGameStatus() {
  // Keeps a repeated call from adding a second set of rings and drones.
  if (upgradesAttached) return;
  GameStatus* state = StateOf(*this);
  if (state != nullptr && !state->isLoaded) {
    Schedule("AttachFromGameStatus", kLoadPollInterval);
    return;
  }
  // Set only after the loading check, since a retry would otherwise return at the guard above.
  upgradesAttached = true;
  // Without a game state (test and sandbox scenes) the rocket flies with the starting items.
  SetShield(state != nullptr ? state->shieldCurrent : 1);
  SetAssistant(state != nullptr ? state->assistantCurrent : 1);
  SetArmor(state != nullptr ? state->armorCurrent : 1);
}

// Level 2 makes the inner ring and level 3 both rings; level 1 and any other number make none.
void AttachUpgrades::SetShield(int index) {
  if (index != 2 && index != 3) return;
  auto ring = [this](float scale) -> Ref<SceneObject> {
    SceneObject* r = Instantiate(shieldPrefab, transform().position(), 0.0f);
    if (r == nullptr) return {};
    r->transform().SetLocalScale(Vec3{scale, scale, 0.0f});
    r->SetTag("Shield");
    r->SetLayer(kShieldLayer);
    return r->ref();
  };
  shieldInstance1 = ring(kInnerRingScale);
  if (index == 3) shieldInstance2 = ring(kOuterRingScale);
}

// Levels 2 and 3 differ only in the template; both place three drones around the rocket.
void AttachUpgrades::SetAssistant(int index) {
  const TemplateRef* prefab = index == 2   ? &assistantPrefabA
                              : index == 3 ? &assistantPrefabB
                                           : nullptr;
  if (prefab == nullptr || !*prefab) return;
  maxI = 3;
  const Vec3 offsets[3] = {{-2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, -2.0f, 0.0f}};
  for (int i = 0; i < maxI; ++i) {
    SpawnV3 = offsets[i];
    SceneObject* drone = Instantiate(*prefab, transform().position() + SpawnV3, 0.0f);
    // One failed drone does not stop the others. After the loop assistantInstance refers to the
    // last drone created.
    if (drone == nullptr) continue;
    drone->SetLayer(kAlliedLayer);
    assistantInstance = drone->ref();
  }
}

void AttachUpgrades::SetArmor(int index) {
  if (index < 1 || index > 3) return;
  const SpriteName& look = index == 1 ? spriteA : index == 2 ? spriteB : spriteC;
  // An empty sprite name keeps the rocket's present look, while the hit points still change.
  if (!look.empty()) {
    if (auto* sprite = object().FindInChildren<SpriteRenderer>(true)) sprite->sprite = look;
  }
  Health* health = Health::Of(object());
  if (health == nullptr) return;
  const Armour armour = ArmourFor(index);
  // If Health has not started yet, setting the two values below is enough and the rest is skipped.
  const bool wasRunning = health->healthInitialised;
  health->maxHealth = armour.maxHealth;
  health->regenerationRate = armour.regenerationRate;
  if (wasRunning) {
    // Applied after the rocket's health started (the game state was still loading): the
    // level has only just begun, so the rocket gets the armour's full hit points and a bar
    // sized for them, as it would have had the armour been applied first.
    const float oldScaling = health->widthScaling;
    // The bar width grows with the root of the hit points: 40 gives about 0.95 and 80 about 1.34,
    // so fillScale is stretched by about 1.41.
    health->widthScaling = 0.15f * std::sqrt(armour.maxHealth);
    // Guards the division; with no earlier scaling fillScale stays as it is.
    if (oldScaling > 0.0f)
      health->fillScale = health->fillScale * (health->widthScaling / oldScaling);
    health->currentHealth = armour.maxHealth;
    health->AdjustHealth(0.0f, nullptr, false);
    if (!health->IsScheduled("Regenerate") && armour.regenerationRate != 0.0f) {
      health->Schedule("Regenerate", 1.0f);
    }
  }
}

RK_REGISTER_COMPONENT(AttachUpgrades, [](TypeBuilder<AttachUpgrades>& t) {
  t.Field("shieldPrefab", &AttachUpgrades::shieldPrefab);
  t.Field("assistantPrefabA", &AttachUpgrades::assistantPrefabA);
  t.Field("assistantPrefabB", &AttachUpgrades::assistantPrefabB);
  t.Field("spriteA", &AttachUpgrades::spriteA);
  t.Field("spriteB", &AttachUpgrades::spriteB);
  t.Field("spriteC", &AttachUpgrades::spriteC);
  t.Field("shieldInstance1", &AttachUpgrades::shieldInstance1);
  t.Field("shieldInstance2", &AttachUpgrades::shieldInstance2);
  t.Field("assistantInstance", &AttachUpgrades::assistantInstance);
  t.Operation("SetShield", &AttachUpgrades::SetShield);
  t.Operation("SetAssistant", &AttachUpgrades::SetAssistant);
  t.Operation("SetArmor", &AttachUpgrades::SetArmor);
  // This is the same string that Schedule is given above, so a rename has to change both.
  t.Operation("AttachFromGameStatus", &AttachUpgrades::AttachFromGameStatus);
});

}  // namespace rk::game
