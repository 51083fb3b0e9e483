#pragma once
// Seeded random figures for tests that scatter things over the spatial grid:
// coordinates fall on a cell border a third of the time, so that entries sit
// in the cells on both sides of it.

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/physics/spatial_grid.h"

namespace arena::testing {

class GridScatter {
 public:
  explicit GridScatter(std::uint32_t seed) : rng_(seed) {}

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float coordinate(float span) {
    const float v = uniform(-span, span);
    return pick(3) == 0 ? std::round(v / SpatialGrid::kCellSize) * SpatialGrid::kCellSize : v;
  }

 private:
  std::mt19937 rng_;
};

}  // namespace arena::testing
