/*
 * Finds partners by walking an object's component list in order and taking the first match that is
 * not destroyed, so of two components of one type the earlier wins. Nothing is cached, and each
 * call searches afresh.
 */
#include "game/components/Partners.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace rk::game {

bool Partners::Invoke(SceneObject& object, std::string_view operation) {
  for (const auto& c : object.components()) {
    if (c->destroyed() || c->type().FindOperation(operation) == nullptr) continue;
    // The search ends here whatever this Invoke returns; later components with the same operation
    // are not tried.
    return c->Invoke(operation);
  }
  return false;
}

Component* Partners::Find(SceneObject& object, std::string_view typeName) {
  for (const auto& c : object.components()) {
    if (!c->destroyed() && c->type().name() == typeName) return c.get();
  }
  return nullptr;
}

bool Partners::ReadBool(SceneObject& object, std::string_view typeName, std::string_view field,
                        bool fallback) {
  Component* c = Find(object, typeName);
  if (c == nullptr) return fallback;
  const FieldInfo* info = c->type().FindField(field);
  if (info == nullptr) return fallback;
  nlohmann::json value;
  info->save(*c, value);
  // A field that saves as another kind, such as the number 1, gives the fallback instead of being
  // converted.
  return value.is_boolean() ? value.get<bool>() : fallback;
}

}  // namespace rk::game
