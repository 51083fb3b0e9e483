#pragma once
// The profile file's text form:
//
//   arena-profile 2
//   float "audio.volume" 0.8
//   int "coins" 120
//   string "name" "Ann \"the Ace\""
//   end 3 a89a0728
//   delete "audio.volume"
//   int "coins" 135
//   commit 2 637b8285
//
// A version line, one key a line in key order (type, quoted key, value), and
// an end line with the key count and the CRC-32 of everything before it, so a
// file cut short or changed anywhere in that part is refused rather than
// half-read. After it come save records, each appended by one later save: the
// keys that save set (or deleted) and a commit line with the record's line
// count and the CRC-32 of its lines. A record is only taken once its commit
// line is complete and matches, so a save cut short at the end of the file
// reads as the save before it. Version 1 files have no records.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/value.h"

namespace arena::prefs {

inline constexpr int kFormatVersion = 2;

// The whole file, without records.
std::string encodeProfile(const Entries& entries);

// The record a save appends to a file holding `before` so that it reads as
// `after`: a line for every key whose value or type differs, a delete line for
// every key gone, then the commit line. Empty when nothing differs.
std::string encodeRecord(const Entries& before, const Entries& after);

struct ParseError {
  std::size_t line = 0;  // 1-based; 0 when the fault is in the file as a whole
  std::string message;   // printable ASCII, safe to show to the player
  bool newerVersion = false;

  // "line 7: bad escape \q", or the bare message when no line applies.
  std::string describe() const;
};

struct ParseResult {
  Entries entries;  // on damage in a save record, the profile as it read before that record
  std::optional<ParseError> error;
  // The error is in a save record after the end line, and `entries` holds the
  // last good state; on any other error `entries` is empty.
  bool damagedRecord = false;
  std::size_t records = 0;       // save records applied after the end line
  std::size_t ignoredBytes = 0;  // a last record cut short, left out
  bool ok() const { return !error.has_value(); }
};

// Never throws on any input (only on running out of memory).
ParseResult parseProfile(std::string_view bytes);

}  // namespace arena::prefs
