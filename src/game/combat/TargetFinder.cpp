/*
 * Keeps a marker object on the target that is currently locked. ChangeTarget gathers the
 * candidates in range and moves the lock to the next one, either on a key press or from AutoLock,
 * while SetTargetExternally locks a given object directly. Both remove the old marker before
 * CreateMarker makes a new one, then tell its TargetSquare what to follow. ApplyLoadout must see a
 * loaded game state before it decides whether the self-repeating AutoLock starts.
 */
#include "game/settings/ControlBindings.h"
#include "game/combat/TargetFinder.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/TargetSquare.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kLoadoutPollInterval = 0.05f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

// The object a candidate stands for: the one carrying its body, else its own.
SceneObject& Owner(Collider& collider) {
  Body* body = collider.attachedBody();
  return body != nullptr ? body->object() : collider.object();
}

}  // namespace

void TargetFinder::Start() {
  ApplyLoadout();
}

void TargetFinder::ApplyLoadout() {
  SceneObject* status = Find("GameStatus");
  GameStatus* state = status != nullptr ? status->Get<GameStatus>() : nullptr;
  if (state != nullptr && !state->isLoaded) {
    // The weapon level is read only after loading, so this tries again every 0.05 s until then.
    Schedule("ApplyLoadout", kLoadoutPollInterval);
    return;
  }
  if (state != nullptr) gsX = Ref<GameStatus>(state);
  const int weapon = state != nullptr ? state->secondaryWeaponCurrent : 1;
  // AutoLock reschedules itself for good, so the flag keeps a repeated ApplyLoadout from starting
  // a second chain beside the first. Without a game state the weapon counts as 1 and no chain
  // starts.
  if ((weapon == 3 || weapon == 4) && !autoLockStarted) {
    autoLockStarted = true;
    Schedule("AutoLock", kAutoLockInterval);
  }
}

void TargetFinder::Update() {
  // Both name the lock action's defaults; the player's bindings answer.
  const ControlBindings& bindings = ControlBindings::Of(game());
  if ((!changeTarget.empty() && bindings.Pressed(changeTarget)) ||
      (!padButton.empty() && bindings.Pressed(padButton))) {
    ChangeTarget();
  }
}

void TargetFinder::DestroyMarker() {
  // There is one marker at most; a destroyed object is skipped by the lookup at once.
  while (SceneObject* marker = FindWithTag("TargetSquare")) Destroy(marker);
  targetSquare.reset();
}

SceneObject* TargetFinder::CreateMarker(Vec3 at) {
  SceneObject* marker = Instantiate(targetSquarePrefab, at, 0.0f);
  if (marker == nullptr) return nullptr;
  // Missiles find the lock by this tag, and the marker's own component keeps it on target.
  if (!marker->CompareTag("TargetSquare")) marker->SetTag("TargetSquare");
  // Callers use the marker's TargetSquare without a null check, so it has to exist by the time the
  // marker is returned.
  if (marker->Get<TargetSquare>() == nullptr) marker->AddComponent<TargetSquare>();
  targetSquare = marker->ref();
  return marker;
}

