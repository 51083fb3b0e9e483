#include "profile/ownership.h"

#include <charconv>
#include <limits>

#include "platform/core/errors.h"

namespace arena {

std::size_t OwnershipFlags::checked(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= flags_.size()) {
    throw SceneLayoutError("item index " + std::to_string(index) + " beyond the " + std::to_string(flags_.size()) +
                           " items of its category");
  }
  return static_cast<std::size_t>(index);
}

bool OwnershipFlags::at(int index) const { return flags_[checked(index)]; }

void OwnershipFlags::set(int index, bool owned) { flags_[checked(index)] = owned; }

void OwnershipFlags::parse(std::string_view ownership) {
  const std::size_t n = std::min(ownership.size(), flags_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = ownership[i];
    flags_[i] = c >= '1' && c <= '9';
  }
}

std::string OwnershipFlags::serialise() const {
  std::string out;
  serialiseInto(out);
  return out;
}

void OwnershipFlags::serialiseInto(std::string& out) const {
  out.resize(flags_.size());
  for (std::size_t i = 0; i < flags_.size(); ++i) out[i] = flags_[i] ? '1' : '0';
}

std::int32_t parseDecimal(std::string_view text) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return 0;
  if (error == std::errc::result_out_of_range || value > kMax || value < kMin) return negative ? kMin : kMax;
  return static_cast<std::int32_t>(value);
}

std::string decimal(std::int32_t value) { return std::to_string(value); }


}  // namespace arena
