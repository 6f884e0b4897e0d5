/*
 * Builds a chain of hinged segments behind the head and then drives the head alone; the hinges
 * drag the rest along. AdjustTorque refreshes the target through UpdateVectors and sets the
 * steering torque, AdjustPower sets thrust and drag, NewTwitch adds random jerks, and FixedUpdate
 * applies the results. These share distances, angle and snakePartsAlive, so Start counts the parts
 * first, then steers, then sets the thrust. Losing segments weakens both steering and thrust.
 * UpdateVectors is reached only from AdjustTorque's timer, which stops when the rocket is gone.
 */
#include "game/creatures/SnakePart.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Health.h"
#include "game/combat/ProjectileDamage.h"
#include "game/components/PartnerFields.h"
#include "game/components/Utils.h"
#include "game/world/AddDependentGameObject.h"

namespace rk::game {

namespace {
constexpr int kHostileProjectileLayer = 20;
Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}
}  // namespace

float SnakePart::HeadMass() const {
  return object().body != nullptr ? object().body->Mass() : 1.0f;
}

// Entry 0 is the head, so entry 1 is the first segment. The size test covers a snake that has no
// segments.
bool SnakePart::FirstSegmentAlive() const {
  return snakePartsList.size() > 1 && static_cast<bool>(snakePartsList[1]);
}

void SnakePart::Start() {
  SceneObject& self = object();
  Random& random = game().random();
  // The spacing must be flipped before CreateSnakeParts runs, so that the body trails to the right
  // of a head that now faces left.
  if (rotate180) {
    partSpacingX = -partSpacingX;
    transform().SetRotation(180.0f);
  }
  // A template count of 1 can come out negative; a snake has no fewer than 0 segments.
  nominalSnakeParts = numberOfSnakeParts;
  numberOfSnakeParts = std::max(0, numberOfSnakeParts + random.Range(-2, 2));
  // Saved because AdjustPower overwrites power and the body's drag, and derives each new value
  // from these.
  startPower = power;
  startDrag = self.body != nullptr ? self.body->drag : 0.0f;
  startScaleX = transform().localScale().x;
  startScaleY = transform().localScale().y;
  bulletShootInterval *= random.Range(0.8f, 1.2f);
  randomCloseToOne = random.Range(0.9f, 1.1f);
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
    friendlyMask_ = world->LayerMask({"HostileLife", "BuildingPartsHostile", "EnemyShields"});
  }
  // The head is always entry 0, so a segmentless snake still counts itself alive and its
  // strength formulas never divide by zero.
  snakePartsList.clear();
  snakePartsList.push_back(self.ref());
  if (numberOfSnakeParts > 0) {
    CreateSnakeParts();
  } else if (auto* link = self.Get<AddDependentGameObject>()) {
    // With no first segment to hang on, the head's own link would kill it at once: a lone
    // head lives on as a small creature.
    Destroy(link);
  }
  // The order matters: AdjustTorque needs the count for its strength, and AdjustPower and
  // NewTwitch need the distance that AdjustTorque has just refreshed.
  CountSnakePartsAlive();
  AdjustTorque();
  AdjustPower();
  NewTwitch();
  if (bulletPrefabToShoot) Schedule("ShootManager", 1.0f);
  // With member1 empty at the start, the group check never begins, even if member2 or member3 is
  // set.
  if (member1) Schedule("Checkmembers", 1.0f);
}

