#pragma once
// Bindings from a UI event (click, press, release, value changed) to named operations:
// each names a target object (empty: the control's own object), optionally a component
// type (empty: the first component with that operation) and an argument written as text
// ("true", "3", "0.5", "Play"), converted to the operation's argument kind. In data:
//   "onClick": [ {"target": "AudioManager", "component": "AudioManager",
//                 "operation": "PlayClick", "argument": "0.5"} ]
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace rk {

class Component;
class SceneObject;

struct UiBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string operation;
  std::string argument;

  static void Fields(RecordBuilder<UiBinding>& r) {
    r.Field("target", &UiBinding::target);
    r.Field("component", &UiBinding::component);
    r.Field("operation", &UiBinding::operation);
    r.Field("argument", &UiBinding::argument);
  }
};

using UiEvent = std::vector<UiBinding>;

class UiEvents {
 public:
  // Calls every binding in order. `value` (when set) replaces empty arguments, e.g. a
  // slider's new value. Missing targets are skipped; unknown operations are logged once.
  static void Invoke(const UiEvent& event, Component& self, const std::string* value = nullptr);
  // Adds a binding made in code.
  static void Add(UiEvent& event, SceneObject* target, std::string component, std::string operation,
                  std::string argument = {});
};

}  // namespace rk
