// The simulator's parallel efficiency: the same batch of real matches (the
// entry kit, every room in turn) on one worker and on one worker per core.
// Efficiency is the parallel rate over the core count times the single rate;
// on a machine shared with other work it shows what the cores really gave.
//   ARENA_BENCH_JOBS=4 build/release/bench/arena_bench
//   --benchmark_filter=Simulate

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/simulate_runner.h"
#include "scenes/catalogue.h"

namespace arena::app {
namespace {

std::vector<MatchSpec> batch(int matches) {
  std::vector<MatchSpec> specs;
  const int rooms = static_cast<int>(catalogue::rooms().size());
  for (int i = 0; i < matches; ++i) {
    const int room = i % rooms;
    specs.push_back(MatchSpec{room, 1000 + static_cast<std::uint64_t>(i), resolveKit(KitSpec{}, room)});
  }
  return specs;
}

double secondsFor(const std::vector<MatchSpec>& specs, int jobs) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(playMatches(specs, jobs));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SimulateParallelEfficiency(benchmark::State& state) {
  // ARENA_BENCH_JOBS caps the workers on a machine others are using.
  const char* cap = std::getenv("ARENA_BENCH_JOBS");
  const int cores = cap != nullptr && std::atoi(cap) > 0
                        ? std::atoi(cap)
                        : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  // Eight matches a worker, so that the last ones to finish do not dominate.
  const std::vector<MatchSpec> specs = batch(8 * cores);
  double one = 0;
  double all = 0;
  for (auto _ : state) {
    one += secondsFor(specs, 1);
    all += secondsFor(specs, cores);
  }
  const double n = static_cast<double>(specs.size()) * static_cast<double>(state.iterations());
  state.counters["cores"] = cores;
  state.counters["matches_per_s_1"] = n / one;
  state.counters["matches_per_s_all"] = n / all;
  state.counters["efficiency"] = (one / all) / cores;
}
BENCHMARK(BM_SimulateParallelEfficiency)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace arena::app
