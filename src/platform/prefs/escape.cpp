/*
 * Turns byte strings into quoted tokens and back. Writer and reader share one printable-ASCII
 * test, so appendQuoted never emits a byte that readQuoted would refuse as raw. The reader accepts
 * a little more than the writer produces: upper-case hex digits, and \x escapes for bytes that
 * have a shorter form.
 */
#include "platform/prefs/escape.h"

namespace arena::prefs {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool printableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendHex(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

bool plain(unsigned char c) { return printableAscii(c) && c != '"' && c != '\\'; }

}  // namespace

void appendQuoted(std::string& out, std::string_view raw) {
  out += '"';
  std::size_t i = 0;
  while (i < raw.size()) {
    // Copy a run of bytes that need no escape in one go.
    std::size_t run = i;
    while (run < raw.size() && plain(static_cast<unsigned char>(raw[run]))) ++run;
    // The run is empty when two bytes that need escapes stand next to each other.
    out.append(raw.substr(i, run - i));
    if (run == raw.size()) break;
    const auto c = static_cast<unsigned char>(raw[run]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: appendHex(out, c);
    }
    i = run + 1;
  }
  out += '"';
}

std::string describeByte(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  // A backslash is shown as \x5c, so that a lone one in a message is not taken for the start of an
  // escape.
  if (printableAscii(c) && c != '\\') return std::string(1, byte);
  std::string out;
  appendHex(out, c);
  return out;
}

// After an error `out` may hold the part decoded so far; for a bad escape `pos` stays on its
// backslash.
std::string readQuoted(std::string_view text, std::size_t& pos, std::string& out) {
  out.clear();
  if (pos >= text.size() || text[pos] != '"') return "expected a quoted string";
  ++pos;
  while (pos < text.size()) {
    const char ch = text[pos];
    if (ch == '"') {
      ++pos;
      return {};
    }
    if (!printableAscii(static_cast<unsigned char>(ch))) return "raw byte " + describeByte(ch) + " inside a string";
    if (ch != '\\') {
      out += ch;
      ++pos;
      continue;
    }
    // A backslash as the last byte has nothing to escape, so the token counts as not closed.
    if (pos + 1 >= text.size()) break;
    const char esc = text[pos + 1];
    switch (esc) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // A digit beyond the end of the text counts as a bad one, so a token cut off after \x4 is
        // refused without reading past it.
        const int hi = pos + 2 < text.size() ? hexValue(text[pos + 2]) : -1;
        const int lo = pos + 3 < text.size() ? hexValue(text[pos + 3]) : -1;
        if (hi < 0 || lo < 0) return "bad escape \\x: needs two hex digits";
        // For \x1b this is 1 * 16 + 11 = 27.
        out += static_cast<char>(hi * 16 + lo);
        pos += 4;
        // Goes on with the outer loop, past the two-character step below, as this escape takes
        // four.
        continue;
      }
      default: return "bad escape \\" + describeByte(esc);
    }
    pos += 2;
  }
  return "string not closed";
}

}  // namespace arena::prefs
