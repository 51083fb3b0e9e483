// `arena simulate` as a designer runs it: the table and the files do not
// depend on --jobs, and bad arguments get one line and exit code 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "support/temp_dir.h"

namespace arena::app {
namespace {

// An exit code of -1 means the command could not be started or did not exit normally, so it cannot
// be mistaken for the 0 or 2 the tests expect.
struct CommandRun {
  int exitCode = -1;
  std::string out;
};

// Runs the real binary through a shell, which splits args at spaces, so a path containing one
// would need quoting. Error output is merged into out, which lets the tests read tables and error
// messages from the same string.
CommandRun simulate(const std::string& args) {
  CommandRun run;
  FILE* pipe = popen((std::string(ARENA_BINARY) + " simulate " + args + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) run.out += buf;
  // pclose gives a wait status, not the exit code itself: on Linux an exit with 2 arrives as 512,
  // and WEXITSTATUS turns it back into 2.
  const int rc = pclose(pipe);
  run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return run;
}

// A file that cannot be opened reads as an empty string, so two missing files would compare equal.
// The tests also check the contents for that reason to hold.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SimulateCommand, TableCsvAndChartDoNotDependOnJobs) {
  prefs::testing::TempDir dir;
  const std::string base = dir.path().string();
  const CommandRun one = simulate("--room all --matches 3 --seed 5 --jobs 1 --csv " + base + "/1.csv --plot " + base + "/1.svg");
  const CommandRun four = simulate("--room all --matches 3 --seed 5 --jobs 4 --csv " + base + "/4.csv --plot " + base + "/4.svg");
  ASSERT_EQ(one.exitCode, 0) << one.out;
  // The two runs differ in --jobs and in their file paths, so the printed text must mention
  // neither.
  EXPECT_EQ(four.out, one.out);
  EXPECT_NE(one.out.find("room 5 \""), std::string::npos);
  EXPECT_NE(one.out.find("kills"), std::string::npos);
  const std::string rows = slurp(base + "/1.csv");
  EXPECT_EQ(rows, slurp(base + "/4.csv"));
  EXPECT_EQ(rows.substr(0, rows.find('\n')),
            "room,seed,kit,seconds,kills,coins_earned,fee,xp,bot_shots,bot_shots_clear,bot_hits_on_bots,"
            "bot_kills_by_bots,bot_stuck_seconds,bot_moving_seconds");
  // One header line and 3 matches in each of 6 rooms make 19 lines, and the last row must end with
  // a newline to be counted.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 1 + 6 * 3);
  const std::string chart = slurp(base + "/1.svg");
  EXPECT_EQ(chart, slurp(base + "/4.svg"));
  // rfind with position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(chart.rfind("<svg", 0), 0U);
  EXPECT_NE(chart.find("</svg>"), std::string::npos);
}

TEST(SimulateCommand, ACareerWritesItsRowsAndChart) {
  prefs::testing::TempDir dir;
  const std::string base = dir.path().string();
  const CommandRun run = simulate("--career --matches 3 --csv " + base + "/c.csv --plot " + base + "/c.svg");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("stage: room 0"), std::string::npos);
  const std::string rows = slurp(base + "/c.csv");
  EXPECT_EQ(rows.rfind("match,room,coins,level,owned_weapons,bought", 0), 0U);
  // A header and one row for each of the 3 matches.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4);
  EXPECT_NE(slurp(base + "/c.svg").find("<polyline"), std::string::npos);
}

TEST(SimulateCommand, BadArgumentsGetOneLineAndExitTwo) {
  // Some rows are malformed, others are well-formed words that do not fit together, such as a
  // career with a fixed room.
  const char* const cases[] = {
      "--room 0",                         // no --matches
      "--matches 3",                      // no room, no career
      "--room 99 --matches 1",            // no such room
      "--room x --matches 1",
      "--room 0 --matches 0",
      "--room 0 --matches 1 --kit rifle=99",
      "--room 0 --matches 1 --kit sword=1",
      "--room 0 --matches 1 --kit hand=feet",
      "--room 0 --matches 1 --jobs 0",
      "--career --room 1 --matches 2",
      "--room 0 --matches 1 --fly",
      "--room 0 --matches 1 --csv",
  };
  for (const char* args : cases) {
    // Adds the arguments to any failure in this pass of the loop, since the checks below do not
    // name them.
    SCOPED_TRACE(args);
    const CommandRun run = simulate(args);
    EXPECT_EQ(run.exitCode, 2);
    // Exactly one newline in the merged output means that no usage text or partial table comes
    // with the message.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(run.out.rfind("arena: ", 0), 0U) << run.out;
  }
}

// Calls the parser in-process, without the binary, so no match is played.
TEST(SimulateCommand, KitsParse) {
  const SimulateOptions o = parseOptions({"simulate", "--room", "2", "--matches", "5", "--seed", "9", "--kit",
                                          "pistol=3,rifle=4,knife=1,hand=knife", "--jobs", "2"})
                                .simulate;
  EXPECT_EQ(o.room, 2);
  EXPECT_EQ(o.matches, 5);
  EXPECT_EQ(o.seed, 9U);
  EXPECT_EQ(o.kit.kind, KitSpec::Kind::Fixed);
  EXPECT_EQ(o.kit.pistol, 3);
  EXPECT_EQ(o.kit.rifle, 4);
  EXPECT_EQ(o.kit.knife, 1);
  EXPECT_EQ(o.kit.hand, Hand::Knife);
  EXPECT_EQ(o.jobs, 2);
  // "all" is stored as an empty room, which is why a missing --room has to be caught separately,
  // as the bad arguments above show.
  EXPECT_FALSE(parseOptions({"simulate", "--room", "all", "--matches", "1"}).simulate.room.has_value());
  // Without --kit the kind is Entry, distinct from the named kits best and starter.
  EXPECT_EQ(parseOptions({"simulate", "--room", "0", "--matches", "1"}).simulate.kit.kind, KitSpec::Kind::Entry);
  EXPECT_EQ(parseKit("best").kind, KitSpec::Kind::Best);
  EXPECT_EQ(parseKit("starter").kind, KitSpec::Kind::Starter);
}

}  // namespace
}  // namespace arena::app
