#include "profile/ownership.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/errors.h"

namespace arena {

namespace {

[[noreturn, gnu::cold]] void throwBeyond(int index, std::size_t count) {
  throw SceneLayoutError("item index " + std::to_string(index) + " beyond the " + std::to_string(count) +
                         " items of its category");
}

}  // namespace

std::size_t OwnershipFlags::checked(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= flags_.size()) throwBeyond(index, flags_.size());
  return static_cast<std::size_t>(index);
}

bool OwnershipFlags::at(int index) const { return flags_[checked(index)] == '1'; }

void OwnershipFlags::set(int index, bool owned) { flags_[checked(index)] = owned ? '1' : '0'; }

void OwnershipFlags::parse(std::string_view ownership) {
  const std::size_t n = std::min(ownership.size(), flags_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = ownership[i];
    flags_[i] = c >= '1' && c <= '9' ? '1' : '0';
  }
}

std::string OwnershipFlags::serialise() const {
  std::string out;
  serialiseInto(out);
  return out;
}

void OwnershipFlags::serialiseInto(std::string& out) const {
  // Compared first: a kill's save finds the string as it left it, and the
  // compare is the code the save's own compares run, not the library's copy.
  if (out != flags_) out.assign(flags_);
}

// By hand rather than through from_chars: a kill parses four of these, and
// this loop is a few lines of code where the library's is many.
std::int32_t parseDecimal(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return 0;
  std::int64_t magnitude = 0;  // stops growing past the range: only the limit matters then
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    if (magnitude <= kMax + 1) magnitude = magnitude * 10 + (c - '0');
  }
  if (negative) return static_cast<std::int32_t>(magnitude > kMax + 1 ? -kMax - 1 : -magnitude);
  return static_cast<std::int32_t>(magnitude > kMax ? kMax : magnitude);
}

std::string decimal(std::int32_t value) {
  std::string out;
  assignDecimal(out, value);
  return out;
}

// A plain digit loop: the library's conversion is several times the code,
// and a kill writes one balance.
void assignDecimal(std::string& out, std::int32_t value) {
  std::array<char, 11> digits;
  auto at = digits.end();
  // Through 64 bits, so that the lowest int has a magnitude too.
  auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = '-';
  const auto length = static_cast<std::size_t>(digits.end() - at);
  // A balance keeps its number of digits from kill to kill: written over in
  // place, without the library's assign, whose code is cold at every kill.
  if (out.size() == length) {
    std::copy(at, digits.end(), out.begin());
  } else {
    out.assign(at, length);
  }
}


}  // namespace arena
