/*
 * Runs two timers side by side: SpawnDroid creates or releases a droid about once a second, and
 * CheckBase looks ten times a second for the loss of the base. A new droid is held by a joint
 * while its values are captured and then zeroed, and ReleaseDroid gives them back. The flag
 * droidCaptured tells these steps how far the current droid has come. The arm tracks one droid at
 * a time, and both timers stop when the player is gone.
 */
#include "game/ai/DroidArm.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "game/ai/FlightPatterns.h"

namespace rk::game {

namespace {

constexpr float kArmReach = 40.0f;
constexpr float kInitialisationPoll = 0.05f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

FlightPatterns* PatternsOf(const Ref<SceneObject>& o) {
  SceneObject* s = o.get();
  return s != nullptr ? s->Get<FlightPatterns>() : nullptr;
}

}  // namespace

void DroidArm::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // The random first delay puts arms that start together out of step with each other.
  Schedule("SpawnDroid", game().random().Range(0.0f, 1.0f));
  Schedule("CheckBase", 0.1f);
}

void DroidArm::SpawnDroid() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  if (distanceToPlayer < kArmReach) {
    Random& random = game().random();
    // The chance is rolled on each pass in range while no droid is held, so 0.25 takes about four
    // passes on average.
    if (!droidInstance && droidPrefab && random.Value() < spawnProbability) {
      SceneObject* droid = Instantiate(droidPrefab, transform().position(), transform().rotation());
      if (droid != nullptr) {
        droidInstance = droid->ref();
        droidCaptured = false;
        auto& joint = droid->AddComponent<FixedJoint>();
        joint.breakForce = 99.0f;
        joint.breakTorque = 99.0f;
        joint.dampingRatio = 1.0f;
        joint.SetConnectedBody(object().Get<Body>());
        Schedule("CaptureDroidProperties", 0.05f);
        Schedule("FreezeDroid", 0.1f);
      }
    }
    // This roll also covers a droid spawned earlier in the same pass, so a release can come before
    // its values were captured.
    if (droidInstance && random.Value() < releaseProbability) ReleaseDroid();
  }
  // Scheduled out of range as well, so the arm resumes when the player comes near.
  Schedule("SpawnDroid", 1.0f);
}

void DroidArm::CaptureDroidProperties() {
  FlightPatterns* fp = PatternsOf(droidInstance);
  // Without a droid the polling simply ends; the next spawn schedules it afresh.
  if (fp == nullptr || droidCaptured) return;
  // The droid's fighting values exist only once it has initialised (0.1 s after it starts);
  // saving them earlier would save zeros and release a droid that can never thrust.
  if (!fp->initialised) {
    Schedule("CaptureDroidProperties", kInitialisationPoll);
    return;
  }
  droidShootRange = fp->shootRange;
  droidPower = fp->GetStartPower();
  droidCaptured = true;
}

void DroidArm::FreezeDroid() {
  FlightPatterns* fp = PatternsOf(droidInstance);
  if (fp == nullptr) return;
  // Frozen only after its values were saved, so that initialisation cannot undo the freeze.
  if (!droidCaptured) {
    Schedule("FreezeDroid", kInitialisationPoll);
    return;
  }
  // These are the two values that were captured and that ReleaseDroid restores. Zeroing another
  // field here would need the same capture and restore.
  fp->shootRange = 0.0f;
  fp->OverwriteStartPower(0.0f);
}

void DroidArm::ReleaseDroid() {
  SceneObject* droid = droidInstance.get();
  // With no droid held, the effect and the counter are skipped too.
  if (droid == nullptr) return;
  if (auto* joint = droid->Get<FixedJoint>()) droid->RemoveComponent(*joint);
  if (FlightPatterns* fp = droid->Get<FlightPatterns>()) {
    if (droidCaptured) {
      fp->shootRange = droidShootRange;
      fp->OverwriteStartPower(droidPower);
    } else {
      // Released before it was ever frozen: it keeps its own values and is never frozen now.
      Cancel("CaptureDroidProperties");
      Cancel("FreezeDroid");
    }
  }
  if (releaseEffectPrefab) {
    SceneObject* effect = Instantiate(releaseEffectPrefab, transform().position(), 0.0f);
    releaseEffectInstance = effect != nullptr ? effect->ref() : Ref<SceneObject>();
  }
  // Emptying the reference lets SpawnDroid create the next droid, and a freeze still pending for
  // this one then finds nothing to act on.
  droidInstance = Ref<SceneObject>();
  ++droidsReleased;
}

void DroidArm::CheckBase() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  // An empty baseObject counts as lost. The loss is acted on only with the player closer than 40;
  // until then the check keeps running.
  if (!baseObject && distanceToPlayer < kArmReach) {
    ReleaseDroid();
    return;
  }
  Schedule("CheckBase", 0.1f);
}

RK_REGISTER_COMPONENT(DroidArm, [](TypeBuilder<DroidArm>& t) {
  t.Field("baseObject", &DroidArm::baseObject);
  t.Field("droidPrefab", &DroidArm::droidPrefab);
  t.Field("releaseEffectPrefab", &DroidArm::releaseEffectPrefab);
  t.Field("spawnProbability", &DroidArm::spawnProbability);
  t.Field("releaseProbability", &DroidArm::releaseProbability);
  t.Field("distanceToPlayer", &DroidArm::distanceToPlayer);
  t.Field("droidInstance", &DroidArm::droidInstance);
  t.Field("droidShootRange", &DroidArm::droidShootRange);
  t.Field("droidPower", &DroidArm::droidPower);
  t.Field("droidsReleased", &DroidArm::droidsReleased);
  t.Operation("SpawnDroid", &DroidArm::SpawnDroid);
  t.Operation("CheckBase", &DroidArm::CheckBase);
  t.Operation("CaptureDroidProperties", &DroidArm::CaptureDroidProperties);
  t.Operation("FreezeDroid", &DroidArm::FreezeDroid);
  t.Operation("ReleaseDroid", &DroidArm::ReleaseDroid);
});

}  // namespace rk::game
