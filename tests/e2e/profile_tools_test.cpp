// The player's recovery tools, through the real command: a copy that comes
// back exactly, copies refused before anything changes, a fresh start that
// keeps the old profile as the backup, and none of it beside a running game.

#include <sys/stat.h>

#include <string>

#include "game_fixture.h"
#include "platform/prefs/format.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"

namespace arena::testing {
namespace {

using prefs::testing::readBytes;
using prefs::testing::writeBytes;

// Runs the prefs and profile commands of the real program on a temporary profile and checks the
// status, the message and the files left behind. Each test plays first so that a profile exists,
// then exports, imports or resets it and compares dumps, parsed entries or raw bytes from before
// and after. The live profile is prefs.txt, and import and reset move what they replace to
// prefs.txt.bak. A Ran carries the outcome of one command from the arena helper to the checks.
struct Ran {
  int status = 0;
  std::string out;  // stdout and stderr
};

class ProfileTools : public GameTest {
 protected:
  // Adds the fixture's profile folder to every command, so callers give only the command and its
  // own arguments. The shell splits args into words, so a path with spaces in it would need quotes
  // from the caller.
  Ran arena(const std::string& args) {
    Ran r;
    r.out = shell(std::string(ARENA_BINARY) + " " + args + " --profile " + profile.path().string() + " 2>&1", &r.status);
    return r;
  }
  std::string dump() { return arena("prefs dump").out; }
  // Parses a file directly, without opening the profile folder, so it works equally on the live
  // file, the backup and an exported copy.
  prefs::Entries parsed(const std::filesystem::path& file) { return prefs::parseProfile(readBytes(file)).entries; }

  // Must stay above copy, whose initialiser builds a path inside this folder: members are
  // initialised in the order of their declaration. Being a folder of its own, it keeps copies
  // apart from the profile's files.
  prefs::testing::TempDir elsewhere;
  const std::filesystem::path copy = elsewhere / "copy.txt";
};

TEST_F(ProfileTools, AnExportedCopyImportsBackAndTheReplacedProfileBecomesTheBackup) {
  ASSERT_EQ(play({"--matches", "1", "--room", "0", "--seed", "4"}).exitCode, 0);
  const std::string then = dump();
  const Ran exported = arena("profile export " + copy.string());
  ASSERT_EQ(exported.status, 0) << exported.out;
  const std::string bytes = readBytes(copy);
  EXPECT_EQ(bytes.rfind("arena-profile ", 0), 0U);
  EXPECT_TRUE(prefs::parseProfile(bytes).ok());
  // Encoding the parsed entries again gives the same bytes only if the file holds nothing beyond
  // them, such as records appended after the entries.
  EXPECT_EQ(bytes, prefs::encodeProfile(parsed(copy)));  // whole, checksummed, no save records

  ASSERT_EQ(play({"--matches", "1", "--room", "0", "--seed", "5"}).exitCode, 0);
  const std::string later = dump();
  // Guards the test itself: if the second match had changed nothing, the dump after the import
  // would match even if the import did nothing.
  ASSERT_NE(later, then);
  // Read before the import, because these entries are what the backup has to hold afterwards.
  const prefs::Entries laterEntries = parsed(profile / "prefs.txt");
  // A link to the copy is followed: the player named it.
  std::filesystem::create_symlink(copy, elsewhere / "link.txt");
  const Ran imported = arena("profile import " + (elsewhere / "link.txt").string());
  ASSERT_EQ(imported.status, 0) << imported.out;
  EXPECT_NE(imported.out.find("prefs.txt.bak"), std::string::npos) << imported.out;
  EXPECT_EQ(dump(), then);
  EXPECT_EQ(parsed(profile / "prefs.txt.bak"), laterEntries);
  // The temporary file must not be left behind once the import is complete.
  EXPECT_FALSE(std::filesystem::exists(profile / "prefs.txt.tmp"));
}

TEST_F(ProfileTools, ADamagedForeignOrNewerCopyIsRefusedAndNothingChanges) {
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  ASSERT_EQ(arena("profile export " + copy.string()).status, 0);
  const std::string good = readBytes(copy);
  std::string flipped = good;
  // find returns the position of the opening quote, so one further is the C and the key becomes
  // "XOINS". The length and layout stay the same, which leaves the checksum to reveal the change.
  flipped[flipped.find("\"COINS\"") + 1] = 'X';
  prefs::Entries negative = parsed(copy);
  // The changed entries are encoded again below, with a checksum that fits them, so this copy can
  // be refused only for the value itself.
  negative["COINS"] = -1;
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"one byte changed", flipped, "is not a sound Arena profile (the checksum does not match"},
      {"cut short", good.substr(0, good.size() / 2), "is not a sound Arena profile"},
      {"foreign", "[settings]\ncoins=5\n", "is not a sound Arena profile (line 1: not an Arena profile"},
      {"newer", "arena-profile 99\nend 0 00000000\n", "was made by a newer version of Arena"},
      {"a value the game never stores", prefs::encodeProfile(negative), "COINS keeps an int of at least 0"},
  };
  // Kept as raw bytes and compared once after all the cases, so a change made by any one of the
  // refused imports shows up.
  const std::string before = readBytes(profile / "prefs.txt");
  const std::filesystem::path bad = elsewhere / "bad.txt";
  for (const Case& c : cases) {
    writeBytes(bad, c.bytes);
    const Ran r = arena("profile import " + bad.string());
    EXPECT_EQ(r.status, app::kExitUsage) << c.what;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << ": " << r.out;
    // The first newline is also the last character, so the player gets a single line and not a
    // list of follow-up errors.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
  }
  // Not regular files: a folder, a FIFO (reading it would wait for ever), nothing.
  ASSERT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0600), 0);
  for (const char* name : {"", "fifo", "missing"}) {
    const Ran r = arena("profile import " + (elsewhere / name).string());
    EXPECT_EQ(r.status, app::kExitUsage) << name << ": " << r.out;
  }
  EXPECT_EQ(readBytes(profile / "prefs.txt"), before);
}

