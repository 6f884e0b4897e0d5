#include "game/combat/ObjectShooter.h"
#include "game/settings/ControlBindings.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "game/combat/Bullet.h"
#include "game/components/DestroyIfHostIsDead.h"
#include "game/components/InstanceRing.h"
#include "game/components/Utils.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kLaunchFactor = 50.0f;         // units per second per unit of shootSpeed
constexpr float kSpecialWeaponSpeed = 0.4f;    // shootSpeed of the special weapon
constexpr float kLoadoutPollInterval = 0.05f;  // while the game state is still loading
constexpr double kTimeTolerance = 1e-4;        // seconds

Vec2 Rotated(Vec2 v, float degrees) {
  const float r = Deg2Rad(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

GameStatus* StateOf(const Component& self) {
  SceneObject* status = self.Find("GameStatus");
  return status != nullptr ? status->Get<GameStatus>() : nullptr;
}

}  // namespace

void ObjectShooter::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  newObjectMax = 20;
  sounds_.Collect(object());
  ApplyLoadout();
}

void ObjectShooter::ApplyLoadout() {
  GameStatus* state = StateOf(*this);
  // The game state loads its file in its own start; until it has, its weapon levels are not
  // yet the player's.
  if (state != nullptr && !state->isLoaded) {
    Schedule("ApplyLoadout", kLoadoutPollInterval);
    return;
  }
  // Without a game state (test and sandbox scenes) the gun carries the starting weapon.
  ChangeBullet(state != nullptr ? state->primaryWeaponCurrent : 1);
  ChangeSpecialWeapon(state != nullptr ? state->specialWeaponCurrent : 1);
  timeOfLastSpawn = -creationRate;
  loadoutApplied = true;
}

void ObjectShooter::ChangeBullet(int bulletType) {
  switch (bulletType) {
    case 1:
      prefabToSpawn = prefabToSpawnA;
      doubleBullet = false;
      break;
    case 2:
      prefabToSpawn = prefabToSpawnB;
      doubleBullet = false;
      break;
    case 3:
      prefabToSpawn = prefabToSpawnC;
      doubleBullet = false;
      break;
    case 4:
      prefabToSpawn = prefabToSpawnD;
      doubleBullet = false;
      break;
    case 5:
      prefabToSpawn = prefabToSpawnE;
      doubleBullet = true;
      break;
    case -1:
      prefabToSpawn = TemplateRef{};
      return;
    default:
      break;
  }
  SceneObject* root = prefabToSpawn.get();
  if (const Bullet* bullet = root != nullptr ? root->Get<Bullet>() : nullptr) {
    creationRate = bullet->creationRate;
    shootSpeed = bullet->shootSpeed;
  }
}

void ObjectShooter::ChangeSpecialWeapon(int weapon) {
  switch (weapon) {
    case 1:
    case -1:
      specialWeaponToSpawn = TemplateRef{};
      break;
    case 2:
      specialWeaponToSpawn = prefabSpecialWeaponA;
      break;
    case 3:
      specialWeaponToSpawn = prefabSpecialWeaponB;
      break;
    default:
      break;
  }
}

ObjectShooter* ObjectShooter::Gun() const {
  SceneObject* shooter = Find("BulletShooter");
  return shooter != nullptr ? shooter->Get<ObjectShooter>() : nullptr;
}

bool ObjectShooter::FireHeld() const {
  if (primaryButtonPressed) return true;
  const InputState& in = game().input();
  // Keys and the trigger name the fire action's defaults; the player's bindings answer.
  const ControlBindings& bindings = ControlBindings::Of(game());
  if (!keyToPress.empty() && bindings.Held(keyToPress)) return true;
  if (!keyToPress2.empty() && bindings.Held(keyToPress2)) return true;
  if (mouseButtonToPress >= 0 && in.GetMouseButton(mouseButtonToPress)) return true;
  return !triggerAxis.empty() && bindings.Held(triggerAxis);
}

