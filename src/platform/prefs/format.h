#pragma once
// The profile file's text form:
//
//   arena-profile 1
//   float "audio.volume" 0.8
//   int "coins" 120
//   string "name" "Ann \"the Ace\""
//   end 3 770849ce
//
// A version line, one key a line in key order (type, quoted key, value), and
// an end line with the key count and the CRC-32 of everything before it, so a
// file cut short or changed anywhere is refused rather than half-read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/value.h"

namespace arena::prefs {

inline constexpr int kFormatVersion = 1;

std::string encodeProfile(const Entries& entries);

struct ParseError {
  std::size_t line = 0;  // 1-based; 0 when the fault is in the file as a whole
  std::string message;   // printable ASCII, safe to show to the player
  bool newerVersion = false;

  // "line 7: bad escape \q", or the bare message when no line applies.
  std::string describe() const;
};

struct ParseResult {
  Entries entries;
  std::optional<ParseError> error;
  bool ok() const { return !error.has_value(); }
};

// Never throws on any input (only on running out of memory).
ParseResult parseProfile(std::string_view bytes);

}  // namespace arena::prefs
