// A reference to a template (object blueprint in data/templates/<name>.json), as a field.
// In data it is written as the template's name; the loader loads the template once and
// points the reference at its (inactive) root object.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace rk {

class SceneObject;

struct TemplateRef {
  std::string name;
  Ref<SceneObject> root;

  SceneObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const TemplateRef& o) const;
};

}  // namespace rk
