/*
 * Produces a repeatable number stream from a 64-bit seed. Reseeding fills the four state words,
 * next advances them, and both ranges map its output onto the caller's bounds.
 */
#include "platform/device/random.h"

namespace arena {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31U);
}

std::uint64_t rotl(std::uint64_t x, unsigned k) { return (x << k) | (x >> (64U - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  // splitmix advances seed by reference, so the four words differ and cannot all be zero, a state
  // next would never leave.
  for (auto& word : state_) word = splitmix(seed);
}

// xoshiro256**: small, fast, and fully specified, unlike the standard
// distributions whose output differs between library versions.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17U;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

std::int32_t Random::range(std::int32_t low, std::int32_t high) {
  if (high <= low) return low;
  // Widened first because the full int32 span, 4294967295, overflows 32 bits.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For span 10 the limit is UINT64_MAX - 5, a multiple of 10; draws from there up would favour
  // low remainders.
  std::uint64_t x = next();
  while (x >= limit) x = next();
  return static_cast<std::int32_t>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(x % span));
}

float Random::range(float low, float high) {
  // The top 53 bits fit a double exactly, giving unit in [0, 1).
  const double unit = static_cast<double>(next() >> 11U) / static_cast<double>(1ULL << 53U);
  return static_cast<float>(low + (high - low) * unit);
}

}  // namespace arena
