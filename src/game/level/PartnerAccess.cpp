/*
 * Finds components by registered type name and reaches their operations and fields through the
 * type information, so a caller needs no header of the partner's class. Call does its own lookup,
 * while Read and Write take a component the caller has already found. Write runs the field's own
 * load function with a loader that refuses references and templates.
 */
#include "game/level/PartnerAccess.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace rk::game {
namespace {

// Loads plain values only: a field that would need an object, a template or a layer name
// fails, which the caller reports as "not written".
class PlainValueLoader : public FieldLoader {
 public:
  // No path is tracked, because Write drops the error's text and reports only false.
  void Push(const std::string&) override {}
  void Pop() override {}
  [[noreturn]] void Fail(const std::string& e) override { throw LoadError("(partner)", "", e); }
  void DeferReference(const nlohmann::json&, std::string e,
                      std::function<bool(SceneObject*)>) override {
    Fail(e);
  }
  TemplateRef LoadTemplate(const std::string&) override {
    throw LoadError("(partner)", "", "a plain value");
  }
  int LayerByName(const std::string&) override { return -1; }
};

}  // namespace

Component* PartnerAccess::Find(SceneObject* obj, std::string_view typeName) {
  if (!obj) return nullptr;
  for (const auto& c : obj->components()) {
    // A component marked destroyed can still be in the list, so it is passed over and a later live
    // one may match.
    if (!c->destroyed() && c->type().name() == typeName) return c.get();
  }
  return nullptr;
}

bool PartnerAccess::Call(SceneObject* obj, std::string_view typeName, std::string_view operation) {
  Component* c = Find(obj, typeName);
  return c && c->Invoke(operation);
}

nlohmann::json PartnerAccess::Read(const Component& c, std::string_view field) {
  const FieldInfo* f = c.type().FindField(field);
  if (!f) return nullptr;
  nlohmann::json out;
  f->save(c, out);
  return out;
}

bool PartnerAccess::Write(Component& c, std::string_view field, const nlohmann::json& value) {
  const FieldInfo* f = c.type().FindField(field);
  if (!f) return false;
  PlainValueLoader loader;
  try {
    f->load(c, value, loader);
  } catch (const LoadError&) {
    // Only a LoadError becomes false; an exception of another type would pass through to the
    // caller.
    return false;
  }
  return true;
}

}  // namespace rk::game
