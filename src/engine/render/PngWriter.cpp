/*
 * Turns an RGBA buffer into a PNG byte stream in memory and can save it to disk. Encode puts a
 * filter byte before each row, runs the rows through Deflate, wraps the result in a zlib header
 * and checksum, and PutChunk frames it with a length and CRC. Deflate searches for repeats and
 * sends literals and matches through one BitWriter, whose bit position carries over from symbol to
 * symbol. Write calls Encode before it opens the file, so a size mismatch leaves an existing file
 * untouched.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace rk {
namespace {

// Each entry is the effect of eight single-bit steps on one byte value, so Crc32 needs only one
// lookup per byte.
std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// PNG integers and the zlib checksum are big endian: 0x01020304 is pushed as 01 02 03 04.
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[5],
              const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, while the CRC covers type and data but not the length. That
  // is why typeStart is taken after the length is written.
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, PngWriter::Crc32(std::span(out).subspan(typeStart)));
}

// Bits go into bytes least significant first, as deflate wants.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // used_ is the number of bits taken in the last byte, and 0 means the next bit opens a new one.
  // Put(1, 1) followed by Put(1, 2) leaves the byte 3 with used_ at 3.
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used_ == 0) out_.push_back(0);
      out_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << used_);
      used_ = (used_ + 1) & 7;
    }
  }
  // Huffman codes are defined most significant bit first.
  void PutCode(std::uint32_t code, int length) {
    // Put sends the lowest bit first, so the code is mirrored beforehand: 110 of length 3 becomes
    // 011 and goes out as 1, 1, 0.
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Put(reversed, length);
  }

 private:
  std::vector<std::uint8_t>& out_;
  int used_ = 0;
};

// Deflate's fixed code table: 65 is sent as 0x71 in 8 bits, 144 as 0x190 in 9 bits, and 256, the
// end mark, as seven zero bits. Symbols from 257 up are match lengths.
void PutLiteral(BitWriter& w, int v) {
  if (v < 144)
    w.PutCode(0x30 + static_cast<std::uint32_t>(v), 8);
  else if (v < 256)
    w.PutCode(0x190 + static_cast<std::uint32_t>(v - 144), 9);
  else if (v < 280)
    w.PutCode(static_cast<std::uint32_t>(v - 256), 7);
  else
    w.PutCode(0xC0 + static_cast<std::uint32_t>(v - 280), 8);
}

// Entry i belongs to symbol 257 + i: the shortest length it covers, and below, how many extra bits
// pick a length above that.
constexpr int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutMatch(BitWriter& w, int length, int distance) {
  // Needs a length of 3 to 258. Length 20 stops at base 19, index 12, so symbol 269 is sent, then
  // 1 in two extra bits. Starting from the top gives 258 its own symbol without extra bits.
  int li = 28;
  while (kLenBase[li] > length) --li;
  PutLiteral(w, 257 + li);
  w.Put(static_cast<std::uint32_t>(length - kLenBase[li]), kLenExtra[li]);
  // Distance 10 stops at base 9, index 6, and sends 1 in two extra bits. Distance codes are a
  // plain 5 bits and must follow the length.
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.PutCode(static_cast<std::uint32_t>(di), 5);
  w.Put(static_cast<std::uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

// One fixed-Huffman block with greedy LZ77 over a hash chain: screenshots of flat vector art
// shrink a lot, and it stays small enough to keep here.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
  // Deflate cannot refer back further than kWindow. kHashSize must stay a power of two because the
  // hash is masked with kHashSize - 1. kMaxChain limits the candidates tried per position.
  constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 32;
  std::vector<std::uint8_t> out;
  BitWriter w(out);
  w.Put(1, 1);  // final block
  w.Put(1, 2);  // fixed Huffman codes
  // head holds the newest position for each hash and prev links a position to the one before it
  // with the same hash; -1 ends the chain.
  std::vector<int> head(kHashSize, -1), prev(in.size(), -1);
  // Reads three bytes, so callers first check that i + 2 < n. Different bytes may share a hash;
  // the comparison in the search settles it.
  auto hash = [&](std::size_t i) {
    return ((in[i] << 10) ^ (in[i + 1] << 5) ^ in[i + 2]) & (kHashSize - 1);
  };
  std::size_t i = 0;
  const std::size_t n = in.size();
  auto insert = [&](std::size_t at) {
    if (at + 2 < n) {
      const int h = hash(at);
      prev[at] = head[static_cast<std::size_t>(h)];
      head[static_cast<std::size_t>(h)] = static_cast<int>(at);
    }
  };
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < n) {
      int cand = head[static_cast<std::size_t>(hash(i))];
      for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
        const int dist = static_cast<int>(i) - cand;
        // Chains run from newest to oldest, so all later candidates would be further away still.
        if (dist > kWindow) break;
        int len = 0;
        const int maxLen = static_cast<int>(std::min<std::size_t>(258, n - i));
        // The match may run past i into bytes it produces itself. Five equal bytes become one
        // literal and a match of length 4 at distance 1.
        while (len < maxLen &&
               in[static_cast<std::size_t>(cand + len)] == in[i + static_cast<std::size_t>(len)])
          ++len;
        // Only a strictly longer match wins, so among equal lengths the nearest one is kept.
        if (len > bestLen) {
          bestLen = len;
          bestDist = dist;
          if (len == maxLen) break;
        }
        cand = prev[static_cast<std::size_t>(cand)];
      }
    }
    if (bestLen >= 3) {
      PutMatch(w, bestLen, bestDist);
      // Positions inside the match are inserted too, so later matches can start there.
      for (int k = 0; k < bestLen; ++k) insert(i + static_cast<std::size_t>(k));
      i += static_cast<std::size_t>(bestLen);
    } else {
      PutLiteral(w, in[i]);
      insert(i);
      ++i;
    }
  }
  PutLiteral(w, 256);  // end of block
  return out;
}

}  // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> kTable = MakeCrcTable();
  // The inversion here undoes the one on return, so passing an earlier result as crc continues
  // that checksum over more bytes.
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : bytes) {
    // Reducing both sums at each byte keeps them far from overflow and lets each fit its 16-bit
    // half of the result. Empty input gives 1.
    a = (a + v) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height,
                                            std::span<const std::uint8_t> rgba) {
  // The sizes are widened before multiplying, so the product is not computed in int. A 2 x 3 image
  // must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::invalid_argument("PngWriter: pixel buffer does not match the image size");
  }
  // Raw scanlines, each prefixed with filter type 0 (none).
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    auto row = rgba.subspan(static_cast<std::size_t>(y) * stride, stride);
    raw.insert(raw.end(), row.begin(), row.end());
  }

  // The zlib header: deflate with a 32 KB window. Read as one big-endian number, the two bytes
  // must be divisible by 31.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  const std::vector<std::uint8_t> deflated = Deflate(raw);
  z.insert(z.end(), deflated.begin(), deflated.end());
  // The checksum is over the uncompressed rows, filter bytes included, not over the deflated data.
  PutBe32(z, Adler32(raw));

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutBe32(ihdr, static_cast<std::uint32_t>(width));
  PutBe32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      std::span<const std::uint8_t> rgba, std::string* error) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = Encode(width, height, rgba);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    if (error) *error = "cannot open " + path + " for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out errors on buffered bytes while they can still be reported; the
  // destructor would swallow them.
  if (!file.flush()) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace rk
