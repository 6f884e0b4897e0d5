/*
 * Finds a component by its registered type name and writes one of its fields from JSON through the
 * field's own loader. ValueLoader turns a loading failure into an exception, which SetFieldByName
 * turns into false.
 */
#include "game/state/ComponentByName.h"

#include <stdexcept>

#include "engine/core/FieldLoader.h"
#include "engine/core/TypeInfo.h"

namespace rk::game {
namespace {

// A loader for plain values: references and templates are not resolved here.
class ValueLoader : public rk::FieldLoader {
 public:
  void Push(const std::string&) override {}
  void Pop() override {}
  [[noreturn]] void Fail(const std::string& e) override { throw std::invalid_argument(e); }
  void DeferReference(const nlohmann::json&, std::string e,
                      std::function<bool(rk::SceneObject*)>) override {
    Fail(e);
  }
  rk::TemplateRef LoadTemplate(const std::string&) override { return {}; }
  int LayerByName(const std::string&) override { return -1; }
};

}  // namespace

rk::Component* FindComponentByType(rk::SceneObject* obj, std::string_view type) {
  if (obj == nullptr) return nullptr;
  for (const auto& c : obj->components()) {
    // Destroyed components can still be in the list, so they are passed over; the first live match
    // wins.
    if (!c->destroyed() && c->type().name() == type) return c.get();
  }
  return nullptr;
}

bool SetFieldByName(rk::Component& component, std::string_view field, const nlohmann::json& value) {
  const rk::FieldInfo* f = component.type().FindField(field);
  if (f == nullptr) return false;
  ValueLoader loader;
  try {
    f->load(component, value, loader);
  } catch (const std::invalid_argument&) {
    // Only the exception type that Fail throws is caught; any other reaches the caller.
    return false;
  }
  return true;
}

}  // namespace rk::game
