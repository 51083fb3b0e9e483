// The real scenes played headless from the first scene on.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "game_fixture.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "scenes/catalogue.h"

namespace arena::testing {

// Plays the game and runs its commands as separate runs, then checks the exit code, the printed
// lines and the entries left in the profile folder. shell hands the command to a child shell and
// collects its standard output up to end of file, and only then waits for the status. Tests
// usually play through the fixture, reopen the folder with storedProfile and read single numbers
// with intKey. Each run must have let go of the folder before it is opened here, and the other way
// round, because a held profile makes a second game stop.
std::string shell(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  // A line longer than the buffer arrives in several pieces, which are simply appended, so its
  // length does not matter.
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
  // pclose waits for the child, so it comes after the read loop: closing the pipe earlier could
  // end a child that is still writing.
  const int rc = pclose(pipe);
  // A shell ended by a signal has no exit code and gives -1, which no expected exit code here can
  // match.
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

namespace {

// Reads the folder afresh from disk, so tests see what a finished run saved. The opened profile is
// a temporary that is gone on return; one kept alive would make the next run refuse the folder, as
// ASecondGameOnTheSameProfileStopsAtOnce shows.
prefs::Entries storedProfile(const prefs::testing::TempDir& dir) {
  prefs::PosixFileSystem fs;
  return prefs::openProfile(dir.path(), fs).entries;
}

// A missing key gives -1, which keeps it apart from a stored 0. A key that holds another type
// makes std::get throw, which fails the test.
int intKey(const prefs::Entries& e, const std::string& key) {
  const auto it = e.find(key);
  return it == e.end() ? -1 : std::get<std::int32_t>(it->second);
}

TEST_F(GameTest, BootingToTheLobbyCreatesExactlyANewProfile) {
  const GameRun run = play({"--matches", "0"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.has("lobby: 0 coins, level 1"));
  const prefs::Entries stored = storedProfile(profile);
  std::vector<std::string> keys;
  for (const auto& [key, value] : stored) keys.push_back(key);
  // The whole list is compared, so an extra key fails just as a missing one does. The expected
  // names are in ascending order and rely on Entries being walked in key order.
  EXPECT_EQ(keys, (std::vector<std::string>{"ACESS", "ACESSDATA", "BEARD", "BEARDDATA", "COINS", "HAIR", "HAIRDATA",
                                            "HELMET", "HELMETDATA", "KNIFEATIVA", "KNIFEDATA", "LEVEL", "PISTOLATIVA",
                                            "PISTOLDATA", "RIFLEATIVA", "RIFLEDATA", "SKIN", "SKINSDATA", "XP"}));
  EXPECT_EQ(std::get<std::string>(stored.at("SKIN")), "A01");
}

TEST_F(GameTest, AMatchPaysEveryKillIntoTheStoreAndEndsWithAnOfflineSave) {
  const GameRun run = play({"--matches", "1", "--room", "0", "--seed", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.lines.back();
  ASSERT_EQ(run.summaries().size(), 1U);
  const prefs::Entries stored = storedProfile(profile);
  const catalogue::Room& room = catalogue::rooms()[0];
  int kills = 0;
  // The literal text must match up to the number. If the summary has another form, kills stays 0
  // and the next check reports it.
  std::sscanf(run.summaries()[0].c_str(), "match=1 room=0 fee=0 kills=%d", &kills);
  EXPECT_GT(kills, 0) << "the autopilot should kill something in room 0";
  // The new profile starts at 0 coins and the summary shows a fee of 0, so the kills are the only
  // income: 3 kills at a gain of 10 would leave exactly 30.
  EXPECT_EQ(intKey(stored, "COINS"), kills * room.GoldGain);
  // The key is not among those of a new profile, so it must have been written during this run;
  // without it intKey would return -1.
  EXPECT_EQ(intKey(stored, "SAVENONET"), 1);
  EXPECT_TRUE(run.has("  kill 1: +" + std::to_string(room.GoldGain) + " coins"));
}

TEST_F(GameTest, ARoomItCannotPayIsRefusedAndLeavesTheProfileAlone) {
  // Booting once first writes the start-up keys. Otherwise the refused run would add them itself
  // and the comparison at the end would fail.
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  const prefs::Entries before = storedProfile(profile);
  // Takes the last room of the catalogue as one that costs more than the 0 coins of a new profile.
  const int dearest = static_cast<int>(catalogue::rooms().size()) - 1;
  const GameRun run = play({"--matches", "1", "--room", std::to_string(dearest)});
  EXPECT_EQ(run.exitCode, app::kExitNoCoins);
  EXPECT_TRUE(run.has("not enough coins for room " + std::to_string(dearest)));
  // Refused before its button is pressed (which would store "ROOM"): nothing changes.
  EXPECT_EQ(storedProfile(profile), before);
}

TEST_F(GameTest, ALevelUpPausesTheResultsUntilContinued) {
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  int status = 0;
  // By the formula in the next test, level 1 gives 1 * 500 + 500 = 1000, so 990 leaves only 10
  // points to earn in the match.
  shell(std::string(ARENA_BINARY) + " prefs set XP int 990 --profile " + profile.path().string(), &status);
  ASSERT_EQ(status, 0);
  const GameRun run = play({"--matches", "1", "--room", "0", "--seed", "3"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.has("  level up: level 2"));
  // A long match may climb more than one level; the store keeps the last announced.
  int announced = 0;
  for (const std::string& line : run.lines) {
    // The prefix is 18 characters long, so "  level up: level 2" leaves "2" for stoi. Later lines
    // overwrite earlier ones, which leaves the last level announced.
    if (line.rfind("  level up: level ", 0) == 0) announced = std::stoi(line.substr(18));
  }
  EXPECT_EQ(intKey(storedProfile(profile), "LEVEL"), announced);
}

// Experience at the 32-bit limit is more than any play leaves: the start-up
// holds it to a level's worth past the threshold, so the results settle
// after a level-up or two instead of counting thousands, and nothing wraps.
TEST_F(GameTest, ExperienceAtTheIntegerLimitStillLetsTheResultsSettle) {
  ASSERT_EQ(play({"--matches", "0"}).exitCode, 0);
  int status = 0;
  shell(std::string(ARENA_BINARY) + " prefs set XP int 2147483647 --profile " + profile.path().string(), &status);
  ASSERT_EQ(status, 0);
  const GameRun run = play({"--matches", "1", "--room", "0", "--seed", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.lines.back();
  EXPECT_FALSE(run.has("autopilot stopped"));
  const long levelUps = std::count_if(run.lines.begin(), run.lines.end(),
                                      [](const std::string& l) { return l.rfind("  level up:", 0) == 0; });
  EXPECT_GE(levelUps, 1);
  EXPECT_LE(levelUps, 4);
  for (const std::string& line : run.lines) {
    EXPECT_EQ(line.find(", +0 xp"), std::string::npos) << "a kill lost to a saturated sum: " << line;
  }
  EXPECT_TRUE(run.has("  kill 1: "));
  const prefs::Entries stored = storedProfile(profile);
  // A sum that wrapped to a negative number fails here, and so does a missing key, which reads as
  // -1.
  EXPECT_GE(intKey(stored, "XP"), 0);
  // The bound grows with the level reached: at level 3 it is 2 * (3 * 500 + 500) = 4000, far below
  // the value that was set.
  EXPECT_LT(intKey(stored, "XP"), 2 * (intKey(stored, "LEVEL") * 500 + 500));
}

TEST_F(GameTest, ProgressCarriesOverToTheNextRun) {
  const GameRun first = play({"--matches", "1", "--room", "0", "--seed", "8"});
  ASSERT_EQ(first.exitCode, 0);
  const int coins = intKey(storedProfile(profile), "COINS");
  const GameRun second = play({"--matches", "1", "--room", "0", "--seed", "9"});
  ASSERT_EQ(second.exitCode, 0);
  // Only the start of the lobby line is compared, because the level that follows depends on how
  // the first match went.
  EXPECT_TRUE(second.has("lobby: " + std::to_string(coins) + " coins"));
}

TEST_F(GameTest, TheSameSeedReplaysTheSameGame) {
  // The second run gets its own folder; in the same one it would start from the coins and
  // experience of the first.
  prefs::testing::TempDir other;
  GameRun a = play({"--matches", "2", "--seed", "42"});
  GameRun b = play({"--matches", "2", "--seed", "42"}, &other);
  ASSERT_EQ(a.exitCode, 0);
  // Everything but the folder line is the same, line for line.
  a.lines.erase(a.lines.begin());
  b.lines.erase(b.lines.begin());
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(storedProfile(profile), storedProfile(other));
}

TEST_F(GameTest, ARunKilledMidGameLeavesAProfileThatLoads) {
  const std::string dir = profile.path().string();
  const std::string bin = ARENA_BINARY;
  // Play, and kill the game a moment in.
  shell("( " + bin + " play --headless --matches 3 --seed 11 --profile " + dir +
        " >/dev/null 2>&1 & pid=$!; sleep 0.3; kill -9 $pid; wait $pid ) 2>/dev/null");
  int status = 0;
  // SIGKILL cannot be caught, so the game had no chance to save on its way out. The dump reads
  // whatever was on disk at that moment, and status 0 means it could be loaded.
  const std::string dump = shell(bin + " prefs dump --profile " + dir, &status);
  EXPECT_EQ(status, 0) << dump;
  const GameRun again = play({"--matches", "1", "--room", "0"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_FALSE(again.has("Your profile file was damaged"));
}

TEST_F(GameTest, TheCommandLineRejectsBadInputBeforeTouchingTheProfile) {
  struct Case {
    std::string args;
    int exit;
  };
  const Case cases[] = {
      {"play --matches x", app::kExitUsage},
      {"play --room 99", app::kExitUsage},
      {"fly", app::kExitUsage},
      {"play --window --paced", app::kExitUsage},
  };
  for (const Case& c : cases) {
    int status = 0;
    // The folder named here does not exist yet, so finding it afterwards would show that the
    // command had opened a profile before it checked its arguments.
    shell(std::string(ARENA_BINARY) + " " + c.args + " --profile " + (profile / "never").string() + " 2>/dev/null",
          &status);
    EXPECT_EQ(status, c.exit) << c.args;
    EXPECT_FALSE(std::filesystem::exists(profile / "never")) << c.args;
  }
}

TEST_F(GameTest, ASecondGameOnTheSameProfileStopsAtOnce) {
  prefs::PosixFileSystem fs;
  // This must be a named variable: it holds the profile until the test ends, while the child
  // process tries to open the same folder.
  const prefs::OpenedProfile held = prefs::openProfile(profile.path(), fs);
  int status = 0;
  // shell captures standard output only, so standard error is merged into it for the message check
  // below.
  const std::string out =
      shell(std::string(ARENA_BINARY) + " play --headless --profile " + profile.path().string() + " 2>&1", &status);
  EXPECT_EQ(status, app::kExitProfile);
  EXPECT_NE(out.find("in use by another running Arena"), std::string::npos) << out;
}

}  // namespace
}  // namespace arena::testing
