/*
 * Runs as a chain of scheduled steps: set-up, then a poll that reschedules itself until enough
 * dependencies are gone, then repeated damage until the object is destroyed. Set-up must come
 * before the first poll, since it records which references were ever filled and whether there was
 * a joint to lose. Steps are scheduled by string, under the same names the registration at the end
 * uses, so a rename must change both.
 */
#include "game/world/AddDependentGameObject.h"

#include <string>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Joint.h"
#include "game/combat/Health.h"

namespace rk::game {

namespace {
bool CarriesJoint(SceneObject& o) {
  for (const auto& c : o.components()) {
    // A destroyed component may still be listed, so it is skipped; otherwise a broken joint would
    // count as present.
    if (!c->destroyed() && dynamic_cast<Joint*>(c.get()) != nullptr) return true;
  }
  return false;
}
}  // namespace

// Index i means object i+2 here and in Added; the two lists must keep the same order.
std::array<Ref<SceneObject>*, 8> AddDependentGameObject::Further() {
  return {&object2ToDependOn, &object3ToDependOn, &object4ToDependOn, &object5ToDependOn,
          &object6ToDependOn, &object7ToDependOn, &object8ToDependOn, &object9ToDependOn};
}

std::array<bool*, 8> AddDependentGameObject::Added() {
  return {&object2Added, &object3Added, &object4Added, &object5Added,
          &object6Added, &object7Added, &object8Added, &object9Added};
}

void AddDependentGameObject::Start() {
  Random& random = game().random();
  // Scales the fields in place, so a second call would compound. The default delay of 0.5 becomes
  // roughly 0.4 to 0.6, and -10 damage roughly -8 to -12.
  destroyAfterDelay *= random.Range(0.8f, 1.2f);
  stepDuration *= random.Range(0.8f, 1.2f);
  damagePerStep *= random.Range(0.8f, 1.2f);
  Schedule("InitiateObjects", 0.5f);
  Schedule("CheckIfObjectExists", 1.0f);
}

void AddDependentGameObject::InitiateObjects() {
  auto further = Further();
  auto added = Added();
  for (size_t i = 0; i < further.size(); ++i) {
    // A slot empty at this moment is never counted as a loss later. objectsLoaded starts at 1 for
    // the main dependency, so two filled slots make it 3; running this twice would count them
    // again.
    if (*further[i]) {
      *added[i] = true;
      ++objectsLoaded;
    }
  }
  if (SceneObject* main = objectToDependOn.get()) {
    // Remembers that a joint existed, so its later absence can be read as a break.
    if (killIfJointAndBroken && CarriesJoint(*main)) hasJoint = true;
  }
}

void AddDependentGameObject::CheckIfObjectExists() {
  objectsDestroyed = 0;
  SceneObject* main = objectToDependOn.get();
  // A main reference that was never set also counts as gone; with no further dependencies, 1 >= 1
  // triggers on the first poll.
  if (main == nullptr) ++objectsDestroyed;
  auto further = Further();
  auto added = Added();
  for (size_t i = 0; i < further.size(); ++i) {
    if (*added[i] && !*further[i]) ++objectsDestroyed;
  }
  // The null test stops a lost main object from counting twice. With main plus two others, a
  // broken joint is 1 of 3 and triggers alone only under killIfEitherIsDestroyed.
  if (main != nullptr && hasJoint && !CarriesJoint(*main)) ++objectsDestroyed;
  const bool trigger =
      killIfEitherIsDestroyed ? objectsDestroyed > 0 : objectsDestroyed >= objectsLoaded;
  if (trigger) {
    // Polling is not rescheduled from here, so the trigger is final.
    triggered = true;
    Schedule("DestroyMyself", destroyAfterDelay);
  } else {
    Schedule("CheckIfObjectExists", 0.2f);
  }
}

void AddDependentGameObject::DestroyMyself() {
  Health* health = Health::Of(object());
  if (health == nullptr) {
    Destroy(&object());  // nothing to wear down: it simply goes with its host
    return;
  }
  health->AdjustHealth(damagePerStep, nullptr, false);
  // Tested after the damage, since that step may have destroyed the object.
  if (!object().IsDestroyed()) Schedule("DestroyMyself", stepDuration);
}

RK_REGISTER_COMPONENT(AddDependentGameObject, [](rk::TypeBuilder<AddDependentGameObject>& t) {
  t.Field("objectToDependOn", &AddDependentGameObject::objectToDependOn);
  t.Field("object2ToDependOn", &AddDependentGameObject::object2ToDependOn);
  t.Field("object3ToDependOn", &AddDependentGameObject::object3ToDependOn);
  t.Field("object4ToDependOn", &AddDependentGameObject::object4ToDependOn);
  t.Field("object5ToDependOn", &AddDependentGameObject::object5ToDependOn);
  t.Field("object6ToDependOn", &AddDependentGameObject::object6ToDependOn);
  t.Field("object7ToDependOn", &AddDependentGameObject::object7ToDependOn);
  t.Field("object8ToDependOn", &AddDependentGameObject::object8ToDependOn);
  t.Field("object9ToDependOn", &AddDependentGameObject::object9ToDependOn);
  t.Field("killIfEitherIsDestroyed", &AddDependentGameObject::killIfEitherIsDestroyed);
  t.Field("killIfJointAndBroken", &AddDependentGameObject::killIfJointAndBroken);
  t.Field("destroyAfterDelay", &AddDependentGameObject::destroyAfterDelay);
  t.Field("damagePerStep", &AddDependentGameObject::damagePerStep);
  t.Field("stepDuration", &AddDependentGameObject::stepDuration);
  t.Field("objectsLoaded", &AddDependentGameObject::objectsLoaded);
  t.Field("objectsDestroyed", &AddDependentGameObject::objectsDestroyed);
  t.Field("hasJoint", &AddDependentGameObject::hasJoint);
  t.Operation("InitiateObjects", &AddDependentGameObject::InitiateObjects);
  t.Operation("CheckIfObjectExists", &AddDependentGameObject::CheckIfObjectExists);
  t.Operation("DestroyMyself", &AddDependentGameObject::DestroyMyself);
});

}  // namespace rk::game
