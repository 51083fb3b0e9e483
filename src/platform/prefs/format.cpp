#include "platform/prefs/format.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/prefs/checksum.h"
#include "platform/prefs/escape.h"
#include "platform/prefs/number_text.h"

namespace arena::prefs {

namespace {

constexpr std::string_view kMagic = "arena-profile ";
constexpr std::string_view kEnd = "end ";
constexpr std::string_view kCommit = "commit ";
constexpr std::string_view kDelete = "delete";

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

enum class Version { Known, Newer, Unknown };

// Reads "arena-profile <n>"; `number` gets n when it is a version this reader knows.
Version checkVersionLine(std::string_view line, int& number) {
  if (line.substr(0, kMagic.size()) != kMagic) return Version::Unknown;
  const std::string_view text = line.substr(kMagic.size());
  for (int known = 1; known <= kFormatVersion; ++known) {
    if (text == std::to_string(known)) {
      number = known;
      return Version::Known;
    }
  }
  bool digits = !text.empty() && text.size() <= 9 && text[0] != '0';
  for (const char c : text) digits = digits && c >= '0' && c <= '9';
  // Every version up to ours is known, so any other well-formed number is a newer one.
  return digits ? Version::Newer : Version::Unknown;
}

void appendEntryLine(std::string& out, const std::string& key, const Value& value) {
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

// "<word> <count> <crc>", the checksum as 8 lowercase hex digits.
bool readCountAndCrc(std::string_view line, std::string_view word, std::size_t& count, std::string_view& crc) {
  if (line.substr(0, word.size()) != word) return false;
  const std::string_view tail = line.substr(word.size());
  const auto [countEnd, countEc] = std::from_chars(tail.data(), tail.data() + tail.size(), count);
  const std::string_view rest = tail.substr(static_cast<std::size_t>(countEnd - tail.data()));
  bool wellFormed = countEc == std::errc{} && rest.size() == 9 && rest[0] == ' ';
  for (std::size_t i = 1; wellFormed && i < rest.size(); ++i) {
    const char c = rest[i];
    wellFormed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  }
  if (wellFormed) crc = rest.substr(1);
  return wellFormed;
}

std::string hex32(std::uint32_t v) {
  std::string out;
  appendHex32(out, v);
  return out;
}

// One "<type> \"<key>\" <value>" line, or "delete \"<key>\"" where deletes
// are allowed (value left empty).
std::string parseLine(std::string_view line, bool deleteAllowed, std::string& key, std::optional<Value>& value) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return "expected '<type> \"<key>\" <value>'";
  const std::string_view type = line.substr(0, space);
  std::size_t pos = space + 1;
  key.clear();
  if (std::string err = readQuoted(line, pos, key); !err.empty()) return "in the key: " + err;
  if (deleteAllowed && type == kDelete) {
    if (pos != line.size()) return "unexpected text after the key";
    value.reset();
    return {};
  }
  if (pos >= line.size() || line[pos] != ' ') return "expected a space after the key";
  ++pos;
  const std::string_view rest = line.substr(pos);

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
  return {};
}

// Walks a text line by line, keeping track of line numbers and offsets.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  std::size_t offset() const { return pos_; }
  std::size_t number() const { return number_; }  // of the line last read
  // The next line without its newline; `complete` says whether it had one.
  std::string_view next(bool& complete) {
    const std::size_t nl = bytes_.find('\n', pos_);
    complete = nl != std::string_view::npos;
    const std::size_t stop = complete ? nl : bytes_.size();
    const std::string_view line = bytes_.substr(pos_, stop - pos_);
    pos_ = complete ? nl + 1 : bytes_.size();
    ++number_;
    return line;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
};

// Whether a complete record that checks comes anywhere from `lines` on: a
// commit line whose checksum matches the bytes before it, holding as many
// lines as it counts. The damage before it may have eaten the newline that
// ended the record before, so the record may start inside the first of
// those lines (tried up to kMaxShift bytes in).
bool goodRecordFollows(std::string_view bytes, Lines lines) {
  constexpr std::size_t kMaxShift = 512;
  std::vector<std::size_t> starts;  // where each line since the bad record begins
  while (!lines.done()) {
    const std::size_t start = lines.offset();
    bool complete = false;
    const std::string_view line = lines.next(complete);
    if (!complete) return false;
    std::size_t count = 0;
    std::string_view crc;
    if (readCountAndCrc(line, kCommit, count, crc) && count >= 1 && count <= starts.size()) {
      const std::size_t first = starts[starts.size() - count];
      const std::size_t second = count == 1 ? start : starts[starts.size() - count + 1];
      for (std::size_t from = first; from < second - 1 && from - first < kMaxShift; ++from) {
        if (crc == hex32(crc32(bytes.substr(from, start - from)))) return true;
      }
    }
    starts.push_back(start);
  }
  return false;
}

// Marks the record that starts at `line` as damage; the entries read so far
// stay, as the profile stood before that record.
void damagedRecord(ParseResult& result, std::size_t line, std::string message) {
  result.error = ParseError{line, std::move(message), false};
  result.damagedRecord = true;
}

// The records after the end line. Each is applied only once its commit line
// is complete and its checksum matches. The first that is not ends the file
// when nothing good comes after it (the tail of a save that was cut short,
// which is all a crash can leave); when a record that checks follows it, no
// crash made it and it is damage. A record that checks but does not read is
// damage too.
void applyRecords(std::string_view bytes, Lines& lines, ParseResult& result) {
  std::vector<std::pair<std::string_view, std::size_t>> pending;  // lines and their numbers
  std::size_t recordStart = lines.offset();
  std::size_t recordLine = lines.number() + 1;
  Lines atRecordStart = lines;
  while (!lines.done()) {
    bool complete = false;
    const std::string_view line = lines.next(complete);
    if (!complete) break;
    std::size_t count = 0;
    std::string_view crc;
    if (!readCountAndCrc(line, kCommit, count, crc)) {
      pending.emplace_back(line, lines.number());
      continue;
    }
    const std::string_view body = bytes.substr(recordStart, lines.offset() - line.size() - 1 - recordStart);
    if (count != pending.size() || crc != hex32(crc32(body))) {
      if (goodRecordFollows(bytes, atRecordStart)) {
        damagedRecord(result, recordLine,
                      "save record " + std::to_string(result.records + 1) +
                          " does not match its checksum, and later saves follow it");
        return;
      }
      break;
    }
    // Applied to a copy, so a record that fails half-way leaves the entries as before it.
    Entries next = result.entries;
    for (const auto& [text, number] : pending) {
      std::string key;
      std::optional<Value> value;
      if (std::string err = parseLine(text, true, key, value); !err.empty()) {
        damagedRecord(result, number, std::move(err));
        return;
      }
      if (value) {
        next.insert_or_assign(std::move(key), std::move(*value));
      } else if (next.erase(key) == 0) {
        damagedRecord(result, number, "deletes the key " + excerpt(key) + ", which the file does not have");
        return;
      }
    }
    result.entries = std::move(next);
    ++result.records;
    pending.clear();
    recordStart = lines.offset();
    recordLine = lines.number() + 1;
    atRecordStart = lines;
  }
  result.ignoredBytes = bytes.size() - recordStart;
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
  for (const auto& [key, value] : entries) appendEntryLine(out, key, value);
  const std::uint32_t crc = crc32(out);
  out += kEnd;
  out += std::to_string(entries.size());
  out += ' ';
  appendHex32(out, crc);
  out += '\n';
  return out;
}

std::string encodeRecord(const Entries& before, const Entries& after) {
  std::string out;
  std::size_t lines = 0;
  auto b = before.begin();
  auto a = after.begin();
  // Both are sorted by key: one merge walk finds every change.
  while (b != before.end() || a != after.end()) {
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      out += kDelete;
      out += ' ';
      appendQuoted(out, b->first);
      out += '\n';
      ++b;
    } else if (b == before.end() || a->first < b->first) {
      appendEntryLine(out, a->first, a->second);
      ++a;
    } else {
      const bool changed = !sameValue(a->second, b->second);
      if (changed) appendEntryLine(out, a->first, a->second);
      ++a;
      ++b;
      if (!changed) continue;
    }
    ++lines;
  }
  if (lines == 0) return {};
  const std::uint32_t crc = crc32(out);
  out += kCommit;
  out += std::to_string(lines);
  out += ' ';
  appendHex32(out, crc);
  out += '\n';
  return out;
}

ParseResult parseProfile(std::string_view bytes) {
  if (bytes.empty()) return failure(0, "the file is empty");

  Lines lines(bytes);
  bool complete = false;
  const std::string_view first = lines.next(complete);
  int version = 0;
  switch (checkVersionLine(first, version)) {
    case Version::Known: break;
    case Version::Newer:
      return failure(1, "made by a newer version of Arena: it starts " + excerpt(first) +
                            " and this version reads formats up to " + std::to_string(kFormatVersion),
                     true);
    case Version::Unknown:
      return failure(1, "not an Arena profile: the first line should be 'arena-profile " +
                            std::to_string(kFormatVersion) + "'");
  }

  // The keys, up to the end line; a key line never starts with "end ".
  std::vector<std::string_view> keyLines;
  std::string_view endLine;
  while (complete && !lines.done()) {
    const std::string_view line = lines.next(complete);
    if (!complete) break;
    if (line.substr(0, kEnd.size()) == kEnd) {
      endLine = line;
      break;
    }
    keyLines.push_back(line);
  }
  if (endLine.data() == nullptr) {
    return failure(0, "the file was cut short after line " + std::to_string(lines.number()) + ": it has no end line");
  }
  const std::size_t endNumber = lines.number();
  std::size_t count = 0;
  std::string_view crcText;
  if (!readCountAndCrc(endLine, kEnd, count, crcText)) {
    return failure(endNumber, "bad end line: expected 'end <key count> <checksum>'");
  }
  const std::size_t bodySize = lines.offset() - endLine.size() - 1;
  if (crcText != hex32(crc32(bytes.substr(0, bodySize)))) {
    return failure(0, "the checksum does not match: the file was changed or damaged");
  }

  ParseResult result;
  for (std::size_t i = 0; i < keyLines.size(); ++i) {
    std::string key;
    std::optional<Value> value;
    if (std::string err = parseLine(keyLines[i], false, key, value); !err.empty()) return failure(i + 2, std::move(err));
    const auto [it, inserted] = result.entries.try_emplace(std::move(key), std::move(*value));
    if (!inserted) return failure(i + 2, "the key " + excerpt(it->first) + " appears twice");
  }
  if (result.entries.size() != count) {
    return failure(endNumber, "the end line counts " + std::to_string(count) + " keys but the file has " +
                                  std::to_string(result.entries.size()));
  }
  if (version == 1) {
    if (!lines.done()) return failure(endNumber + 1, "text after the end line");
    return result;
  }
  applyRecords(bytes, lines, result);
  return result;
}

}  // namespace arena::prefs
