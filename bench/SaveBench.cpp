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

// Encoding a save with many level names: one string object each. Linear in the count (the
// figure per name stays flat from 1k to 64k names).
void BM_EncodeManyStrings(benchmark::State& state) {
  rk::game::Save save = rk::game::DecodeSave(PlayedBytes());
  save.levelsAvailable.clear();
  for (int64_t i = 0; i < state.range(0); ++i)
    save.levelsAvailable.push_back("L" + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(rk::game::EncodeSave(save));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeManyStrings)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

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
