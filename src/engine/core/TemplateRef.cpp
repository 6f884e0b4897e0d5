/*
 * Resolves a template through its handle; equality needs both name and root to match.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/SceneObject.h"

namespace rk {

SceneObject* TemplateRef::get() const {
  return root.get();
}
bool TemplateRef::operator==(const TemplateRef& o) const {
  return name == o.name && root == o.root;
}

}  // namespace rk
