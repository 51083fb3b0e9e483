#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/prefs/checksum.h"
#include "platform/prefs/format.h"

namespace arena::prefs {
namespace {

std::string allBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

// Adds a correct end line, so a test reaches the line-by-line checks.
std::string seal(const std::string& body, std::size_t count) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", crc32(body));
  return body + "end " + std::to_string(count) + " " + crc + "\n";
}

Entries hostileEntries() {
  std::mt19937 rng(7);
  std::string huge(1 << 20, '\0');
  for (char& c : huge) c = static_cast<char>(rng());
  return Entries{
      {"", std::string()},
      {allBytes(), allBytes() + allBytes()},
      {"line\nbreak\ttab\rcr", std::string("nul\0inside", 10)},
      {"quote\" back\\slash", "\"\\\"\\"},
      {"\x1b[31mred\x1b[0m", "\x1b]0;title\x07"},
      {"bad utf8 \xc3\x28 \xff\xfe", "\xed\xa0\x80 surrogate, \xc0\xaf overlong"},
      {"huge", huge},
      {"end 0 00000000", "end 0 00000000\n"},
      {"int", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"zero", 0},
      {"float", 0.1F},
  };
}

TEST(PrefsFormat, HostileKeysAndValuesRoundTripAsPrintableAscii) {
  const Entries entries = hostileEntries();
  const std::string text = encodeProfile(entries);
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    ASSERT_TRUE(c == '\n' || (u >= 0x20 && u <= 0x7E)) << "byte " << static_cast<int>(u);
  }
  const ParseResult parsed = parseProfile(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
  EXPECT_EQ(parsed.entries, entries);
  EXPECT_TRUE(parseProfile(encodeProfile({})).ok());
}

TEST(PrefsFormat, FloatsRoundTripBitForBit) {
  const std::uint32_t patterns[] = {
      0x00000000, 0x80000000,              // +0, -0
      0x00000001, 0x807fffff,              // smallest and largest subnormal
      0x00800000, 0x7f7fffff, 0xff7fffff,  // smallest normal, max, lowest
      0x3dcccccd, 0x3eaaaaab, 0x34000000,  // 0.1, 1/3, epsilon
      0x7f800000, 0xff800000,              // +inf, -inf
      0x7fc00000, 0xffc00000, 0x7f800001, 0x7fffffff, 0xffbadbad,  // NaNs: quiet, negative, signalling, payloads
  };
  for (const std::uint32_t bits : patterns) {
    const float value = std::bit_cast<float>(bits);
    const ParseResult parsed = parseProfile(encodeProfile({{"f", value}}));
    ASSERT_TRUE(parsed.ok()) << std::hex << bits << ": " << parsed.error->describe();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(parsed.entries.at("f"))), bits) << std::hex << bits;
  }
}

TEST(PrefsFormat, WritesTheDocumentedLayout) {
  EXPECT_EQ(crc32("123456789"), 0xCBF43926U);  // the standard CRC-32 check value
  const Entries entries{{"coins", 120}, {"audio.volume", 0.8F}, {"name", std::string("Ann \"the Ace\"\n")},
                        {"pos", -0.0F}};
  EXPECT_EQ(encodeProfile(entries),
            "arena-profile 2\n"
            "float \"audio.volume\" 0.8\n"
            "int \"coins\" 120\n"
            "string \"name\" \"Ann \\\"the Ace\\\"\\n\"\n"
            "float \"pos\" -0\n"
            "end 4 5be97ccf\n");
}

TEST(PrefsFormat, EveryTruncationAndBitFlipIsRefused) {
  const std::string text = encodeProfile({{"coins", 120}, {"name", "Ann"}, {"volume", 0.5F}});
  for (std::size_t n = 0; n < text.size(); ++n) {
    EXPECT_FALSE(parseProfile(text.substr(0, n)).ok()) << "cut at " << n;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = text;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      EXPECT_FALSE(parseProfile(flipped).ok()) << "byte " << i << " bit " << bit;
    }
  }
}

struct BadFile {
  const char* name;
  std::string text;
  std::size_t line;
  const char* message;  // a part of the expected message
};

