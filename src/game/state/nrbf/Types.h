// Enumerations and the primitive value of the MS-NRBF binary serialisation format.
#pragma once

#include <cstdint>
#include <string>

namespace rk::game::nrbf {

// Record type tags (RecordTypeEnumeration).
enum class RecordType : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
  kMethodCall = 21,
  kMethodReturn = 22,
};

// How a member's type is described (BinaryTypeEnumeration).
enum class BinaryType : uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. Value 4 is unused by the format.
enum class PrimitiveType : uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNull = 17,
  kString = 18,
};

// True for the primitive type codes the format defines.
bool IsValidPrimitiveType(uint8_t code);

// Encoded size in bytes of a fixed-size primitive; 0 for Char, Decimal, Null and String, whose
// size depends on the value.
int FixedPrimitiveSize(PrimitiveType type);

// Name of a primitive type for messages ("Int32", "Boolean", ...).
const char* PrimitiveTypeName(PrimitiveType type);

// One primitive value, kept small because arrays hold many. Fixed-size values keep their
// little-endian bits in `bits`; Char keeps its UTF-8 bytes there (first byte lowest); Decimal
// keeps the index of its text in the document's decimal table.
struct Primitive {
  PrimitiveType type = PrimitiveType::kNull;
  uint64_t bits = 0;

  static Primitive Bool(bool value);
  static Primitive Int32(int32_t value);
  static Primitive Single(float value);

  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  float AsSingle() const;

  bool operator==(const Primitive&) const = default;
};

}  // namespace rk::game::nrbf
