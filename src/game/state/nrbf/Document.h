// The object graph of an MS-NRBF stream: classes, strings and arrays keyed by object id, the
// library table and the root id. The reader produces it and the writer consumes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/state/nrbf/Types.h"

namespace rk::game::nrbf {

// The declared type of one class member (BinaryTypeEnumeration plus its additional info).
struct MemberType {
  BinaryType kind = BinaryType::kObject;
  PrimitiveType primitive = PrimitiveType::kNull;  // kPrimitive and kPrimitiveArray
  std::string className;                           // kSystemClass and kClass
  int32_t libraryId = 0;                           // kClass

  static MemberType Primitive(PrimitiveType type) { return {BinaryType::kPrimitive, type, {}, 0}; }
  static MemberType String() { return {BinaryType::kString, PrimitiveType::kNull, {}, 0}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::kSystemClass, PrimitiveType::kNull, std::move(name), 0};
  }
  static MemberType PrimitiveArray(PrimitiveType type) {
    return {BinaryType::kPrimitiveArray, type, {}, 0};
  }
  static MemberType StringArray() {
    return {BinaryType::kStringArray, PrimitiveType::kNull, {}, 0};
  }

  bool operator==(const MemberType&) const = default;
};

// Class name, member names and (when the record carried them) member types. Several objects
// may share one metadata, as ClassWithId records do.
struct ClassMetadata {
  std::string name;
  std::vector<std::string> memberNames;
  bool hasTypes = true;                 // false for the ...WithMembers records without types
  std::vector<MemberType> memberTypes;  // one per member when hasTypes
  bool system = false;                  // system classes carry no library id
  int32_t libraryId = 0;

  // Index of the member of that name, or -1.
  int MemberIndex(const std::string& member) const;

  bool operator==(const ClassMetadata&) const = default;
};

// A member or array element: nothing, a primitive, or a reference to an object of the graph.
struct Value {
  enum class Kind : uint8_t { kNull, kPrimitive, kReference };
  Primitive primitive;
  size_t offset = 0;  // where it was read (0 for values built in memory)
  int32_t id = 0;     // kReference
  Kind kind = Kind::kNull;

  static Value Null() { return {}; }
  static Value Of(Primitive p) {
    Value v;
    v.kind = Kind::kPrimitive;
    v.primitive = std::move(p);
    return v;
  }
  static Value Ref(int32_t target) {
    Value v;
    v.kind = Kind::kReference;
    v.id = target;
    return v;
  }
};

enum class ObjectKind : uint8_t { kClass, kString, kArray };
enum class ArrayKind : uint8_t { kPrimitive, kString, kObject };

struct Object {
  ObjectKind kind = ObjectKind::kClass;
  int32_t id = 0;
  size_t offset = 0;                              // start of its record
  std::shared_ptr<const ClassMetadata> metadata;  // kClass
  std::vector<Value> values;                 // class members in metadata order, or array elements
  std::string text;                          // kString
  ArrayKind arrayKind = ArrayKind::kObject;  // kArray
  PrimitiveType elementType = PrimitiveType::kNull;  // kArray of kPrimitive
};

struct Document {
  int32_t rootId = 0;
  std::map<int32_t, std::string> libraries;
  std::vector<std::string> decimals;  // texts of Decimal primitives
  std::unordered_map<int32_t, Object> objects;

  // The object with that id, or null.
  const Object* Find(int32_t id) const;
  // A fresh id above every object and library id in use (for building graphs in memory).
  int32_t NewId();
  // Stores the object under a fresh id and returns the id.
  int32_t Add(Object object);

 private:
  int32_t lastId_ = 0;
  size_t counted_ = 0;  // objects and libraries already taken into lastId_
};

}  // namespace rk::game::nrbf
