// Bounds-checked little-endian reading of a byte buffer; every failure is a FormatError with the
// offset where the data ran out or went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/state/nrbf/Types.h"

namespace rk::game::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  uint8_t U8();
  uint8_t PeekU8() const;
  int32_t I32();
  // A count that must be between 0 and `limit`; `what` names it in the error.
  int32_t Count(const char* what, size_t limit);
  // LengthPrefixedString: a 7-bit variable-length byte count (at most 5 bytes), then UTF-8.
  std::string String();
  // A primitive value of a known type, encoded without a record header.
  // Decimal texts are appended to `decimals`.
  Primitive ReadPrimitive(PrimitiveType type, std::vector<std::string>& decimals);

  [[noreturn]] void Fail(size_t offset, const std::string& message) const;

 private:
  void Need(size_t n) const;

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace rk::game::nrbf
