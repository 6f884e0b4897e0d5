// libFuzzer target for the save reader (clang only; not part of the CMake build, hence .cc).
// Any input must decode to a Save or raise FormatError; an accepted Save must come back
// unchanged through our writer. Build and run from the repository root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//     src/game/state/nrbf/*.cpp src/game/state/SaveCodec.cpp \
//     tests/save/fuzz/save_fuzzer.cc -o /tmp/save_fuzzer
//   /tmp/save_fuzzer -max_total_time=60 -max_len=16384 tests/fixtures/save/
//
// The CI suite runs the bounded random-mutation test (DamagedSaveTest) instead.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/state/SaveCodec.h"
#include "game/state/nrbf/FormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rk::game::Save save;
  try {
    save = rk::game::DecodeSave(std::span<const uint8_t>(data, size));
  } catch (const rk::game::nrbf::FormatError&) {
    return 0;
  }
  if (!(rk::game::DecodeSave(rk::game::EncodeSave(save)) == save)) std::abort();
  return 0;
}
