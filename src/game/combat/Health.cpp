/*
 * Holds an object's hit points and carries out what follows from losing them: the bar, effects,
 * vibration and death. Start sets the maximum, the bar and the ring sizes, then starts several
 * timers that book themselves again by name. Contacts, regeneration and outside callers change
 * health through AdjustHealth, which updates the bar or runs the death sequence. The distance to
 * the player, refreshed by its own timer, decides whether contacts and effects are handled at all.
 * Pooled projectiles are deactivated at death and refilled by OnEnable; other objects are
 * destroyed.
 */
#include "game/combat/Health.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/DestroyIfHostIsDead.h"
#include "game/components/InstanceRing.h"
#include "game/components/Partners.h"
#include "game/state/GameStatus.h"
#include "game/world/SpawnAfterDeath.h"
#include "game/world/SpawnCollectables.h"
#include "platform/PlatformServices.h"

namespace rk::game {

namespace {

constexpr int kShieldLayer = 12;
constexpr int kPlayerBulletLayer = 13;
constexpr int kRocketLayer = 14;
constexpr int kAlliedLayer = 15;
constexpr int kDebrisLayer = 19;
constexpr int kHostileProjectileLayer = 20;
constexpr int kCollectableLayer = 24;
constexpr int kExtraProjectileLayer = 29;

bool IsProjectileLayer(int layer) {
  return layer == kPlayerBulletLayer || layer == kHostileProjectileLayer ||
         layer == kExtraProjectileLayer;
}

float MassOf(const Body* body) {
  return body != nullptr ? body->Mass() : 0.0f;
}

// The longest start lifetime of the emitter found in the template, from which Start sizes the
// effect rings; 0 without a template or emitter.
float LifetimeOf(const TemplateRef& prefab) {
  SceneObject* root = prefab.get();
  if (root == nullptr) return 0.0f;
  ParticleSystem* emitter = root->FindInChildren<ParticleSystem>(true);
  return emitter != nullptr ? emitter->StartLifetimeMax() : 0.0f;
}

}  // namespace

// The cast also finds a component of a class derived from Health.
Health* Health::Of(SceneObject& object) {
  for (const auto& c : object.components()) {
    if (auto* h = dynamic_cast<Health*>(c.get())) return h;
  }
  return nullptr;
}

// The result is a health change, so it is zero or negative. The lighter mass counts, and speed
// counts up to 10: masses 2 and 5 at speed 4 give -0.1 * 2 * 8 = -1.6. At full speed the limit of
// -30 is reached from a lighter mass of about 9.5.
float Health::ImpactDamage(float massA, float massB, float relativeSpeed) {
  float m = std::min(massA, massB);
  float v = std::min(relativeSpeed, 10.0f);
  return std::max(-0.1f * m * std::pow(v, 1.5f), -30.0f);
}

// A full bar is invisible: alpha is 0 at p = 1 and reaches 1 at p = 0.9, so the bar fades in with
// the first damage. At p = 0.5 the colour is (1.6, 0.8, -0.4); values are not clamped here.
Color Health::BarColour(float p) {
  if (p < 0.7f) return Color{2.0f * p + 0.6f, 2.0f * p - 0.2f, 0.6f - 2.0f * p, 1.0f};
  return Color{1.0f, 1.0f, 3.0f * p - 2.0f, 10.0f - 10.0f * p};
}

float Health::Now() const {
  return static_cast<float>(game().time().time());
}

void Health::OnEnable() {
  // Only a pooled projectile taken back into use is refilled; its first enable comes before
  // Start, which does the full initialisation.
  if (!pooledBullet || !healthInitialised) return;
  currentHealth = maxHealth;
  // A new life: the guard against a second death within one second must not carry over.
  timeOfDeathAttempt = -1.0e9f;
  // A death cancels the timers of a pooled projectile, so regeneration has to be booked again for
  // the new life.
  if (regenerationRate != 0.0f) Schedule("Regenerate", 1.0f);
}

void Health::Start() {
  SceneObject& self = object();
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // An automatic mass overrides the maximum set on the template: mass 2 gives 30. This has to come
  // before the bar's width and the starting health, which are both derived from the maximum.
  if (self.body != nullptr && self.body->IsAutoMass()) maxHealth = 15.0f * self.body->Mass();

  if (healthbarPrefab) {
    SceneObject* bar = Instantiate(healthbarPrefab, self.transform().position(), 0.0f);
    if (bar != nullptr) {
      healthbar = bar->ref();
      // A bar to be shown is not parented but linked to its host by a component; otherwise it
      // becomes a child of the host. Update moves it in both cases.
      if (showHealth) {
        auto* link = bar->Get<DestroyIfHostIsDead>();
        if (link == nullptr) link = &bar->AddComponent<DestroyIfHostIsDead>();
        link->myHost = self.ref();
      } else {
        bar->transform().SetParent(&self, true);
      }
      if (SceneObject* f = bar->FindChild("HealthBarFill")) {
        fill = f->ref();
        if (auto* sprite = f->Get<SpriteRenderer>()) fillSprite = Ref<SpriteRenderer>(sprite);
      }
    }
  } else {
    game().log().Once("Health.healthbarPrefab." + self.name(),
                      "Health on " + self.name() + " has no healthbarPrefab");
  }
  // The bar widens with the square root of the maximum, so strong units do not get huge bars: 100
  // gives 1.5 and 400 gives 3. The inner max keeps a negative maximum out of the root.
  widthScaling = 0.15f * std::sqrt(std::max(maxHealth, 0.0f));
  if (SceneObject* f = fill.get()) fillScale = f->transform().localScale() * widthScaling;
  currentHealth = maxHealth;
  if (SpriteRenderer* sprite = fillSprite.get()) sprite->color = Color{1.0f, 1.0f, 1.0f, alpha};

  randomCloseToOne = game().random().Range(0.9f, 1.1f);
  if (self.layer() == kPlayerBulletLayer) speedCheckInterval = 0.2f;

  // The ring holds as many copies as can be alive at once: a lifetime of 2 seconds at an interval
  // of 0.5 gives 4, so the oldest has about run out when it is needed again.
  if (stationaryParticlePrefab) {
    // A non-positive interval means the effect never repeats: no ring at all.
    particleInstanceMax = stationaryParticleInterval > 0.0f
                              ? static_cast<int>(std::floor(LifetimeOf(stationaryParticlePrefab) /
                                                            stationaryParticleInterval))
                              : 0;
  }
  if (collisionSparkPrefab) {
    float l = LifetimeOf(collisionSparkPrefab);
    // The ring size is the lifetime squared, kept between 5 and 20: 2 seconds give 4, raised to 5;
    // 3 give 9; 5 give 25, cut to 20.
    collisionSparkInstanceMax = std::min(20, static_cast<int>(std::floor(std::max(5.0f, l * l))));
  }
  if (SceneObject* explosion = destroyedExplosionPrefab.get()) {
    // This sets the shared template, so that the explosions made from it remove themselves when
    // they finish; the death sequence does not clean them up.
    if (auto* emitter = explosion->Get<ParticleSystem>()) emitter->stopAction = StopAction::Destroy;
  }

  CalculatePlayerDistance();
  if (regenerationRate != 0.0f) Schedule("Regenerate", 1.0f);
  // AdjustHealth ignores calls until this is set, because health, maximum and bar scale are not
  // ready before.
  healthInitialised = true;
  ReduceExcessiveSpeed();
  // The random first delay keeps objects that start together from emitting in step.
  if (damagedParticlePrefab) Schedule("DamagedParticleEffect", game().random().Range(0.0f, 0.5f));
  if (stationaryParticlePrefab) {
    Schedule("StationaryParticleEffect",
             game().random().Range(0.0f, std::max(stationaryParticleInterval, 0.0f)));
  }
  // The setting is read once, so switching it later does not affect an object that has already
  // started.
  if (VibrationWanted() && (self.CompareTag("Player") || self.layer() == kShieldLayer)) {
    Schedule("MonitorPlayerHealth", 1.0f);
  }
}

bool Health::VibrationWanted() const {
  SceneObject* status = Find("GameStatus");
  GameStatus* gs = status != nullptr ? status->Get<GameStatus>() : nullptr;
  return gs != nullptr && gs->vibrateBool;
}

void Health::Update() {
  SceneObject& self = object();
  if (SceneObject* bar = healthbar.get()) {
    // Placing the bar anew each frame keeps the offset along the world's axes even when the host
    // turns.
    bar->transform().SetPosition(self.transform().position() +
                                 Vec3{healthbarXOffset, healthbarYOffset, 0.0f});
  }
  // Debug key: hurt the rocket and its shields.
  if (game().input().GetKeyDown("K")) {
    if (self.CompareTag("Player")) AdjustHealth(-10.0f, nullptr, false);
    if (self.layer() == kShieldLayer) AdjustHealth(-200.0f, nullptr, false);
  }
}

// Applies a signed change: negative hurts, positive heals. The amount is limited first, then added
// and held to the maximum; the loss is reported next, and last comes either the death sequence or
// the bar. `destroyMe` lifts the limit on a single loss.
void Health::AdjustHealth(float amount, SceneObject* /*killerObject*/, bool destroyMe) {
  if (!healthInitialised) return;
  healthMultiplier =
      (maxHealth != 0.0f && widthScaling != 0.0f) ? fillScale.x / maxHealth / widthScaling : 0.0f;
  if (!destroyMe) {
    int layer = object().layer();
    // One call can take at most 15 from the rocket or a shield and 30 from anything else: a change
    // of -40 becomes -15 or -30. Healing is not limited here.
    float floor = (layer == kRocketLayer || layer == kShieldLayer) ? -15.0f : -30.0f;
    amount = std::max(amount, floor);
  }
  const float before = currentHealth;
  // At 0 or below nothing is added, so neither healing nor regeneration brings a dead object back.
  if (currentHealth > 0.0f) currentHealth += amount;
  currentHealth = std::min(currentHealth, maxHealth);
  // Only health that was really there counts as lost: 5 health hit for 30 ends at -25 but reports
  // 5. A hit on an object already below 0 reports nothing.
  const float lost = before - std::max(currentHealth, 0.0f);
  if (lost > 0.0f && onHealthLost) onHealthLost(lost);
  // A destroyed object stays until the end of the frame and can be hit again; the one-second guard
  // keeps such hits from counting a second kill or dropping loot twice.
  if (currentHealth <= 0.0f && Now() - timeOfDeathAttempt > 1.0f) RunDeathSequence();
  if (healthbar && currentHealth > 0.0f) UpdateBar();
}

// Reached only with health above 0 and at most the maximum, so the fraction lies above 0 and up to
// 1: 30 of 60 draws the fill at half its full width.
void Health::UpdateBar() {
  // The health fraction drives every reader; the fill's own template width only scales the
  // drawn bar, so a fill authored at any width still reports the true fraction.
  percentageHealth = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  float p = percentageHealth;
  if (SceneObject* f = fill.get()) f->transform().SetLocalScale(Vec3{p * fillScale.x, 1.0f, 1.0f});
  Color c = BarColour(p);
  red = c.r;
  green = c.g;
  blue = c.b;
  alpha = c.a;
  if (showHealth) {
    if (SpriteRenderer* sprite = fillSprite.get()) sprite->color = c;
  }
}

void Health::Regenerate() {
  AdjustHealth(regenerationRate, nullptr, false);
  // The change above may have killed the object. A pooled projectile is inactive by then, and the
  // chain must not start again after its timers were cancelled.
  if (object().ActiveInHierarchy()) Schedule("Regenerate", 1.0f);
}

// Refreshes the flat distance each second, or every 3 seconds beyond 40, so readers may see a
// value up to that old. Once the player is gone the chain ends and the last distance stays.
void Health::CalculatePlayerDistance() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  Vec3 a = object().transform().position(), b = p->transform().position();
  distanceToPlayer = Distance(Vec2{a.x, a.y}, Vec2{b.x, b.y});
  Schedule("CalculatePlayerDistance", distanceToPlayer > 40.0f ? 3.0f : 1.0f);
}

