// Reaching components of other subsystems by their registered names: the operations and
// fields they publish in the type registry. Callers skip the step when the partner is
// missing, as game code does with every lookup that finds nothing.
#pragma once

#include <string_view>

namespace rk {
class Component;
class SceneObject;
}  // namespace rk

namespace rk::game {

class Partners {
 public:
  // Calls the named operation on the first component of `object` that has it; false when
  // none has it.
  static bool Invoke(SceneObject& object, std::string_view operation);
  // The first component of `object` whose registered type is named `typeName`.
  static Component* Find(SceneObject& object, std::string_view typeName);
  // A bool field of the component named `typeName` on `object`, or `fallback`.
  static bool ReadBool(SceneObject& object, std::string_view typeName, std::string_view field,
                       bool fallback);
};

}  // namespace rk::game
