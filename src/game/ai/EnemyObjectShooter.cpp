/*
 * Turns key state into shots. Start picks the first template from the flags, Update polls the fire
 * key and the four selection keys each frame, and Fire launches one copy. ChangeBullet links them:
 * it writes prefabToSpawn, creationRate and shootSpeed, which the cooldown in Update and the
 * impulse in Fire then read.
 */
#include "game/ai/EnemyObjectShooter.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "game/combat/Bullet.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

// Ignores letter case, so "a" selects the same template as "A". The unsigned char casts are needed
// because std::tolower is undefined for negative values other than EOF.
bool SameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void EnemyObjectShooter::Start() {
  if (bulletA) {
    ChangeBullet(changeToBulletA);
  } else if (bulletB) {
    ChangeBullet(changeToBulletB);
  } else if (bulletC) {
    ChangeBullet(changeToBulletC);
  } else if (bulletD) {
    ChangeBullet(changeToBulletD);
  }
  // Must follow ChangeBullet, which copies the rate. The first shot is then due at time 0: a rate
  // of 0.5 stores -0.5, and -0.5 + 0.5 = 0.
  timeOfLastSpawn = -creationRate;
}

void EnemyObjectShooter::ChangeBullet(const std::string& inputKey) {
  const std::pair<const std::string*, const TemplateRef*> choices[] = {
      {&changeToBulletA, &prefabToSpawnA},
      {&changeToBulletB, &prefabToSpawnB},
      {&changeToBulletC, &prefabToSpawnC},
      {&changeToBulletD, &prefabToSpawnD},
  };
  for (const auto& [key, prefab] : choices) {
    if (SameKey(*key, inputKey)) prefabToSpawn = *prefab;
  }
  SceneObject* bulletTemplate = prefabToSpawn.get();
  const Bullet* bullet = bulletTemplate != nullptr ? bulletTemplate->Get<Bullet>() : nullptr;
  // The template is already selected here, so one without a Bullet is still launched, with the
  // previous rate and strength.
  if (bullet == nullptr) {
    if (bulletTemplate != nullptr) {
      game().log().Line("EnemyObjectShooter: " + bulletTemplate->name() + " has no Bullet");
    }
    return;
  }
  creationRate = bullet->creationRate;
  shootSpeed = bullet->shootSpeed;
}

void EnemyObjectShooter::Update() {
  const InputState& in = game().input();
  const float now = static_cast<float>(game().time().time());
  if (!keyToPress.empty() && in.GetKey(keyToPress) && now >= timeOfLastSpawn + creationRate) {
    Fire();
    timeOfLastSpawn = now;
  }
  // Selection comes after firing, so a shot due in this frame still uses the old template. With
  // several keys held, the last in this order wins.
  for (const std::string* key :
       {&changeToBulletA, &changeToBulletB, &changeToBulletC, &changeToBulletD}) {
    if (!key->empty() && in.GetKey(*key)) ChangeBullet(*key);
  }
}

void EnemyObjectShooter::Fire() {
  if (!prefabToSpawn) return;  // no template selected: the key fires nothing
  const Vec2 direction =
      relativeToRotation ? Rotate(shootDirection, transform().rotation()) : shootDirection;
  SceneObject* bullet = Instantiate(prefabToSpawn, transform().position(), Utils::Angle(direction));
  if (bullet == nullptr) return;
  bullet->SetTag("Bullet");
  Body* b = bullet->Get<Body>();
  if (b == nullptr) return;
  SceneObject* parent = object().Parent();
  const Body* carrier = parent != nullptr ? parent->Get<Body>() : nullptr;
  b->SetVelocity(carrier != nullptr ? carrier->Velocity() : Vec2{0.0f, 0.0f});
  // The mass factor cancels out, so heavy and light bullets gain the same speed: with shootSpeed
  // 0.5 and a unit direction, mass 2 gets an impulse of 50 and gains 25. The carrier's velocity is
  // set first so that this adds to it.
  b->AddImpulse(direction * (b->Mass() * 50.0f * shootSpeed));
  ++shotsFired;
}

RK_REGISTER_COMPONENT(EnemyObjectShooter, [](TypeBuilder<EnemyObjectShooter>& t) {
  t.Field("keyToPress", &EnemyObjectShooter::keyToPress);
  t.Field("bulletA", &EnemyObjectShooter::bulletA);
  t.Field("bulletB", &EnemyObjectShooter::bulletB);
  t.Field("bulletC", &EnemyObjectShooter::bulletC);
  t.Field("bulletD", &EnemyObjectShooter::bulletD);
  t.Field("changeToBulletA", &EnemyObjectShooter::changeToBulletA);
  t.Field("changeToBulletB", &EnemyObjectShooter::changeToBulletB);
  t.Field("changeToBulletC", &EnemyObjectShooter::changeToBulletC);
  t.Field("changeToBulletD", &EnemyObjectShooter::changeToBulletD);
  t.Field("prefabToSpawnA", &EnemyObjectShooter::prefabToSpawnA);
  t.Field("prefabToSpawnB", &EnemyObjectShooter::prefabToSpawnB);
  t.Field("prefabToSpawnC", &EnemyObjectShooter::prefabToSpawnC);
  t.Field("prefabToSpawnD", &EnemyObjectShooter::prefabToSpawnD);
  t.Field("prefabToSpawn", &EnemyObjectShooter::prefabToSpawn);
  t.Field("creationRate", &EnemyObjectShooter::creationRate);
  t.Field("shootSpeed", &EnemyObjectShooter::shootSpeed);
  t.Field("timeOfLastSpawn", &EnemyObjectShooter::timeOfLastSpawn);
  t.Field("shotsFired", &EnemyObjectShooter::shotsFired);
});

}  // namespace rk::game
