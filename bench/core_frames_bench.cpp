#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "allocation_counter.h"
#include "frame/frame.h"
#include "shell/latches.h"
#include "test_support.h"

namespace nuukan {
namespace {

namespace fs = std::filesystem;

// A store in a folder of its own that holds a score of 12, as on a machine
// where the game has been played before.
struct StoredHighScore : testing::TemporaryStore {
  StoredHighScore() : TemporaryStore("high.txt", "12") {}
};

// Runs frames of one screen as the game would, with the clock held where
// the screen stays up, and reports the allocations per frame too.
void runFrames(benchmark::State& bench, GameState& state, Canvas& canvas, FrameServices services) {
  const double clock = state.timer;
  for (int i = 0; i < 10; ++i) main(state, canvas, services);  // the canvas settles
  const std::size_t allocationsBefore = bench::allocationsSoFar();
  for (auto _ : bench) {
    state.timer = clock;
    main(state, canvas, services);
    benchmark::DoNotOptimize(canvas.items().data());
  }
  bench.counters["allocations/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationsSoFar() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void PlayFrame(benchmark::State& bench) {
  StoredHighScore high;
  Random random(42);
  GameState state;
  Canvas canvas;
  keyDown(state, "Return");
  main(state, canvas, {random, high.store});
  state.timer = 300;
  runFrames(bench, state, canvas, {random, high.store});
  if (canvas.items().size() != 292) bench.SkipWithError("not on the play screen");
}
BENCHMARK(PlayFrame);

void TitleFrame(benchmark::State& bench) {
  StoredHighScore high;
  Random random(42);
  GameState state;
  Canvas canvas;
  state.timer = 17;
  runFrames(bench, state, canvas, {random, high.store});
}
BENCHMARK(TitleFrame);

void ResultFrameWithTheStoresRead(benchmark::State& bench) {
  StoredHighScore high;
  Random random(42);
  GameState state;
  Canvas canvas;
  state.index = resultScreen;
  state.point = 3;
  state.timer = 700;
  runFrames(bench, state, canvas, {random, high.store});
}
BENCHMARK(ResultFrameWithTheStoresRead);

}  // namespace
}  // namespace nuukan

BENCHMARK_MAIN();
