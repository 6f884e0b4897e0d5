// Little-endian appending to a byte buffer, with the format's length-prefixed strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/nrbf/Types.h"

namespace rk::game::nrbf {

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void I32(int32_t v);
  void String(const std::string& s);
  // `decimals` is the document's decimal table (a Decimal without one is written as 0).
  void WritePrimitive(const Primitive& p, const std::vector<std::string>* decimals = nullptr);

  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace rk::game::nrbf
