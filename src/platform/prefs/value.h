#pragma once
// A stored value: one of the three types the preferences store keeps.

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace arena::prefs {

using Value = std::variant<std::int32_t, float, std::string>;

enum class Type { Int = 0, Float = 1, String = 2 };

inline Type typeOf(const Value& v) { return static_cast<Type>(v.index()); }

// Floats compare by bit pattern: -0 is not +0, and a NaN equals the same NaN,
// so storing the value a key holds is never a change and every change is seen.
inline bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Every key with its typed value, sorted by key. Snapshots handed to the writer
// are immutable and shared, so queuing one never copies the map again.
using Entries = std::map<std::string, Value, std::less<>>;
using Snapshot = std::shared_ptr<const Entries>;

}  // namespace arena::prefs
