// The simulator's parallel efficiency: the batch of `arena simulate --room
// all` (every room in turn, the entry kit, real matches) on one worker and on
// one worker per core, in turns, several rounds. Efficiency is the parallel
// rate over the core count times the single rate of the same round; a single
// core's speed moves by a tenth from one minute to the next on a virtual
// machine, so one pair of runs decides nothing and the figure is the median
// of the rounds, shown with its range. Beside it, what explains a shortfall:
// the CPU of all threads in each run (a match that costs more on many
// workers), the workers' idle share before their first match and after
// their last, the page faults of each run, and the same CPU ratio for
// reference works that need nothing but their core (core_reference.h).
//   ARENA_BENCH_JOBS=4 ARENA_BENCH_ROUNDS=5 build/release/bench/arena_bench
//   --benchmark_filter=Simulate

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "app/simulate_runner.h"
#include "core_reference.h"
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

int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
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

// One round: the whole batch on one worker, then on every core.
struct Round {
  Run one;
  Run all;
  int cores = 1;
  // A thread's CPU for the machine's own reference work, alone and on every
  // core at once: `Core`, then `OwnCache` (core_reference.h).
  double coreOne = 0, coreAll = 0;
  double cacheOne = 0, cacheAll = 0;
  double efficiency() const { return (one.timing.wallSeconds / all.timing.wallSeconds) / cores; }
  double cpuRatio() const { return all.cpuSeconds / one.cpuSeconds; }
  double coreRatio() const { return coreAll / coreOne; }
  double cacheRatio() const { return cacheAll / cacheOne; }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A figure of every round: its median under `name`, with its range beside
// it when `range` is set.
void counter(benchmark::State& state, const std::string& name, const std::vector<Round>& rounds,
             const std::function<double(const Round&)>& figure, bool range = false) {
  std::vector<double> v;
  for (const Round& r : rounds) v.push_back(figure(r));
  state.counters[name] = median(v);
  if (!range) return;
  state.counters[name + "_min"] = *std::min_element(v.begin(), v.end());
  state.counters[name + "_max"] = *std::max_element(v.begin(), v.end());
}

void BM_SimulateParallelEfficiency(benchmark::State& state) {
  // ARENA_BENCH_JOBS caps the workers on a machine others are using.
  const int cores = envInt("ARENA_BENCH_JOBS", static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
  const bool quick = std::getenv("ARENA_BENCH_QUICK") != nullptr;
  const int roundCount = envInt("ARENA_BENCH_ROUNDS", quick ? 2 : 5);
  // About eight matches a worker, as a designer's `--matches 20` is on 15
  // cores; the test suite's quick run ($ARENA_BENCH_QUICK) plays one a room.
  std::vector<int> rooms(catalogue::rooms().size());
  std::iota(rooms.begin(), rooms.end(), 0);
  const int perRoom =
      quick ? 1 : (8 * cores + static_cast<int>(rooms.size()) - 1) / static_cast<int>(rooms.size());
  const std::vector<MatchSpec> specs = roomMatches(rooms, perRoom, 1, KitSpec{});
  // The machine's reference works, about a fifth of a second a thread each
  // (a hundredth of that in the quick run).
  const long coreSteps = quick ? 2'000'000 : 200'000'000;
  const long cacheSteps = quick ? 400'000 : 40'000'000;
  std::vector<Round> rounds;
  for (auto _ : state) {
    for (int r = 0; r < roundCount; ++r) {
      Round& round = rounds.emplace_back(Round{play(specs, 1), play(specs, cores), cores});
      using bench::Reference;
      round.coreOne = bench::referenceSeconds(Reference::Core, 1, coreSteps);
      round.coreAll = bench::referenceSeconds(Reference::Core, cores, coreSteps);
      round.cacheOne = bench::referenceSeconds(Reference::OwnCache, 1, cacheSteps);
      round.cacheAll = bench::referenceSeconds(Reference::OwnCache, cores, cacheSteps);
      std::fprintf(stderr,
                   "round %d: 1 worker %.3f s, %d workers %.3f s, efficiency %.1f%%, CPU %.3f / %.3f s;"
                   " a reference thread's CPU, core %.3f / %.3f s, own cache %.3f / %.3f s\n",
                   r + 1, round.one.timing.wallSeconds, cores, round.all.timing.wallSeconds, 100 * round.efficiency(),
                   round.all.cpuSeconds, round.one.cpuSeconds, round.coreAll, round.coreOne, round.cacheAll,
                   round.cacheOne);
    }
  }
  const double n = static_cast<double>(specs.size());
  state.counters["cores"] = cores;
  state.counters["matches"] = n;
  state.counters["rounds"] = static_cast<double>(rounds.size());
  counter(state, "efficiency", rounds, &Round::efficiency, true);
  counter(state, "cpu_ratio", rounds, &Round::cpuRatio, true);
  // The same ratio for work that shares nothing and needs no memory: what the
  // machine takes back from every core at once, which the simulator cannot.
  counter(state, "reference_cpu_ratio", rounds, &Round::coreRatio, true);
  // And for work that needs only its core's own caches.
  counter(state, "reference_cache_cpu_ratio", rounds, &Round::cacheRatio, true);
  counter(state, "matches_per_s_1", rounds, [n](const Round& r) { return n / r.one.timing.wallSeconds; }, true);
  counter(state, "matches_per_s_all", rounds, [n](const Round& r) { return n / r.all.timing.wallSeconds; }, true);
  // Efficiency is about (one worker's busy time over all workers') times (1 - idle share).
  counter(state, "cpu_s_1", rounds, [](const Round& r) { return r.one.cpuSeconds; });
  counter(state, "cpu_s_all", rounds, [](const Round& r) { return r.all.cpuSeconds; });
  counter(state, "busy_s_1", rounds, [](const Round& r) { return r.one.busySeconds(); });
  counter(state, "busy_s_all", rounds, [](const Round& r) { return r.all.busySeconds(); });
  counter(state, "idle_start", rounds, [](const Round& r) { return r.all.idleShare(r.all.timing.startIdleSeconds); });
  counter(state, "idle_tail", rounds, [](const Round& r) { return r.all.idleShare(r.all.timing.tailIdleSeconds); }, true);
  counter(state, "faults_1", rounds, [](const Round& r) { return static_cast<double>(r.one.faults); });
  counter(state, "faults_all", rounds, [](const Round& r) { return static_cast<double>(r.all.faults); });
  counter(state, "match_s_mean", rounds, [n](const Round& r) { return r.one.busySeconds() / n; });
  counter(state, "match_s_max", rounds, [](const Round& r) {
    return *std::max_element(r.one.timing.matchSeconds.begin(), r.one.timing.matchSeconds.end());
  });
}
BENCHMARK(BM_SimulateParallelEfficiency)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace arena::app
