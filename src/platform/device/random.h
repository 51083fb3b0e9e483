#pragma once
// The engine's shared random generator: seeded, and the same on every
// machine, so a seeded run can be repeated exactly.

#include <cstdint>

namespace arena {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  // A uniform integer in [low, high); low itself when high <= low.
  std::int32_t range(std::int32_t low, std::int32_t high);
  // A uniform float in [low, high].
  float range(float low, float high);
  std::uint64_t next();

 private:
  std::uint64_t state_[4] = {};
};

}  // namespace arena
