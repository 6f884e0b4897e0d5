// How each field kind is read from JSON, written back, copied into a clone and remapped.
//
// Kinds: bool, int, float, double, std::string, Vec2 ([x, y]), Vec3 ([x, y] or [x, y, z]),
// Color ([r, g, b], [r, g, b, a] or "#rrggbb"/"#rrggbbaa"), enums (by name, table given at
// registration), std::vector of any kind, Ref<SceneObject> and Ref<C> for components
// (written as an object reference, see SceneLoader.h), TemplateRef (template name),
// ClipName/SpriteName/FontName (asset names) and plain records: a struct with
//   static void Fields(rk::RecordBuilder<Sound>& r) { r.Field("volume", &Sound::volume); }
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetRefs.h"
#include "engine/core/FieldLoader.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/TypeInfo.h"

namespace rk {

// Declared without a body, so a field of an unsupported kind stops the build instead of failing at
// load. The second parameter exists only for specialisations that select a whole family of types
// through enable_if or void_t.
template <class V, class = void>
struct FieldCodec;  // specialised per kind below

// Base for kinds that hold no object references: remapping a clone has nothing to change in them.
// Kinds that may hold references do not derive from it and supply their own kHasRefs and Remap.
template <class V>
struct FieldCodecDefaults {
  static constexpr bool kHasRefs = false;
  static void Remap(V&, const RemapTable&) {}
};

template <>
struct FieldCodec<bool> : FieldCodecDefaults<bool> {
  static void Load(bool& out, const nlohmann::json& v, FieldLoader& l) {
    // Fail throws and never returns, so the conversion below runs only on a boolean and a rejected
    // value leaves the field as it was. The checks in the other codecs count on this too.
    if (!v.is_boolean()) l.Fail("expected true or false");
    out = v.get<bool>();
  }
  static nlohmann::json Save(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> : FieldCodecDefaults<int> {
  static void Load(int& out, const nlohmann::json& v, FieldLoader& l) {
    // Values outside the 32-bit range are errors, never wrapped or truncated.
    constexpr double kLow = std::numeric_limits<int>::min(),
                     kHigh = std::numeric_limits<int>::max();
    // Must come before the signed branch, because is_number_integer is also true for unsigned
    // values: 18446744073709551615 read as int64_t would become -1 and pass the range test there.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(kHigh)) {
      l.Fail("expected a whole number that fits 32 bits");
    } else if (v.is_number_integer()) {
      const int64_t n = v.get<int64_t>();
      if (n < kLow || n > kHigh) l.Fail("expected a whole number that fits 32 bits");
      // The range test above makes this narrowing exact.
      out = static_cast<int>(n);
    } else if (v.is_number_float() && std::nearbyint(v.get<double>()) == v.get<double>()) {
      // Whole numbers written with a fraction part or exponent are accepted: 3.0 loads as 3, while
      // 2.5 fails the nearbyint test and ends in the last branch. NaN ends there as well, since it
      // never equals itself.
      const double d = v.get<double>();
      if (!(d >= kLow && d <= kHigh)) l.Fail("expected a whole number that fits 32 bits");
      out = static_cast<int>(d);
    } else {
      l.Fail("expected a whole number");
    }
  }
  static nlohmann::json Save(const int& v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : FieldCodecDefaults<F> {
  // Whole JSON numbers are accepted too. The range is tested on the double before narrowing, so
  // 1e39 is an error for a float field but loads into a double field.
  static void Load(F& out, const nlohmann::json& v, FieldLoader& l) {
    if (!v.is_number()) l.Fail("expected a number");
    // A value beyond the type's range would turn into infinity: an error, not a conversion.
    if (!(std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<F>::max()))) {
      l.Fail("expected a number within the range of the field");
    }
    out = v.get<F>();
  }
  static nlohmann::json Save(const F& v) { return v; }
};

template <>
struct FieldCodec<std::string> : FieldCodecDefaults<std::string> {
  static void Load(std::string& out, const nlohmann::json& v, FieldLoader& l) {
    if (!v.is_string()) l.Fail("expected a text");
    out = v.get<std::string>();
  }
  static nlohmann::json Save(const std::string& v) { return v; }
};

// Reads n numbers from an array into out[0..n).
void LoadNumbers(const nlohmann::json& v, FieldLoader& l, float* out, size_t minCount,
                 size_t maxCount, const char* expectation);

template <>
struct FieldCodec<Vec2> : FieldCodecDefaults<Vec2> {
  static void Load(Vec2& out, const nlohmann::json& v, FieldLoader& l) {
    // LoadNumbers fills a local array first, so the field changes only when the whole array is
    // valid.
    float f[2] = {0, 0};
    LoadNumbers(v, l, f, 2, 2, "expected [x, y]");
    out = {f[0], f[1]};
  }
  static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> : FieldCodecDefaults<Vec3> {
  static void Load(Vec3& out, const nlohmann::json& v, FieldLoader& l) {
    // The third slot keeps its 0 when the file gives two numbers, so [4, 5] loads as (4, 5, 0).
    float f[3] = {0, 0, 0};
    LoadNumbers(v, l, f, 2, 3, "expected [x, y] or [x, y, z]");
    out = {f[0], f[1], f[2]};
  }
  static nlohmann::json Save(const Vec3& v) { return {v.x, v.y, v.z}; }
};

bool ParseHexColor(const std::string& s, Color& out);

template <>
struct FieldCodec<Color> : FieldCodecDefaults<Color> {
  static void Load(Color& out, const nlohmann::json& v, FieldLoader& l) {
    if (v.is_string()) {
      // The parser leaves out alone when it returns false, so a malformed string does not
      // half-change the colour.
      if (!ParseHexColor(v.get<std::string>(), out))
        l.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
      return;
    }
    // Alpha starts at 1, so a three-number colour is opaque. The numbers are taken as they stand,
    // with no division by 255 as in the hex form and no clamping to 0..1.
    float f[4] = {1, 1, 1, 1};
    LoadNumbers(v, l, f, 3, 4, "expected [r, g, b] or [r, g, b, a]");
    out = {f[0], f[1], f[2], f[3]};
  }
  static nlohmann::json Save(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <class Tag>
struct FieldCodec<AssetName<Tag>> : FieldCodecDefaults<AssetName<Tag>> {
  static void Load(AssetName<Tag>& out, const nlohmann::json& v, FieldLoader& l) {
    // Null means no asset and clears the name. Save writes an empty name as an empty string, which
    // loads back to the same state.
    if (v.is_null()) {
      out.name.clear();
      return;
    }
    if (!v.is_string()) l.Fail("expected an asset name");
    out.name = v.get<std::string>();
  }
  static nlohmann::json Save(const AssetName<Tag>& v) { return v.name; }
};

template <>
struct FieldCodec<TemplateRef> : FieldCodecDefaults<TemplateRef> {
  static void Load(TemplateRef& out, const nlohmann::json& v, FieldLoader& l) {
    // Null gives an empty reference without asking the loader for a template. Save writes null for
    // an empty name, so an unset field comes back through this branch.
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) l.Fail("expected a template name");
    out = l.LoadTemplate(v.get<std::string>());
  }
  static nlohmann::json Save(const TemplateRef& v) {
    return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
  }
};

nlohmann::json SaveObjectReference(const SceneObject* obj);

template <>
struct FieldCodec<Ref<SceneObject>> {
  static constexpr bool kHasRefs = true;
  static void Load(Ref<SceneObject>& out, const nlohmann::json& v, FieldLoader& l) {
    // Reset first, so the field is empty until the deferred reference is resolved, and stays empty
    // for null.
    out.reset();
    if (v.is_null()) return;
    // The callback keeps a reference to out and runs only after all objects of the file exist. The
    // field must therefore stay at the same address until then; moving its owner in between would
    // leave the callback writing to dead storage.
    l.DeferReference(v, "expected a reference to an object", [&out](SceneObject* o) {
      out = o;
      return true;
    });
  }
  static nlohmann::json Save(const Ref<SceneObject>& v) { return SaveObjectReference(v.get()); }
  static void Remap(Ref<SceneObject>& r, const RemapTable& t) {
    // When the table has no counterpart for the target, the reference keeps pointing where it did.
    if (SceneObject* to = t.Object(r.get())) r = to;
  }
};

// Component references travel as references to the owning object; which component is meant follows
// from the field's type C alone.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr bool kHasRefs = true;
  static void Load(Ref<C>& out, const nlohmann::json& v, FieldLoader& l) {
    out.reset();
    if (v.is_null()) return;
    l.DeferReference(v, "expected a reference to an object with a " + TypeInfoOf<C>().name(),
                     [&out](SceneObject* o) {
                       // An object without a C leaves the field null and returns false, which
                       // makes the loader fail with the text given above.
                       C* c = o->Get<C>();
                       out = c;
                       return c != nullptr;
                     });
  }
  static nlohmann::json Save(const Ref<C>& v) {
    C* c = v.get();
    // A reference that no longer resolves is saved as null, the same as one never set.
    return SaveObjectReference(c ? &c->object() : nullptr);
  }
  static void Remap(Ref<C>& r, const RemapTable& t) {
    // The cast is unchecked: it relies on the table pairing a component with a counterpart of the
    // same type.
    if (Component* to = t.ComponentOf(r.get())) r = static_cast<C*>(to);
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  // A list needs remapping exactly when its elements do, so nested lists pass the answer up from
  // the innermost kind.
  static constexpr bool kHasRefs = FieldCodec<V>::kHasRefs;
  static void Load(std::vector<V>& out, const nlohmann::json& v, FieldLoader& l) {
    if (!v.is_array()) l.Fail("expected a list");
    // Clearing before the resize makes each element anew, so a record that omits some keys gets
    // its own defaults and not values left from an earlier load.
    out.clear();
    // Deferred references keep pointers into the elements: size the list first.
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      // Adds the index to the error path, so a bad third element is reported under segment "2".
      // The scope's destructor removes it again even when Load throws.
      FieldLoader::Scope s(l, std::to_string(i));
      FieldCodec<V>::Load(out[i], v[i], l);
    }
  }
  static nlohmann::json Save(const std::vector<V>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const V& e : v) a.push_back(FieldCodec<V>::Save(e));
    return a;
  }
  static void Remap(std::vector<V>& v, const RemapTable& t) {
    for (V& e : v) FieldCodec<V>::Remap(e, t);
  }
};

// ---- plain records ----

template <class R>
class RecordBuilder {
 public:
  // One field of R with its type erased: the functions take the whole record and reach the member
  // through a captured member pointer, so one list can hold fields of different kinds.
  struct Entry {
    std::string name;
    std::function<void(R&, const nlohmann::json&, FieldLoader&)> load;
    std::function<nlohmann::json(const R&)> save;
    std::function<void(R&, const RemapTable&)> remap;
  };
  // Returns the builder so that calls can be chained. The codec is chosen from the member's type M
  // at compile time.
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member) {
    Entry e{std::move(name),
            [member](R& r, const nlohmann::json& v, FieldLoader& l) {
              FieldCodec<M>::Load(r.*member, v, l);
            },
            [member](const R& r) { return FieldCodec<M>::Save(r.*member); },
            {}};
    // For kinds without references remap stays an empty function, which the record's Remap tests
    // for before calling.
    if constexpr (FieldCodec<M>::kHasRefs) {
      e.remap = [member](R& r, const RemapTable& t) { FieldCodec<M>::Remap(r.*member, t); };
    }
    entries.push_back(std::move(e));
    return *this;
  }
  std::vector<Entry> entries;
};

// The field list is built once per record type, on first use, and shared by all records of that
// type. It stays alive until the program ends, so callers may hold the returned reference.
template <class R>
const RecordBuilder<R>& RecordFieldsOf() {
  static const RecordBuilder<R> fields = [] {
    RecordBuilder<R> b;
    R::Fields(b);
    return b;
  }();
  return fields;
}

// Chosen for any type whose static Fields accepts a RecordBuilder of that type; the record needs
// no other registration.
template <class R>
struct FieldCodec<R, std::void_t<decltype(R::Fields(std::declval<RecordBuilder<R>&>()))>> {
  static constexpr bool kHasRefs = true;  // checked per entry at run time
  // Walks the keys in the JSON, not the registered fields: a field missing from the file keeps the
  // value it already has, and a key that matches no field is an error, which catches misspellings.
  static void Load(R& out, const nlohmann::json& v, FieldLoader& l) {
    if (!v.is_object()) l.Fail("expected an object");
    const auto& entries = RecordFieldsOf<R>().entries;
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Opened before the lookup so that the unknown-field error also carries the key in its path.
      FieldLoader::Scope s(l, it.key());
      const typename RecordBuilder<R>::Entry* found = nullptr;
      for (const auto& e : entries) {
        // The search does not stop at a match, so if a name is registered twice the later entry is
        // used; Save agrees, as the later entry overwrites the same key.
        if (e.name == it.key()) found = &e;
      }
      if (!found) l.Fail("unknown field \"" + it.key() + "\"");
      found->load(out, it.value(), l);
    }
  }
  static nlohmann::json Save(const R& r) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& e : RecordFieldsOf<R>().entries) o[e.name] = e.save(r);
    return o;
  }
  static void Remap(R& r, const RemapTable& t) {
    for (const auto& e : RecordFieldsOf<R>().entries) {
      if (e.remap) e.remap(r, t);
    }
  }
};

// ---- enums by name ----

template <class E>
struct EnumTable {
  // Order matters when two names share a value: both load, but SaveEnum writes the one listed
  // first.
  std::vector<std::pair<std::string, E>> names;
};

// Matching is exact, including case. A value that is not a string and an unknown name end in the
// same error, which lists the choices: a table of Left and Right gives expected one of "Left"
// "Right".
template <class E>
void LoadEnum(E& out, const nlohmann::json& v, FieldLoader& l, const EnumTable<E>& table) {
  std::string expected = "expected one of";
  for (const auto& [n, e] : table.names) expected += " \"" + n + "\"";
  if (v.is_string()) {
    for (const auto& [n, e] : table.names) {
      if (n == v.get<std::string>()) {
        out = e;
        return;
      }
    }
  }
  l.Fail(expected);
}

template <class E>
nlohmann::json SaveEnum(const E& v, const EnumTable<E>& table) {
  for (const auto& [n, e] : table.names) {
    if (e == v) return n;
  }
  return static_cast<int>(v);
}

}  // namespace rk
