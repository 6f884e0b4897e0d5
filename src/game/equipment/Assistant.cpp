/*
 * Steers a drone that escorts the rocket and turns to hostile targets near it. RotateToTarget is
 * the control loop: it has UpdateVectors refresh distances and target, derives power and
 * torqueFactor from them, and reschedules itself. FixedUpdate applies those stored values at each
 * physics step, so the drone keeps its last orders between runs. Start must fill in the player,
 * startPower and the layer masks before it makes the first steering call.
 */
#include "game/equipment/Assistant.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Push.h"

namespace rk::game {

namespace {

constexpr int kAlliedLayer = 15;
// Subtracted from the angle error rather than used as a mere threshold, so the torque grows from
// zero at the edge of the band instead of jumping.
constexpr float kSteeringDeadBand = 2.0f;  // degrees

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

float LifetimeOf(const TemplateRef& prefab) {
  SceneObject* root = prefab.get();
  if (root == nullptr) return 0.0f;
  ParticleSystem* emitter = root->FindInChildren<ParticleSystem>(true);
  return emitter != nullptr ? emitter->StartLifetimeMax() : 0.0f;
}

// Estimates how many flames are alive at once as lifetime over interval: 1.5 s at one every 0.5 s
// gives 3. The cap of 256 is applied before the cast, so a tiny interval cannot overflow the int.
// The negated test also turns away a NaN interval.
int FlameCapacity(const TemplateRef& prefab, float interval) {
  if (!prefab || !(interval > 0.0f)) return 0;
  return static_cast<int>(std::min(LifetimeOf(prefab) * (1.0f / interval), 256.0f));
}

}  // namespace

Body* Assistant::MyBody() const {
  return object().Get<Body>();
}

float Assistant::Now() const {
  return static_cast<float>(game().time().time());
}

float Assistant::Draw(float a, float b) {
  return game().random().Range(a, b);
}

// An empty target counts as the rocket, so the drone escorts by default.
bool Assistant::TargetIsPlayer() const {
  return !currentTarget || currentTarget.get() == player.get();
}

void Assistant::Start() {
  SceneObject* p = FindWithTag("Player");
  if (p == nullptr) return;  // no rocket: the drone stays inert
  player = p->ref();
  currentTarget = player;
  // A startRotation of -1 or less asks for a random heading.
  transform().SetRotation(
      startRotation > -1.0f ? startRotation : static_cast<float>(game().random().Range(0, 360)));
  // power is overwritten at each steering run, so the tuned value has to be saved before the first
  // one.
  startPower = power;
  // Counted in steering runs, not seconds.
  randomDuration = game().random().Range(40, 200);
  // The idle variation sets these from its first run on; until then the drone near the rocket
  // already turns away from it and drifts forward, as it does afterwards.
  randomPower = startPower * Draw(0.0f, 0.2f);
  randomAngle = Draw(30.0f, 120.0f);
  degreesSign = Draw(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f;
  flameInstanceMax = FlameCapacity(flamePrefab, flameInterval);
  flame2InstanceMax = FlameCapacity(flame2Prefab, flame2Interval);
  fastDelay = Wait(0.04f);
  mediumDelay = Wait(0.2f);
  slowDelay = Wait(1.0f);
  if (PhysicsWorld* world = scene().physics()) {
    hostileMask_ = world->LayerMask({"HostileLife", "PlanetLife", "BuildingPartsHostile"});
    lineHostileMask_ = world->LayerMask(
        {"HostileObjects", "HostileLife", "BuildingPartsHostile", "Bullets", "EnemyShields"});
    lineFriendMask_ = world->LayerMask({"Shields", "Player", "AlliedLife"});
    pushMask_ = world->LayerMask({"HostileLife", "PlanetColliders", "AlliedLife", "Player",
                                  "Shields", "EnemyShields", "NeutralLife", "PlanetLife",
                                  "NeutralObjects", "HostileObjects", "BuildingPartsNeutral",
                                  "BuildingPartsHostile", "PlanetObjects"});
  }
  RotateToTarget();
  if (!object().ActiveInHierarchy()) return;  // routines need an active object
  StartRoutine(ShootManager());
  if (flamePrefab) Flame();
  if (flame2Prefab) Flame2();
  StartRoutine(PushAwayNearby());
}

void Assistant::UpdateVectors() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec2 self = Flat(transform().position());
  const Vec2 rocket = Flat(p->transform().position());
  distanceToPlayer = Distance(rocket, self);
  // The aim point lies aimDistancePlayer along the rocket's own y axis, so it swings round as the
  // rocket turns.
  const Vec2 offset = Rotate(Vec2{0.0f, aimDistancePlayer}, p->transform().rotation());
  playerOffsetXY = Vec3{offset.x, offset.y, 0.0f};
  distanceToAim = Distance(rocket + offset, self);

  const float now = Now();
  // Hostiles are searched for at most once a second; between searches, or when none is found, the
  // current target stays.
  if (now >= lastColliderCheck_CT + 1.0f) {
    std::vector<Collider*> found;
    if (PhysicsWorld* world = scene().physics()) {
      found = world->OverlapCircle(self, shootRange, hostileMask_);
    }
    if (!found.empty() && distanceToPlayer < maxPlayerRange) {
      float best = 999.0f;
      SceneObject* nearest = nullptr;
      for (Collider* c : found) {
        SceneObject& o = c->object();
        // With a first candidate at 8 units, one at 7.5 does not replace it but one at 6.9 does.
        const float d = Distance(Flat(o.transform().position()), self);
        // A later collider wins only when clearly nearer, so the choice does not flicker.
        if (d < best - 1.0f) {
          best = d;
          nearest = &o;
        }
      }
      if (nearest != nullptr) currentTarget = nearest->ref();
    }
    lastColliderCheck_CT = now;
  }
  if (!currentTarget) currentTarget = player;

  if (auto* push = p->Get<Push>()) {
    if (SceneObject* locked = push->easyRotateTarget.get()) {
      const float r = Draw(0.0f, 1.0f);
      // The object the rocket has locked on to is taken over with a chance of one in five per run,
      // which at 0.2 to 0.5 s a run means after 1 to 2.5 s on average. The rocket itself and
      // objects on the allied layer are excluded.
      if (Distance(Flat(locked->transform().position()), self) < shootRange && locked != p &&
          locked->layer() != kAlliedLayer && r < 0.2f) {
        currentTarget = locked->ref();
      }
    }
  }
  // Comes after both ways of choosing a target so that it overrules them: a drone too far from the
  // rocket returns to it.
  if (distanceToPlayer > maxPlayerRange) currentTarget = player;
  distanceToCurrentTarget = Distance(Flat(currentTarget.get()->transform().position()), self);
}

void Assistant::RotateToTarget() {
  UpdateVectors();
  // Returning without a Schedule ends the steering chain for good once the rocket is gone.
  if (!player) return;
  if (maxVelocity == 0.0f) {
    Schedule("RotateToTarget", 1.0f);  // held: the torque keeps its last value
    return;
  }
  // The counter rises by one per run and is reset together with the duration, so the equality test
  // cannot be stepped over. At 5 to 20 runs an idle mood lasts roughly 1 to 10 s.
  if (randomCounter == randomDuration) {
    randomCounter = 0;
    randomDuration = game().random().Range(5, 20);
    randomAngle = Draw(30.0f, 120.0f);
    randomPower = startPower * Draw(0.0f, 0.2f);
    degreesSign = Draw(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f;
  }
  const Vec2 toTarget =
      Flat(currentTarget.get()->transform().position()) - Flat(transform().position());
  const float angle = SignedAngle(transform().Right(), toTarget);
  currentTargetAngleDifference = angle;

  const bool escorting = TargetIsPlayer();
  // Escort power: full when far from both the aim point and the rocket, half when only the aim
  // point is far, and a random drift of up to a fifth once near the aim point.
  if (distanceToAim > maxAimRange) {
    power = distanceToPlayer > idealRange ? startPower : startPower * 0.5f;
  } else {
    power = randomPower;
  }
  // A hostile target replaces that choice: half power to approach, none inside idealRange,
  // backwardsPower when too close.
  if (!escorting) {
    power = distanceToCurrentTarget < idealRange ? 0.0f : startPower * 0.5f;
    if (distanceToCurrentTarget < backwardsRange) power = backwardsPower;
  } else {
    // The order matters: the nearer test comes second so that full backwardsPower replaces the
    // gentle fifth.
    if (distanceToPlayer < backwardsRange + 2.0f) power = backwardsPower * 0.2f;
    if (distanceToPlayer < backwardsRange) power = backwardsPower;
  }
  // Close to the rocket the drone looks past it by 30 to 120 degrees: an angle of 10 with sign -1
  // and randomAngle 50 becomes -40.
  if (distanceToPlayer < idealRange + 2.0f && escorting) {
    currentTargetAngleDifference = angle + degreesSign * randomAngle;
  }
  const float d = currentTargetAngleDifference;
  Body* body = MyBody();
  const float m = body != nullptr ? body->Mass() : 1.0f;
  const float m2 = m * m;
  const float s = d < 0.0f ? -0.05f : 0.05f;
  // Grows with the square root of the error and the square of the mass. With mass and torquePower
  // 1, an error of 27 degrees gives 0.05 * sqrt(25) = 0.25, and -27 gives -0.25. The max keeps a
  // negative number out of the root when the error is inside the dead band.
  torqueFactor =
      s * std::sqrt(torquePower * std::max(0.0f, std::fabs(d) - kSteeringDeadBand) * m2 * m2);
  if (d > 30.0f) power *= 0.5f;
  ++randomCounter;
  // A drone more than 10 degrees off corrects itself more often.
  Schedule("RotateToTarget", std::fabs(d) > 10.0f ? 0.2f : 0.5f);
}

void Assistant::FixedUpdate() {
  if (!player) return;
  Body* body = MyBody();
  if (body == nullptr) return;
  // At maxVelocity both pushes stop while the torque goes on, so a fast drone can still turn. With
  // maxVelocity 0 this test never passes, which is what holds the drone. power acts along the
  // drone's own x axis.
  if (Length(body->Velocity()) < maxVelocity) {
    body->AddForceLocal({power, 0.0f});
    body->AddForce(pushAwayForce);
  }
  body->AddTorque(torqueFactor);
}

RK_REGISTER_COMPONENT(Assistant, [](TypeBuilder<Assistant>& t) {
  // Once the drone is running this holds the latest steering result; the tuned value lives on in
  // startPower.
  t.Field("power", &Assistant::power);
  t.Field("backwardsPower", &Assistant::backwardsPower);
  t.Field("torquePower", &Assistant::torquePower);
  t.Field("maxVelocity", &Assistant::maxVelocity);
  t.Field("startRotation", &Assistant::startRotation);
  t.Field("aimDistancePlayer", &Assistant::aimDistancePlayer);
  t.Field("maxAimRange", &Assistant::maxAimRange);
  t.Field("maxPlayerRange", &Assistant::maxPlayerRange);
  t.Field("shootRange", &Assistant::shootRange);
  t.Field("idealRange", &Assistant::idealRange);
  t.Field("backwardsRange", &Assistant::backwardsRange);
  t.Field("bulletPrefabToShoot", &Assistant::bulletPrefabToShoot);
  t.Field("bulletShootInterval", &Assistant::bulletShootInterval);
  t.Field("bulletBurst", &Assistant::bulletBurst);
  t.Field("bulletBurstPause", &Assistant::bulletBurstPause);
  t.Field("bulletSpeed", &Assistant::bulletSpeed);
  t.Field("shootMaxAngle", &Assistant::shootMaxAngle);
  t.Field("bulletOffsetX", &Assistant::bulletOffsetX);
  t.Field("bulletOffsetY", &Assistant::bulletOffsetY);
  t.Field("bullet2PrefabToShoot", &Assistant::bullet2PrefabToShoot);
  t.Field("bullet2OffsetX", &Assistant::bullet2OffsetX);
  t.Field("bullet2OffsetY", &Assistant::bullet2OffsetY);
  t.Field("flamePrefab", &Assistant::flamePrefab);
  t.Field("flameInterval", &Assistant::flameInterval);
  t.Field("flameOffsetX", &Assistant::flameOffsetX);
  t.Field("flameOffsetY", &Assistant::flameOffsetY);
  t.Field("flame2Prefab", &Assistant::flame2Prefab);
  t.Field("flame2Interval", &Assistant::flame2Interval);
  t.Field("flame2OffsetX", &Assistant::flame2OffsetX);
  t.Field("flame2OffsetY", &Assistant::flame2OffsetY);
  t.Field("currentTarget", &Assistant::currentTarget);
  t.Field("shotsFired", &Assistant::shotsFired);
  // RotateToTarget reschedules itself by this name.
  t.Operation("RotateToTarget", &Assistant::RotateToTarget);
  t.Operation("UpdateVectors", &Assistant::UpdateVectors);
  t.Operation("Flame", &Assistant::Flame);
  t.Operation("Flame2", &Assistant::Flame2);
});

}  // namespace rk::game
