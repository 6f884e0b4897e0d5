// Run-time description of a component type: name, factory, overridden callbacks, data
// fields and named operations. Built by RK_REGISTER_COMPONENT (see TypeRegistry.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Callbacks.h"

namespace rk {

class Component;
class SceneObject;
class FieldLoader;

// Where the references of a cloned tree go: originals mapped to their clones.
// Small sorted tables: cloned trees are small and this avoids hashing.
class RemapTable {
 public:
  void AddObject(const SceneObject* from, SceneObject* to) { objects_.push_back({from, to}); }
  void AddComponent(const Component* from, Component* to) { components_.push_back({from, to}); }
  void Seal();  // sorts; call once after adding
  // The clone of `from`, or nullptr when it lies outside the cloned tree.
  SceneObject* Object(const SceneObject* from) const;
  Component* ComponentOf(const Component* from) const;
  void Clear() {
    objects_.clear();
    components_.clear();
  }

 private:
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind : uint8_t { kNone, kBool, kInt, kFloat, kString };

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldLoader&)> load;
  std::function<void(const Component&, nlohmann::json&)> save;
  std::function<void(Component& dst, const Component& src)> copy;
  std::function<void(Component&, const RemapTable&)> remap;  // empty: the field holds no refs
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::kNone;
  std::function<void(Component&, const OperationArg&)> invoke;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type, uint32_t callbacks, bool registered);

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  uint32_t callbacks() const { return callbacks_; }
  // False for types used without RK_REGISTER_COMPONENT (no fields, no operations).
  bool registered() const { return registered_; }
  bool creatable() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const;

  // Own fields first in the base type's order, then this type's (walks registered bases).
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  void ForEachField(const std::function<void(const FieldInfo&)>& f) const;
  const TypeInfo* base() const;

  // Builder side.
  void SetFactory(std::function<std::unique_ptr<Component>()> f) { create_ = std::move(f); }
  void SetBase(const TypeInfo* (*base)()) { base_ = base; }
  void AddField(FieldInfo f);
  void AddOperation(OperationInfo op);

  // Memo of casts from a component of exactly this type to a target type, keyed by the
  // target's CastKey: the pointer offset of the target subobject, or kNoCast. The offset is
  // fixed for a complete type, so one dynamic_cast per (type, target) pair answers every
  // later cast with a pointer compare.
  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
  bool LookupCast(const void* key, std::ptrdiff_t* offset) const {
    for (const auto& [k, off] : casts_) {
      if (k == key) {
        *offset = off;
        return true;
      }
    }
    return false;
  }
  void RememberCast(const void* key, std::ptrdiff_t offset) const {
    casts_.emplace_back(key, offset);
  }

 private:
  std::string name_;
  std::type_index type_;
  uint32_t callbacks_;
  bool registered_;
  std::function<std::unique_ptr<Component>()> create_;
  const TypeInfo* (*base_)() = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  mutable std::vector<std::pair<const void*, std::ptrdiff_t>> casts_;
};

// One address per type, the key of TypeInfo's cast memo.
template <class T>
inline constexpr char kCastKey = 0;

// The registered type of C++ type `type`, or nullptr.
const TypeInfo* FindRegisteredType(std::type_index type);

// Type information for T: its registration, or a bare description (name from typeid, no
// fields or operations) for a component type that was never registered.
template <class T>
const TypeInfo& TypeInfoOf() {
  static const TypeInfo* const info = [] {
    if (const TypeInfo* r = FindRegisteredType(typeid(T))) return r;
    static const TypeInfo bare = [] {
      TypeInfo t(typeid(T).name(), typeid(T), CallbackMaskOf<T>(), false);
      if constexpr (std::is_default_constructible_v<T>) {
        t.SetFactory([]() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
      }
      return t;
    }();
    return &bare;
  }();
  return *info;
}

}  // namespace rk
