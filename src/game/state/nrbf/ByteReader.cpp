/*
 * Decodes little-endian values from a byte span through one advancing position. Reads compare the
 * size they need with the bytes left before taking them, so the position never passes the end of
 * the data. Where a value is validated, its starting offset is kept for the error.
 */
#include "game/state/nrbf/ByteReader.h"

#include "game/state/nrbf/FormatError.h"

namespace rk::game::nrbf {

void ByteReader::Fail(size_t offset, const std::string& message) const {
  throw FormatError(offset, message);
}

void ByteReader::Need(size_t n) const {
  // Comparing with the bytes left, rather than adding n to pos_, cannot overflow for a huge n.
  if (remaining() < n) {
    Fail(pos_, "unexpected end of data (" + std::to_string(n) + " bytes needed, " +
                   std::to_string(remaining()) + " left)");
  }
}

uint8_t ByteReader::U8() {
  Need(1);
  return bytes_[pos_++];
}

uint8_t ByteReader::PeekU8() const {
  Need(1);
  return bytes_[pos_];
}

int32_t ByteReader::I32() {
  Need(4);
  // Bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
  // into the sign of an int.
  uint32_t v = static_cast<uint32_t>(bytes_[pos_]) |
               (static_cast<uint32_t>(bytes_[pos_ + 1]) << 8) |
               (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16) |
               (static_cast<uint32_t>(bytes_[pos_ + 3]) << 24);
  pos_ += 4;
  return static_cast<int32_t>(v);
}

int32_t ByteReader::Count(const char* what, size_t limit) {
  size_t at = pos_;
  int32_t n = I32();
  if (n < 0 || static_cast<size_t>(n) > limit) {
    Fail(at, std::string("bad ") + what + " " + std::to_string(n) + " (at most " +
                 std::to_string(limit) + " possible here)");
  }
  return n;
}

std::string ByteReader::String() {
  size_t at = pos_;
  uint32_t length = 0;
  // Each byte adds seven bits, lowest group first, and its high bit announces another: AC 02 gives
  // 44 + (2 << 7) = 300.
  for (int i = 0;; ++i) {
    uint8_t b = U8();
    // The fifth byte may hold only three bits and no continuation, which ends the loop and keeps
    // the length within 31 bits.
    if (i == 4 && (b & 0xF8) != 0) Fail(at, "bad string length prefix");
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > remaining()) {
    Fail(at, "string length " + std::to_string(length) + " exceeds the " +
                 std::to_string(remaining()) + " bytes left");
  }
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return s;
}

Primitive ByteReader::ReadPrimitive(PrimitiveType type, std::vector<std::string>& decimals) {
  Primitive p;
  p.type = type;
  if (type == PrimitiveType::kChar) {
    // One UTF-8 encoded character; its lead byte gives its length.
    size_t at = pos_;
    uint8_t lead = PeekU8();
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
    if (n == 0) Fail(at, "bad UTF-8 lead byte in Char");
    Need(n);
    // Packed first byte lowest: the two-byte character C3 A9 becomes 0xA9C3.
    for (size_t i = 0; i < n; ++i) p.bits |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return p;
  }
  if (type == PrimitiveType::kDecimal) {
    // A decimal's bits are the index of its text, taken before the text is appended.
    p.bits = decimals.size();
    decimals.push_back(String());
    return p;
  }
  int size = FixedPrimitiveSize(type);
  if (size == 0)
    Fail(pos_, std::string("primitive type ") + PrimitiveTypeName(type) + " has no value");
  Need(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) p.bits |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
  pos_ += static_cast<size_t>(size);
  return p;
}

}  // namespace rk::game::nrbf
