/*
 * Owns the descriptions in the map keyed by C++ type, while the name map points to the same
 * objects.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>

namespace rk {

TypeRegistry& TypeRegistry::Global() {
  // Built on first use, so registrars in different source files can run in any order.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // The first registration of a name wins; a second one is reported and its description is
  // destroyed on return.
  auto [it, fresh] = byName_.emplace(info->name(), info.get());
  if (!fresh) {
    // Two registrations under one name would make data ambiguous.
    std::fprintf(stderr, "Component type \"%s\" registered twice\n", info->name().c_str());
    return;
  }
  byType_[info->type()] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  // The order is unspecified, as it comes from a hash map.
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info);
  return out;
}

std::string ShortTypeName(std::string_view qualified) {
  size_t p = qualified.rfind("::");
  return std::string(p == std::string_view::npos ? qualified : qualified.substr(p + 2));
}

}  // namespace rk
