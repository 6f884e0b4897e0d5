// Reaches components of other subsystems by their registered type name: calling their
// operations and reading or writing their fields through the type registry. The level
// screens use this for partners that may not be part of a build yet (advertising, the
// frame-rate monitor); a partner that is missing makes the caller skip that step.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace rk {
class Component;
class SceneObject;
}  // namespace rk

namespace rk::game {

class PartnerAccess {
 public:
  // The first live component of the registered type `typeName` on `obj`, or nullptr.
  static Component* Find(SceneObject* obj, std::string_view typeName);
  // Calls an operation (no argument) of the partner; false when the partner is missing.
  static bool Call(SceneObject* obj, std::string_view typeName, std::string_view operation);
  // A registered field as JSON; null when the partner or the field is missing.
  static nlohmann::json Read(const Component& c, std::string_view field);
  // Writes a registered field from JSON holding no object references; false when missing.
  static bool Write(Component& c, std::string_view field, const nlohmann::json& value);
};

}  // namespace rk::game
