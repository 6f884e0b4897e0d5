// Damaged input is reported as a FormatError with the byte offset; it never crashes, hangs or
// allocates without bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "SaveTestFiles.h"
#include "StreamBuilder.h"
#include "game/state/SaveCodec.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FixtureBytes;

// Offset of the first occurrence of a byte pattern (the test fails if it is absent).
size_t Find(const Bytes& b, const Bytes& pattern) {
  auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, b.end());
  return static_cast<size_t>(it - b.begin());
}

size_t FindText(const Bytes& b, const std::string& text) {
  return Find(b, Bytes(text.begin(), text.end()));
}

void PutI32(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Decodes and returns the error; fails the test if the data was accepted.
nrbf::FormatError DecodeError(const Bytes& bytes) {
  try {
    DecodeSave(bytes);
  } catch (const nrbf::FormatError& e) {
    EXPECT_LE(e.offset(), bytes.size());
    return e;
  }
  ADD_FAILURE() << "damaged data was accepted";
  return nrbf::FormatError(0, "");
}

TEST(DamagedSave, EveryTruncationIsAnError) {
  for (const char* name : {"new-game.dat", "played.dat"}) {
    Bytes full = FixtureBytes(name);
    for (size_t n = 0; n < full.size(); ++n) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      nrbf::FormatError e = DecodeError(cut);
      ASSERT_LE(e.offset(), n) << name << " cut at " << n;
    }
  }
}

struct Mutation {
  const char* what;
  std::function<size_t(Bytes&)> apply;  // changes the new-game file; returns the expected offset
  const char* message;                  // a part of the expected message
};

// Record starts in the new-game file are found by their tag and object id.
Bytes Rec(uint8_t tag, uint8_t id) {
  return {tag, id, 0, 0, 0};
}

const Mutation kMutations[] = {
    {"not a stream",
     [](Bytes& b) {
       b[0] = 1;
       return size_t{0};
     },
     "no header"},
    {"unknown version",
     [](Bytes& b) {
       PutI32(b, 9, 2);
       return size_t{9};
     },
     "version"},
    {"huge member count",
     [](Bytes& b) {
       size_t at = FindText(b, "\x04Save") + 5;
       PutI32(b, at, 0x7FFFFFFF);
       return at;
     },
     "bad member count"},
    {"string length past the end",
     [](Bytes& b) {
       b[0x16] = 0xFF;
       return size_t{0x16};
     },
     "exceeds"},
    {"huge array length",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x0F, 39)) + 5;
       PutI32(b, at, 0x7FFFFFFF);
       return at;
     },
     "bad array length"},
    {"negative array length",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x0F, 39)) + 5;
       PutI32(b, at, -1);
       return at;
     },
     "bad array length"},
    {"list size beyond its capacity",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x01, 21)) + 14;  // ClassWithId 21 (qualityLevelHistory): _size
       PutI32(b, at, 1);
       return at;
     },
     "does not fit its capacity"},
    {"negative list size",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x01, 21)) + 14;
       PutI32(b, at, -5);
       return at;
     },
     "does not fit"},
    {"wrong root class",
     [](Bytes& b) {
       size_t at = FindText(b, "\x04Save");
       b[at + 4] = 'a';
       return at - 5;
     },
     "root is not a Save"},
    {"missing member",
     [](Bytes& b) {
       b[FindText(b, "debugMode") + 8] = 'x';
       return FindText(b, "\x04Save") - 5;
     },
     "no member debugMode"},
    {"wrong element type",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x0F, 34));  // averageFPS items: Int32 -> Single
       b[at + 9] = 11;
       return at;
     },
     "expected a list of Int32"},
    {"wrong member type",
     [](Bytes& b) {
       // The additional type info of currentLevelsMax follows the two string-list class names.
       size_t at = Find(b, {0x5D, 0x5D, 0x08, 0x7F}) + 2;
       b[at] = 11;  // Int32 -> Single, same size
       return size_t{0};
     },
     "currentLevelsMax: expected Int32"},
    {"unknown record",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x11, 22));
       b[at] = 99;
       return at;
     },
     "unexpected record type 99"},
    {"reference to a missing object",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x09, 3));
       PutI32(b, at + 1, 0x7777);
       return at;
     },
     "missing object"},
    {"object id used twice",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x01, 4)) + 1;
       b[at] = 3;
       return at;
     },
     "defined twice"},
    {"class metadata not defined before",
     [](Bytes& b) {
       size_t at = Find(b, Rec(0x01, 4)) + 5;
       PutI32(b, at, 99);
       return at;
     },
     "not defined before"},
    {"null run longer than the array",
     [](Bytes& b) {
       size_t at = Find(b, {0x0D, 0x03}) + 1;
       b[at] = 200;
       return at;
     },
     "null run of 200"},
    {"missing message end",
     [](Bytes& b) {
       b.pop_back();
       return b.size();
     },
     "unexpected end"},
};

