#pragma once
// Ownership flags of one category, and the two text forms the profile keeps:
// the ownership string ("1" owned, "0" not, one character per item) and the
// decimal text of numbers.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace arena {

class OwnershipFlags {
 public:
  explicit OwnershipFlags(std::size_t count = 0) : flags_(count, '0') {}

  std::size_t size() const { return flags_.size(); }
  bool empty() const { return flags_.empty(); }
  // An item index beyond the category is a scene-layout error.
  bool at(int index) const;
  void set(int index, bool owned);

  // Character i sets flag i; flags past the string's end keep their value.
  // Any digit 1..9 counts as owned; characters past the item count are
  // ignored, and a character that is not a digit counts as not owned.
  void parse(std::string_view ownership);
  std::string serialise() const;
  // The same into `out`, which keeps its buffer (a kill's save writes one).
  void serialiseInto(std::string& out) const;

 private:
  std::size_t checked(int index) const;
  // Kept in the ownership string's own form, so that writing it is a copy.
  std::string flags_;
};

// Decimal text to a 32-bit integer: surrounding blanks are allowed, a value
// beyond the range stops at the nearest limit, and text that is no number
// reads as 0 (the profile only ever writes numbers there).
std::int32_t parseDecimal(std::string_view text);
std::string decimal(std::int32_t value);
// The same into `out`, which keeps its buffer.
void assignDecimal(std::string& out, std::int32_t value);
// Adds without wrapping past the 32-bit limits.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// The experience rule: level L is left after L * 500 + 500 experience. The
// highest level is the last one whose threshold fits in 32 bits; levels stop
// rising there.
inline constexpr std::int32_t kMaxLevel = (2147483647 - 500) / 500;
constexpr std::int32_t xpToLeave(std::int32_t level) { return level * 500 + 500; }
constexpr std::int32_t nextLevel(std::int32_t level) { return level < kMaxLevel ? level + 1 : kMaxLevel; }

}  // namespace arena
