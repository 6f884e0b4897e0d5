// Deep copy of an object tree through the type registry: names, tags, layers, authored
// active flags, local poses, components and their registered fields; references that
// point into the copied tree are remapped to the copy. No callbacks run here.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace rk {

class Scene;
class SceneObject;
class Component;
class Log;

class ObjectCloner {
 public:
  // Clones `src` into `dst` under `parent`; returns the clone's root (not activated).
  SceneObject& Clone(Scene& dst, const SceneObject& src, SceneObject* parent, Log& log);

 private:
  SceneObject& CloneNode(Scene& dst, const SceneObject& src, SceneObject* parent, Log& log);
  RemapTable map_;
  std::vector<std::pair<const Component*, Component*>> pairs_;
};

}  // namespace rk