TEST(PrefsFormat, ReportsWhichLineIsWrongAndWhy) {
  const std::string v = "arena-profile 1\n";
  const BadFile cases[] = {
      {"empty", "", 0, "empty"},
      {"garbage", "\x7f" "ELF\x02\x01\x01", 1, "not an Arena profile"},
      {"other text", "hello\nend 0 00000000\n", 1, "not an Arena profile"},
      {"leading zero version", "arena-profile 01\n", 1, "not an Arena profile"},
      {"no end line", v + "int \"a\" 1\n", 0, "cut short after line 2"},
      {"no final newline", seal(v, 0).substr(0, seal(v, 0).size() - 1), 0, "cut short"},
      {"bad end line", v + "end x 00000000\n", 2, "bad end line"},
      {"short checksum", v + "end 0 0000000\n", 2, "bad end line"},
      {"bare end", v + "end \n", 2, "bad end line"},
      {"upper-case checksum", v + "end 0 ABCDEF01\n", 2, "bad end line"},
      {"checksum mismatch", v + "end 0 00000000\n", 0, "checksum does not match"},
      {"wrong count", seal(v + "int \"a\" 1\n", 2), 3, "counts 2 keys but the file has 1"},
      {"bad escape", seal(v + "int \"a\" 1\nstring \"b\" \"x\\qy\"\n", 2), 3, "bad escape \\q"},
      {"short hex escape", seal(v + "string \"b\" \"\\x4\"\n", 1), 2, "needs two hex digits"},
      {"hex escape at line end", seal(v + "string \"b\" \"\\x\n", 1), 2, "needs two hex digits"},
      {"raw tab", seal(v + "string \"b\" \"a\tb\"\n", 1), 2, "raw byte \\x09"},
      {"raw high byte", seal(v + "string \"\xc3\xa9\" \"\"\n", 1), 2, "in the key: raw byte \\xc3"},
      {"unclosed", seal(v + "string \"b\" \"abc\n", 1), 2, "not closed"},
      {"unknown type", seal(v + "bool \"b\" true\n", 1), 2, "unknown type \"bool\""},
      {"int too big", seal(v + "int \"b\" 2147483648\n", 1), 2, "not a whole number"},
      {"int with fraction", seal(v + "int \"b\" 1.5\n", 1), 2, "not a whole number"},
      {"float too big", seal(v + "float \"b\" 1e39\n", 1), 2, "not a float"},
      {"bare nan", seal(v + "float \"b\" nan\n", 1), 2, "not a float"},
      {"nan that is a number", seal(v + "float \"b\" nan:3f800000\n", 1), 2, "not a float"},
      {"hex float", seal(v + "float \"b\" 0x1p3\n", 1), 2, "not a float"},
      {"missing value", seal(v + "int \"b\"\n", 1), 2, "space after the key"},
      {"unquoted key", seal(v + "int b 1\n", 1), 2, "in the key: expected a quoted string"},
      {"text after string", seal(v + "string \"b\" \"x\" y\n", 1), 2, "after the value"},
      {"duplicate key", seal(v + "int \"b\" 1\nfloat \"b\" 1\n", 2), 3, "\"b\" appears twice"},
      {"empty line", seal(v + "\n", 0), 2, "expected '<type>"},
      {"crlf", seal(v + "int \"b\" 1\r\n", 1), 2, "not a whole number"},
  };
  for (const BadFile& c : cases) {
    const ParseResult r = parseProfile(c.text);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error->line, c.line) << c.name << ": " << r.error->describe();
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << c.name << ": " << r.error->describe();
    EXPECT_FALSE(r.error->newerVersion) << c.name;
  }
}

TEST(PrefsFormat, NewerVersionIsRefusedAsSuch) {
  const ParseResult r = parseProfile(seal("arena-profile 3\nbool \"b\" true\n", 1));
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(r.error->newerVersion);
  EXPECT_EQ(r.error->describe(),
            "line 1: made by a newer version of Arena: it starts \"arena-profile 3\" and this version reads formats up to 2");
}

// A profile and three saves appended to it: a change, an addition, and a
// deletion with a float that only changes its sign.
struct History {
  std::vector<Entries> states;
  std::string text;
  std::size_t wholeFileEnd = 0;
  std::vector<std::size_t> recordEnds;  // offset just past each record
};

