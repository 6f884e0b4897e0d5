/*
 * Runs the operations bound to a UI event. For each binding, Invoke finds the target object, then
 * its first live component that matches and has the operation, converts the text argument to the
 * declared kind and makes the call. A binding that cannot be resolved is passed over and the rest
 * still run.
 */
#include "engine/ui/UiEvents.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace rk {
namespace {

OperationArg Convert(ArgKind kind, const std::string& text) {
  switch (kind) {
    case ArgKind::kNone:
      return std::monostate{};
    case ArgKind::kBool:
      return text == "true" || text == "1" || text == "True";
    // std::stol stops at the first character that does not fit, so "3.000000" from a slider gives
    // 3. Text without a leading number, or one out of range, throws and gives 0.
    case ArgKind::kInt: {
      try {
        return static_cast<int>(std::stol(text));
      } catch (...) {
        return 0;
      }
    }
    case ArgKind::kFloat: {
      try {
        return std::stof(text);
      } catch (...) {
        return 0.0f;
      }
    }
    case ArgKind::kString:
      return text;
  }
  return std::monostate{};
}

}  // namespace

void UiEvents::Invoke(const UiEvent& event, Component& self, const std::string* value) {
  // Copy: an operation may change the bindings it was called from.
  const UiEvent bindings = event;
  Game& game = self.game();
  Ref<Component> selfRef(&self);
  for (const UiBinding& b : bindings) {
    // An earlier operation may have destroyed the control, so selfRef is tested before self is
    // used again.
    SceneObject* target = b.target.empty() ? (selfRef ? &self.object() : nullptr) : b.target.get();
    if (!target || target->IsDestroyed()) continue;
    Component* found = nullptr;
    const OperationInfo* op = nullptr;
    for (const auto& c : target->components()) {
      if (c->destroyed()) continue;
      if (!b.component.empty() && c->type().name() != b.component) continue;
      if ((op = c->type().FindOperation(b.operation))) {
        found = c.get();
        break;
      }
    }
    if (!found) {
      game.log().Once("ui:" + target->name() + ":" + b.component + ":" + b.operation,
                      "UI binding: no operation " + b.operation + " on " + target->name());
      continue;
    }
    const std::string& arg = (b.argument.empty() && value) ? *value : b.argument;
    // Called after the component loop has ended, so an operation that adds or removes components
    // does not disturb the iteration.
    op->invoke(*found, Convert(op->arg, arg));
  }
}

void UiEvents::Add(UiEvent& event, SceneObject* target, std::string component,
                   std::string operation, std::string argument) {
  event.push_back(UiBinding{Ref<SceneObject>(target), std::move(component), std::move(operation),
                            std::move(argument)});
}

}  // namespace rk
