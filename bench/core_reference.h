#pragma once
// What the machine itself gives when every core is busy: fixed pieces of
// work that share nothing between threads. `Core` stays in a core's first
// cache (a 16 KiB table, six independent chains of integer work, so many
// instructions a cycle); `OwnCache` walks 512 KiB in a shuffled ring, one
// load waiting on the last, which a core's own 1 MiB second cache holds.
// Played on one thread and then on N at once, each thread's CPU time should
// not change; where `Core` rises, the cores slow each other below the
// program (the host's sharing of its cores, its clock), and where only
// `OwnCache` does, what a core keeps in its own caches is being taken from
// it (a neighbour on the same physical core, other work in its time slices).

#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <utility>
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

// One thread's share: `steps` loads round a ring of 64-byte lines, in an
// order that no prefetcher follows, its CPU seconds.
inline double ownCacheReferenceWork(long steps, std::uint64_t& result) {
  constexpr std::size_t kLines = (512 * 1024) / 64;
  struct alignas(64) Line {
    std::uint32_t next;
  };
  std::vector<Line> ring(kLines);
  std::vector<std::uint32_t> order(kLines);
  for (std::uint32_t i = 0; i < kLines; ++i) order[i] = i;
  std::uint64_t lcg = 0x9E3779B97F4A7C15ULL;
  for (std::size_t i = kLines - 1; i > 0; --i) {
    lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
    std::swap(order[i], order[(lcg >> 33) % (i + 1)]);
  }
  for (std::size_t i = 0; i < kLines; ++i) ring[order[i]].next = order[(i + 1) % kLines];
  const double start = threadCpuSeconds();
  std::uint32_t at = order[0];
  for (long i = 0; i < steps; ++i) at = ring[at].next;
  result = at;
  return threadCpuSeconds() - start;
}

enum class Reference { Core, OwnCache };

// The mean CPU seconds a thread took for the same work, `threads` at once.
inline double referenceSeconds(Reference kind, int threads, long steps) {
  std::vector<double> cpu(static_cast<std::size_t>(threads));
  std::vector<std::uint64_t> results(static_cast<std::size_t>(threads));
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 0; t < cpu.size(); ++t) {
      pool.emplace_back([&, t] {
        cpu[t] = kind == Reference::Core ? coreReferenceWork(steps, results[t])
                                         : ownCacheReferenceWork(steps, results[t]);
      });
    }
  }
  benchmark::DoNotOptimize(results.data());
  double sum = 0;
  for (const double s : cpu) sum += s;
  return sum / static_cast<double>(threads);
}

}  // namespace arena::bench
