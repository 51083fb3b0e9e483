/*
 * Turns ints and floats into profile text and back with std::to_chars and std::from_chars, which
 * ignore the locale. The append functions add to the end of the caller's string, and the parse
 * functions accept a token only if it is used up to its last character. Infinities and NaNs take
 * their own branches on both sides, so a spelling changed in appendFloat must change in parseFloat
 * too.
 */
#include "platform/prefs/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace arena::prefs {

namespace {

constexpr std::string_view kNanPrefix = "nan:";

template <typename T>
void appendChars(std::string& out, T value) {
  // Ample for the longest int, -2147483648 at 11 characters, and for shortest-form floats.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec == std::errc{}) out.append(buf, end);
}

}  // namespace

void appendInt(std::string& out, std::int32_t value) { appendChars(out, value); }

void appendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += kNanPrefix;
    char buf[9];
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
    if (ec != std::errc{}) return;
    out.append(static_cast<std::size_t>(8 - (end - buf)), '0');
    out.append(buf, end);
  } else if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
  } else {
    appendChars(out, value);
  }
}

std::optional<std::int32_t> parseInt(std::string_view token) {
  std::int32_t value = 0;
  const char* first = token.data();
  const char* last = first + token.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with end short of
  // last, while 2147483648 overflows and sets ec.
  if (token.empty() || ec != std::errc{} || end != last) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view token) {
  if (token == "inf") return std::numeric_limits<float>::infinity();
  if (token == "-inf") return -std::numeric_limits<float>::infinity();
  if (token.substr(0, kNanPrefix.size()) == kNanPrefix) {
    const std::string_view hex = token.substr(kNanPrefix.size());
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    if (hex.size() != 8 || ec != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
    const auto value = std::bit_cast<float>(bits);
    // nan:3f800000 is well-formed hex but holds the bits of 1.0, so it is refused.
    if (!std::isnan(value)) return std::nullopt;
    return value;
  }
  // Only plain decimal here: from_chars would also take "nan" and "infinity".
  for (const char c : token) {
    // '+' is let through for exponents such as 1e+20; from_chars itself refuses it at the front.
    const bool ok = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
    if (!ok) return std::nullopt;
  }
  float value = 0.0F;
  const char* first = token.data();
  const char* last = first + token.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (token.empty() || ec != std::errc{} || end != last) return std::nullopt;
  return value;
}

}  // namespace arena::prefs
