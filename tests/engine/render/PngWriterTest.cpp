/*
 * Checks the PNG encoder from the outside: its two checksums against known values, the chunk
 * layout of an encoded image by walking it byte by byte, and the writer's refusal of bad input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PngWriter.h"

namespace rk {
namespace {

// PNG stores integers with the most significant byte first, so 0, 0, 0, 200 reads as 200. The
// caller must make sure that four bytes exist from `at` on.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
  const std::string s = "123456789";
  const std::vector<std::uint8_t> bytes(s.begin(), s.end());
  EXPECT_EQ(PngWriter::Crc32(bytes), 0xCBF43926u);
  EXPECT_EQ(PngWriter::Adler32(bytes), 0x091E01DEu);
}

TEST(PngWriterTest, ChunksAreWellFormedForLargeImages) {
  const int w = 200, h = 100;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 7);
  const auto png = PngWriter::Encode(w, h, px);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  std::size_t at = 8;
  std::vector<std::string> types;
  std::size_t idat = 0;
  // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
  while (at + 12 <= png.size()) {
    const std::uint32_t len = Be32(png, at);
    types.emplace_back(png.begin() + static_cast<long>(at) + 4,
                       png.begin() + static_cast<long>(at) + 8);
    // The CRC covers the type and the data but not the length, so the copy starts four bytes into
    // the chunk.
    const std::vector<std::uint8_t> body(png.begin() + static_cast<long>(at) + 4,
                                         png.begin() + static_cast<long>(at + 8 + len));
    EXPECT_EQ(Be32(png, at + 8 + len), PngWriter::Crc32(body)) << types.back();
    if (types.back() == "IDAT") idat = len;
    at += 12 + len;
  }
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // The width follows the 8-byte signature and the header chunk's own length and type: 8 + 4 + 4 =
  // 16.
  EXPECT_EQ(Be32(png, 16), 200u);
  EXPECT_EQ(Be32(png, 20), 100u);
  // A flat image compresses to a small fraction of its raw scanlines.
  const std::size_t raw = (w * 4 + 1) * h;
  // Each row has one filter byte, so raw is 801 * 100 = 80100 and the limit is 1602 bytes.
  EXPECT_LT(idat, raw / 50);
}

TEST(PngWriterTest, RejectsMismatchedBuffers) {
  // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes.
  std::vector<std::uint8_t> px(10);
  std::string error;
  EXPECT_FALSE(PngWriter::Write("/tmp/never.png", 2, 2, px, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(
      PngWriter::Write("/nonexistent-dir/x.png", 1, 1, std::vector<std::uint8_t>(4), &error));
}

}  // namespace
}  // namespace rk
