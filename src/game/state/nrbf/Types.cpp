/*
 * Holds the non-trivial parts of the primitive layer: checks on raw type codes, encoded sizes,
 * names for messages, and conversions between C++ values and the shared 64-bit `bits` field. The
 * factories and the As accessors are pairs that must agree on how `bits` is filled, because the
 * defaulted equality compares it whole.
 */
#include "game/state/nrbf/Types.h"

#include <cstring>

namespace rk::game::nrbf {

bool IsValidPrimitiveType(uint8_t code) {
  // Takes the raw byte so it can be tested before a cast to the enum: 0, 4 and 19 fail, 18 passes.
  return code >= 1 && code <= 18 && code != 4;
}

int FixedPrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::kBoolean:
    case PrimitiveType::kByte:
    case PrimitiveType::kSByte:
      return 1;
    case PrimitiveType::kInt16:
    case PrimitiveType::kUInt16:
      return 2;
    case PrimitiveType::kInt32:
    case PrimitiveType::kUInt32:
    case PrimitiveType::kSingle:
      return 4;
    case PrimitiveType::kDouble:
    case PrimitiveType::kInt64:
    case PrimitiveType::kUInt64:
    case PrimitiveType::kTimeSpan:
    case PrimitiveType::kDateTime:
      return 8;
    // A code outside the enumeration also lands here, so 0 means "no fixed size", not "valid and
    // empty".
    default:
      return 0;
  }
}

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::kBoolean:
      return "Boolean";
    case PrimitiveType::kByte:
      return "Byte";
    case PrimitiveType::kChar:
      return "Char";
    case PrimitiveType::kDecimal:
      return "Decimal";
    case PrimitiveType::kDouble:
      return "Double";
    case PrimitiveType::kInt16:
      return "Int16";
    case PrimitiveType::kInt32:
      return "Int32";
    case PrimitiveType::kInt64:
      return "Int64";
    case PrimitiveType::kSByte:
      return "SByte";
    case PrimitiveType::kSingle:
      return "Single";
    case PrimitiveType::kTimeSpan:
      return "TimeSpan";
    case PrimitiveType::kDateTime:
      return "DateTime";
    case PrimitiveType::kUInt16:
      return "UInt16";
    case PrimitiveType::kUInt32:
      return "UInt32";
    case PrimitiveType::kUInt64:
      return "UInt64";
    case PrimitiveType::kNull:
      return "Null";
    case PrimitiveType::kString:
      return "String";
  }
  // Reached only by a value that matches no enumerator, such as a cast 4.
  return "?";
}

Primitive Primitive::Bool(bool value) {
  Primitive p;
  p.type = PrimitiveType::kBoolean;
  p.bits = value ? 1 : 0;
  return p;
}

Primitive Primitive::Int32(int32_t value) {
  Primitive p;
  p.type = PrimitiveType::kInt32;
  // Going through uint32_t keeps the upper half zero: -1 is stored as 0x00000000FFFFFFFF, not
  // sign-extended to 64 ones.
  p.bits = static_cast<uint32_t>(value);
  return p;
}

Primitive Primitive::Single(float value) {
  Primitive p;
  p.type = PrimitiveType::kSingle;
  uint32_t raw = 0;
  // Copies the bit pattern, not the number: 1.0f becomes 0x3F800000. Equality is therefore
  // bitwise, so 0.0f and -0.0f differ.
  std::memcpy(&raw, &value, sizeof raw);
  p.bits = raw;
  return p;
}

float Primitive::AsSingle() const {
  uint32_t raw = static_cast<uint32_t>(bits);
  float value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

}  // namespace rk::game::nrbf
