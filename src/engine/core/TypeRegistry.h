// The component type registry. Each component type registers once, next to its class:
//
//   RK_REGISTER_COMPONENT(Health, [](rk::TypeBuilder<Health>& t) {
//     t.Field("maxHealth", &Health::maxHealth);
//     t.Field("mode", &Health::mode, {{"Normal", Mode::kNormal}, {"Boss", Mode::kBoss}});
//     t.Operation("Die", &Health::Die);          // no argument, or one bool/int/float/string
//     t.Base<Damageable>();                      // inherit a registered base's fields/ops
//   });
//
// The registry serves loading (fields by name from JSON; an unknown field is a load error),
// cloning (fields copied, references inside the cloned tree remapped) and calling
// operations by name (timers, UI bindings, animation events). Only registered fields are
// copied into a clone; other members start from their defaults.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"

namespace rk {

class TypeRegistry {
 public:
  // Filled during static initialisation by the registrars, read-only afterwards.
  static TypeRegistry& Global();
  void Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* FindByName(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "member of another type");
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](Component& c, const nlohmann::json& v, FieldLoader& l) {
      FieldCodec<M>::Load(Self(c).*member, v, l);
    };
    f.save = [member](const Component& c, nlohmann::json& out) {
      out = FieldCodec<M>::Save(Self(c).*member);
    };
    f.copy = [member](Component& dst, const Component& src) {
      Self(dst).*member = Self(src).*member;
    };
    if constexpr (FieldCodec<M>::kHasRefs) {
      f.remap = [member](Component& c, const RemapTable& t) {
        FieldCodec<M>::Remap(Self(c).*member, t);
      };
    }
    info_.AddField(std::move(f));
    return *this;
  }

  // An enum field, read and written by name.
  template <class E, class C>
  TypeBuilder& Field(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>, "a name table is for enum fields");
    auto table = std::make_shared<EnumTable<E>>(EnumTable<E>{std::move(names)});
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member, table](Component& c, const nlohmann::json& v, FieldLoader& l) {
      LoadEnum(Self(c).*member, v, l, *table);
    };
    f.save = [member, table](const Component& c, nlohmann::json& out) {
      out = SaveEnum(Self(c).*member, *table);
    };
    f.copy = [member](Component& dst, const Component& src) {
      Self(dst).*member = Self(src).*member;
    };
    info_.AddField(std::move(f));
    return *this;
  }

  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)()) {
    return AddOp(std::move(name), ArgKind::kNone,
                 [fn](Component& c, const OperationArg&) { (Self(c).*fn)(); });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)(bool)) {
    return AddOp(std::move(name), ArgKind::kBool, [fn](Component& c, const OperationArg& a) {
      (Self(c).*fn)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
    });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)(int)) {
    return AddOp(std::move(name), ArgKind::kInt, [fn](Component& c, const OperationArg& a) {
      (Self(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)(float)) {
    return AddOp(std::move(name), ArgKind::kFloat, [fn](Component& c, const OperationArg& a) {
      (Self(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
    });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)(const std::string&)) {
    return AddOp(std::move(name), ArgKind::kString, [fn](Component& c, const OperationArg& a) {
      static const std::string empty;
      (Self(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
    });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*fn)(std::string)) {
    return AddOp(std::move(name), ArgKind::kString, [fn](Component& c, const OperationArg& a) {
      (Self(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "");
    });
  }

  // Inherits the fields and operations of a registered base component type.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, B>);
    info_.SetBase([]() -> const TypeInfo* { return FindRegisteredType(typeid(B)); });
    return *this;
  }

 private:
  static T& Self(Component& c) { return static_cast<T&>(c); }
  static const T& Self(const Component& c) { return static_cast<const T&>(c); }
  template <class F>
  TypeBuilder& AddOp(std::string name, ArgKind arg, F f) {
    info_.AddOperation(OperationInfo{std::move(name), arg, std::move(f)});
    return *this;
  }
  TypeInfo& info_;
};

// "rk::game::Health" -> "Health".
std::string ShortTypeName(std::string_view qualified);

template <class T>
class ComponentRegistrar {
 public:
  template <class F>
  ComponentRegistrar(const char* name, F&& build) {
    auto info =
        std::make_unique<TypeInfo>(ShortTypeName(name), typeid(T), CallbackMaskOf<T>(), true);
    if constexpr (std::is_default_constructible_v<T>) {
      info->SetFactory([]() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    TypeBuilder<T> builder(*info);
    build(builder);
    TypeRegistry::Global().Add(std::move(info));
  }
};

}  // namespace rk

#define RK_REGISTER_CONCAT_INNER_(a, b) a##b
#define RK_REGISTER_CONCAT_(a, b) RK_REGISTER_CONCAT_INNER_(a, b)
#define RK_REGISTER_COMPONENT(Type, ...)                                                   \
  static const ::rk::ComponentRegistrar<Type> RK_REGISTER_CONCAT_(rk_component_registrar_, \
                                                                  __COUNTER__)(#Type, __VA_ARGS__)