TEST(DamagedSave, TableOfMutations) {
  for (const Mutation& m : kMutations) {
    SCOPED_TRACE(m.what);
    Bytes bytes = FixtureBytes("new-game.dat");
    size_t offset = m.apply(bytes);
    nrbf::FormatError e = DecodeError(bytes);
    EXPECT_NE(e.message().find(m.message), std::string::npos) << e.what();
    if (offset != 0) {
      EXPECT_EQ(e.offset(), offset) << e.what();
    }
  }
}

TEST(DamagedSave, DeepNestingAndNullFloodsAreRefused) {
  using RT = nrbf::RecordType;
  testing::StreamBuilder deep;
  deep.Header(1);
  for (int i = 0; i < 5000; ++i)
    deep.Class(RT::kSystemClassWithMembers, i + 1, "Box", {"m"}, {}, 0);
  deep.Null().End();
  EXPECT_NE(DecodeError(deep.bytes()).message().find("nested too deeply"), std::string::npos);

  // Many arrays that each claim thousands of null slots for a few bytes.
  testing::StreamBuilder flood;
  flood.Header(1);
  for (int i = 0; i < 20000; ++i) {
    flood.StringArray(i + 1, 4000).Nulls(4000);
  }
  flood.End();
  EXPECT_NE(DecodeError(flood.bytes()).message().find("more values"), std::string::npos);

  // One wide class, then many short records that reuse its metadata with a null run each.
  testing::StreamBuilder wide;
  wide.Header(1).Class(RT::kSystemClassWithMembers, 1, "Wide", std::vector<std::string>(20000, "m"),
                       {}, 0);
  wide.Nulls(20000);
  for (int i = 0; i < 10000; ++i) wide.ClassWithId(i + 2, 1).Nulls(20000);
  wide.End();
  EXPECT_NE(DecodeError(wide.bytes()).message().find("more values"), std::string::npos);

  testing::StreamBuilder huge;
  huge.Header(1).StringArray(1, 0x7FFFFFFF).Nulls(0x7FFFFFFF).End();
  EXPECT_NE(DecodeError(huge.bytes()).message().find("bad array length"), std::string::npos);
}

// A bounded random-mutation run over both reference files: any outcome other than a decoded
// Save or a FormatError is a failure, and anything accepted must survive our writer unchanged.
TEST(DamagedSave, RandomMutationsNeverCrash) {
  const Bytes sources[] = {FixtureBytes("new-game.dat"), FixtureBytes("played.dat")};
  std::mt19937 rng(20261223);
  const int32_t extremes[] = {0, -1, 1, 0x7FFFFFFF, INT32_MIN, 255, 256, 65536};
  int accepted = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    Bytes b = sources[iteration % 2];
    int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits && b.size() > 8; ++e) {
      size_t at = rng() % b.size();
      switch (rng() % 6) {
        case 0:
          b[at] = static_cast<uint8_t>(rng());
          break;
        case 1:
          b[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
          break;
        case 2:
          if (at + 4 <= b.size()) PutI32(b, at, extremes[rng() % std::size(extremes)]);
          break;
        case 3:
          b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                  b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + rng() % 16)));
          break;
        case 4:
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
          break;
        case 5:
          b.resize(at);
          break;
      }
    }
    try {
      Save s = DecodeSave(b);
      ++accepted;
      ASSERT_TRUE(DecodeSave(EncodeSave(s)) == s) << "iteration " << iteration;
    } catch (const nrbf::FormatError&) {
    }
  }
  EXPECT_LT(accepted, 3000);
}

}  // namespace
}  // namespace rk::game
