/*
 * Moves a pick-up towards the player and settles what happens when something touches it. Start
 * scatters it and sets its collision layers, Update applies the pull, and solid contacts and
 * triggers both end in Touch. There the credit and the healing have separate latches, paid and
 * collected, because one touch may earn the first without the second.
 */
#include "game/world/Collectable.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animation.h"
#include "game/combat/Health.h"
#include "game/components/Utils.h"
#include "game/level/LevelGoals.h"

namespace rk::game {

namespace {
constexpr int kPlayerBulletLayer = 13;
constexpr int kExhaustLayer = 21;
constexpr int kShieldLayer = 12;

// The shield's layer, 12, is among these; the player itself is let through by identity in Touch,
// whatever its layer.
bool HealsOnLayer(int layer) {
  return layer == 12 || layer == 15 || layer == 16 || layer == 17 || layer == 20;
}
}  // namespace

void Collectable::Start() {
  SceneObject& self = object();
  self.SetLayer(kLayer);
  Random& random = game().random();
  if (auto* animation = self.FindInChildren<Animation>()) {
    // A random starting point keeps pick-ups that appear together from animating in step.
    animation->Advance(random.Range(0.0f, 1.0f));
  }
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Vec3 at = transform().position();
  float dx = random.Range(-0.5f, 0.5f);
  float dy = random.Range(-0.5f, 0.5f);
  transform().SetPosition(at + Vec3{dx, dy, 0.0f});
  if (Body* body = self.body) {
    float fx = random.Range(-5.0f, 5.0f);
    float fy = random.Range(-5.0f, 5.0f);
    body->AddForce({fx, fy});
  }
  if (PhysicsWorld* world = scene().physics()) {
    // These settings belong to the physics world, not to this object: they hold for everything on
    // the two layers, and each new pick-up just sets them again.
    world->SetLayerCollision(kPlayerBulletLayer, kLayer, false);
    world->SetLayerCollision(kLayer, kExhaustLayer, false);
  }
}

bool Collectable::PlayerInPlay() const {
  SceneObject* p = player.get();
  return p != nullptr && p->InLoadedScene();
}

void Collectable::Update() {
  if (!PlayerInPlay()) return;
  Vec3 to = player.get()->transform().position() - transform().position();
  // Depth is dropped so that distance and direction are measured in the plane of play.
  to.z = 0.0f;
  distanceToPlayer = Length(to);
  directionVectorNormalized = Utils::UnitVector(to);
  Body* body = object().body;
  // Also guards the division by the distance below.
  if (body == nullptr || distanceToPlayer <= Utils::kUnitEpsilon) return;
  if (Length(body->Velocity()) < 20.0f) {
    // The pull is 50 divided by the distance: 5 at distance 10, 25 at distance 2. It is left out
    // at a speed of 20 or more, whichever way the pick-up is moving.
    body->AddForce(directionVectorNormalized.xy() / distanceToPlayer * 50.0f);
  }
}

void Collectable::OnContactBegin(const Contact& contact) {
  if (contact.otherObject != nullptr) Touch(*contact.otherObject);
}

void Collectable::OnTriggerBegin(Collider& other) {
  Touch(other.object());
}

void Collectable::Touch(SceneObject& other) {
  if (collected || !PlayerInPlay() || other.CompareTag("IgnoreGravity")) return;
  const bool isPlayer = &other == player.get();
  // A shield on a layer that does not heal earns the credit here and leaves the pick-up in place;
  // paid then stops a later healing touch from earning a second one.
  if (!paid && (isPlayer || other.CompareTag("Shield") || other.layer() == kShieldLayer)) {
    paid = true;
    if (SceneObject* goals = Find("LevelGoals")) {
      if (auto* g = goals->Get<LevelGoals>()) g->levelCreditsCurrent += 1;
    }
  }
  if (!isPlayer && !HealsOnLayer(other.layer())) return;
  Health* health = Health::Of(other);
  // Something without health does not use the pick-up up.
  if (health == nullptr) return;
  health->AdjustHealth(healingPoints, nullptr, false);
  collected = true;
  // The sparkle and chime outlive the pick-up, which is gone at the end of this frame.
  if (SceneObject* effect = pickupEffectPrefab.get()) {
    Instantiate(pickupEffectPrefab, transform().position(), effect->transform().rotation());
  }
  Destroy(&object());
}

RK_REGISTER_COMPONENT(Collectable, [](rk::TypeBuilder<Collectable>& t) {
  t.Field("healingPoints", &Collectable::healingPoints);
  t.Field("pickupEffectPrefab", &Collectable::pickupEffectPrefab);
  t.Field("distanceToPlayer", &Collectable::distanceToPlayer);
});

}  // namespace rk::game
