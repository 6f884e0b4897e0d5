/*
 * Copies a tree in two passes. CloneNode walks the source depth first, creating objects and
 * components, copying field values and recording which copy belongs to which source. Clone then
 * seals the map and lets each field that has a remap hook look up its new target. The hooks have
 * to wait until the whole tree exists, since a field may refer to a node that is copied later.
 */
#include "engine/core/ObjectCloner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace rk {

// Lookups are binary searches, so this must run after the last entry is added and before the first
// lookup.
void RemapTable::Seal() {
  std::sort(objects_.begin(), objects_.end());
  std::sort(components_.begin(), components_.end());
}

SceneObject* RemapTable::Object(const SceneObject* from) const {
  auto it = std::lower_bound(objects_.begin(), objects_.end(), from,
                             [](const auto& e, const SceneObject* k) { return e.first < k; });
  // lower_bound may stop at the next greater pointer, so the key is checked again; null means no
  // copy was recorded for this source.
  return it != objects_.end() && it->first == from ? it->second : nullptr;
}

Component* RemapTable::ComponentOf(const Component* from) const {
  auto it = std::lower_bound(components_.begin(), components_.end(), from,
                             [](const auto& e, const Component* k) { return e.first < k; });
  return it != components_.end() && it->first == from ? it->second : nullptr;
}

SceneObject& ObjectCloner::Clone(Scene& dst, const SceneObject& src, SceneObject* parent,
                                 Log& log) {
  // Drops whatever an earlier call left behind if it ended in an exception.
  map_.Clear();
  pairs_.clear();
  SceneObject& root = CloneNode(dst, src, parent, log);
  map_.Seal();
  for (auto& [from, to] : pairs_) {
    to->type().ForEachField([&](const FieldInfo& f) {
      if (f.remap) f.remap(*to, map_);
    });
  }
  map_.Clear();
  pairs_.clear();
  return root;
}

SceneObject& ObjectCloner::CloneNode(Scene& dst, const SceneObject& src, SceneObject* parent,
                                     Log& log) {
  SceneObject& obj = dst.NewObject(src.name(), parent);
  obj.SetTag(src.tag());
  obj.SetLayer(src.layer());
  obj.SetActive(src.ActiveSelf());
  const Transform& t = src.transform();
  obj.transform().SetLocalPose(t.localPosition(), t.localRotation(), t.localScale());
  map_.AddObject(&src, &obj);
  for (const auto& c : src.components()) {
    if (c->destroyed()) continue;
    const TypeInfo& type = c->type();
    if (!type.creatable()) {
      log.Once("clone:" + type.name(),
               "Cannot clone a component of type " + type.name() + " (no default constructor)");
      // The skipped component gets no map entry either, so ComponentOf gives null for it.
      continue;
    }
    Component& copy = dst.AttachNew(obj, type.Create(), type);
    type.ForEachField([&](const FieldInfo& f) { f.copy(copy, *c); });
    map_.AddComponent(c.get(), &copy);
    pairs_.push_back({c.get(), &copy});
  }
  for (SceneObject* child : src.Children()) {
    if (!child->IsDestroyed()) CloneNode(dst, *child, &obj, log);
  }
  return obj;
}

}  // namespace rk
