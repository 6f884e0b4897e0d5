// Save and load of the played reference save (a game in progress with long lists).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"

namespace {

std::vector<uint8_t> PlayedBytes() {
  std::ifstream in(std::string(ROCKET_DATA_DIR) + "/../tests/fixtures/save/played.dat",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DecodePlayed(benchmark::State& state) {
  std::vector<uint8_t> bytes = PlayedBytes();
  for (auto _ : state) benchmark::DoNotOptimize(rk::game::DecodeSave(bytes));
}
BENCHMARK(BM_DecodePlayed)->Unit(benchmark::kMicrosecond);

void BM_EncodePlayed(benchmark::State& state) {
  rk::game::Save save = rk::game::DecodeSave(PlayedBytes());
  for (auto _ : state) benchmark::DoNotOptimize(rk::game::EncodeSave(save));
}
BENCHMARK(BM_EncodePlayed)->Unit(benchmark::kMicrosecond);

// The whole round on disk: encode, write, flush, rename; then read and decode.
void BM_SaveFileWriteAndLoad(benchmark::State& state) {
  rk::game::Save save = rk::game::DecodeSave(PlayedBytes());
  auto dir =
      std::filesystem::temp_directory_path() / ("rocket-bench-" + std::to_string(::getpid()));
  rk::game::SaveFile file(dir, [](const std::string&) {});
  for (auto _ : state) {
    file.Write(save);
    benchmark::DoNotOptimize(file.Load());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFileWriteAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
