#include "platform/prefs/format.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/prefs/checksum.h"
#include "platform/prefs/escape.h"
#include "platform/prefs/number_text.h"

namespace arena::prefs {

namespace {

constexpr std::string_view kMagic = "arena-profile ";
constexpr std::string_view kEnd = "end ";

const char* typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}

void appendHex32(std::string& out, std::uint32_t v) {
  constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xFU];
}

// A short, escaped excerpt of untrusted text for an error message.
std::string excerpt(std::string_view text) {
  constexpr std::size_t kMax = 40;
  std::string out;
  appendQuoted(out, text.substr(0, kMax));
  if (text.size() > kMax) out.insert(out.size() - 1, "...");
  return out;
}

ParseResult failure(std::size_t line, std::string message, bool newer = false) {
  ParseResult r;
  r.error = ParseError{line, std::move(message), newer};
  return r;
}

enum class Version { Current, Newer, Unknown };

Version checkVersionLine(std::string_view line) {
  if (line.substr(0, kMagic.size()) != kMagic) return Version::Unknown;
  const std::string_view number = line.substr(kMagic.size());
  if (number == std::to_string(kFormatVersion)) return Version::Current;
  bool digits = !number.empty() && number.size() <= 9 && number[0] != '0';
  for (const char c : number) digits = digits && c >= '0' && c <= '9';
  // 1 is the first version, so any other well-formed number is a newer one.
  return digits ? Version::Newer : Version::Unknown;
}

// Parses "<type> <quoted key> <value>" into entries; returns the fault, if any.
std::string parseEntry(std::string_view line, Entries& entries) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return "expected '<type> \"<key>\" <value>'";
  const std::string_view type = line.substr(0, space);
  std::size_t pos = space + 1;
  std::string key;
  if (std::string err = readQuoted(line, pos, key); !err.empty()) return "in the key: " + err;
  if (pos >= line.size() || line[pos] != ' ') return "expected a space after the key";
  ++pos;
  const std::string_view rest = line.substr(pos);

  Value value;
  if (type == "int") {
    const auto v = parseInt(rest);
    if (!v) return "not a whole number in range: " + excerpt(rest);
    value = *v;
  } else if (type == "float") {
    const auto v = parseFloat(rest);
    if (!v) return "not a float: " + excerpt(rest);
    value = *v;
  } else if (type == "string") {
    std::string s;
    if (std::string err = readQuoted(line, pos, s); !err.empty()) return "in the value: " + err;
    if (pos != line.size()) return "unexpected text after the value";
    value = std::move(s);
  } else {
    return "unknown type " + excerpt(type);
  }
  const auto [it, inserted] = entries.try_emplace(std::move(key), std::move(value));
  if (!inserted) return "the key " + excerpt(it->first) + " appears twice";
  return {};
}

}  // namespace

std::string ParseError::describe() const {
  if (line == 0) return message;
  return "line " + std::to_string(line) + ": " + message;
}

std::string encodeProfile(const Entries& entries) {
  std::string out;
  out += kMagic;
  out += std::to_string(kFormatVersion);
  out += '\n';
  for (const auto& [key, value] : entries) {
    out += typeName(typeOf(value));
    out += ' ';
    appendQuoted(out, key);
    out += ' ';
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      appendInt(out, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      appendFloat(out, *f);
    } else {
      appendQuoted(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  const std::uint32_t crc = crc32(out);
  out += kEnd;
  out += std::to_string(entries.size());
  out += ' ';
  appendHex32(out, crc);
  out += '\n';
  return out;
}

ParseResult parseProfile(std::string_view bytes) {
  if (bytes.empty()) return failure(0, "the file is empty");

  const std::size_t firstEnd = bytes.find('\n');
  const std::string_view first = bytes.substr(0, firstEnd);
  switch (checkVersionLine(first)) {
    case Version::Current: break;
    case Version::Newer:
      return failure(1, "made by a newer version of Arena: it starts " + excerpt(first) +
                            " and this version reads format " + std::to_string(kFormatVersion),
                     true);
    case Version::Unknown:
      return failure(1, "not an Arena profile: the first line should be 'arena-profile " +
                            std::to_string(kFormatVersion) + "'");
  }

  // Split into lines; a complete file ends with the end line and its newline.
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t nl = bytes.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, nl - start));
    start = nl + 1;
  }
  const std::string_view last = lines.back();
  if (bytes.back() != '\n' || lines.size() < 2 || last.substr(0, kEnd.size()) != kEnd) {
    return failure(0, "the file was cut short after line " + std::to_string(lines.size()) + ": it has no end line");
  }
  const std::size_t endLine = lines.size();

  // "end <count> <crc>", the checksum as 8 lowercase hex digits.
  const std::string_view tail = last.substr(kEnd.size());
  std::size_t count = 0;
  const auto [countEnd, countEc] = std::from_chars(tail.data(), tail.data() + tail.size(), count);
  const std::string_view crcText = tail.substr(static_cast<std::size_t>(countEnd - tail.data()));
  bool wellFormed = countEc == std::errc{} && crcText.size() == 9 && crcText[0] == ' ';
  for (std::size_t i = 1; wellFormed && i < crcText.size(); ++i) {
    const char c = crcText[i];
    wellFormed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  }
  if (!wellFormed) return failure(endLine, "bad end line: expected 'end <key count> <checksum>'");
  const std::size_t bodySize = bytes.size() - last.size() - 1;
  std::string expectedCrc;
  appendHex32(expectedCrc, crc32(bytes.substr(0, bodySize)));
  if (crcText.substr(1) != expectedCrc) return failure(0, "the checksum does not match: the file was changed or damaged");

  ParseResult result;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (std::string err = parseEntry(lines[i], result.entries); !err.empty()) return failure(i + 1, std::move(err));
  }
  if (result.entries.size() != count) {
    return failure(endLine, "the end line counts " + std::to_string(count) + " keys but the file has " +
                                std::to_string(result.entries.size()));
  }
  return result;
}

}  // namespace arena::prefs