void Health::ReduceExcessiveSpeed() {
  int layer = object().layer();
  // Returning here also ends the chain for these two layers; the third projectile layer is still
  // held to the speed limit.
  if (layer == kPlayerBulletLayer || layer == kHostileProjectileLayer) return;
  if (Body* body = object().body) {
    float spin = body->AngularVelocity();
    // Spin is halved per check rather than cut to the limit: 3000 takes two checks to come down to
    // 750.
    if (std::fabs(spin) > 1000.0f) body->SetAngularVelocity(spin * 0.5f);
    Vec2 v = body->Velocity();
    float speed = Length(v);
    // Scaling keeps the direction: (30, 40) with speed 50 becomes (12, 16).
    if (speed > 20.0f) body->SetVelocity(v * (20.0f / speed));
  }
  // Short intervals stretch by half per check until they reach 0.3, so 0.1 goes to 0.15, 0.225 and
  // 0.3375 and then stays. An interval of 10 or more books no further check.
  if (speedCheckInterval < 0.3f) speedCheckInterval *= 1.5f;
  if (speedCheckInterval < 10.0f) Schedule("ReduceExcessiveSpeed", speedCheckInterval);
}

void Health::StationaryParticleEffect() {
  if (stationaryParticleInterval <= 0.0f || !player || !stationaryParticlePrefab) return;
  // Far from the player nothing is emitted, and the timer only looks again once a second.
  if (distanceToPlayer < 40.0f && game().quality().level() > 2) {
    InstanceRing ring(particleInstanceMax, particleInstanceI, particleInstanceJ,
                      particleInstanceList);
    if (SceneObject* s = ring.PlayEffect(*this, stationaryParticlePrefab,
                                         object().transform().position(), false)) {
      stationaryParticleInstance = s->ref();
    }
  }
  Schedule("StationaryParticleEffect",
           distanceToPlayer < 40.0f ? stationaryParticleInterval * randomCloseToOne : 1.0f);
}

