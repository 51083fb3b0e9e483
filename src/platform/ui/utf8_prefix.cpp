/*
 * Counts and cuts by finding the bytes that start a character; nothing is decoded or copied, so
 * results are views into the caller's text.
 */
#include "platform/ui/utf8_prefix.h"

namespace arena::utf8 {
namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

}  // namespace

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if (!continuation(c)) ++count;
  }
  return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (continuation(text[i])) continue;
    // Cuts at the start byte of the first character too many: "éa" with count 1 is cut at byte 2,
    // after both bytes of the é.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string_view dropLast(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && continuation(text[end - 1])) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace arena::utf8
