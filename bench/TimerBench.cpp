// Dispatch of 10 000 pending timers (100 components x 100 timers, mixed due times), and
// scheduling plus cancelling them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {

class BenchTicker : public rk::Component {
 public:
  // Gives each dispatched call a small, real effect.
  int64_t ticks = 0;
  void Tick() { ++ticks; }
};

// An empty scene with 100 components that own the timers.
std::vector<BenchTicker*> MakeTickers(rk::Game& game) {
  game.scenes().LoadEmpty("bench");
  std::vector<BenchTicker*> tickers;
  for (int i = 0; i < 100; ++i) {
    // The vector only borrows the components, so it must not be used after the game is gone.
    tickers.push_back(&game.scene().CreateObject("T").AddComponent<BenchTicker>());
  }
  return tickers;
}

}  // namespace

RK_REGISTER_COMPONENT(BenchTicker, [](rk::TypeBuilder<BenchTicker>& t) {
  // Schedule names the method by this string, so the two must stay the same.
  t.Operation("Tick", &BenchTicker::Tick);
});

static void BM_Dispatch10000Timers(benchmark::State& state) {
  rk::GameOptions o;
  o.echoLog = false;
  rk::Game game(o);
  const std::vector<BenchTicker*> tickers = MakeTickers(game);
  rk::TimerQueue& timers = game.timers();
  // The benchmark keeps its own clock and runs no frames.
  double now = 0;
  for (auto _ : state) {
    // Filling the queue is left out of the figure, so only RunDue is timed.
    state.PauseTiming();
    for (int k = 0; k < 100; ++k) {
      for (BenchTicker* t : tickers) {
        // Delays run from 0 to 0.009 s, with 1000 timers sharing each of the ten values.
        timers.Schedule(*t, "Tick", now, static_cast<float>(k % 10) * 0.001f, 0, false);
      }
    }
    state.ResumeTiming();
    // A step far beyond the longest delay, so each iteration starts with nothing left over from
    // the one before.
    now += 1.0;
    timers.RunDue(now);  // all 10 000 are due
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Dispatch10000Timers)->Unit(benchmark::kMicrosecond);

static void BM_ScheduleAndCancel10000Timers(benchmark::State& state) {
  rk::GameOptions o;
  o.echoLog = false;
  rk::Game game(o);
  const std::vector<BenchTicker*> tickers = MakeTickers(game);
  rk::TimerQueue& timers = game.timers();
  double now = 0;
  for (auto _ : state) {
    // Scheduling is timed here, unlike in the dispatch benchmark.
    for (int k = 0; k < 100; ++k) {
      for (BenchTicker* t : tickers) timers.Schedule(*t, "Tick", now, 5.0f, 0, false);
    }
    for (BenchTicker* t : tickers) timers.CancelAll(*t);
    // The step must exceed the 5 s delay. With a shorter one, cancelled entries would not yet be
    // due and could gather across iterations.
    now += 10.0;
    timers.RunDue(now);  // drains the cancelled entries
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleAndCancel10000Timers)->Unit(benchmark::kMicrosecond);
