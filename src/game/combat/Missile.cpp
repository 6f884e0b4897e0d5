#include "game/combat/Missile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Health.h"
#include "game/components/InstanceRing.h"

namespace rk::game {

namespace {

constexpr float kHomingInterval = 0.1f;
constexpr float kHomingDegreesPerSecond = 500.0f;  // times frame time and rotationSpeed
constexpr float kLaunchKick = 4.0f;                // the first push is 4 x power
constexpr float kPuffOffset = -0.6f;               // puffs leave just behind the missile
constexpr float kPuffSpeedShare = 0.3f;            // of the missile's velocity
constexpr int kExhaustLayer = 21;
constexpr float kShortestFlameInterval = 0.02f;
constexpr int kLargestPuffRing = 40;

Vec2 Rotated(Vec2 v, float degrees) {
  const float r = Deg2Rad(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float PuffLifetime(const TemplateRef& prefab) {
  SceneObject* root = prefab.get();
  if (root == nullptr) return 0.0f;
  const ParticleSystem* emitter = root->FindInChildren<ParticleSystem>(true);
  return emitter != nullptr ? emitter->StartLifetimeMax() + emitter->duration : 0.0f;
}

}  // namespace

float Missile::HeadingTowards(Vec2 offset) {
  return Rad2Deg(std::atan2(offset.y, offset.x)) - 90.0f;
}

void Missile::Start() {
  launchPower = power;
  // The puff ring holds as many puffs as are alive at once: a puff's whole life divided by
  // the interval between puffs (at least one).
  flameInterval = std::max(flameInterval, kShortestFlameInterval);
  if (firePrefab) {
    const float life = PuffLifetime(firePrefab);
    fireInstanceMax =
        std::clamp(static_cast<int>(std::ceil(life / flameInterval)) + 1, 1, kLargestPuffRing);
  }
  Launch();
}

void Missile::OnEnable() {
  // The first enable comes before Start, which launches; every later one is a reuse by the
  // launcher's ring and a new flight.
  if (!started()) return;
  power = launchPower;
  Launch();
}

void Missile::OnDisable() {
  // Timers run on inactive objects: a retired missile must not puff or steer.
  CancelAll();
}

void Missile::Launch() {
  Schedule("GenerateFlame", flameDelay);
  if (locksToTarget) Schedule("RotateToTarget", kHomingInterval);
  if (lifetime > 0.0f) Schedule("Expire", lifetime);
  if (Body* body = object().body) body->AddForceLocal({0.0f, kLaunchKick * power});
}

void Missile::FixedUpdate() {
  if (Body* body = object().body) body->AddForceLocal({0.0f, power});
  power *= 1.0f - energyLossPerIteration;
}

void Missile::GenerateFlame() {
  if (!object().ActiveInHierarchy() || !firePrefab) return;
  const Vec3 at = transform().position();
  const Vec2 behind = Rotated({0.0f, kPuffOffset}, transform().rotation());
  InstanceRing ring(fireInstanceMax, fireInstanceI, fireInstanceJ, fireInstanceList);
  if (SceneObject* puff =
          ring.PlayEffect(*this, firePrefab, Vec3{at.x + behind.x, at.y + behind.y, at.z}, true)) {
    spawnInstance = puff->ref();
    if (puff->layer() != kExhaustLayer) puff->SetLayer(kExhaustLayer);
    if (Body* puffBody = puff->body) {
      const Body* own = object().body;
      puffBody->SetVelocity(own != nullptr ? own->Velocity() * kPuffSpeedShare : Vec2{0, 0});
    }
  }
  Schedule("GenerateFlame", flameInterval);
}

void Missile::RotateToTarget() {
  SceneObject* marker = FindWithTag("TargetSquare");
  // No lock: the missile flies on straight, and stays so even if a lock appears later.
  if (marker == nullptr) return;
  const Vec3 from = transform().position();
  const Vec3 to = marker->transform().position();
  const Vec2 offset{to.x - from.x, to.y - from.y};
  if (LengthSquared(offset) > 1e-8f) {
    const float wanted = HeadingTowards(offset);
    const float step = game().time().deltaTime() * kHomingDegreesPerSecond * rotationSpeed;
    transform().SetRotation(TurnTowards(transform().rotation(), wanted, step));
  }
  Schedule("RotateToTarget", kHomingInterval);
}

void Missile::Expire() {
  if (!object().ActiveInHierarchy()) return;
  if (Health* health = Health::Of(object())) {
    health->AdjustHealth(-999.0f, nullptr, true);
  } else {
    object().SetActive(false);
  }
}

RK_REGISTER_COMPONENT(Missile, [](rk::TypeBuilder<Missile>& t) {
  t.Field("firePrefab", &Missile::firePrefab);
  t.Field("flameDelay", &Missile::flameDelay);
  t.Field("flameInterval", &Missile::flameInterval);
  t.Field("power", &Missile::power);
  t.Field("energyLossPerIteration", &Missile::energyLossPerIteration);
  t.Field("locksToTarget", &Missile::locksToTarget);
  t.Field("rotationSpeed", &Missile::rotationSpeed);
  t.Field("reloadTime", &Missile::reloadTime);
  t.Field("launchTurnMin", &Missile::launchTurnMin);
  t.Field("launchTurnMax", &Missile::launchTurnMax);
  t.Field("lifetime", &Missile::lifetime);
  t.Field("launchPower", &Missile::launchPower);
  t.Field("fireInstanceMax", &Missile::fireInstanceMax);
  t.Field("fireInstanceI", &Missile::fireInstanceI);
  t.Field("fireInstanceJ", &Missile::fireInstanceJ);
  t.Operation("GenerateFlame", &Missile::GenerateFlame);
  t.Operation("RotateToTarget", &Missile::RotateToTarget);
  t.Operation("Expire", &Missile::Expire);
});

}  // namespace rk::game
