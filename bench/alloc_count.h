#pragma once
// Heap allocations made by the calling thread since it started, counted by
// the benchmark binary's own operator new. Per thread, so that benchmarks
// that run many threads (the simulator's workers) do not all write one
// shared counter on every allocation, which play never does.

#include <cstdint>

namespace arena::bench {

std::uint64_t allocationCount();

}  // namespace arena::bench
