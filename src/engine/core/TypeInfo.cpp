/*
 * Answers lookups by name from a type's own entries first and then up its chain of bases.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace rk {

TypeInfo::TypeInfo(std::string name, std::type_index type, uint32_t callbacks, bool registered)
    : name_(std::move(name)), type_(type), callbacks_(callbacks), registered_(registered) {}

std::unique_ptr<Component> TypeInfo::Create() const {
  return create_ ? create_() : nullptr;
}

// The base is looked up at each call instead of being stored, so a derived type may register
// before its base does.
const TypeInfo* TypeInfo::base() const {
  return base_ ? base_() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields_) {
    if (f.name == name) return &f;
  }
  const TypeInfo* b = base();
  // Reached only when this type has no such name, so its own entry hides a base entry of the same
  // name.
  return b ? b->FindField(name) : nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const OperationInfo& op : operations_) {
    if (op.name == name) return &op;
  }
  const TypeInfo* b = base();
  return b ? b->FindOperation(name) : nullptr;
}

// Visits base fields first; unlike FindField, it passes on both fields when a base and a derived
// type share a name.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& f) const {
  if (const TypeInfo* b = base()) b->ForEachField(f);
  for (const FieldInfo& field : fields_) f(field);
}

void TypeInfo::AddField(FieldInfo f) {
  fields_.push_back(std::move(f));
}
void TypeInfo::AddOperation(OperationInfo op) {
  operations_.push_back(std::move(op));
}

const TypeInfo* FindRegisteredType(std::type_index type) {
  return TypeRegistry::Global().Find(type);
}

}  // namespace rk