TEST_F(ProfileTools, ResetStartsAfreshAndKeepsTheOldProfileAsTheBackup) {
  ASSERT_EQ(play({"--matches", "1", "--room", "0", "--seed", "4"}).exitCode, 0);
  // The entries and the dump are both taken before the reset: the first is checked against the
  // backup, the second against the profile restored at the end.
  const prefs::Entries old = parsed(profile / "prefs.txt");
  const std::string then = dump();
  EXPECT_EQ(arena("profile reset").status, app::kExitUsage);  // not without --yes
  EXPECT_EQ(dump(), then);

  const Ran reset = arena("profile reset --yes");
  ASSERT_EQ(reset.status, 0) << reset.out;
  EXPECT_EQ(parsed(profile / "prefs.txt.bak"), old);
  // The backup reads like an exported copy: taken out before the next save
  // replaces it, it brings the old profile back.
  writeBytes(copy, readBytes(profile / "prefs.txt.bak"));
  // The lobby line is the one a new profile shows, so neither coins nor level survived the reset.
  // This run also writes a new profile, which the import below then has to replace.
  EXPECT_TRUE(play({"--matches", "0"}).has("lobby: 0 coins, level 1"));
  ASSERT_EQ(arena("profile import " + copy.string()).status, 0);
  EXPECT_EQ(dump(), then);
}

TEST_F(ProfileTools, NoneRunsWhileAGameHoldsTheProfile) {
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  // Exported while the folder is still free, so that the later import is given a sound copy and
  // can be refused only because the profile is held.
  ASSERT_EQ(arena("profile export " + copy.string()).status, 0);
  const std::string before = readBytes(profile / "prefs.txt");
  prefs::PosixFileSystem fs;
  // Holds the profile in this process until the end of the test, through all three commands.
  const prefs::OpenedProfile held = prefs::openProfile(profile.path(), fs);
  // The last element is spelled out as std::string because all elements of a braced list in a
  // range-based for must have one type.
  for (const std::string& args : {"profile export " + (elsewhere / "two.txt").string(), "profile import " + copy.string(),
                                 std::string("profile reset --yes")}) {
    const Ran r = arena(args);
    EXPECT_EQ(r.status, app::kExitProfile) << args;
    EXPECT_NE(r.out.find("in use by another running Arena"), std::string::npos) << r.out;
  }
  EXPECT_EQ(readBytes(profile / "prefs.txt"), before);
  // A refused export must not leave a file at its destination either.
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "two.txt"));
}

}  // namespace
}  // namespace arena::testing
