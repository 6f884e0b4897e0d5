#pragma once
// Writes 8-bit RGBA images as PNG files with our own small deflate (fixed Huffman codes,
// LZ77 matches), so screenshots need no image library.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rk {

class PngWriter {
 public:
  // Encodes width x height RGBA pixels (rows top to bottom) into a PNG byte stream.
  static std::vector<std::uint8_t> Encode(int width, int height,
                                          std::span<const std::uint8_t> rgba);
  // Encodes and writes to `path`; returns false (and leaves `error` set) on failure.
  static bool Write(const std::string& path, int width, int height,
                    std::span<const std::uint8_t> rgba, std::string* error = nullptr);
  static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
  static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace rk
