// A scene: owns its objects and its physics world, indexes them by name and tag, and keeps
// the per-callback lists the frame loop walks. One scene is loaded at a time (see
// SceneManager); templates live in a separate, never-running template store.
//
// Lookups (Find, FindWithTag, FindAllWithTag) see active objects of the loaded scene and
// the survivors, never templates, never inactive or destroyed objects; when several match,
// the first created wins.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CallbackLists.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StringHash.h"
#include "engine/core/TemplateRef.h"

namespace rk {

class Game;
class PhysicsWorld;
class Component;

class Scene {
 public:
  enum class Kind { kLoaded, kTemplates };
  Scene(Game& game, std::string name, Kind kind = Kind::kLoaded);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Game& game() const { return game_; }
  bool IsTemplateStore() const { return kind_ == Kind::kTemplates; }
  // True while this is the game's loaded scene (false once it starts unloading).
  bool IsLoaded() const { return loaded_; }
  // Settings of the scene file ("settings": gravity, cameras, background, ...).
  const nlohmann::json& settings() const { return settings_; }
  nlohmann::json& settings() { return settings_; }
  PhysicsWorld* physics() const { return physics_.get(); }

  // A new empty object (active, at the origin), created at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Clones `original` (a template or any object) with its children. The clone keeps the
  // original's name and authored active flag; references inside the cloned tree point at
  // the clone, references outside stay. Without a pose the original's local pose is kept.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, float rotation,
                           SceneObject* parent = nullptr);
  SceneObject* Instantiate(const TemplateRef& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const TemplateRef& original, Vec3 position, float rotation,
                           SceneObject* parent = nullptr);
  // At once: handles read null, lookups skip it, its components are disabled and its
  // timers and routines end; removal (OnDestroy, memory) at the end of the frame. With a
  // delay, all of that happens once `delay` seconds of game time have passed.
  void Destroy(SceneObject& obj, float delay = 0);
  void RemoveComponent(Component& c);

  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // Root objects in creation order; destroyed ones skipped. Survivors count only when asked
  // for: they belong to no scene of their own (as if kept in a scene of survivors).
  std::vector<SceneObject*> RootObjects(bool includeSurvivors = false) const;
  size_t ActiveRootCount(bool includeSurvivors = false) const;
  // All objects, in creation order (destroyed ones skipped).
  template <class F>
  void ForEachObject(F&& f) const;
  size_t ObjectCount() const { return objects_.size() - removedSlots_; }
  // Every enabled component that is a T (a component type, or an interface such as
  // Renderable), in creation order, from lists kept as components are enabled and disabled:
  // no scan of the scene. Components enabled during the walk wait for the next one.
  template <class T, class F>
  void ForEachEnabled(F&& f) {
    registry_.ForEach<T>(objects_, std::forward<F>(f));
  }
  template <class T>
  size_t EnabledCount() {
    return registry_.Count<T>(objects_);
  }

  // ---- frame loop (engine side) ----
  void RunStartPass();
  void RunFixedUpdate();
  void RunUpdate();
  void RunPostUpdate();
  // Removes the objects and components destroyed so far (OnDestroy, then memory).
  void RemoveDestroyed();
  bool HasPendingRemovals() const {
    return !pendingObjects_.empty() || !pendingComponents_.empty();
  }

  // ---- scene manager side ----
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  // Detaches the survivors (root objects marked to survive, with their subtrees; parents
  // before children) for the next scene, which adopts them.
  std::vector<std::unique_ptr<SceneObject>> TakeSurvivors();
  void Adopt(std::vector<std::unique_ptr<SceneObject>> nodes);
  // Destroys every object (scene unload).
  void DestroyAll();
  // Loader side: an object with no callbacks run yet (activated later with Activate).
  SceneObject& NewObject(std::string name, SceneObject* parent);
  Component& AttachNew(SceneObject& obj, std::unique_ptr<Component> c, const TypeInfo& type);
  // Runs OnCreate/OnEnable for an object tree built with NewObject, if it is active.
  void Activate(SceneObject& root);

 private:
  friend class SceneObject;
  void Index(SceneObject& obj);
  void Unindex(SceneObject& obj);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroyed(SceneObject& obj);
  void KillComponent(Component& c);
  void CompactObjects();

  Game& game_;
  std::string name_;
  Kind kind_;
  bool loaded_ = false;
  nlohmann::json settings_ = nlohmann::json::object();
  std::unique_ptr<PhysicsWorld> physics_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null = removed
  size_t removedSlots_ = 0;
  StringMap<std::vector<SceneObject*>> byName_;
  StringMap<std::vector<SceneObject*>> byTag_;

  CallbackLists lists_;
  ComponentRegistry registry_;

  std::vector<SceneObject*> pendingObjects_;           // destroyed, awaiting removal
  std::vector<SceneObject*> removeRoots_, removeAll_;  // reused by RemoveDestroyed
  std::vector<Component*> removeComponents_;
  std::vector<Component*> pendingComponents_;  // removed components awaiting release
  ObjectCloner cloner_;
};

template <class F>
void Scene::ForEachObject(F&& f) const {
  for (const auto& o : objects_) {
    if (o && !o->IsDestroyed()) f(*o);
  }
}

}  // namespace rk