void Health::DamagedParticleEffect() {
  if (!player || !damagedParticlePrefab) return;
  // Smoke needs damage, a near player and a high quality level; until all three hold, the timer
  // tries again each second.
  if (percentageHealth < 0.8f && distanceToPlayer < 30.0f && game().quality().level() >= 4) {
    SceneObject* smoke = Instantiate(damagedParticlePrefab, object().transform().position(),
                                     damagedParticlePrefab.get()->transform().rotation());
    if (smoke != nullptr) damagedParticleInstance = smoke->ref();
    // The worse the damage, the thicker the smoke: a fraction of 0.75 waits 3.2 seconds and 0.15
    // waits 0.8. The added 0.05 keeps the wait above zero.
    Schedule("DamagedParticleEffect", (percentageHealth + 0.05f) * 4.0f);
  } else {
    Schedule("DamagedParticleEffect", 1.0f);
  }
}

// Compares health with the sample taken 0.2 seconds earlier and vibrates for 10 ms per point lost,
// so a loss of 12 gives 120 ms.
void Health::MonitorPlayerHealth() {
  float drop = currentHealth - memoryHealth;
  float now = Now();
  if (drop < -0.5f && now > timeLastVibration + 0.5f) {
    int ms = static_cast<int>(std::floor(-10.0f * drop));
    if (auto* services = game().Service<PlatformServices>()) {
      services->vibration().Vibrate(ms);
    } else if (auto* vibration = game().Service<Vibration>()) {
      vibration->Vibrate(ms);
    }
    timeLastVibration = now;
  }
  // Stored even when no vibration ran, so slow losses and losses during the half-second pause do
  // not add up to a later one.
  memoryHealth = currentHealth;
  Schedule("MonitorPlayerHealth", 0.2f);
}