void ObjectShooter::Update() {
  if (!loadoutApplied || !prefabToSpawn) return;
  if (!FireHeld()) return;
  // Only the gun on "BulletShooter" fires; a relay copy elsewhere leaves it to that gun,
  // which sees the same held controls (and the relayed button) in its own update.
  if (Gun() != this) return;
  // A paused game does not shoot.
  if (game().time().timeScale() <= 0.0f) return;
  const double now = game().time().time();
  // The shot time is kept as float: a small tolerance keeps its rounding from costing a
  // whole frame when the interval is a multiple of the frame time.
  if (now + kTimeTolerance < static_cast<double>(timeOfLastSpawn) + creationRate) return;
  FireBullet();
}

Vec2 ObjectShooter::Direction() const {
  return relativeToRotation ? Rotated(shootDirection, transform().rotation()) : shootDirection;
}

Vec2 ObjectShooter::RocketVelocity() const {
  SceneObject* rocket = object().Parent();
  return rocket != nullptr && rocket->body != nullptr ? rocket->body->Velocity() : Vec2{0, 0};
}

SceneObject* ObjectShooter::Launch(int& created, int& next, std::vector<Ref<SceneObject>>& list,
                                   Vec3 position, Vec2 direction) {
  // A slot whose bullet was destroyed after all (it should only ever be deactivated) gets a
  // fresh bullet, so the ring keeps its full strength.
  if (created >= newObjectMax && next >= 0 && next < static_cast<int>(list.size()) &&
      list[next].get() == nullptr) {
    if (SceneObject* fresh = Instantiate(prefabToSpawn, position, Utils::Angle(direction))) {
      fresh->SetActive(false);
      LinkToRocket(*fresh);
      list[next] = fresh->ref();
    }
  }
  const float angle = Utils::Angle(direction);
  bool reused = false;
  InstanceRing ring(newObjectMax, created, next, list);
  SceneObject* bullet = ring.NextProjectile(*this, prefabToSpawn, position, angle, &reused);
  if (bullet == nullptr) return nullptr;
  if (!reused) LinkToRocket(*bullet);
  if (!bullet->CompareTag("Bullet")) bullet->SetTag("Bullet");
  if (Body* body = bullet->body) {
    body->SetAngularVelocity(0.0f);
    body->SetVelocity(RocketVelocity());
    body->AddImpulse(direction * (body->Mass() * kLaunchFactor * shootSpeed));
  }
  return bullet;
}

void ObjectShooter::LinkToRocket(SceneObject& bullet) const {
  // Pooled bullets live as long as the rocket (the ring links them to the gun, which is the
  // rocket's child, when there is no rocket to name).
  if (!player) return;
  auto* link = bullet.Get<DestroyIfHostIsDead>();
  if (link == nullptr) link = &bullet.AddComponent<DestroyIfHostIsDead>();
  link->myHost = player;
}

void ObjectShooter::FireBullet() {
  if (!prefabToSpawn) return;
  const Vec2 d = Direction();
  const Vec3 gun = transform().position();
  if (!doubleBullet) {
    newObject = Launch(newObjectI, newObjectJ, newObjectList, gun, d);
  } else {
    // Two barrels 0.3 to either side of the gun and 0.2 behind it.
    const float turn = transform().rotation() + 90.0f;
    const Vec2 right = Rotated({-0.2f, -0.3f}, turn);
    const Vec2 left = Rotated({-0.2f, 0.3f}, turn);
    newObject = Launch(newObjectI, newObjectJ, newObjectList,
                       Vec3{gun.x + right.x, gun.y + right.y, gun.z}, d);
    newObject2 = Launch(newObject2I, newObject2J, newObject2List,
                        Vec3{gun.x + left.x, gun.y + left.y, gun.z}, d);
  }
  PlayShotSound();
  timeOfLastSpawn = static_cast<float>(game().time().time());
}

