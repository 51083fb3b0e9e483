/*
 * Folds the lines of a run, then its profile entries, into one running 64-bit value, so the order
 * of calls changes the result.
 */
#include "app/result_hash.h"

#include <cstdio>

#include "app/profile_text.h"

namespace arena::app {

void ResultHash::add(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  for (const char c : bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would also flip the upper
    // bits of the state.
    state_ ^= static_cast<unsigned char>(c);
    state_ *= kPrime;
  }
}

void ResultHash::addLine(std::string_view line) {
  add(line);
  add("\n");
}

void ResultHash::addProfile(const prefs::Entries& entries) {
  // A zero byte marks where the transcript ends and the profile begins.
  add(std::string_view("\0", 1));
  for (const auto& [key, value] : entries) addLine(dumpLine(key, value));
}

std::string ResultHash::line() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
  return std::string("result ") + text;
}

}  // namespace arena::app