// Works out the damage of a touch to this object, ends projectiles and ramming units, then applies
// the damage. Contacts are skipped without a player, when the last known distance to it is over
// 30, when the other side has no body, and for collectables.
void Health::OnContactBegin(const Contact& contact) {
  SceneObject* other = contact.otherObject;
  if (!player || other == nullptr || distanceToPlayer > 30.0f || contact.otherBody == nullptr ||
      other->layer() == kCollectableLayer) {
    return;
  }
  SceneObject& self = object();
  float ownMass = self.body != nullptr ? MassOf(self.body) : MassOf(contact.body);
  float otherMass = MassOf(contact.otherBody);
  // With no body on this side the other mass stands in; a mass of 0 would make the impact
  // harmless.
  if (contact.body == nullptr && self.body == nullptr) ownMass = otherMass;
  float impact = ImpactDamage(ownMass, otherMass, Length(contact.relativeVelocity));

  Health* otherHealth = Of(*other);
  extraDamage = 0.0f;
  // The other object's fixed change is added with its sign, unless this object's layer is the one
  // it exempts.
  if (otherHealth != nullptr && self.layer() != otherHealth->optionalLayerIgnoreFHC) {
    extraDamage = otherHealth->fixedHealthChange;
  }
  healthAdjustment = impact + extraDamage;

  if (collisionSparkPrefab && game().quality().level() >= 4) {
    InstanceRing ring(collisionSparkInstanceMax, collisionSparkInstanceI, collisionSparkInstanceJ,
                      collisionSparkInstanceList);
    if (SceneObject* s = ring.PlayEffect(*this, collisionSparkPrefab,
                                         Vec3{contact.point.x, contact.point.y, 0.0f}, true)) {
      collisionSparkInstance = s->ref();
    }
  }

  // Projectiles end on anything solid enough: a shield, a bullet or a body above 0.2.
  if (IsProjectileLayer(self.layer()) &&
      (other->layer() == kShieldLayer || other->CompareTag("Bullet") || otherMass > 0.2f)) {
    // Lifting the limit matters: a projectile with more than 30 health would otherwise survive.
    AdjustHealth(-999.0f, nullptr, true);
  }
  if (IsProjectileLayer(other->layer()) &&
      (self.layer() == kShieldLayer || self.CompareTag("Bullet") || ownMass > 0.2f) &&
      otherHealth != nullptr) {
    // Should the projectile have ended itself on the same contact already, the guard in
    // AdjustHealth keeps its death from running twice.
    otherHealth->AdjustHealth(-999.0f, nullptr, true);
  }
  bool victimOfRamming =
      self.CompareTag("Player") || self.layer() == kAlliedLayer || self.layer() == kShieldLayer;
  if (suicideUnit && Partners::Find(self, "FlightPatterns") != nullptr &&
      (other->CompareTag("Player") || other->layer() == kAlliedLayer ||
       other->layer() == kShieldLayer)) {
    AdjustHealth(-999.0f, nullptr, true);
  }
  // A ramming unit's hit on the player, an ally or a shield is taken in full: a fixed change of
  // -100 costs at least 100 instead of 15 or 30.
  bool uncapped = otherHealth != nullptr && otherHealth->suicideUnit && victimOfRamming;
  AdjustHealth(healthAdjustment, other, uncapped);
}

