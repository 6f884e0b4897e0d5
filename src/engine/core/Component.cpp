/*
 * Gives behaviours short calls for work done elsewhere: timers, routines, lookups, cloning and
 * removal are passed on to the game, its scene or the owning object. All of them reach the game
 * through object_. Invoke does more itself: it finds the operation by name in type_, fits the
 * argument to the declared kind with Convert, and then calls it.
 */
#include "engine/core/Component.h"

#include <optional>

#include "engine/core/Game.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Timers.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneManager.h"

namespace rk {

Component::~Component() = default;

// object_ starts null, so this and the two accessors below cannot be used in a component's
// constructor; OnCreate is the earliest callback for such work.
Transform& Component::transform() const {
  return object_->transform();
}
Scene& Component::scene() const {
  return object_->scene();
}
Game& Component::game() const {
  return object_->game();
}

// The current game time is passed as the starting point for the delay; interval 0 and false make
// it a single shot. A destroyed component gets no new timers.
void Component::Schedule(std::string_view operation, float delay) {
  if (destroyed_) return;
  game().timers().Schedule(*this, operation, game().time().time(), delay, 0, false);
}

void Component::ScheduleRepeating(std::string_view operation, float delay, float interval) {
  if (destroyed_) return;
  game().timers().Schedule(*this, operation, game().time().time(), delay, interval, true);
}

void Component::Cancel(std::string_view operation) {
  game().timers().Cancel(*this, operation);
}
void Component::CancelAll() {
  game().timers().CancelAll(*this);
}
bool Component::IsScheduled(std::string_view operation) const {
  return game().timers().IsScheduled(*this, operation);
}
// Reads the component's own count, so no timer search is needed.
bool Component::IsScheduled() const {
  return timerCount_ > 0;
}

void Component::StartRoutine(Routine routine) {
  // Allowed from OnCreate too (the object is active then, the component not yet enabled).
  if (destroyed_ || !object_->ActiveInHierarchy()) {
    game().log().Line("StartRoutine on an inactive object \"" + object_->name() + "\" was ignored");
    return;
  }
  game().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // The count spares components without routines a trip to the scheduler.
  if (routineCount_ > 0) game().routines().StopAll(*this);
}

bool Component::Invoke(std::string_view operation) {
  return Invoke(operation, OperationArg{});
}

namespace {
// The argument in the operation's kind, or nullopt when it does not fit.
std::optional<OperationArg> Convert(const OperationArg& a, ArgKind kind) {
  // Each case tries the exact kind first, then the conversions it accepts. An int 3 becomes true,
  // 3.0f or "3" as needed, while a bool fits only a bool operation or one that takes nothing.
  switch (kind) {
    // An operation without a parameter accepts any argument and drops it.
    case ArgKind::kNone:
      return OperationArg{};
    case ArgKind::kBool:
      if (auto* b = std::get_if<bool>(&a)) return OperationArg{*b};
      if (auto* i = std::get_if<int>(&a)) return OperationArg{*i != 0};
      break;
    case ArgKind::kInt:
      if (auto* i = std::get_if<int>(&a)) return OperationArg{*i};
      // The cast cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
      if (auto* f = std::get_if<float>(&a)) return OperationArg{static_cast<int>(*f)};
      break;
    case ArgKind::kFloat:
      if (auto* f = std::get_if<float>(&a)) return OperationArg{*f};
      if (auto* i = std::get_if<int>(&a)) return OperationArg{static_cast<float>(*i)};
      break;
    case ArgKind::kString:
      if (auto* s = std::get_if<std::string>(&a)) return OperationArg{*s};
      if (auto* i = std::get_if<int>(&a)) return OperationArg{std::to_string(*i)};
      // A missing argument counts as empty text; the bool, int and float kinds refuse it.
      if (std::holds_alternative<std::monostate>(a)) return OperationArg{std::string()};
      break;
  }
  return std::nullopt;
}
}  // namespace

// True means the operation was found and called; it says nothing about what the operation
// achieved.
bool Component::Invoke(std::string_view operation, const OperationArg& arg) {
  const OperationInfo* op = type_->FindOperation(operation);
  if (!op) {
    game().log().Once(type_->name() + "::" + std::string(operation),
                      "Unknown operation \"" + std::string(operation) + "\" on " + type_->name());
    return false;
  }
  std::optional<OperationArg> converted = Convert(arg, op->arg);
  if (!converted) {
    // The "/arg" suffix gives this message its own once-only key, so an unknown-operation report
    // under the plain key does not silence it.
    game().log().Once(type_->name() + "::" + std::string(operation) + "/arg",
                      "Operation \"" + std::string(operation) + "\" of " + type_->name() +
                          " was called with an argument of the wrong kind");
    return false;
  }
  // From here the argument holds the kind that op->arg declares, or the default value for kNone.
  op->invoke(*this, *converted);
  return true;
}

// Searches the game's current scene, not scene(), which is the one this object belongs to.
SceneObject* Component::Find(std::string_view name) const {
  return game().scene().Find(name);
}
SceneObject* Component::FindWithTag(std::string_view tag) const {
  return game().scene().FindWithTag(tag);
}

// The clone likewise goes into the game's current scene, whichever scene the caller's object is
// in.
SceneObject* Component::Instantiate(const TemplateRef& original) const {
  return game().scene().Instantiate(original);
}
SceneObject* Component::Instantiate(const TemplateRef& original, SceneObject* parent) const {
  return game().scene().Instantiate(original, parent);
}
SceneObject* Component::Instantiate(const TemplateRef& original, Vec3 position, float rotation,
                                    SceneObject* parent) const {
  return game().scene().Instantiate(original, position, rotation, parent);
}
SceneObject* Component::Instantiate(const SceneObject& original, Vec3 position, float rotation,
                                    SceneObject* parent) const {
  return game().scene().Instantiate(original, position, rotation, parent);
}

// Here the target's own scene does the work, not the caller's. Null is ignored.
void Component::Destroy(SceneObject* obj, float delay) const {
  if (obj) obj->scene().Destroy(*obj, delay);
}

void Component::Destroy(Component* component) const {
  if (component) component->object().RemoveComponent(*component);
}

}  // namespace rk
