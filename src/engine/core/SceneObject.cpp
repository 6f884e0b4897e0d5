/*
 * Keeps an object's own state and passes its changes on to the scene. Activation flows down the
 * tree: SetActive changes the object's own flag, and PropagateActive derives the effective one
 * from the parent and has the scene enable or disable components. Renaming and retagging go
 * through the scene's maps, and removal of components is left to the scene.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"

namespace rk {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  for (auto& c : components_) HandleBinding::Release(*c);
  HandleBinding::Release(*this);
}

Game& SceneObject::game() const {
  return scene_->game();
}

void SceneObject::SetName(std::string name) {
  if (name == name_) return;
  bool indexed = indexed_;
  // The maps are keyed by the old name, so the entry has to go before the change and return after
  // it.
  if (indexed) scene_->Unindex(*this);
  name_ = std::move(name);
  if (indexed) scene_->Index(*this);
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  bool indexed = indexed_;
  if (indexed) scene_->Unindex(*this);
  tag_ = std::move(tag);
  if (indexed) scene_->Index(*this);
}

void SceneObject::SetLayer(int layer) {
  // Out-of-range layers are clamped: 40 becomes 31, -3 becomes 0.
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  ForEachWith(kOnLayerChanged, [](Component& c) {
    if (!c.destroyed()) c.OnLayerChanged();
  });
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!destroyed_) PropagateActive();
}

void SceneObject::PropagateActive() {
  bool want = !destroyed_ && activeSelf_ &&
              (parent_ ? parent_->activeInHierarchy_ : !scene_->IsTemplateStore());
  // Stops the walk where nothing changes, such as below a child that is switched off itself.
  if (want == activeInHierarchy_) return;
  activeInHierarchy_ = want;
  // Index loops throughout: callbacks may add components and children, or flip the state
  // back, in which case the rest of this pass is skipped (the nested call did the work).
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != want) break;
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    if (want && !c.enabled()) {
      scene_->EnableComponent(c);
    } else if (!want && c.enabled()) {
      scene_->DisableComponent(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != want) break;
    children_[i]->PropagateActive();
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  if (name.empty() || name == ".") return const_cast<SceneObject*>(this);
  size_t slash = name.find('/');
  // For "arm/hand", slash is 3, head is "arm" and the recursion gets "hand". If one "arm" has no
  // "hand", the next sibling named "arm" is tried.
  std::string_view head = name.substr(0, slash);
  for (SceneObject* c : children_) {
    if (c->destroyed_ || c->name_ != head) continue;
    if (slash == std::string_view::npos) return c;
    if (SceneObject* r = c->FindChild(name.substr(slash + 1))) return r;
  }
  return nullptr;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type,
                                        uint32_t mask) {
  Component& ref = *c;
  ref.object_ = this;
  ref.type_ = &type;
  ref.callbacks_ = mask;
  // typeid(ref) gives the dynamic type, so the flag is false when type describes only a base
  // class.
  ref.exactType_ = type.type() == typeid(ref);
  ref.serial_ = game().NextComponentSerial();
  HandleBinding::Bind(ref, game().handles());
  callbacks_ |= mask;
  components_.push_back(std::move(c));
  // Comes last, since OnCreate and OnEnable may already use the fields set above.
  if (activeInHierarchy_) scene_->EnableComponent(ref);
  return ref;
}

void SceneObject::RemoveComponent(Component& c) {
  if (&c.object() != this || c.destroyed()) return;
  scene_->KillComponent(c);
}

bool SceneObject::InLoadedScene() const {
  return !destroyed_ && scene_->IsLoaded();
}
bool SceneObject::IsTemplate() const {
  return scene_->IsTemplateStore();
}

}  // namespace rk