// Runs once per death, called by AdjustHealth. The time is stored first, so that a further hit
// within a second finds the guard set. The kill is counted and the object retired before the
// explosion, debris and drop are created at the saved position.
void Health::RunDeathSequence() {
  SceneObject& self = object();
  timeOfDeathAttempt = Now();
  Vec3 position = self.transform().position();
  debrisSpawnPosition = position;

  if (deathContributesToGoal) {
    if (SceneObject* goals = FindWithTag("LevelGoals")) Partners::Invoke(*goals, "AddKill");
  }
  if (pooledBullet) {
    // Back to its gun's ring: inactive, with no timer of its own or of its bullet pending.
    self.SetActive(false);
    CancelAll();
    if (Component* bullet = Partners::Find(self, "Bullet")) bullet->CancelAll();
  } else {
    // Removal happens at the end of the frame; the rest of the sequence still runs.
    Destroy(&self);
    if (healthbar) Destroy(healthbar);
  }

  if (SceneObject* prefab = destroyedExplosionPrefab.get()) {
    SceneObject* explosion =
        Instantiate(destroyedExplosionPrefab, position, prefab->transform().rotation());
    if (explosion != nullptr) explosionInstance = explosion->ref();
  }
  if (spawnAfterDeathPrefab) SpawnDebris(position);

  if (!player) return;  // no drops once the rocket is gone
  if (SceneObject* prefab = collectablePrefab.get()) {
    SceneObject* drop = Instantiate(collectablePrefab, position, prefab->transform().rotation());
    if (drop != nullptr) {
      collectableInstance = drop->ref();
      // The count matters only when the drop is itself a spawner.
      if (auto* spawner = drop->Get<SpawnCollectables>())
        spawner->collectableCount = collectableCount;
    }
  }
}

