/*
 * Runs the life cycle of a scene's objects and components, from creation and activation through
 * deferred destruction to the hand-over of survivors. Objects are built inactive, then switched on
 * by Activate, which reaches EnableComponent through SceneObject::PropagateActive. Destruction has
 * two phases: marking disables components and drops handles and lookups at once, while memory
 * stays until RemoveDestroyed, so pointers held by running callbacks remain usable. The object
 * slots, name and tag maps, callback lists and registry describe the same objects and have to
 * change together. A survivor moves by TakeSurvivors on the old scene, then Adopt on the new one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/HandleTable.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Timers.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

namespace {
// x is taken by value, since std::remove shifts elements and could overwrite a reference into v.
// The remaining elements keep their order.
template <class V>
void EraseValue(V& v, typename V::value_type x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

Scene::Scene(Game& game, std::string name, Kind kind)
    : game_(game), name_(std::move(name)), kind_(kind) {
  if (kind_ == Kind::kLoaded) physics_ = std::make_unique<PhysicsWorld>(*this);
}

// OnDestroy hooks run first, while the world still exists; whatever they leave behind goes with
// objects_.clear(), and the world is released last.
Scene::~Scene() {
  DestroyAll();
  RemoveDestroyed();
  registry_.Purge();
  objects_.clear();
  physics_.reset();
}

// ---------------------------------------------------------------- objects

SceneObject& Scene::NewObject(std::string name, SceneObject* parent) {
  // Leaves the object inactive and runs no callbacks, so the caller can finish building it before
  // Activate.
  auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject& ref = *obj;
  HandleBinding::Bind(ref, game_.handles());
  ref.serial_ = game_.NextObjectSerial();
  ref.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  if (!IsTemplateStore()) Index(ref);
  return ref;
}

Component& Scene::AttachNew(SceneObject& obj, std::unique_ptr<Component> c, const TypeInfo& type) {
  return obj.AttachComponent(std::move(c), type, type.callbacks());
}

// New objects start with the hierarchy flag off, so nothing happens under an inactive parent, for
// an object switched off itself, or in a template store.
void Scene::Activate(SceneObject& root) {
  root.PropagateActive();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  SceneObject& obj = NewObject(std::move(name), parent);
  Activate(obj);
  return obj;
}

void Scene::Index(SceneObject& obj) {
  obj.indexed_ = true;
  byName_[obj.name_].push_back(&obj);
  if (!obj.tag_.empty()) byTag_[obj.tag_].push_back(&obj);
}

// Has to run before the name or tag changes, because the buckets are found by the current values.
// Emptied buckets are erased, so unused names do not pile up in the maps.
void Scene::Unindex(SceneObject& obj) {
  if (!obj.indexed_) return;
  obj.indexed_ = false;
  auto erase = [&obj](StringMap<std::vector<SceneObject*>>& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    EraseValue(it->second, &obj);
    if (it->second.empty()) map.erase(it);
  };
  erase(byName_, obj.name_);
  if (!obj.tag_.empty()) erase(byTag_, obj.tag_);
}

namespace {
// Entries are appended in index order; creation order is what lookups promise, so keep
// the first-created match (serials grow with creation).
SceneObject* FirstActive(const std::vector<SceneObject*>& v) {
  SceneObject* best = nullptr;
  for (SceneObject* o : v) {
    if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
    // Example: B (serial 5) is created as "door", then A (serial 3) is renamed to "door". The
    // bucket reads B, A, yet A is returned.
    if (!best || o->serial() < best->serial()) best = o;
  }
  return best;
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : FirstActive(it->second);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  if (tag.empty()) return nullptr;
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? nullptr : FirstActive(it->second);
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  // Cleared before the early returns, so a reused buffer does not keep results of the previous
  // call.
  out.clear();
  if (tag.empty()) return;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  for (SceneObject* o : it->second) {
    if (o->ActiveInHierarchy() && !o->IsDestroyed()) out.push_back(o);
  }
  std::sort(out.begin(), out.end(),
            [](SceneObject* a, SceneObject* b) { return a->serial() < b->serial(); });
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

std::vector<SceneObject*> Scene::RootObjects(bool includeSurvivors) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->destroyed_ && !o->parent_ && (includeSurvivors || !o->survives_)) {
      out.push_back(o.get());
    }
  }
  return out;
}

// Unlike RootObjects, counts only active roots; a template store gives 0, since its roots never
// become active.
size_t Scene::ActiveRootCount(bool includeSurvivors) const {
  size_t n = 0;
  for (const auto& o : objects_) {
    if (o && !o->destroyed_ && !o->parent_ && o->activeInHierarchy_ &&
        (includeSurvivors || !o->survives_)) {
      ++n;
    }
  }
  return n;
}

// A destroyed original or parent gives null. The clone may be destroyed by its own OnCreate or
// OnEnable, yet the returned pointer holds until the next RemoveDestroyed.
SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  if (original.IsDestroyed() || (parent && parent->IsDestroyed())) return nullptr;
  SceneObject& clone = cloner_.Clone(*this, original, parent, game_.log());
  Activate(clone);
  return &clone;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, float rotation,
                                SceneObject* parent) {
  if (original.IsDestroyed() || (parent && parent->IsDestroyed())) return nullptr;
  SceneObject& clone = cloner_.Clone(*this, original, parent, game_.log());
  // Pose before activation, so bodies are created where the object appears.
  clone.transform().SetPositionAndRotation(position, rotation);
  Activate(clone);
  return &clone;
}

SceneObject* Scene::Instantiate(const TemplateRef& original, SceneObject* parent) {
  SceneObject* t = original.get();
  if (!t) {
    game_.log().Line("Instantiate of a missing template \"" + original.name + "\"");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

SceneObject* Scene::Instantiate(const TemplateRef& original, Vec3 position, float rotation,
                                SceneObject* parent) {
  SceneObject* t = original.get();
  if (!t) {
    game_.log().Line("Instantiate of a missing template \"" + original.name + "\"");
    return nullptr;
  }
  return Instantiate(*t, position, rotation, parent);
}

// ---------------------------------------------------------------- components

void Scene::EnableComponent(Component& c) {
  Game::CallbackScope scope(game_);
  SceneObject& obj = c.object();
  if (!c.created_) {
    // Set before the call, so a nested activation does not run OnCreate again. Example: OnCreate
    // switches the object off and on; the inner PropagateActive enables c, and this outer call
    // then finds enabled_ set and returns.
    c.created_ = true;
    if (c.callbacks_ & kOnCreate) {
      c.OnCreate();
      if (c.enabled_) return;  // a nested activation already enabled it
      if (c.destroyed_ || !obj.activeInHierarchy_) {
        c.StopAllRoutines();  // started in OnCreate, then the object went away
        return;
      }
    }
  }
  // State and lists are settled before OnEnable, so a hook that disables or removes c undoes a
  // complete registration.
  c.enabled_ = true;
  lists_.Register(c);
  registry_.Register(c);
  if (!c.started_) lists_.QueueStart(c);
  if (c.callbacks_ & kOnEnable) c.OnEnable();
}

// enabled_ is cleared before the hook, which makes a nested call from OnDisable return at once.
// Timers are left alone here; destruction cancels them.
void Scene::DisableComponent(Component& c) {
  if (!c.enabled_) return;
  Game::CallbackScope scope(game_);
  c.enabled_ = false;
  lists_.Unregister(c);
  registry_.Unregister(c);
  c.StopAllRoutines();
  if (c.callbacks_ & kOnDisable) c.OnDisable();
}

// OnDisable runs while handles to c are not yet invalidated. The component stays in components_
// until RemoveDestroyed, so loops over that vector are not disturbed.
void Scene::KillComponent(Component& c) {
  if (c.destroyed_) return;
  DisableComponent(c);
  c.destroyed_ = true;
  // DisableComponent returns early for a component that was not enabled, so the lists are cleared
  // here as well.
  lists_.Unregister(c);
  HandleBinding::Invalidate(c);
  if (c.timerCount_ > 0) game_.timers().CancelAll(c);
  c.StopAllRoutines();
  if (!c.object().destroyed_) pendingComponents_.push_back(&c);
}

void Scene::RemoveComponent(Component& c) {
  c.object().RemoveComponent(c);
}

// ---------------------------------------------------------------- destroy

void Scene::Destroy(SceneObject& obj, float delay) {
  if (obj.destroyed_) return;
  if (delay > 0) {
    game_.timers().ScheduleDestroy(obj, game_.time().time() + delay);
    return;
  }
  // An object has to be queued with the scene that holds its slot, because RemoveDestroyed frees
  // it through its own objects_.
  if (&obj.scene() != this) {
    obj.scene().Destroy(obj, 0);
    return;
  }
  MarkDestroyed(obj);
  pendingObjects_.push_back(&obj);
}

void Scene::MarkDestroyed(SceneObject& obj) {
  if (obj.destroyed_) return;
  // Set before the hooks, so a Destroy of the same object from OnDisable returns at once.
  obj.destroyed_ = true;
  Unindex(obj);
  HandleBinding::Invalidate(obj);
  // Disable first (OnDisable sees a still-complete object), then cut every tie.
  obj.activeInHierarchy_ = false;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    DisableComponent(c);
    // OnDisable may have removed c itself, in which case KillComponent has already done this.
    if (!c.destroyed_) {
      c.destroyed_ = true;
      lists_.Unregister(c);
      HandleBinding::Invalidate(c);
      if (c.timerCount_ > 0) game_.timers().CancelAll(c);
      c.StopAllRoutines();
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) MarkDestroyed(*obj.children_[i]);
}

// Starts from roots only, as MarkDestroyed covers their children. Roots created by hooks are
// appended and still reached by this loop.
void Scene::DestroyAll() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o && !o->destroyed_ && !o->parent_) Destroy(*o);
  }
}

void Scene::RemoveDestroyed() {
  Game::CallbackScope scope(game_);
  // OnDestroy may destroy or create more; loop until quiet (bounded against ping-pong).
  for (int round = 0; round < 16 && HasPendingRemovals(); ++round) {
    // Member buffers keep their capacity: no allocation per frame once warmed up.
    std::vector<SceneObject*>& objs = removeRoots_;
    std::vector<Component*>& comps = removeComponents_;
    // The buffers were emptied by the previous round, so after the swap the pending lists are
    // empty and collect what the hooks below destroy. Whatever is left after 16 rounds waits for
    // the next call.
    objs.swap(pendingObjects_);
    comps.swap(pendingComponents_);

    for (Component* c : comps) {
      if (c->created_ && (c->callbacks_ & kOnDestroy)) c->OnDestroy();
    }
    // OnDestroy for whole subtrees, parents first.
    std::vector<SceneObject*>& all = removeAll_;
    all.clear();
    for (SceneObject* root : objs) {
      // A destroyed ancestor's subtree covers this one (now or in a later round).
      if (root->parent_ && root->parent_->destroyed_) continue;
      size_t start = all.size();
      all.push_back(root);
      // The vector doubles as the queue of a breadth-first walk: it grows while i advances.
      for (size_t i = start; i < all.size(); ++i) {
        for (SceneObject* ch : all[i]->children_) {
          MarkDestroyed(*ch);  // no-op unless it joined after its parent was destroyed
          all.push_back(ch);
        }
      }
    }
    for (SceneObject* o : all) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        // A component that was never enabled has had no OnCreate, so it gets no OnDestroy either.
        if (c.created_ && (c.callbacks_ & kOnDestroy)) c.OnDestroy();
      }
    }
    // Release removed components (after the registry lets go of them).
    registry_.Purge();
    for (Component* c : comps) {
      SceneObject& o = c->object();
      if (o.destroyed_) continue;  // goes with its object below
      auto& v = o.components_;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->get() == c) {
          HandleBinding::Release(*c);
          v.erase(it);
          break;
        }
      }
      // The union is rebuilt because a bit may be shared: with masks 011 and 110, removing the
      // first must leave 110, not 100.
      o.callbacks_ = 0;
      for (auto& rest : v) o.callbacks_ |= rest->callbacks_;
    }
    // Release objects: detach roots of destroyed subtrees, then free every node.
    for (SceneObject* root : objs) {
      if (root->parent_ && !root->parent_->destroyed_) {
        EraseValue(root->parent_->children_, root);
      }
    }
    for (SceneObject* o : all) {
      size_t idx = o->sceneIndex_;
      if (idx < objects_.size() && objects_[idx].get() == o) {
        // The slot is emptied, not erased, so the sceneIndex_ of other objects stays valid.
        objects_[idx].reset();
        ++removedSlots_;
      }
    }
    objs.clear();
    comps.clear();
    all.clear();
  }
  CompactObjects();
}

void Scene::CompactObjects() {
  // Compacts once a quarter of the slots are empty: of 100 slots, 24 removed (96 < 100) wait, 25
  // do not. This spreads the cost of moving slots over many removals.
  if (removedSlots_ == 0 || removedSlots_ * 4 < objects_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    objects_[r]->sceneIndex_ = w;
    // w never passes r, so the target slot is already empty and the objects keep their order.
    if (w != r) objects_[w] = std::move(objects_[r]);
    ++w;
  }
  objects_.resize(w);
  removedSlots_ = 0;
}

// ---------------------------------------------------------------- survivors

namespace {
// Tells the enabled components of a survivor that it leaves or joined a scene; an index
// loop, since a hook may remove a component (its removal waits for the frame end).
void NotifySceneMove(SceneObject& node, bool arrived) {
  if (!(node.callbacks() & kOnSceneMove)) return;
  const auto& comps = node.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.enabled() && !c.destroyed() && (c.callbacks() & kOnSceneMove)) c.OnSceneMove(arrived);
  }
}
}  // namespace

// scene_ still points here during the hooks below and changes in Adopt. enabled_ stays set, which
// tells Adopt what to register.
std::vector<std::unique_ptr<SceneObject>> Scene::TakeSurvivors() {
  Game::CallbackScope scope(game_);
  std::vector<std::unique_ptr<SceneObject>> out;
  for (size_t r = 0; r < objects_.size(); ++r) {
    SceneObject* o = objects_[r].get();
    if (!o || o->destroyed_ || o->parent_ || !o->survives_) continue;
    // The root and its subtree leave this scene's lists and indices; parents come first.
    std::vector<SceneObject*> tree{o};
    for (size_t i = 0; i < tree.size(); ++i) {
      for (SceneObject* c : tree[i]->children_) tree.push_back(c);
    }
    for (SceneObject* t : tree) {
      // Leaves indexed_ false, so a rename before Adopt touches neither map.
      Unindex(*t);
      for (auto& c : t->components_) {
        bool queued = c->startQueued_;
        lists_.Unregister(*c);
        registry_.Unregister(*c);
        c->startQueued_ = queued;  // re-queued on adoption
      }
      auto& slot = objects_[t->sceneIndex_];
      // Moving out nulls the slot, so the outer loop skips children when it reaches them.
      out.push_back(std::move(slot));
      ++removedSlots_;
    }
  }
  registry_.Purge();  // the next scene's registry lists them afresh
  // Physics leaves this scene's world while it still exists (bodies keep their velocities).
  for (auto& node : out) NotifySceneMove(*node, false);
  return out;
}

void Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> nodes) {
  Game::CallbackScope scope(game_);
  // Moved in first, told afterwards: a collider's body may sit on an ancestor.
  std::vector<SceneObject*> adopted;
  adopted.reserve(nodes.size());
  for (auto& node : nodes) {
    SceneObject* t = node.get();
    adopted.push_back(t);
    t->scene_ = this;
    t->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(node));
    Index(*t);
    for (auto& c : t->components_) {
      // A component removed but not yet released must not enter the new lists.
      if (c->destroyed_) continue;
      if (c->enabled_) {
        lists_.Register(*c);
        registry_.Register(*c);
      }
      // The flag was carried over from the old scene's queue and is dropped before c joins this
      // one.
      if (c->startQueued_) {
        c->startQueued_ = false;
        lists_.QueueStart(*c);
      }
    }
  }
  // Parents first: bodies enter the new world before the colliders of their children.
  for (SceneObject* t : adopted) NotifySceneMove(*t, true);
}

// ---------------------------------------------------------------- frame passes

void Scene::RunStartPass() {
  // Serves the components queued by EnableComponent or Adopt.
  lists_.RunStartPass();
}
void Scene::RunFixedUpdate() {
  lists_.RunFixed();
}
void Scene::RunUpdate() {
  lists_.RunUpdate();
}
void Scene::RunPostUpdate() {
  lists_.RunPost();
}

}  // namespace rk
