/*
 * Bursts its projectile once, on a timed fuse or on first contact. Start schedules Detonate and
 * OnContactBegin may call it sooner; whichever comes first wins. Detonate spawns the explosion,
 * then FlingFragments sends out the ring and Blast applies area damage, all from the same
 * position, before the projectile itself is destroyed.
 */
#include "game/combat/SpecialWeaponBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Health.h"
#include "game/components/Utils.h"

namespace rk::game {

void SpecialWeaponBurst::Start() {
  // A negative fuse time counts as zero.
  Schedule("Detonate", std::max(fuseTime, 0.0f));
}

void SpecialWeaponBurst::OnContactBegin(const Contact&) {
  if (detonateOnContact) Detonate();
}

void SpecialWeaponBurst::Detonate() {
  // The fuse, a contact and the registered operation can all arrive here, so the flag is set
  // before anything is spawned and later calls do nothing.
  if (detonated) return;
  detonated = true;
  Cancel("Detonate");
  SceneObject& self = object();
  const Vec3 at = self.transform().position();
  const Vec2 velocity = self.body != nullptr ? self.body->Velocity() : Vec2{0, 0};
  if (explosionPrefab) {
    Instantiate(explosionPrefab, at, explosionPrefab.get()->transform().rotation());
  }
  FlingFragments(at, velocity);
  Blast(at);
  Destroy(&self);
}

void SpecialWeaponBurst::FlingFragments(Vec3 at, Vec2 carrierVelocity) {
  if (!fragmentPrefab || fragmentCount <= 0) return;
  // Fragments are evenly spaced and the whole ring is turned by a random part of one gap: 8
  // fragments lie 45 degrees apart, starting somewhere between 0 and 45.
  const float step = 360.0f / static_cast<float>(fragmentCount);
  const float offset = game().random().Range(0.0f, step);
  for (int i = 0; i < fragmentCount; ++i) {
    const float heading = Deg2Rad(offset + step * static_cast<float>(i));
    const Vec2 d{std::cos(heading), std::sin(heading)};
    SceneObject* fragment = Instantiate(fragmentPrefab, at, Utils::Angle(d));
    if (fragment == nullptr) continue;
    fragment->SetTag("Bullet");
    // With a drift of (4, 0) and a speed of 15, a fragment heading along +x leaves at (17, 0).
    if (Body* body = fragment->body) {
      // Half the carrier's drift, so the ring stays centred near the burst.
      body->SetVelocity(carrierVelocity * 0.5f + d * fragmentSpeed);
    }
  }
}

void SpecialWeaponBurst::Blast(Vec3 at) {
  if (blastRadius <= 0.0f || blastDamage == 0.0f) return;
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;
  uint32_t mask = 0;
  for (const std::string& name : blastLayers) mask |= world->LayerMask({name});
  std::vector<Health*> hit;
  for (Collider* collider : world->OverlapCircle({at.x, at.y}, blastRadius, mask)) {
    // The Health may sit on the collider's object or on one of its parents.
    Health* health = nullptr;
    for (SceneObject* o = &collider->object(); o != nullptr && health == nullptr; o = o->Parent()) {
      health = Health::Of(*o);
    }
    // Several colliders can lead to the same Health; it is listed once, so it takes the blast
    // once.
    if (health == nullptr || std::find(hit.begin(), hit.end(), health) != hit.end()) continue;
    hit.push_back(health);
  }
  // Damage waits until every collider has been resolved, so the walk up the parents sees the
  // hierarchy as it was before any health changed.
  for (Health* health : hit) health->AdjustHealth(blastDamage, &object(), true);
  blastHits = static_cast<int>(hit.size());
}

RK_REGISTER_COMPONENT(SpecialWeaponBurst, [](rk::TypeBuilder<SpecialWeaponBurst>& t) {
  t.Field("fuseTime", &SpecialWeaponBurst::fuseTime);
  t.Field("detonateOnContact", &SpecialWeaponBurst::detonateOnContact);
  t.Field("explosionPrefab", &SpecialWeaponBurst::explosionPrefab);
  t.Field("fragmentPrefab", &SpecialWeaponBurst::fragmentPrefab);
  t.Field("fragmentCount", &SpecialWeaponBurst::fragmentCount);
  t.Field("fragmentSpeed", &SpecialWeaponBurst::fragmentSpeed);
  t.Field("blastRadius", &SpecialWeaponBurst::blastRadius);
  t.Field("blastDamage", &SpecialWeaponBurst::blastDamage);
  t.Field("blastLayers", &SpecialWeaponBurst::blastLayers);
  t.Field("detonated", &SpecialWeaponBurst::detonated);
  t.Field("blastHits", &SpecialWeaponBurst::blastHits);
  t.Operation("Detonate", &SpecialWeaponBurst::Detonate);
});

}  // namespace rk::game
