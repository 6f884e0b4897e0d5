/*
 * Appends values to a growing buffer, lowest byte first, in the layout that ByteReader decodes.
 */
#include "game/state/nrbf/ByteWriter.h"

namespace rk::game::nrbf {

void ByteWriter::I32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ByteWriter::String(const std::string& s) {
  size_t n = s.size();
  // The length goes out seven bits at a time, so 300 becomes AC 02. The body runs once even for an
  // empty string, which still needs its zero length byte.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n != 0) b |= 0x80;
    bytes_.push_back(b);
  } while (n != 0);
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void ByteWriter::WritePrimitive(const Primitive& p, const std::vector<std::string>* decimals) {
  if (p.type == PrimitiveType::kChar) {
    // The UTF-8 bytes up to the last non-zero one (a NUL character is one zero byte).
    int n = 1;
    for (int i = 1; i < 4; ++i) {
      if ((p.bits >> (8 * i)) & 0xFF) n = i + 1;
    }
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(p.bits >> (8 * i)));
    return;
  }
  if (p.type == PrimitiveType::kDecimal) {
    // The bits index the decimal table; without a table, or with an index past its end, "0" is
    // written.
    bool known = decimals != nullptr && p.bits < decimals->size();
    String(known ? (*decimals)[p.bits] : "0");
    return;
  }
  int size = FixedPrimitiveSize(p.type);
  for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(p.bits >> (8 * i)));
}

}  // namespace rk::game::nrbf
