/*
 * Converts between C++ vectors and the two objects that a list takes in a Document: an items array
 * and a class object that refers to it by id. The Add functions pad the array to its capacity and
 * pass it to AddList, which stores both. The Read functions go through ReadListParts, which
 * follows the references and checks the shape, then check the element kind and copy only the
 * entries in use.
 */
#include "game/state/nrbf/GenericList.h"

#include "game/state/nrbf/FormatError.h"

namespace rk::game::nrbf {
namespace {

constexpr const char* kCoreLibrary =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string ElementTypeName(PrimitiveType element) {
  return std::string("System.") + PrimitiveTypeName(element);
}

// Stores the items array first, because the list object needs its id. Member names, types and
// values are tied together by index alone, so the three lists must keep the same order.
int32_t AddList(Document& doc, PrimitiveType element, Object items, int32_t size) {
  int32_t itemsId = doc.Add(std::move(items));
  auto meta = std::make_shared<ClassMetadata>();
  meta->name = ListClassName(element);
  meta->memberNames = {"_items", "_size", "_version"};
  meta->memberTypes = {element == PrimitiveType::kString ? MemberType::StringArray()
                                                         : MemberType::PrimitiveArray(element),
                       MemberType::Primitive(PrimitiveType::kInt32),
                       MemberType::Primitive(PrimitiveType::kInt32)};
  meta->system = true;
  Object list;
  list.kind = ObjectKind::kClass;
  list.metadata = std::move(meta);
  // Each append bumps a list's version, so a list built by appends has version == size.
  list.values = {Value::Ref(itemsId), Value::Of(Primitive::Int32(size)),
                 Value::Of(Primitive::Int32(size))};
  return doc.Add(std::move(list));
}

// The list object and its items array, checked for shape and size.
struct ListParts {
  // Null when the list itself or its _items is null; the callers then return an empty vector.
  const Object* items = nullptr;
  size_t size = 0;
};

// Looks a member up by name, so its position in the class does not matter. The object must be of
// class kind, with metadata and one value per member.
const Value* Member(const Object& obj, const char* name) {
  int i = obj.metadata->MemberIndex(name);
  return i < 0 ? nullptr : &obj.values[static_cast<size_t>(i)];
}

ListParts ReadListParts(const Document& doc, const Value& list, const std::string& what) {
  ListParts parts;
  if (list.kind == Value::Kind::kNull) return parts;
  // A primitive in this place is treated like a reference without a target and gives the same
  // error.
  const Object* obj = list.kind == Value::Kind::kReference ? doc.Find(list.id) : nullptr;
  if (obj == nullptr || obj->kind != ObjectKind::kClass) {
    throw FormatError(list.offset, what + ": expected a list");
  }
  const Value* items = Member(*obj, "_items");
  const Value* size = Member(*obj, "_size");
  if (items == nullptr || size == nullptr) {
    throw FormatError(obj->offset, what + ": list without _items or _size");
  }
  if (size->kind != Value::Kind::kPrimitive || size->primitive.type != PrimitiveType::kInt32) {
    throw FormatError(size->offset, what + ": list _size is not an Int32");
  }
  int32_t n = size->primitive.AsInt32();
  // A missing array is accepted only for a list of size 0.
  if (items->kind == Value::Kind::kNull) {
    if (n != 0)
      throw FormatError(size->offset, what + ": list size " + std::to_string(n) + " without items");
    return parts;
  }
  parts.items = items->kind == Value::Kind::kReference ? doc.Find(items->id) : nullptr;
  if (parts.items == nullptr || parts.items->kind != ObjectKind::kArray) {
    throw FormatError(items->offset, what + ": list _items is not an array");
  }
  // The sign is tested before the cast, which would turn -1 into a huge size. With 8 slots, sizes
  // 0 to 8 pass and 9 fails.
  if (n < 0 || static_cast<size_t>(n) > parts.items->values.size()) {
    throw FormatError(size->offset, what + ": list size " + std::to_string(n) +
                                        " does not fit its capacity " +
                                        std::to_string(parts.items->values.size()));
  }
  parts.size = static_cast<size_t>(n);
  return parts;
}

}  // namespace

std::string ListClassName(PrimitiveType element) {
  return "System.Collections.Generic.List`1[[" + ElementTypeName(element) + kCoreLibrary + "]]";
}

size_t ListCapacity(size_t size) {
  if (size == 0) return 0;
  // For 5 entries the capacity goes from 4 to 8; for exactly 4 it stays 4.
  size_t capacity = 4;
  while (capacity < size) capacity *= 2;
  return capacity;
}

int32_t AddPrimitiveList(Document& doc, PrimitiveType element,
                         const std::vector<Primitive>& items) {
  Object array;
  array.kind = ObjectKind::kArray;
  array.arrayKind = ArrayKind::kPrimitive;
  array.elementType = element;
  size_t capacity = ListCapacity(items.size());
  array.values.reserve(capacity);
  for (const Primitive& p : items) array.values.push_back(Value::Of(p));
  Primitive zero;
  zero.type = element;
  // Five items get a capacity of 8 and so three padding entries, which carry the element type like
  // the real ones.
  array.values.resize(capacity, Value::Of(zero));
  return AddList(doc, element, std::move(array), static_cast<int32_t>(items.size()));
}

int32_t AddStringList(Document& doc, const std::vector<std::string>& items) {
  Object array;
  array.kind = ObjectKind::kArray;
  array.arrayKind = ArrayKind::kString;
  size_t capacity = ListCapacity(items.size());
  array.values.reserve(capacity);
  for (const std::string& s : items) {
    Object str;
    str.kind = ObjectKind::kString;
    str.text = s;
    // The array holds only the id; each string is an object of its own, even when two texts are
    // equal.
    array.values.push_back(Value::Ref(doc.Add(std::move(str))));
  }
  array.values.resize(capacity, Value::Null());
  return AddList(doc, PrimitiveType::kString, std::move(array), static_cast<int32_t>(items.size()));
}

std::vector<Primitive> ReadPrimitiveList(const Document& doc, const Value& list,
                                         PrimitiveType element, const std::string& what) {
  ListParts parts = ReadListParts(doc, list, what);
  std::vector<Primitive> out;
  if (parts.items == nullptr) return out;
  // The element type must match exactly; no numeric conversion takes place.
  if (parts.items->arrayKind != ArrayKind::kPrimitive || parts.items->elementType != element) {
    throw FormatError(parts.items->offset,
                      what + ": expected a list of " + PrimitiveTypeName(element));
  }
  out.reserve(parts.size);
  for (size_t i = 0; i < parts.size; ++i) out.push_back(parts.items->values[i].primitive);
  return out;
}

std::vector<std::string> ReadStringList(const Document& doc, const Value& list,
                                        const std::string& what) {
  ListParts parts = ReadListParts(doc, list, what);
  std::vector<std::string> out;
  if (parts.items == nullptr) return out;
  if (parts.items->arrayKind != ArrayKind::kString) {
    throw FormatError(parts.items->offset, what + ": expected a list of String");
  }
  out.reserve(parts.size);
  // A null entry within the size becomes empty text and can no longer be told from a stored empty
  // string.
  for (size_t i = 0; i < parts.size; ++i)
    out.push_back(ReadString(doc, parts.items->values[i], what));
  return out;
}

std::string ReadString(const Document& doc, const Value& value, const std::string& what) {
  if (value.kind == Value::Kind::kNull) return {};
  const Object* obj = value.kind == Value::Kind::kReference ? doc.Find(value.id) : nullptr;
  if (obj == nullptr || obj->kind != ObjectKind::kString) {
    throw FormatError(value.offset, what + ": expected a string");
  }
  return obj->text;
}

}  // namespace rk::game::nrbf
