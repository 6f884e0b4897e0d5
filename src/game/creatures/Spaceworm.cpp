/*
 * Grows a trail of parts and fires along it, through two routines that Start launches and that run
 * until the player reference is lost. One prunes dead parts, measures the distance and calls
 * SpawnPart, which steers, moves the controller onto the newest part and lays another one step
 * further. The other shoots from wherever the controller then stands. Both write distanceToPlayer
 * and share the heading and sign, so steering also changes where bullets appear.
 */
#include "game/creatures/Spaceworm.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "game/combat/Health.h"
#include "game/combat/ProjectileDamage.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {
float FlatDistance(Vec3 a, Vec3 b) {
  return Distance(a.xy(), b.xy());
}
}  // namespace

// The player is looked up first because both routines loop on it; without one they end at their
// first check. The very first part has no predecessor and is placed from lastXYZ plus this step:
// heading (1, 0) at spacing 0.65 gives (0.65, 0).
void Spaceworm::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  lastXYZ = transform().position();
  addedX = directionVectorNormalized.x * partSpacing;
  addedY = directionVectorNormalized.y * partSpacing;
  StartRoutine(CreatePart());
  StartRoutine(FireBullet());
}

void Spaceworm::VerifyExistingParts() {
  std::erase_if(listOfParts, [](const Ref<SceneObject>& part) { return !part; });
}

Routine Spaceworm::CreatePart() {
  while (SceneObject* p = player.get()) {
    VerifyExistingParts();
    distanceToPlayer = FlatDistance(p->transform().position(), transform().position());
    if (distanceToPlayer < playerAttractionRange && p->InLoadedScene()) SpawnPart();
    // The floor keeps a rate of zero from dividing by zero. At a rate of 3, a worm of up to 10
    // parts waits about 0.22 s and a longer one 0.33 to 0.37 s, so a short worm regrows faster.
    const float rate = std::max(wormPartsSpawnedPerSecond, 0.01f);
    if (listOfParts.size() <= 10) {
      co_await Wait(1.0f / (1.5f * rate));
    } else {
      co_await Wait((1.0f + game().random().Range(0.0f, 0.1f)) / rate);
    }
    // Being out of range restarts the count, so fleeing from losses and dying both need a fresh
    // run of parts on the next approach.
    if (distanceToPlayer > playerAttractionRange) totalInstancesCreated = 0;
  }
}

void Spaceworm::SpawnPart() {
  CheckIfToDestroyAllParts();
  SceneObject* p = player.get();
  SceneObject* last = listOfParts.empty() ? nullptr : listOfParts.back().get();
  if (last != nullptr && p != nullptr) {
    Random& random = game().random();
    Vec3 lastAt = last->transform().position();
    Vec3 d = Utils::UnitVector(p->transform().position() - lastAt);
    // A worm cut back to 10 parts or fewer after laying more than 10 retreats at any distance;
    // otherwise it backs off only within 4 to 5 units.
    bool flee = listOfParts.size() <= 10 && totalInstancesCreated > 10;
    if (!flee) flee = distanceToPlayer < random.Range(4.0f, 5.0f);
    if (flee) {
      d = -d;
      if (random.Value() < 0.3f) sign = -sign;
    }
    const float r = random.Range(5.0f, 8.0f);
    // When not fleeing, a rocket nearer than 5 to 8 units is circled: the heading takes a quarter
    // turn to the side given by sign.
    if (!flee && distanceToPlayer < r) {
      const Vec2 turned = Rotate(d.xy(), sign * -90.0f);
      d = Vec3{turned.x, turned.y, d.z};
    }
    // A trail that points nowhere (the rocket on top of the newest part) keeps its heading.
    if (LengthSquared(d) > 0.0f) directionVectorNormalized = d;
    addedX = directionVectorNormalized.x * partSpacing;
    addedY = directionVectorNormalized.y * partSpacing;
    lastXYZ = lastAt;
    transform().SetPosition(lastAt);
  }
  addedXY = Rotate({addedX, addedY}, transform().rotation());
  SceneObject* prefab = wormpartPrefab.get();
  if (prefab == nullptr) return;
  SceneObject* part = Instantiate(wormpartPrefab, lastXYZ + Vec3{addedXY.x, addedXY.y, 0.0f},
                                  Utils::Angle(directionVectorNormalized.xy()) + 90.0f);
  if (part == nullptr) return;
  spawnInstance = part->ref();
  listOfParts.push_back(part->ref());
  ++totalInstancesCreated;
}

