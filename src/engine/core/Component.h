// Base class of every behaviour. A component overrides only the callbacks it uses; the
// scene detects the overrides at compile time and calls nothing else.
//
// Lifecycle: OnCreate and OnEnable run inside the creating/activating call (OnCreate only on
// the first activation), Start later in a start pass (before the first FixedUpdate and the
// first Update), OnEnable again on every re-activation, OnDisable on deactivation and
// destruction, OnDestroy when the object is removed at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/TypeInfo.h"

namespace rk {

class SceneObject;
class Transform;
class Scene;
class Game;
class TypeInfo;
struct Contact;
class Collider;
class Joint;
struct ParticleHit;

class Component : public Handled {
 public:
  Component() = default;
  virtual ~Component();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void PostUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerEnd(Collider&) {}
  virtual void OnParticleHit(SceneObject&, const ParticleHit&) {}
  virtual void OnJointBreak(Joint&) {}
  // Engine hook: the object's layer changed (colliders re-filter their contacts).
  virtual void OnLayerChanged() {}
  // Engine hook for enabled components of a surviving object at a scene change: first it
  // leaves the old scene (arrived false, that scene still complete), then it has joined the
  // next one (arrived true). Physics components move into the new scene's world here.
  virtual void OnSceneMove(bool /*arrived*/) {}

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Game& game() const;
  // Registered type (name, fields, operations); never null.
  const TypeInfo& type() const { return *type_; }
  uint32_t callbacks() const { return callbacks_; }
  bool started() const { return started_; }
  bool enabled() const { return enabled_; }
  // True from Destroy/RemoveComponent on (its handles read null).
  bool destroyed() const { return destroyed_; }
  // Creation number, unique per game; orders components of one object by attachment.
  uint64_t serial() const { return serial_; }

  // Timers by operation name, in game time. See Timers.h for the rules.
  void Schedule(std::string_view operation, float delay);
  void ScheduleRepeating(std::string_view operation, float delay, float interval);
  void Cancel(std::string_view operation);
  void CancelAll();
  bool IsScheduled(std::string_view operation) const;
  bool IsScheduled() const;  // any timer of this component

  // Runs the routine up to its first wait. On an inactive object: logged, not started.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Calls a registered operation by name. The argument is converted to the operation's kind
  // where that is lossless enough (int <-> float, number/bool -> text); an unknown operation
  // or an argument that does not fit is logged once and returns false.
  bool Invoke(std::string_view operation);
  bool Invoke(std::string_view operation, const OperationArg& arg);

  // Lookups (see Scene): active objects of the loaded scene and survivors.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;

  template <class T>
  T* Get() const;

  // Clones a template (or any object) into the loaded scene; see Scene::Instantiate.
  SceneObject* Instantiate(const TemplateRef& original) const;
  SceneObject* Instantiate(const TemplateRef& original, SceneObject* parent) const;
  SceneObject* Instantiate(const TemplateRef& original, Vec3 position, float rotation,
                           SceneObject* parent = nullptr) const;
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, float rotation,
                           SceneObject* parent = nullptr) const;
  // Destroys an object now (delay 0) or after `delay` seconds of game time.
  void Destroy(SceneObject* obj, float delay = 0) const;
  void Destroy(const Ref<SceneObject>& obj, float delay = 0) const { Destroy(obj.get(), delay); }
  // Removes a component (this one or another).
  void Destroy(Component* component) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class CallbackLists;
  friend class ComponentAccess;
  friend class ComponentRegistry;
  template <class T>
  friend T* ComponentCast(Component* c);
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t callbacks_ = 0;
  bool created_ = false;  // OnCreate has run
  bool enabled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;  // Start has run
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool exactType_ = false;  // type_ describes the complete object (casts may use its memo)
  uint64_t serial_ = 0;
  uint32_t registryLive_ = 0;            // scene registries that list it as enabled (one bit each)
  uint32_t registryPresent_ = 0;         // scene registries holding an entry for it (live or not)
  uint32_t timerCount_ = 0;              // pending timers (TimerQueue keeps the count)
  int32_t timerHead_ = -1;               // first of the component's timers in TimerQueue
  uint32_t routineCount_ = 0;            // live routines (RoutineScheduler keeps the count)
  int32_t listIndex_[3] = {-1, -1, -1};  // slots in the scene's FixedUpdate/Update/PostUpdate lists
  int32_t startIndex_ = -1;
};

// Engine-internal access to a component's bookkeeping (timers, routines, scene lists).
class ComponentAccess {
 public:
  static uint32_t& timerCount(Component& c) { return c.timerCount_; }
  static int32_t& timerHead(Component& c) { return c.timerHead_; }
  static uint32_t& routineCount(Component& c) { return c.routineCount_; }
  static int32_t& listIndex(Component& c, int list) { return c.listIndex_[list]; }
  static int32_t& startIndex(Component& c) { return c.startIndex_; }
};

// `c` as a T (a component type or an interface a component implements), or nullptr: a
// dynamic_cast answered from the type's memo after its first use.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c->exactType_) return dynamic_cast<T*>(c);
    std::ptrdiff_t offset;
    if (!c->type_->LookupCast(&kCastKey<T>, &offset)) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : TypeInfo::kNoCast;
      c->type_->RememberCast(&kCastKey<T>, offset);
      return t;
    }
    return offset == TypeInfo::kNoCast ? nullptr
                                       : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

}  // namespace rk

// Component::Get needs the full SceneObject.
#include "engine/core/SceneObject.h"
