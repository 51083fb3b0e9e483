#pragma once
// Heap allocations made by the whole process since it started (every
// thread), counted by the benchmark binary's own operator new.

#include <cstdint>

namespace arena::bench {

std::uint64_t allocationCount();

}  // namespace arena::bench