// Every early return comes before DestroyMarker, so a disabled lock, a missing physics world or an
// empty search leaves the present marker in place.
void TargetFinder::ChangeTarget() {
  if (!lockEnabled) return;
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;
  const uint32_t mask = world->LayerMask(
      {"HostileLife", "PlanetLife", "BuildingPartsHostile", "HostileObjects", "EnemyShields"});
  nearbyColliders.clear();
  for (Collider* collider : world->OverlapCircle(Flat(transform().position()), kLockRange, mask)) {
    if (collider == nullptr) continue;
    SceneObject& owner = Owner(*collider);
    bool seen = false;
    // Candidates are compared by owner, not by collider, so a body with three colliders takes one
    // step of the cycle instead of three.
    for (const Ref<Collider>& c : nearbyColliders) {
      if (c && &Owner(*c.get()) == &owner) seen = true;
    }
    if (!seen) nearbyColliders.emplace_back(collider);
  }
  if (nearbyColliders.empty()) return;  // nothing in range: the current lock stays

  DestroyMarker();
  Vec3 at = transform().position();
  // The index outlives each search while the list is rebuilt, so it may point past the end. With
  // three candidates it runs 0, 1, 2, and the next call finds 3 and wraps to 0.
  if (targetI >= static_cast<int>(nearbyColliders.size()) || targetI < 0) targetI = 0;
  Collider* candidate = nearbyColliders[static_cast<size_t>(targetI)].get();
  SceneObject* locked = nullptr;
  if (candidate != nullptr) {
    Body* body = candidate->attachedBody();
    // A candidate without a body, or with a mass below 0.2, is not locked; the marker then appears
    // at the finder's own position.
    if (body != nullptr && body->Mass() >= kLightestTarget) {
      locked = &body->object();
      // The marker takes the target's x and y but keeps the finder's z.
      at = Vec3{locked->transform().position().x, locked->transform().position().y, at.z};
    }
  }
  SceneObject* marker = CreateMarker(at);
  if (locked != nullptr) {
    target = locked->ref();
    if (marker != nullptr) marker->Get<TargetSquare>()->targetObject = locked->ref();
  }
  // A light candidate leaves a marker without a target, which removes itself next frame.
  ++targetI;
}

// This ignores lockEnabled and leaves target and targetI alone, so the next ChangeTarget carries
// on the cycle from where it stood.
void TargetFinder::SetTargetExternally(SceneObject* easyRotateTarget) {
  if (easyRotateTarget == nullptr) return;
  DestroyMarker();
  const Vec3 p = easyRotateTarget->transform().position();
  if (SceneObject* marker = CreateMarker(Vec3{p.x, p.y, transform().position().z})) {
    marker->Get<TargetSquare>()->targetObject = easyRotateTarget->ref();
  }
}

void TargetFinder::ChangeLockMode(bool lockMode) {
  // Switching the lock off stops further searches but does not remove a marker that already
  // exists.
  lockEnabled = lockMode;
}

void TargetFinder::AutoLock() {
  SceneObject* marker = FindWithTag("TargetSquare");
  if (marker != nullptr) {
    distanceToTargetSquare =
        Distance(Flat(transform().position()), Flat(marker->transform().position()));
  }
  // The distance is fresh whenever a marker exists; without one the first test decides and the old
  // value is not consulted. Each retake goes through ChangeTarget and so also advances the cycle.
  if (marker == nullptr || distanceToTargetSquare > kLockRange) ChangeTarget();
  // Rescheduling happens even while the lock is disabled, so automatic locking resumes by itself
  // once ChangeLockMode enables it again.
  Schedule("AutoLock", kAutoLockInterval);
}

RK_REGISTER_COMPONENT(TargetFinder, [](rk::TypeBuilder<TargetFinder>& t) {
  t.Field("changeTarget", &TargetFinder::changeTarget);
  t.Field("padButton", &TargetFinder::padButton);
  t.Field("targetSquarePrefab", &TargetFinder::targetSquarePrefab);
  t.Field("lockEnabled", &TargetFinder::lockEnabled);
  t.Field("targetSquare", &TargetFinder::targetSquare);
  t.Field("target", &TargetFinder::target);
  t.Field("targetI", &TargetFinder::targetI);
  t.Field("distanceToTargetSquare", &TargetFinder::distanceToTargetSquare);
  t.Operation("ChangeTarget", &TargetFinder::ChangeTarget);
  t.Operation("ChangeLockMode", &TargetFinder::ChangeLockMode);
  t.Operation("AutoLock", &TargetFinder::AutoLock);
  t.Operation("ApplyLoadout", &TargetFinder::ApplyLoadout);
});

}  // namespace rk::game