// Adds segments front to back. partToAttachTo is the part in front of the current one and moves on
// at the end of each pass, so the links and hinges must be set before that.
void SnakePart::CreateSnakeParts() {
  SceneObject& head = object();
  SceneObject* prefab = snakePartPrefab.get();
  if (prefab == nullptr) return;
  const int n = numberOfSnakeParts;
  const Vec3 origin = transform().position();
  SceneObject* segment1 = nullptr;
  for (int i = 1; i <= n; ++i) {
    const Vec3 at = origin + Vec3{static_cast<float>(i) * -partSpacingX, 0.0f, 0.0f};
    SceneObject* part = Instantiate(snakePartPrefab, at, prefab->transform().rotation());
    if (part == nullptr) break;
    Health* health = part->Get<Health>();
    if (health != nullptr) health->maxHealth *= partHealthScale;
    auto* link = part->Get<AddDependentGameObject>();
    // The parts nearest the head are tougher, at 1.5 and 1.2 times the scaled health. The head is
    // made to depend on the first segment here, and that segment on its neighbours on both sides
    // once the second exists.
    if (i == 1) {
      segment1 = part;
      partToAttachTo = head.ref();
      if (auto* headLink = head.Get<AddDependentGameObject>())
        headLink->objectToDependOn = part->ref();
      if (health != nullptr) health->maxHealth *= 1.5f;
    } else if (i == 2) {
      if (auto* link1 = segment1 != nullptr ? segment1->Get<AddDependentGameObject>() : nullptr) {
        link1->objectToDependOn = head.ref();
        link1->object2ToDependOn = part->ref();
      }
      // From the third segment on, each third one (3, 6, 9 and so on) gets a collectable.
      if (health != nullptr) health->maxHealth *= 1.2f;
    } else if (i % 3 == 0) {
      if (health != nullptr) health->collectableCount = 1;
    }
    if (rotate180) part->transform().SetRotation(180.0f);
    SceneObject* front = partToAttachTo.get();
    if (link != nullptr) link->objectToDependOn = partToAttachTo;
    if (auto* hinge = part->Get<HingeJoint>(); hinge != nullptr && front != nullptr) {
      hinge->SetConnectedBody(front->body);
    }
    // Segments get thinner towards the tail but keep their length. With n = 5 the factor falls
    // from 1 at the first segment to 1 - 4/8 = 0.5 at the last; the n + 3 keeps it above zero for
    // any length.
    const float taper = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n + 3);
    part->transform().SetLocalScale(Vec3{startScaleX, startScaleY * taper, 0.0f});
    PartnerFields::WriteObject(*part, "Twitch", "headObject", &head);
    PartnerFields::WriteBool(*part, "Twitch", "headObjectProvided", true);
    // The next segment will hang on this one.
    partToAttachTo = part->ref();
    snakePartsList.push_back(part->ref());
  }
}

// Dead entries stay in the list as empty references. Removing them would shift the indices, and
// FirstSegmentAlive would then look at the wrong part.
void SnakePart::CountSnakePartsAlive() {
  snakePartsAlive = 0;
  for (const auto& part : snakePartsList) {
    if (part) ++snakePartsAlive;
  }
}

void SnakePart::UpdateVectors() {
  SceneObject* p = FindWithTag("Player");
  if (p == nullptr) {
    player.reset();
    return;
  }
  player = p->ref();
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(Flat(p->transform().position()), self);
  // The target is chosen anew on each call: the rocket by default, or the nearest hit within
  // shootRange when the rocket is less than twice that range away. An ally is therefore dropped as
  // soon as it is no longer the nearest.
  currentTarget = player;
  if (distanceToPlayer < 2.0f * shootRange) {
    if (PhysicsWorld* world = scene().physics()) {
      float best = 1.0e9f;
      SceneObject* nearest = nullptr;
      for (Collider* c : world->OverlapCircle(self, shootRange, targetMask_)) {
        SceneObject& o = c->object();
        const float d = Distance(Flat(o.transform().position()), self);
        if (d < best) {
          best = d;
          nearest = &o;
        }
      }
      if (nearest != nullptr) currentTarget = nearest->ref();
    }
  }
  distanceToCurrentTarget = Distance(Flat(currentTarget.get()->transform().position()), self);
}

// Returns without rescheduling when there is no rocket, which ends the steering chain; FixedUpdate
// then stays idle as well because player is empty.
void SnakePart::AdjustTorque() {
  UpdateVectors();
  if (!player) return;
  if (distanceToCurrentTarget < chaseRange) {
    const Vec2 to = Utils::UnitVector(Flat(currentTarget.get()->transform().position()) -
                                      Flat(transform().position()));
    currentTargetAngleDifference = SignedAngle(transform().Right(), to);
    // The share of parts still alive, with the head counted on both sides: 3 alive with a
    // SegmentCount() of 5 gives 3 / 6 = 0.5.
    const float strength =
        static_cast<float>(snakePartsAlive) / static_cast<float>(SegmentCount() + 1);
    // Torque grows in proportion to the angle, and the mass factor lets heavy and light heads
    // respond alike to it. An angle of 40 with torquePower 1, mass 1 and strength 0.5 gives 40 *
    // 0.05 * 0.5 = 1. Without the first segment a tenth of that is left.
    torqueFactor = currentTargetAngleDifference * torquePower * 0.05f * HeadMass() * strength;
    if (!FirstSegmentAlive()) torqueFactor *= 0.1f;
  }
  Schedule("AdjustTorque", distanceToPlayer <= chaseRange ? 0.1f : randomCloseToOne);
}

