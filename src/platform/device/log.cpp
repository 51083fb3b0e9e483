/*
 * Sends debug lines to the sinks and, separately, turns stored text into printable form. A label
 * with a number becomes digits first, then takes the same joining path as a label with text.
 * Nothing here escapes a line before emitting it, so whoever prints one calls printable, which
 * relies on printableSequenceLength for bytes above ASCII.
 */
#include "platform/device/log.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace arena {

void Log::writeDebug(std::string_view line) { emit(LogLevel::Info, line); }

void Log::writeJoined(std::string_view label, std::string_view value) {
  std::array<char, 64> buffer;
  if (label.size() + value.size() > buffer.size()) {
    emit(LogLevel::Info, std::string(label) + std::string(value));
    return;
  }
  std::memcpy(buffer.data(), label.data(), label.size());
  std::memcpy(buffer.data() + label.size(), value.data(), value.size());
  // The view points into this call's stack buffer, so a sink that keeps the line must copy it.
  emit(LogLevel::Info, std::string_view(buffer.data(), label.size() + value.size()));
}

void Log::writeJoined(std::string_view label, std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
  std::array<char, 12> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  writeJoined(label, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

std::size_t printableSequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = 0;
  std::uint32_t min = 0;
  std::uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, min = 0x80, cp = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, min = 0x800, cp = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, min = 0x10000, cp = lead & 0x07U;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0U) != 0x80U) return 0;
    cp = (cp << 6U) | (c & 0x3FU);
  }
  // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 AF decodes to 0x2F,
  // below the three-byte minimum 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  // C1 control characters (U+0080..U+009F) can act as terminal controls too.
  if (cp >= 0x80 && cp <= 0x9F) return 0;
  return len;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      // Doubling a backslash keeps a literal \n in the text distinct from an escaped newline.
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n", ++i;
    } else if (c == '\t') {
      out += "\\t", ++i;
    } else if (const std::size_t len = c >= 0x80 ? printableSequenceLength(text, i) : 0; len > 0) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
      // Only one byte is consumed, so C2 41 gives \xC2 and then a plain A.
      ++i;
    }
  }
  return out;
}

}  // namespace arena