void Health::SpawnDebris(Vec3 position) {
  prefabList.clear();
  quantityList.clear();
  const TemplateRef* kinds[3] = {&debrisTypeAPrefab, &debrisTypeBPrefab, &debrisTypeCPrefab};
  const int quantities[3] = {quantityDebrisTypeA, quantityDebrisTypeB, quantityDebrisTypeC};
  for (int k = 0; k < 3; ++k) {
    float r = game().random().Value();  // drawn for every kind, set or not
    // Each kind passes or fails by its own draw. With quantities 3, 0 and 2, a probability of 0.5
    // and draws of 0.2, 0.1 and 0.7, only the first kind is kept: the second has no quantity and
    // the third misses.
    if (*kinds[k] && quantities[k] > 0 && r < spawnProbability) {
      prefabList.push_back(*kinds[k]);
      // Both lists grow together, so an index means the same kind in each.
      quantityList.push_back(quantities[k]);
    }
  }
  if (prefabList.empty()) return;
  SceneObject* spawner = Instantiate(spawnAfterDeathPrefab);
  if (spawner == nullptr) return;
  spawnAfterDeathInstance = spawner->ref();
  if (auto* s = spawner->Get<SpawnAfterDeath>()) {
    s->prefabList = prefabList;
    s->quantityList = quantityList;
    s->debrisSpawnPosition = position;
    s->debrisDispersionRange = debrisDispersionRange;
    s->varyDebrisDimensions = varyDebrisDimensions;
    // A layer of 0 or below counts as not set.
    s->spawnLayer = optionalAfterDeathLayerInt > 0 ? optionalAfterDeathLayerInt : kDebrisLayer;
  }
  // Building parts scatter their debris on the debris layer, everything else on its own.
  int layer = object().layer();
  spawner->SetLayer((layer == 17 || layer == 27) ? kDebrisLayer : layer);
}

RK_REGISTER_COMPONENT(Health, [](rk::TypeBuilder<Health>& t) {
  t.Field("healthbarPrefab", &Health::healthbarPrefab);
  t.Field("collisionSparkPrefab", &Health::collisionSparkPrefab);
  t.Field("maxHealth", &Health::maxHealth);
  t.Field("regenerationRate", &Health::regenerationRate);
  t.Field("showHealth", &Health::showHealth);
  t.Field("healthbarYOffset", &Health::healthbarYOffset);
  t.Field("healthbarXOffset", &Health::healthbarXOffset);
  t.Field("fixedHealthChange", &Health::fixedHealthChange);
  t.Field("optionalLayerIgnoreFHC", &Health::optionalLayerIgnoreFHC);
  t.Field("suicideUnit", &Health::suicideUnit);
  t.Field("stationaryParticlePrefab", &Health::stationaryParticlePrefab);
  t.Field("stationaryParticleInterval", &Health::stationaryParticleInterval);
  t.Field("damagedParticlePrefab", &Health::damagedParticlePrefab);
  t.Field("destroyedExplosionPrefab", &Health::destroyedExplosionPrefab);
  t.Field("pooledBullet", &Health::pooledBullet);
  t.Field("debrisTypeAPrefab", &Health::debrisTypeAPrefab);
  t.Field("debrisTypeBPrefab", &Health::debrisTypeBPrefab);
  t.Field("debrisTypeCPrefab", &Health::debrisTypeCPrefab);
  t.Field("quantityDebrisTypeA", &Health::quantityDebrisTypeA);
  t.Field("quantityDebrisTypeB", &Health::quantityDebrisTypeB);
  t.Field("quantityDebrisTypeC", &Health::quantityDebrisTypeC);
  t.Field("varyDebrisDimensions", &Health::varyDebrisDimensions);
  t.Field("debrisDispersionRange", &Health::debrisDispersionRange);
  t.Field("spawnProbability", &Health::spawnProbability);
  t.Field("spawnAfterDeathPrefab", &Health::spawnAfterDeathPrefab);
  t.Field("optionalAfterDeathLayerInt", &Health::optionalAfterDeathLayerInt);
  t.Field("collectablePrefab", &Health::collectablePrefab);
  t.Field("collectableCount", &Health::collectableCount);
  t.Field("deathContributesToGoal", &Health::deathContributesToGoal);
  t.Field("currentHealth", &Health::currentHealth);
  t.Field("percentageHealth", &Health::percentageHealth);
  // A call by this name goes to AdjustHealthBy, not to the three-argument AdjustHealth.
  t.Operation("AdjustHealth", &Health::AdjustHealthBy);
  // Schedule finds these methods by the names given here, so a rename has to change both the
  // string here and the ones passed to Schedule.
  t.Operation("Regenerate", &Health::Regenerate);
  t.Operation("CalculatePlayerDistance", &Health::CalculatePlayerDistance);
  t.Operation("ReduceExcessiveSpeed", &Health::ReduceExcessiveSpeed);
  t.Operation("StationaryParticleEffect", &Health::StationaryParticleEffect);
  t.Operation("DamagedParticleEffect", &Health::DamagedParticleEffect);
  t.Operation("MonitorPlayerHealth", &Health::MonitorPlayerHealth);
});

}  // namespace rk::game