void SnakePart::AdjustPower() {
  Body* body = object().body;
  if (restRange < distanceToCurrentTarget && distanceToCurrentTarget < chaseRange) {
    const float strength =
        static_cast<float>(snakePartsAlive) / static_cast<float>(SegmentCount() + 1);
    // Thrust is strongest when the head points at the target: at full strength 1.8 times
    // startPower at 0 degrees, 0.9 times at 90 and nothing at 180, so the snake turns before it
    // charges.
    power = FirstSegmentAlive()
                ? (180.0f - std::fabs(currentTargetAngleDifference)) * 0.01f * startPower * strength
                : 0.1f * startPower;
    if (body != nullptr) body->SetDrag(startDrag);
    // The fresh count is used from the next steering or thrust tick on.
    CountSnakePartsAlive();
    Schedule("AdjustPower", 0.2f);
  } else {
    // Reached both inside restRange and beyond chaseRange: the head backs off gently under triple
    // drag. The drag is set from startDrag each time, so it does not build up.
    power = -0.1f * startPower;
    if (body != nullptr) body->SetDrag(3.0f * startDrag);
    Schedule("AdjustPower", 1.0f);
  }
}

void SnakePart::NewTwitch() {
  Random& random = game().random();
  const float s = random.Value() > 0.5f ? -1.0f : 1.0f;
  const float u = random.Range(0.5f, 1.5f);
  // The jerk goes to either side with equal chance. With twitchMultiplier 1 and mass 1 its size
  // lies between 10 and 30.
  torqueForce = u * (twitchMultiplier * s) * 20.0f * HeadMass();
  // A snake at rest twitches less often: with twitchInterval 2 the wait is 1 to 3 s while it is
  // active and 2 to 10 s at rest.
  if (distanceToCurrentTarget > restRange) {
    Schedule("NewTwitch", random.Range(0.5f * twitchInterval, 1.5f * twitchInterval));
  } else {
    Schedule("NewTwitch", random.Range(twitchInterval, 5.0f * twitchInterval));
  }
}

void SnakePart::FixedUpdate() {
  if (!player || distanceToPlayer >= chaseRange) return;
  if (Body* body = object().body) {
    body->AddTorque(torqueForce + torqueFactor);
    body->AddForceLocal({power, 0.0f});
  }
  // Fades the jerk on each physics step until NewTwitch sets another: with a twitchDissipation of
  // 0.9, 20 becomes 18 and then 16.2. A factor of 1 or more would keep it from fading. Beyond
  // chaseRange the early return leaves it frozen.
  torqueForce *= twitchDissipation;
}

void SnakePart::ShootManager() {
  if (!player) return;
  if (distanceToCurrentTarget < shootRange &&
      std::fabs(currentTargetAngleDifference) < shootMaxAngle) {
    Random& random = game().random();
    bulletSpawnOffsetXY = Rotate({bulletSpawnOffsetX, bulletSpawnOffsetY}, transform().rotation());
    const Vec2 d = transform().Right();
    // The spawn offset is turned with the head, so bullets leave from the same spot on it whatever
    // its heading.
    const Vec2 from = Flat(transform().position()) + bulletSpawnOffsetXY;
    // Only one shot in ten looks for its own kind in the line of fire.
    const uint32_t mask = random.Value() < 0.1f ? friendlyMask_ : 0u;
    bool blocked = false;
    if (PhysicsWorld* world = scene().physics(); world != nullptr && mask != 0u) {
      // The ray ends at the target's distance, so a friend behind the target does not block the
      // shot. A blocked shot is dropped, and the next try waits the usual interval.
      blocked = world->Raycast(from, d, distanceToCurrentTarget, mask).has_value();
    }
    if (!blocked) {
      if (SceneObject* bullet = Instantiate(bulletPrefabToShoot, Vec3{from.x, from.y, 0.0f},
                                            Utils::Angle(d) + random.Range(-5.0f, 5.0f))) {
        bulletSpawnInstance = bullet->ref();
        bullet->SetLayer(kHostileProjectileLayer);
        ScaleProjectileDamage(*bullet, bulletPrefabToShoot, bulletDamageScale);
        if (Body* b = bullet->body) {
          // The head's velocity must be set before the impulse, since setting it afterwards would
          // wipe the launch out. The bullet's mass cancels: bulletSpeed 1 adds 45 to 55 units of
          // speed whatever its weight. The random 5 degrees above turn the bullet itself, not the
          // direction of this impulse.
          if (object().body != nullptr) b->SetVelocity(object().body->Velocity());
          b->AddImpulse(d * (b->Mass() * 50.0f) * bulletSpeed * random.Range(0.9f, 1.1f));
        }
        if (auto* sound = object().Get<SoundSource>()) sound->Play();
      }
    }
  }
  Schedule("ShootManager",
           distanceToPlayer <= chaseRange ? bulletShootInterval : 2.0f * randomCloseToOne);
}

