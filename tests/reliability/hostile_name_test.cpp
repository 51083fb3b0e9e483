// Display names that try to break things: typed in through the login button,
// saved, then read back by the real command after a restart. The name must
// come back byte for byte, and nothing may reach the terminal raw.

#include <cctype>
#include <ostream>
#include <string>

#include "platform/prefs/escape.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/ui/text.h"
#include "profile/profile_fixture.h"
#include "reliability_fixture.h"
#include "support/temp_dir.h"

namespace arena::reliability {
namespace {

using prefs::testing::TempDir;

// What is harmless on a terminal: printable ASCII, newlines, tabs (the dump's
// columns), and valid UTF-8
// that is not a C1 control. Returns where the first harmful byte is, or npos.
std::size_t firstHarmfulByte(const std::string& out) {
  for (std::size_t i = 0; i < out.size();) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
      ++i;
      continue;
    }
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + len > out.size()) return i;
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(out[i + k]) & 0xC0U) != 0x80U) return i;
    }
    if (c == 0xC2 && static_cast<unsigned char>(out[i + 1]) < 0xA0) return i;  // U+0080..U+009F
    i += len;
  }
  return std::string::npos;
}

struct HostileName {
  const char* what;
  std::string bytes;
};

// Test names and failure messages show what the case is, not its bytes.
void PrintTo(const HostileName& name, std::ostream* os) { *os << name.what; }

std::string everyControlByte() {
  std::string s;
  for (int c = 1; c < 0x20; ++c) s += static_cast<char>(c);
  return s + "\x7f";
}

const HostileName kNames[] = {
    {"terminal escapes", "\x1b[2J\x1b[31mred\x1b]0;owned\x07\x1b[0m"},
    {"every control byte", everyControlByte()},
    {"a NUL inside", std::string("be\0fore", 7)},
    {"C1 controls in UTF-8", "\xc2\x9b" "31m\xc2\x85"},
    {"invalid UTF-8", "\xff\xfe\xc0\xaf\xed\xa0\x80\xe2\x82"},
    {"fine UTF-8 with a quote", "Zo\xc3\xab \"Ace\" \\ \xf0\x9f\x8e\xaf"},
    {"1 MB", std::string(1 << 20, '\x1b') + "end"},
};

class HostileNames : public testing::ProfileTest, public ::testing::WithParamInterface<HostileName> {
 protected:
  // Types the name into the login form and presses the login button, on a
  // store that writes to `dir`; returns once it is on the disk.
  void logInAs(const std::string& name, const TempDir& dir) {
    prefs::OpenedProfile opened = prefs::openProfile(dir.path(), fs_);
    engine.prefs() = prefs::Store(std::move(opened.entries));
    engine.setPersistence(std::move(opened.persistence));
    PlayFabLogin& login = startProfile();
    Text& field = add<Text>("NameInput");
    field.setText(name);
    login.GetUsername(&field);
    login.OnclickLoginAndroid();
    frames(1);
    ASSERT_TRUE(engine.saveNow());
    engine.setPersistence(nullptr);  // the game quits: its lock goes
  }

  prefs::PosixFileSystem fs_;
};

TEST_P(HostileNames, AreStoredByteForByteAndShownHarmlessly) {
  const HostileName& name = GetParam();
  {
    TempDir dir;
    logInAs(name.bytes, dir);
    const std::string profile = " --profile " + dir.path().string();

    // A restart: the real game plays a match with the name loaded and saves again.
    const Ran played = runShell(arena("play --headless --matches 1 --room 0 --seed 1 --match-seconds 20 --verbose" +
                                      profile + " 2>&1"));
    EXPECT_EQ(played.status, 0) << played.out.substr(0, 2000);
    EXPECT_EQ(firstHarmfulByte(played.out), std::string::npos);
    EXPECT_NE(played.out.find("  log: "), std::string::npos) << "--verbose should show the debug log";

    const Ran dump = runShell(arena("prefs dump" + profile));
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(firstHarmfulByte(dump.out), std::string::npos);
    std::string quoted;
    prefs::appendQuoted(quoted, name.bytes);
    EXPECT_NE(dump.out.find("USERNAME\tstring\t" + quoted + "\n"), std::string::npos);

    prefs::OpenedProfile reopened = prefs::openProfile(dir.path(), fs_);
    EXPECT_TRUE(reopened.notices.empty());
    const auto it = reopened.entries.find("USERNAME");
    ASSERT_NE(it, reopened.entries.end());
    EXPECT_TRUE(std::get<std::string>(it->second) == name.bytes) << "the name did not come back byte for byte";
  }
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<HostileName>& param) {
                           std::string id;
                           for (const char c : std::string(param.param.what)) id += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           return id;
                         });

// The tester's way in: a name given on the command line (an argument cannot
// hold a NUL or a megabyte, so this takes the shorter ones).
TEST(HostileNamesSet, ThroughPrefsSetComeBackExactly) {
  const std::string name = "\x1b[2J\x01\x7f\xff\xc0 ok";
  TempDir dir;
  std::string shellQuoted = "'";
  for (const char c : name) shellQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  shellQuoted += "'";
  const Ran set = runShell(arena("prefs set USERNAME string " + shellQuoted + " --profile " + dir.path().string()));
  ASSERT_EQ(set.status, 0) << set.out;
  EXPECT_EQ(firstHarmfulByte(set.out), std::string::npos);
  prefs::PosixFileSystem fs;
  const prefs::OpenedProfile opened = prefs::openProfile(dir.path(), fs);
  EXPECT_TRUE(std::get<std::string>(opened.entries.at("USERNAME")) == name);
}

// The profile folder's own name goes into the lines that tell of a damaged
// file; those must be as harmless as the rest.
TEST(HostileNamesSet, AFolderNameWithEscapesIsShownHarmlesslyInNotices) {
  TempDir root;
  const std::filesystem::path dir = root / "evil\x1b[2J\x07";
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile '" + dir.string() + "' >/dev/null")).status, 0);
  prefs::testing::writeBytes(dir / "prefs.txt", "arena-profile 1\nnot a profile\n");
  const Ran dump = runShell(arena("prefs dump --profile '" + dir.string() + "'"));
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.out.find("damaged"), std::string::npos) << dump.out;
  EXPECT_EQ(firstHarmfulByte(dump.out), std::string::npos) << dump.out;
}

}  // namespace
}  // namespace arena::reliability