void ObjectShooter::PlayShotSound() {
  sounds_.PlayNext(game().random(), pitchVariation);
}

void ObjectShooter::FireBulletStart() {
  if (ObjectShooter* gun = Gun()) gun->primaryButtonPressed = true;
}

void ObjectShooter::FireBulletEnd() {
  if (ObjectShooter* gun = Gun()) gun->primaryButtonPressed = false;
}

void ObjectShooter::FireSpecialWeaponPublic() {
  if (ObjectShooter* gun = Gun()) gun->FireSpecialWeapon();
}

void ObjectShooter::FireSpecialWeapon() {
  if (!specialWeaponToSpawn) return;
  const Vec2 d = Direction();
  SceneObject* weapon = Instantiate(specialWeaponToSpawn, transform().position(), Utils::Angle(d));
  if (weapon != nullptr) {
    weapon->SetTag("Bullet");
    if (Body* body = weapon->body) {
      body->SetVelocity(RocketVelocity());
      body->AddImpulse(d * (body->Mass() * kLaunchFactor * kSpecialWeaponSpeed));
    }
  }
  specialWeaponFired = true;
}

RK_REGISTER_COMPONENT(ObjectShooter, [](rk::TypeBuilder<ObjectShooter>& t) {
  t.Field("keyToPress", &ObjectShooter::keyToPress);
  t.Field("keyToPress2", &ObjectShooter::keyToPress2);
  t.Field("mouseButtonToPress", &ObjectShooter::mouseButtonToPress);
  t.Field("triggerAxis", &ObjectShooter::triggerAxis);
  t.Field("prefabToSpawnA", &ObjectShooter::prefabToSpawnA);
  t.Field("prefabToSpawnB", &ObjectShooter::prefabToSpawnB);
  t.Field("prefabToSpawnC", &ObjectShooter::prefabToSpawnC);
  t.Field("prefabToSpawnD", &ObjectShooter::prefabToSpawnD);
  t.Field("prefabToSpawnE", &ObjectShooter::prefabToSpawnE);
  t.Field("prefabSpecialWeaponA", &ObjectShooter::prefabSpecialWeaponA);
  t.Field("prefabSpecialWeaponB", &ObjectShooter::prefabSpecialWeaponB);
  t.Field("pitchVariation", &ObjectShooter::pitchVariation);
  t.Field("specialWeaponFired", &ObjectShooter::specialWeaponFired);
  t.Field("primaryButtonPressed", &ObjectShooter::primaryButtonPressed);
  t.Field("creationRate", &ObjectShooter::creationRate);
  t.Field("shootSpeed", &ObjectShooter::shootSpeed);
  t.Field("doubleBullet", &ObjectShooter::doubleBullet);
  t.Field("timeOfLastSpawn", &ObjectShooter::timeOfLastSpawn);
  t.Field("newObjectMax", &ObjectShooter::newObjectMax);
  t.Field("newObjectI", &ObjectShooter::newObjectI);
  t.Field("newObjectJ", &ObjectShooter::newObjectJ);
  t.Field("newObject2J", &ObjectShooter::newObject2J);
  t.Operation("ChangeBullet", &ObjectShooter::ChangeBullet);
  t.Operation("ChangeSpecialWeapon", &ObjectShooter::ChangeSpecialWeapon);
  t.Operation("FireBullet", &ObjectShooter::FireBullet);
  t.Operation("FireBulletStart", &ObjectShooter::FireBulletStart);
  t.Operation("FireBulletEnd", &ObjectShooter::FireBulletEnd);
  t.Operation("FireSpecialWeaponPublic", &ObjectShooter::FireSpecialWeaponPublic);
  t.Operation("FireSpecialWeapon", &ObjectShooter::FireSpecialWeapon);
  t.Operation("ApplyLoadout", &ObjectShooter::ApplyLoadout);
});

}  // namespace rk::game