// Alerts the rest of the group once: when the rocket comes within shootRange, each listed snake
// gets a chaseRange so large that it joins the hunt from afar. The flag then makes the next
// scheduled call return, which ends the chain.
void SnakePart::Checkmembers() {
  if (!player || !checkmembersBool) return;
  if (distanceToPlayer < shootRange) {
    for (const Ref<SceneObject>* m : {&member1, &member2, &member3}) {
      if (SceneObject* head = m->get()) {
        if (auto* snake = head->Get<SnakePart>()) snake->chaseRange = 999.0f;
      }
    }
    checkmembersBool = false;
  }
  Schedule("Checkmembers", 1.0f);
}

// Timers refer to these operations by name, so the strings here and in the Schedule calls must
// stay the same.
RK_REGISTER_COMPONENT(SnakePart, [](rk::TypeBuilder<SnakePart>& t) {
  t.Field("chaseRange", &SnakePart::chaseRange);
  t.Field("shootRange", &SnakePart::shootRange);
  t.Field("restRange", &SnakePart::restRange);
  t.Field("bulletPrefabToShoot", &SnakePart::bulletPrefabToShoot);
  t.Field("bulletShootInterval", &SnakePart::bulletShootInterval);
  t.Field("bulletDamageScale", &SnakePart::bulletDamageScale);
  t.Field("partHealthScale", &SnakePart::partHealthScale);
  t.Field("bulletSpeed", &SnakePart::bulletSpeed);
  t.Field("shootMaxAngle", &SnakePart::shootMaxAngle);
  t.Field("bulletSpawnOffsetX", &SnakePart::bulletSpawnOffsetX);
  t.Field("bulletSpawnOffsetY", &SnakePart::bulletSpawnOffsetY);
  t.Field("power", &SnakePart::power);
  t.Field("torquePower", &SnakePart::torquePower);
  t.Field("twitchInterval", &SnakePart::twitchInterval);
  t.Field("twitchMultiplier", &SnakePart::twitchMultiplier);
  t.Field("twitchDissipation", &SnakePart::twitchDissipation);
  t.Field("snakePartPrefab", &SnakePart::snakePartPrefab);
  t.Field("numberOfSnakeParts", &SnakePart::numberOfSnakeParts);
  t.Field("partSpacingX", &SnakePart::partSpacingX);
  t.Field("rotate180", &SnakePart::rotate180);
  t.Field("member1", &SnakePart::member1);
  t.Field("member2", &SnakePart::member2);
  t.Field("member3", &SnakePart::member3);
  t.Field("snakePartsAlive", &SnakePart::snakePartsAlive);
  t.Field("checkmembersBool", &SnakePart::checkmembersBool);
  t.Operation("CreateSnakeParts", &SnakePart::CreateSnakeParts);
  t.Operation("CountSnakePartsAlive", &SnakePart::CountSnakePartsAlive);
  t.Operation("UpdateVectors", &SnakePart::UpdateVectors);
  t.Operation("AdjustTorque", &SnakePart::AdjustTorque);
  t.Operation("AdjustPower", &SnakePart::AdjustPower);
  t.Operation("NewTwitch", &SnakePart::NewTwitch);
  t.Operation("ShootManager", &SnakePart::ShootManager);
  t.Operation("Checkmembers", &SnakePart::Checkmembers);
});

}  // namespace rk::game