History savedHistory() {
  History h;
  h.states = {
      {{"coins", 10}, {"name", std::string("Ann")}, {"volume", 0.0F}},
      {{"coins", 25}, {"name", std::string("Ann")}, {"volume", 0.0F}},
      {{"coins", 25}, {"name", std::string("Ann\nB")}, {"volume", 0.0F}, {"zz", std::string(300, '\x01')}},
      {{"name", std::string("Ann\nB")}, {"volume", -0.0F}, {"zz", 7}},
  };
  h.text = encodeProfile(h.states[0]);
  h.wholeFileEnd = h.text.size();
  for (std::size_t i = 1; i < h.states.size(); ++i) {
    h.text += encodeRecord(h.states[i - 1], h.states[i]);
    h.recordEnds.push_back(h.text.size());
  }
  return h;
}

// How many records lie wholly before `offset`.
std::size_t recordsBefore(const History& h, std::size_t offset) {
  std::size_t n = 0;
  while (n < h.recordEnds.size() && h.recordEnds[n] <= offset) ++n;
  return n;
}

bool sameBits(const Entries& a, const Entries& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && sameValue(x.second, y.second);
         });
}

TEST(PrefsFormat, SaveRecordsReplayInOrder) {
  const History h = savedHistory();
  const ParseResult r = parseProfile(h.text);
  ASSERT_TRUE(r.ok()) << r.error->describe();
  EXPECT_TRUE(sameBits(r.entries, h.states.back()));
  EXPECT_EQ(r.records, 3U);
  EXPECT_EQ(r.ignoredBytes, 0U);
  EXPECT_EQ(encodeRecord(h.states[1], h.states[1]), "");
  // Every byte of any key or value survives a record too.
  const ParseResult hostile = parseProfile(encodeProfile(h.states[0]) + encodeRecord(h.states[0], hostileEntries()));
  ASSERT_TRUE(hostile.ok()) << hostile.error->describe();
  EXPECT_EQ(hostile.entries, hostileEntries());
}

// A save cut short (all a crash can leave) loses that save and nothing more,
// silently: the file reads as exactly the save before. Damage in the
// whole-file part refuses the file. A record damaged with complete saves
// after it is no crash: it is reported, with the saves before it.
TEST(PrefsFormat, ARecordCutShortReadsAsTheSaveBeforeAndADamagedOneIsReported) {
  const History h = savedHistory();
  for (std::size_t n = 0; n < h.text.size(); ++n) {
    const ParseResult r = parseProfile(h.text.substr(0, n));
    if (n < h.wholeFileEnd) {
      EXPECT_FALSE(r.ok()) << "cut at " << n;
      continue;
    }
    ASSERT_TRUE(r.ok()) << "cut at " << n << ": " << r.error->describe();
    const std::size_t kept = recordsBefore(h, n);
    EXPECT_TRUE(sameBits(r.entries, h.states[kept])) << "cut at " << n;
    EXPECT_EQ(r.ignoredBytes, n - (kept == 0 ? h.wholeFileEnd : h.recordEnds[kept - 1])) << "cut at " << n;
  }
  const std::size_t lastRecordStart = h.recordEnds[h.recordEnds.size() - 2];
  for (std::size_t i = h.wholeFileEnd; i < h.text.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = h.text;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      const ParseResult r = parseProfile(flipped);
      const std::size_t kept = recordsBefore(h, i);
      EXPECT_TRUE(sameBits(r.entries, h.states[kept])) << "byte " << i << " bit " << bit;
      if (i >= lastRecordStart) {
        ASSERT_TRUE(r.ok()) << "byte " << i << " bit " << bit << ": " << r.error->describe();
      } else {
        ASSERT_FALSE(r.ok()) << "byte " << i << " bit " << bit;
        EXPECT_TRUE(r.damagedRecord) << "byte " << i << " bit " << bit;
        EXPECT_NE(r.error->message.find("later saves follow it"), std::string::npos) << r.error->describe();
      }
    }
  }
  // Whole records lost from the middle (a block of the file gone) are damage too.
  std::string gap = h.text;
  gap.erase(h.wholeFileEnd, 5);
  const ParseResult r = parseProfile(gap);
  EXPECT_TRUE(r.damagedRecord);
  EXPECT_TRUE(sameBits(r.entries, h.states[0]));
}

