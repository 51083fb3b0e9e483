// Arbitrary bytes into the profile file reader. It must never crash, its
// error text must stay printable ASCII, and whatever it accepts (or keeps as
// the state before a damaged save record) must come back unchanged from a
// write and a second read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/checksum.h"
#include "platform/prefs/format.h"

namespace {

using arena::prefs::Entries;
using arena::prefs::Value;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_profile_parser: %s\n", what);
  std::abort();
}

// Floats compare by their bits, so a NaN (payload included) or -0 that
// changes on the way through counts as a change.
bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

bool sameEntries(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !sameValue(ia->second, ib->second)) return false;
  }
  return true;
}

void check(std::string_view bytes) {
  const arena::prefs::ParseResult first = arena::prefs::parseProfile(bytes);
  if (!first.ok()) {
    // Only damage in a save record hands back entries: the state before it, which must round-trip too.
    if (!first.damagedRecord && !first.entries.empty()) fail("a refused file still handed back entries");
    for (const char c : first.error->describe()) {
      if (c < 0x20 || c > 0x7E) fail("the error text is not printable ASCII");
    }
    if (!first.damagedRecord) return;
  }
  const std::string written = arena::prefs::encodeProfile(first.entries);
  const arena::prefs::ParseResult second = arena::prefs::parseProfile(written);
  if (!second.ok()) fail("a file written from accepted entries is refused");
  if (!sameEntries(first.entries, second.entries)) fail("entries changed on the way through a write and a read");
  if (arena::prefs::encodeProfile(second.entries) != written) fail("writing the same entries twice gives different files");
}

std::string hex(std::string_view bytes) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(arena::prefs::crc32(bytes)));
  return crc;
}

// The bytes as whole lines, and how many there are.
std::string asLines(std::string_view body, std::size_t& count) {
  std::string lines(body);
  if (!body.empty() && body.back() != '\n') lines += '\n';
  count = 0;
  for (const char c : lines) count += c == '\n' ? 1U : 0U;
  return lines;
}

// Random bytes almost never carry the right checksum, so the same bytes are
// also tried as the keys of a file with a correct version and end line, and
// as a save record with a correct commit line after an empty profile; that is
// what reaches the key, value and record readers.
std::string asWholeFile(std::string_view body) {
  std::size_t count = 0;
  std::string out = "arena-profile 1\n" + asLines(body, count);
  out += "end " + std::to_string(count) + " " + hex(out) + "\n";
  return out;
}

std::string asRecord(std::string_view body) {
  std::string out = "arena-profile 2\n";
  out += "end 0 " + hex(out) + "\n";
  std::size_t count = 0;
  const std::string lines = asLines(body, count);
  return out + lines + "commit " + std::to_string(count) + " " + hex(lines) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(asWholeFile(bytes));
  check(asRecord(bytes));
  return 0;
}
