// The damage model of every destructible object: hit points, contact damage, regeneration,
// speed and spin limits, the floating health bar, effect particles, vibration on player
// hits and the death sequence (kill count, explosion, debris, collectables, recycling of
// pooled projectiles). Every other source of damage or healing goes through AdjustHealth.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rk {
class SpriteRenderer;
}

namespace rk::game {

class Health : public Component {
 public:
  // ---- tuning (template data) ----
  TemplateRef healthbarPrefab;  // needs a child "HealthBarFill" with a sprite renderer
  TemplateRef collisionSparkPrefab;
  float maxHealth = 100.0f;
  float regenerationRate = 1.0f;
  bool showHealth = true;
  float healthbarYOffset = 1.0f;
  float healthbarXOffset = 0.0f;
  float fixedHealthChange = 0.0f;
  int optionalLayerIgnoreFHC = -1;
  bool suicideUnit = false;
  TemplateRef stationaryParticlePrefab;
  float stationaryParticleInterval = 0.0f;
  TemplateRef damagedParticlePrefab;
  TemplateRef destroyedExplosionPrefab;
  bool pooledBullet = false;
  TemplateRef debrisTypeAPrefab;
  TemplateRef debrisTypeBPrefab;
  TemplateRef debrisTypeCPrefab;
  int quantityDebrisTypeA = 1;
  int quantityDebrisTypeB = 1;
  int quantityDebrisTypeC = 1;
  bool varyDebrisDimensions = true;
  float debrisDispersionRange = 1.0f;
  float spawnProbability = 1.0f;
  TemplateRef spawnAfterDeathPrefab;
  int optionalAfterDeathLayerInt = -1;
  TemplateRef collectablePrefab;
  int collectableCount = 0;
  bool deathContributesToGoal = false;

  // ---- run-time state ----
  float currentHealth = 0.0f;
  float percentageHealth = 1.0f;
  bool healthInitialised = false;
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  float speedCheckInterval = 0.02f;
  float randomCloseToOne = 1.0f;
  Ref<SceneObject> healthbar;
  Ref<SceneObject> fill;
  Ref<SpriteRenderer> fillSprite;
  float widthScaling = 1.0f;
  Vec3 fillScale{1.0f, 1.0f, 1.0f};
  float healthMultiplier = 0.0f;
  float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
  // Far in the past, so that an object can die in the first second of a scene.
  float timeOfDeathAttempt = -1.0e9f;
  float memoryHealth = 0.0f;
  float timeLastVibration = -1.0e9f;
  Vec3 debrisSpawnPosition{0.0f, 0.0f, 0.0f};
  std::vector<TemplateRef> prefabList;
  std::vector<int> quantityList;
  Ref<SceneObject> explosionInstance;
  Ref<SceneObject> spawnAfterDeathInstance;
  Ref<SceneObject> collectableInstance;
  Ref<SceneObject> damagedParticleInstance;
  Ref<SceneObject> stationaryParticleInstance;
  Ref<SceneObject> collisionSparkInstance;
  int particleInstanceMax = 0, particleInstanceI = 0, particleInstanceJ = 0;
  std::vector<Ref<SceneObject>> particleInstanceList;
  int collisionSparkInstanceMax = 0, collisionSparkInstanceI = 0, collisionSparkInstanceJ = 0;
  std::vector<Ref<SceneObject>> collisionSparkInstanceList;
  float extraDamage = 0.0f;
  float healthAdjustment = 0.0f;
  // Told the points of health actually lost (never the overkill below zero) whenever a change
  // lowers the health. Set by code at run time; templates and clones start without one.
  std::function<void(float)> onHealthLost;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnContactBegin(const Contact& contact) override;

  // The one way health changes: negative is damage, limited per call to 15 (rocket and
  // shields) or 30 (everything else) unless `destroyMe`; -999 with `destroyMe` always kills.
  void AdjustHealth(float amount, SceneObject* killerObject, bool destroyMe);
  void AdjustHealthBy(float amount) { AdjustHealth(amount, nullptr, false); }

  // Self-re-arming timer operations.
  void Regenerate();
  void CalculatePlayerDistance();
  void ReduceExcessiveSpeed();
  void StationaryParticleEffect();
  void DamagedParticleEffect();
  void MonitorPlayerHealth();

  // The Health of an object, also while the object is being destroyed in this frame (both
  // sides of a contact still read each other's tuning then).
  static Health* Of(SceneObject& object);
  // Damage of a contact between bodies of these masses at this relative speed (never
  // positive, never below -30).
  static float ImpactDamage(float massA, float massB, float relativeSpeed);
  // Fill colour of the bar at health fraction p.
  static Color BarColour(float p);

 private:
  void UpdateBar();
  void RunDeathSequence();
  void SpawnDebris(Vec3 position);
  float Now() const;
  bool VibrationWanted() const;
};

}  // namespace rk::game