// The space a writer keeps after the records is zero bytes; records are
// written into it in place. Zeros are not damage, and neither is a record
// cut short inside them; a damaged record with a good one after it still is.
TEST(PrefsFormat, ZeroSpaceAfterTheRecordsIsTheEndOfTheFile) {
  const History h = savedHistory();
  const std::string zeros(4096, '\0');
  const ParseResult whole = parseProfile(h.text + zeros);
  ASSERT_TRUE(whole.ok()) << whole.error->describe();
  EXPECT_TRUE(sameBits(whole.entries, h.states.back()));
  EXPECT_EQ(whole.ignoredBytes, zeros.size());
  const std::size_t lastStart = h.recordEnds[h.recordEnds.size() - 2];
  for (std::size_t n = lastStart; n < h.text.size(); ++n) {
    std::string cut = h.text.substr(0, n) + zeros.substr(0, h.text.size() - n) + zeros;
    const ParseResult r = parseProfile(cut);
    ASSERT_TRUE(r.ok()) << "cut at " << n << ": " << r.error->describe();
    EXPECT_TRUE(sameBits(r.entries, h.states[h.states.size() - 2])) << "cut at " << n;
  }
  std::string damaged = h.text + zeros;
  damaged[h.wholeFileEnd + 2] = static_cast<char>(damaged[h.wholeFileEnd + 2] ^ 1);
  const ParseResult r = parseProfile(damaged);
  EXPECT_TRUE(r.damagedRecord);
  EXPECT_TRUE(sameBits(r.entries, h.states[0]));
}

// Adds a correct commit line to the lines of a record.
std::string commit(const std::string& lines, std::size_t count) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", crc32(lines));
  return lines + "commit " + std::to_string(count) + " " + crc + "\n";
}

TEST(PrefsFormat, ARecordThatChecksButDoesNotReadIsDamage) {
  const std::string v2 = seal("arena-profile 2\nint \"a\" 1\n", 1);
  const Entries one{{"a", 1}};
  const Entries two{{"a", 2}};
  struct Case {
    BadFile file;
    Entries lastGood;  // empty where the whole file is refused
  };
  const Case cases[] = {
      {{"unknown type", v2 + commit("int \"a\" 2\nbool \"b\" true\n", 2), 5, "unknown type \"bool\""}, one},
      {{"deletes a missing key", v2 + commit("delete \"b\"\n", 1), 4, "deletes the key \"b\""}, one},
      {{"delete with a value", v2 + commit("delete \"a\" 1\n", 1), 4, "after the key"}, one},
      {{"later record", v2 + commit("int \"a\" 2\n", 1) + commit("int \"a\" x\n", 1), 6, "not a whole number"}, two},
      {{"records in a version 1 file", seal("arena-profile 1\nint \"a\" 1\n", 1) + commit("int \"a\" 2\n", 1), 4,
        "text after the end line"},
       {}},
  };
  for (const Case& c : cases) {
    const ParseResult r = parseProfile(c.file.text);
    ASSERT_FALSE(r.ok()) << c.file.name;
    EXPECT_EQ(r.error->line, c.file.line) << c.file.name << ": " << r.error->describe();
    EXPECT_NE(r.error->message.find(c.file.message), std::string::npos) << c.file.name << ": " << r.error->describe();
    EXPECT_EQ(r.damagedRecord, !c.lastGood.empty()) << c.file.name;
    EXPECT_EQ(r.entries, c.lastGood) << c.file.name;
  }
}

TEST(PrefsFormat, RandomDamageNeverCrashesOrPassesUnnoticed) {
  const std::string text = encodeProfile({{"a", 1}, {"b", std::string("x\ny")}, {"c", 2.5F}});
  std::mt19937 rng(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = text;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % damaged.size();
      switch (rng() % 3) {
        case 0: damaged[at] = static_cast<char>(rng()); break;
        case 1: damaged.insert(at, 1, static_cast<char>(rng())); break;
        default: damaged.erase(at, 1); break;
      }
    }
    if (damaged == text) continue;
    EXPECT_FALSE(parseProfile(damaged).ok()) << "round " << round;
  }
  for (int round = 0; round < 3000; ++round) {
    std::string noise(rng() % 200, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    if (round % 2 == 0) noise = "arena-profile 2\n" + noise;
    EXPECT_FALSE(parseProfile(noise).ok());
  }
}

}  // namespace
}  // namespace arena::prefs
