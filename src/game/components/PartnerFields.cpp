/*
 * Reads and writes component fields chosen at run time by type name and field name, through the
 * load and save functions of the registered field data. FieldOf finds the component and its field;
 * Write feeds a JSON value to the field's loader by way of DirectLoader, and ReadFloat goes the
 * other way through save. A component or field that is not found gives false or the fallback.
 */
#include "game/components/PartnerFields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/FieldLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "game/components/Partners.h"

namespace rk::game {

namespace {

// Resolves every reference at once to the one object being written; anything else a field
// loader could be asked for does not occur for the plain values written here.
class DirectLoader : public FieldLoader {
 public:
  explicit DirectLoader(SceneObject* target) : target_(target) {}
  void Push(const std::string&) override {}
  void Pop() override {}
  // Throwing leaves the field's loader at once; Write catches the exception and returns false.
  [[noreturn]] void Fail(const std::string& expectation) override {
    throw std::runtime_error(expectation);
  }
  void DeferReference(const nlohmann::json&, std::string,
                      std::function<bool(SceneObject*)> assign) override {
    // Runs the assignment immediately, since the target is already known, and keeps its result so
    // that a refused target makes Write return false.
    ok_ = assign(target_);
  }
  TemplateRef LoadTemplate(const std::string&) override { return {}; }
  int LayerByName(const std::string&) override { return -1; }
  bool ok() const { return ok_; }

 private:
  SceneObject* target_;
  // Starts true because a load that asks for no reference never sets it; such a write succeeds
  // unless it throws.
  bool ok_ = true;
};

// Returns null when the component or the field is not found. In the second case *component is
// still set, so callers must test the returned pointer.
const FieldInfo* FieldOf(SceneObject& object, std::string_view typeName, std::string_view field,
                         Component** component) {
  *component = Partners::Find(object, typeName);
  return *component != nullptr ? (*component)->type().FindField(field) : nullptr;
}

bool Write(SceneObject& object, std::string_view typeName, std::string_view field,
           const nlohmann::json& value, SceneObject* reference) {
  Component* c = nullptr;
  const FieldInfo* info = FieldOf(object, typeName, field, &c);
  if (info == nullptr) return false;
  DirectLoader loader(reference);
  try {
    info->load(*c, value, loader);
  } catch (const std::exception&) {
    return false;  // the field holds another kind of value
  }
  return loader.ok();
}

}  // namespace

float PartnerFields::ReadFloat(SceneObject& object, std::string_view typeName,
                               std::string_view field, float fallback) {
  Component* c = nullptr;
  const FieldInfo* info = FieldOf(object, typeName, field, &c);
  if (info == nullptr) return fallback;
  nlohmann::json value;
  info->save(*c, value);
  // An integer field passes this test too, so 3 reads as 3.0, while a bool or a string gives the
  // fallback.
  return value.is_number() ? value.get<float>() : fallback;
}

bool PartnerFields::WriteFloat(SceneObject& object, std::string_view typeName,
                               std::string_view field, float value) {
  return Write(object, typeName, field, nlohmann::json(value), nullptr);
}

bool PartnerFields::WriteBool(SceneObject& object, std::string_view typeName,
                              std::string_view field, bool value) {
  return Write(object, typeName, field, nlohmann::json(value), nullptr);
}

bool PartnerFields::WriteString(SceneObject& object, std::string_view typeName,
                                std::string_view field, std::string_view value) {
  // The copy gives the JSON value its own text, so the view need not outlive the call or end in a
  // null character.
  return Write(object, typeName, field, nlohmann::json(std::string(value)), nullptr);
}

// The word "target" is only a marker and is never looked up: DirectLoader ignores the JSON it is
// handed and assigns `value`. A null `value` is written as JSON null.
bool PartnerFields::WriteObject(SceneObject& object, std::string_view typeName,
                                std::string_view field, SceneObject* value) {
  // Any non-null value makes the codec ask for the reference, which resolves to `value`.
  return Write(object, typeName, field,
               value != nullptr ? nlohmann::json("target") : nlohmann::json(), value);
}

}  // namespace rk::game
