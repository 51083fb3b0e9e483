#pragma once
// The fingerprint of a headless run, printed as its last line:
//
//     result 9c2d0e4b71a3f865
//
// 64-bit FNV-1a over the transcript from the seed on (every line the run
// prints after the profile is opened, each ended by a newline) and then over
// the profile the run leaves, one `arena prefs dump` line per key. The
// folder's name and what was said about the profile found on disk are not
// part of it, so the same seed on the same starting profile gives the same
// result in any folder, paced or not.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/value.h"

namespace arena::app {

class ResultHash {
 public:
  void addLine(std::string_view line);
  // Ends the transcript and adds the stored profile.
  void addProfile(const prefs::Entries& entries);

  // "result " and the value in 16 hex digits.
  std::string line() const;

 private:
  void add(std::string_view bytes);

  std::uint64_t state_ = 0xcbf29ce484222325ULL;  // the FNV-1a 64-bit offset basis
};

}  // namespace arena::app
