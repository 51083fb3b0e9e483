// The simulator's parallel efficiency: the batch of `arena simulate --room
// all` (every room in turn, the entry kit, real matches) on one worker and on
// one worker per core. Efficiency is the parallel rate over the core count
// times the single rate; on a machine shared with other work it shows what
// the cores really gave. Beside it, what explains a shortfall: the CPU of all
// threads in each run (a match that costs more on many workers) and the
// workers' idle share before their first match and after their last, and
// the page faults of each run.
//   ARENA_BENCH_JOBS=4 build/release/bench/arena_bench
//   --benchmark_filter=Simulate

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <thread>
#include <vector>

#include "app/simulate_runner.h"
#include "scenes/catalogue.h"

namespace arena::app {
namespace {

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Page faults of the whole process: memory the allocator gave back to the
// system and took again, or touched for the first time.
long processFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Run {
  BatchTiming timing;
  double cpuSeconds = 0;
  long faults = 0;
  double busySeconds() const {
    return std::accumulate(timing.matchSeconds.begin(), timing.matchSeconds.end(), 0.0);
  }
  double idleShare(double idle) const { return idle / (timing.workers * timing.wallSeconds); }
};

Run play(const std::vector<MatchSpec>& specs, int jobs) {
  Run run;
  const double cpu = processCpuSeconds();
  const long faults = processFaults();
  benchmark::DoNotOptimize(playMatches(specs, jobs, {}, &run.timing));
  run.cpuSeconds = processCpuSeconds() - cpu;
  run.faults = processFaults() - faults;
  return run;
}

void BM_SimulateParallelEfficiency(benchmark::State& state) {
  // ARENA_BENCH_JOBS caps the workers on a machine others are using.
  const char* cap = std::getenv("ARENA_BENCH_JOBS");
  const int cores = cap != nullptr && std::atoi(cap) > 0
                        ? std::atoi(cap)
                        : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  // About eight matches a worker, so that the last ones to finish do not
  // dominate; the test suite's quick run ($ARENA_BENCH_QUICK) plays one a room.
  std::vector<int> rooms(catalogue::rooms().size());
  std::iota(rooms.begin(), rooms.end(), 0);
  const int perRoom = std::getenv("ARENA_BENCH_QUICK") != nullptr
                          ? 1
                          : (8 * cores + static_cast<int>(rooms.size()) - 1) / static_cast<int>(rooms.size());
  const std::vector<MatchSpec> specs = roomMatches(rooms, perRoom, 1, KitSpec{});
  Run one;
  Run all;
  for (auto _ : state) {
    one = play(specs, 1);
    all = play(specs, cores);
  }
  const double n = static_cast<double>(specs.size());
  const std::vector<double>& solo = one.timing.matchSeconds;
  state.counters["cores"] = cores;
  state.counters["matches"] = n;
  state.counters["matches_per_s_1"] = n / one.timing.wallSeconds;
  state.counters["matches_per_s_all"] = n / all.timing.wallSeconds;
  state.counters["efficiency"] = (one.timing.wallSeconds / all.timing.wallSeconds) / cores;
  // Efficiency is (one worker's busy time over all workers') times (1 - idle share).
  state.counters["cpu_s_1"] = one.cpuSeconds;
  state.counters["cpu_s_all"] = all.cpuSeconds;
  state.counters["faults_1"] = static_cast<double>(one.faults);
  state.counters["faults_all"] = static_cast<double>(all.faults);
  state.counters["busy_s_1"] = one.busySeconds();
  state.counters["busy_s_all"] = all.busySeconds();
  state.counters["idle_start"] = all.idleShare(all.timing.startIdleSeconds);
  state.counters["idle_tail"] = all.idleShare(all.timing.tailIdleSeconds);
  state.counters["match_s_mean"] = one.busySeconds() / n;
  state.counters["match_s_max"] = *std::max_element(solo.begin(), solo.end());
}
BENCHMARK(BM_SimulateParallelEfficiency)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace arena::app
