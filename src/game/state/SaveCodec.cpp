/*
 * Translates between the Save record and an NRBF object graph, with both directions driven by
 * ForEachSaveMember so that they follow one member list. Encoding builds a root class object whose
 * metadata and values grow in step, then passes the document to the writer. Decoding parses the
 * bytes, checks the root and looks each member up by name, so the order of members in the file
 * does not matter. The C++ type of each field selects its handling at compile time, and a mismatch
 * in the file ends in a FormatError.
 */
#include "game/state/SaveCodec.h"

#include <type_traits>

#include "game/state/SaveMembers.h"
#include "game/state/nrbf/FormatError.h"
#include "game/state/nrbf/GenericList.h"
#include "game/state/nrbf/Reader.h"
#include "game/state/nrbf/Writer.h"

namespace rk::game {
namespace {

using nrbf::FormatError;
using nrbf::MemberType;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;

// Gives the NRBF type for a C++ type at compile time. A list element of another type matches no
// branch, so the constexpr variable in SaveToDocument would not compile.
template <class T>
constexpr PrimitiveType ElementType() {
  if constexpr (std::is_same_v<T, bool>) return PrimitiveType::kBoolean;
  if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::kInt32;
  if constexpr (std::is_same_v<T, float>) return PrimitiveType::kSingle;
  if constexpr (std::is_same_v<T, std::string>) return PrimitiveType::kString;
}

// Has no string branch because strings are stored as objects of their own and reached by
// reference, not held inline as primitives.
template <class T>
Primitive ToPrimitive(T v) {
  if constexpr (std::is_same_v<T, bool>) return Primitive::Bool(v);
  if constexpr (std::is_same_v<T, int32_t>) return Primitive::Int32(v);
  if constexpr (std::is_same_v<T, float>) return Primitive::Single(v);
}

template <class T>
T FromPrimitive(const Primitive& p) {
  if constexpr (std::is_same_v<T, bool>) return p.AsBool();
  if constexpr (std::is_same_v<T, int32_t>) return p.AsInt32();
  if constexpr (std::is_same_v<T, float>) return p.AsSingle();
}

// Selects the list branch in both member visitors.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Demands the exact primitive type without converting: an Int32 where a Boolean belongs is
// refused. The error carries the offset of the value, so the message points into the file.
const Primitive& ExpectPrimitive(const Value& v, PrimitiveType type, const std::string& what) {
  if (v.kind != Value::Kind::kPrimitive || v.primitive.type != type) {
    throw FormatError(v.offset, what + ": expected " + nrbf::PrimitiveTypeName(type));
  }
  return v.primitive;
}

// Accepts the bare name or a namespaced one: "Game.Save" passes, while "MySave" and a lone ".Save"
// do not.
bool IsSaveClassName(const std::string& name) {
  return name == "Save" || (name.size() > 5 && name.compare(name.size() - 5, 5, ".Save") == 0);
}

}  // namespace

// Adds the strings and lists to the document before the root, because the root's values refer to
// them by id.
nrbf::Document SaveToDocument(const Save& save, const std::string& libraryName) {
  nrbf::Document doc;
  int32_t library = doc.NewId();
  doc.libraries.emplace(library, libraryName);
  auto meta = std::make_shared<nrbf::ClassMetadata>();
  meta->name = "Save";
  meta->libraryId = library;
  nrbf::Object root;
  root.kind = nrbf::ObjectKind::kClass;
  ForEachSaveMember(save, [&](const char* name, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    // Name, type and value are each appended once per member, so one index means the same member
    // in all three. SaveFromDocument relies on this when it uses MemberIndex to index the values.
    meta->memberNames.emplace_back(name);
    if constexpr (std::is_same_v<T, std::string>) {
      nrbf::Object str;
      str.kind = nrbf::ObjectKind::kString;
      str.text = field;
      meta->memberTypes.push_back(MemberType::String());
      root.values.push_back(Value::Ref(doc.Add(std::move(str))));
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      constexpr PrimitiveType element = ElementType<E>();
      meta->memberTypes.push_back(MemberType::SystemClass(nrbf::ListClassName(element)));
      if constexpr (std::is_same_v<E, std::string>) {
        root.values.push_back(Value::Ref(nrbf::AddStringList(doc, field)));
      } else {
        std::vector<Primitive> items;
        items.reserve(field.size());
        // Copying into E turns the proxy elements of std::vector<bool> into plain bools.
        for (E v : field) items.push_back(ToPrimitive<E>(v));
        root.values.push_back(Value::Ref(nrbf::AddPrimitiveList(doc, element, items)));
      }
    } else {
      meta->memberTypes.push_back(MemberType::Primitive(ElementType<T>()));
      root.values.push_back(Value::Of(ToPrimitive<T>(field)));
    }
  });
  // The visitor appends through meta, so the pointer can be handed over only after the walk.
  root.metadata = std::move(meta);
  doc.rootId = doc.Add(std::move(root));
  return doc;
}

// Fills every member or throws, so no half-read record gets out. Extra members in the root are
// ignored, since only the known names are looked up.
Save SaveFromDocument(const nrbf::Document& doc) {
  const nrbf::Object* root = doc.Find(doc.rootId);
  if (root == nullptr) throw FormatError(0, "no root object");
  // The kind is tested first so that metadata is read only on a class object; the message below
  // takes the same care.
  if (root->kind != nrbf::ObjectKind::kClass || !IsSaveClassName(root->metadata->name)) {
    std::string found = root->kind == nrbf::ObjectKind::kClass ? "class " + root->metadata->name
                                                               : std::string("no class");
    throw FormatError(root->offset, "root is not a Save (" + found + ")");
  }
  Save save;
  ForEachSaveMember(save, [&](const char* name, auto& field) {
    using T = std::decay_t<decltype(field)>;
    int index = root->metadata->MemberIndex(name);
    if (index < 0) throw FormatError(root->offset, std::string("Save has no member ") + name);
    const Value& v = root->values[static_cast<size_t>(index)];
    const std::string what = name;
    if constexpr (std::is_same_v<T, std::string>) {
      field = nrbf::ReadString(doc, v, what);
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      if constexpr (std::is_same_v<E, std::string>) {
        field = nrbf::ReadStringList(doc, v, what);
      } else {
        field.clear();
        for (const Primitive& p : nrbf::ReadPrimitiveList(doc, v, ElementType<E>(), what)) {
          field.push_back(FromPrimitive<E>(p));
        }
      }
    } else {
      field = FromPrimitive<T>(ExpectPrimitive(v, ElementType<T>(), what));
    }
  });
  return save;
}

std::vector<uint8_t> EncodeSave(const Save& save) {
  return nrbf::WriteDocument(SaveToDocument(save));
}

Save DecodeSave(std::span<const uint8_t> bytes) {
  return SaveFromDocument(nrbf::ReadDocument(bytes));
}

}  // namespace rk::game
