// Reading and writing the published fields of a partner component that lives in another
// subsystem, by its registered type and field names (the same names the scene data uses).
// A missing partner or field makes the call a no-op (reads return the fallback), as game
// code does with every lookup that finds nothing.
#pragma once

#include <string_view>

namespace rk {
class SceneObject;
}

namespace rk::game {

class PartnerFields {
 public:
  static float ReadFloat(SceneObject& object, std::string_view typeName, std::string_view field,
                         float fallback);
  // True when the field was found and written.
  static bool WriteFloat(SceneObject& object, std::string_view typeName, std::string_view field,
                         float value);
  static bool WriteBool(SceneObject& object, std::string_view typeName, std::string_view field,
                        bool value);
  static bool WriteString(SceneObject& object, std::string_view typeName, std::string_view field,
                          std::string_view value);
  // Sets an object-reference field (null clears it).
  static bool WriteObject(SceneObject& object, std::string_view typeName, std::string_view field,
                          SceneObject* value);
};

}  // namespace rk::game
