#pragma once
// What the machine itself gives when every core is busy: a fixed piece of
// work that shares nothing between threads and stays in a core's own first
// cache (a 16 KiB table, six independent chains of integer work, so many
// instructions a cycle). Played on one thread and then on N at once, each
// thread's CPU time should not change; where it rises, the cores slow each
// other below the program (the host's sharing of its cores, its clock), and
// no layout of the game's memory can win that back.

#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace arena::bench {

inline double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One thread's share: `steps` rounds of the chains, its CPU seconds.
inline double coreReferenceWork(long steps, std::uint64_t& result) {
  std::array<std::uint32_t, 4096> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint32_t>(i) * 2654435761U;
  const double start = threadCpuSeconds();
  std::uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
  for (long i = 0; i < steps; ++i) {
    a += table[static_cast<std::size_t>(i) & 4095];
    b ^= a >> 3;
    c += table[static_cast<std::size_t>(i * 7) & 4095];
    d ^= c << 1;
    e += b + d;
    f ^= e + static_cast<std::uint64_t>(i);
  }
  result = a + b + c + d + e + f;
  return threadCpuSeconds() - start;
}

// The mean CPU seconds a thread took for the same work, `threads` at once.
inline double coreReference(int threads, long steps) {
  std::vector<double> cpu(static_cast<std::size_t>(threads));
  std::vector<std::uint64_t> results(static_cast<std::size_t>(threads));
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 0; t < cpu.size(); ++t) pool.emplace_back([&, t] { cpu[t] = coreReferenceWork(steps, results[t]); });
  }
  benchmark::DoNotOptimize(results.data());
  double sum = 0;
  for (const double s : cpu) sum += s;
  return sum / static_cast<double>(threads);
}

}  // namespace arena::bench