void Spaceworm::CheckIfToDestroyAllParts() {
  // The count protects a newborn worm, which also has few parts: 7 laid with 5 left dies, 6 laid
  // with 1 left does not.
  if (listOfParts.size() > 5 || totalInstancesCreated < 7) return;
  markedForDeath = true;
  for (const auto& part : listOfParts) {
    if (SceneObject* o = part.get()) {
      if (Health* h = Health::Of(*o)) h->maxHealth = -999.0f;
    }
  }
  if (SceneObject* last = listOfParts.empty() ? nullptr : listOfParts.back().get()) {
    transform().SetPosition(last->transform().position());
  }
  if (Health* own = Health::Of(object())) own->maxHealth = -999.0f;
}

Routine Spaceworm::FireBullet() {
  while (SceneObject* p = player.get()) {
    distanceToPlayer = FlatDistance(p->transform().position(), transform().position());
    if (distanceToPlayer < attackRange && p->InLoadedScene()) {
      if (SceneObject* prefab = spacewormBulletPrefab.get()) {
        // Half a unit to one side of the heading; the sign that picks the circling side picks this
        // one too.
        const Vec2 offset =
            Rotate(directionVectorNormalized.xy() * 0.5f, transform().rotation() + sign * 90.0f);
        SceneObject* bullet = Instantiate(spacewormBulletPrefab,
                                          transform().position() + Vec3{offset.x, offset.y, 0.0f},
                                          prefab->transform().rotation());
        if (bullet != nullptr)
          ScaleProjectileDamage(*bullet, spacewormBulletPrefab, bulletDamageScale);
        if (auto* sound = object().Get<SoundSource>()) sound->Play();
      }
    }
    co_await Wait(game().random().Range(0.5f, 1.5f));
  }
}

void SpacewormBullet::Start() {
  SceneObject* p = FindWithTag("Player");
  if (p == nullptr) return;
  player = p->ref();
  if (Body* body = object().body) {
    // One push of constant size towards where the rocket is now; the bullet does not follow its
    // later moves.
    body->AddForce(Utils::UnitVector(p->transform().position().xy() - transform().position().xy()) *
                   10.0f);
  }
}

RK_REGISTER_COMPONENT(Spaceworm, [](rk::TypeBuilder<Spaceworm>& t) {
  t.Field("wormpartPrefab", &Spaceworm::wormpartPrefab);
  t.Field("playerAttractionRange", &Spaceworm::playerAttractionRange);
  t.Field("wormPartsSpawnedPerSecond", &Spaceworm::wormPartsSpawnedPerSecond);
  t.Field("spacewormBulletPrefab", &Spaceworm::spacewormBulletPrefab);
  t.Field("bulletDamageScale", &Spaceworm::bulletDamageScale);
  t.Field("attackRange", &Spaceworm::attackRange);
  t.Field("partSpacing", &Spaceworm::partSpacing);
  t.Field("totalInstancesCreated", &Spaceworm::totalInstancesCreated);
  t.Field("sign", &Spaceworm::sign);
  t.Operation("SpawnPart", &Spaceworm::SpawnPart);
  t.Operation("VerifyExistingParts", &Spaceworm::VerifyExistingParts);
  t.Operation("CheckIfToDestroyAllParts", &Spaceworm::CheckIfToDestroyAllParts);
});

RK_REGISTER_COMPONENT(SpacewormPart, [](rk::TypeBuilder<SpacewormPart>&) {});
RK_REGISTER_COMPONENT(SpacewormBullet, [](rk::TypeBuilder<SpacewormBullet>&) {});

}  // namespace rk::game
