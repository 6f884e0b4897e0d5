// A node of the scene: name, tag, layer, active flag, parent/children, transform and an
// ordered list of components. Objects are owned by their Scene and referred to by Ref.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace rk {

class Scene;
class Game;
class Body;

class SceneObject : public Handled {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  // The empty string means "no tag".
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; colliders re-filter their contacts

  // Activation is immediate: OnCreate (first time), OnEnable and the body's return to the
  // world happen inside the call, for the whole subtree.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject* FindChild(std::string_view name) const;  // direct child or "a/b" path
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component at run time: on an active object OnCreate and OnEnable run inside the
  // call, Start in the next start pass.
  template <class T>
  T& AddComponent();
  // First component of type T (or derived), nullptr when none.
  template <class T>
  T* Get() const;
  // All components of type T in declaration order.
  template <class T>
  std::vector<T*> GetAll() const;
  // Self first, then children depth-first; objects inactive by themselves (and their
  // subtrees) are skipped unless includeInactive. Self is always searched.
  template <class T>
  T* FindInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes a component (OnDisable at once, OnDestroy and release at the end of the frame).
  void RemoveComponent(Component& c);

  // False for templates and for objects of a scene being unloaded; true for survivors.
  bool InLoadedScene() const;
  bool IsTemplate() const;
  // True from Destroy on: handles read null and lookups skip it.
  bool IsDestroyed() const { return destroyed_; }
  // Marks a root object to survive scene changes (it moves into the next scene).
  void SetSurvivesSceneChange(bool survives = true) { survives_ = survives; }
  bool SurvivesSceneChange() const { return survives_; }

  Scene& scene() const { return *scene_; }
  Game& game() const;
  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }
  // Creation number, unique per game; orders lookups and contact dispatch.
  uint64_t serial() const { return serial_; }
  // Union of the callback masks of the components.
  uint32_t callbacks() const { return callbacks_; }

  // Physics body of this object (filled by physics when a Body component is enabled).
  Body* body = nullptr;

  // Calls a callback on every live component of the object that overrides it. Physics and
  // particles use these; they do not check activity (see the contact dispatch rules).
  template <class F>
  void ForEachWith(Callback cb, F&& f);

 private:
  friend class Scene;
  friend class Transform;
  friend class ComponentRegistry;
  SceneObject(Scene& scene, std::string name);
  Component& AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type, uint32_t mask);
  void PropagateActive();
  Component* FirstOf(bool (*match)(const Component&)) const;

  Scene* scene_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool survives_ = false;
  bool indexed_ = false;
  uint32_t callbacks_ = 0;
  uint64_t serial_ = 0;
  size_t sceneIndex_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace rk

#include "engine/core/TypeInfo.h"

namespace rk {

template <class T>
T& SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  return static_cast<T&>(
      AttachComponent(std::make_unique<T>(), TypeInfoOf<T>(), CallbackMaskOf<T>()));
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if (T* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
  if (T* t = Get<T>()) return t;
  for (SceneObject* child : children_) {
    if (child->destroyed_ || (!includeInactive && !child->activeSelf_)) continue;
    if (T* t = child->FindInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindAllInChildren(bool includeInactive) const {
  std::vector<T*> out = GetAll<T>();
  for (SceneObject* child : children_) {
    if (child->destroyed_ || (!includeInactive && !child->activeSelf_)) continue;
    std::vector<T*> sub = child->FindAllInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class F>
void SceneObject::ForEachWith(Callback cb, F&& f) {
  if (!(callbacks_ & cb)) return;
  // Index loop: a callback may add components to this object. Destroyed components are
  // still called: both sides of a recorded contact hear of it within the pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->callbacks() & cb) f(*c);
  }
}

template <class T>
T* Component::Get() const {
  return object_->Get<T>();
}

}  // namespace rk
