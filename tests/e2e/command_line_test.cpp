// The command line as a tester meets it: what `prefs set` refuses, where
// options may go, folder names in errors, and a transcript piped into `head`.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game_fixture.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "profile/known_keys.h"

namespace arena::testing {
namespace {

std::string arena(const std::string& args) { return std::string(ARENA_BINARY) + " " + args; }

std::string dump(const prefs::testing::TempDir& dir) {
  return shell(arena("prefs dump --profile " + dir.path().string()));
}

TEST_F(GameTest, PrefsSetRefusesWhatTheGameNeverStoresUnderItsKeys) {
  const std::string where = " --profile " + profile.path().string();
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  const std::string before = dump(profile);
  struct Case {
    const char* args;
    const char* message;
  };
  const Case refused[] = {
      {"SKINSDATA int 5", "SKINSDATA keeps a string of 15 '0' or '1', not int '5'"},
      {"SKINSDATA string 1100", "SKINSDATA keeps a string of 15 '0' or '1'"},
      {"COINS string 500", "COINS keeps an int of at least 0, not string '500'"},
      {"COINS int -1", "COINS keeps an int of at least 0, not int '-1'"},
      {"LEVEL int 0", "LEVEL keeps an int from 1 to"},
      {"SKIN string B01", "SKIN keeps a string: 'A' and two digits below 15"},
      {"PISTOLATIVA int 12", "PISTOLATIVA keeps an int from 0 to 11"},
      {"MIRA float inf", "MIRA keeps a finite float"},
  };
  for (const Case& c : refused) {
    int status = 0;
    const std::string out = shell(arena("prefs set " + std::string(c.args) + where + " 2>&1"), &status);
    EXPECT_EQ(status, app::kExitUsage) << c.args;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
  }
  EXPECT_EQ(dump(profile), before);

  // What the game could store, and any key that is not the game's, go in;
  // options may stand between the words.
  int status = 0;
  shell(arena("prefs set COINS int --profile " + profile.path().string() + " 500"), &status);
  EXPECT_EQ(status, 0);
  shell(arena("prefs set NOTE" + where + " -- string --seven"), &status);
  EXPECT_EQ(status, 0);
  const std::string after = dump(profile);
  EXPECT_NE(after.find("COINS\tint\t500\n"), std::string::npos) << after;
  EXPECT_NE(after.find("NOTE\tstring\t\"--seven\"\n"), std::string::npos) << after;
}

// Whatever a real run leaves, the table of what the game stores accepts:
// `prefs set` and `profile import` never refuse the game's own values.
TEST_F(GameTest, EveryValueARealRunStoresFitsTheTableOfKnownKeys) {
  ASSERT_EQ(play({"--matches", "3", "--seed", "21"}).exitCode, 0);
  prefs::PosixFileSystem fs;
  const prefs::Entries stored = prefs::openProfile(profile.path(), fs).entries;
  ASSERT_GT(stored.size(), 20U);
  for (const auto& [key, value] : stored) {
    EXPECT_NE(keys::findKnownKey(key), nullptr) << key;
    EXPECT_EQ(keys::whyNeverStored(key, value), "") << key;
  }
}

TEST_F(GameTest, OptionsTheCommandDoesNotTakeExitWithTwo) {
  for (const char* args : {"--version --bogus", "--help --bogus", "rooms extra", "prefs dump extra"}) {
    int status = 0;
    shell(arena(std::string(args) + " 2>/dev/null"), &status);
    EXPECT_EQ(status, app::kExitUsage) << args;
  }
}

// A folder name holding terminal escapes reaches the error as escapes.
TEST_F(GameTest, AProfileErrorShowsTheFolderNameEscaped) {
  const std::filesystem::path file = profile / "evil\x1b]0;owned\x07";
  prefs::testing::writeBytes(file, "a file where the folder should be");
  int status = 0;
  const std::string out = shell(arena("prefs dump --profile '" + file.string() + "' 2>&1"), &status);
  EXPECT_EQ(status, app::kExitProfile);
  EXPECT_NE(out.find("evil\\x1B]0;owned\\x07"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  EXPECT_EQ(out.find('\x07'), std::string::npos);
}

// `arena play | head -n 3`: the reader goes after three lines; the game plays
// on without a transcript and saves every kill, as the same seed does unpiped.
TEST_F(GameTest, AClosedPipeNeitherStopsTheGameNorLosesAKill) {
  prefs::testing::TempDir unpiped;
  const std::string args = "play --headless --matches 2 --room 0 --seed 12 --profile ";
  int status = 0;
  shell(arena(args + unpiped.path().string() + " >/dev/null"), &status);
  ASSERT_EQ(status, 0);
  const std::string head = shell("bash -c '" + arena(args + profile.path().string()) +
                                 " | head -n 3; exit ${PIPESTATUS[0]}'", &status);
  EXPECT_EQ(status, 0) << "141 is death by SIGPIPE";
  EXPECT_EQ(std::count(head.begin(), head.end(), '\n'), 3);
  EXPECT_EQ(dump(profile), dump(unpiped));
  EXPECT_NE(dump(profile).find("COINS\tint\t"), std::string::npos);
}

// Started with its output closed, the game must not take the lock file (the
// first file it opens) for its output and write the transcript into it.
TEST_F(GameTest, AClosedOutputNeverTurnsIntoAProfileFile) {
  int status = 0;
  shell(arena("play --headless --matches 1 --room 0 --seed 12 --profile " + profile.path().string() + " >&- 2>&-"),
        &status);
  EXPECT_EQ(status, 0);
  const std::string lock = prefs::testing::readBytes(profile / "prefs.lock");
  EXPECT_EQ(lock.find("seed"), std::string::npos) << lock;
  EXPECT_EQ(std::count(lock.begin(), lock.end(), '\n'), 1) << lock;
  EXPECT_NE(dump(profile).find("SAVENONET\tint\t1"), std::string::npos);
}

}  // namespace
}  // namespace arena::testing
