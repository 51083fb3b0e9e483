// The result line: the same game paced at real time or run flat out ends
// with the same result, and the result changes with the seed and with the
// profile the run leaves.

#include <algorithm>
#include <chrono>
#include <sstream>

#include "game_fixture.h"
#include "scenes/catalogue.h"

namespace arena::testing {
namespace {

struct CommandRun {
  int status = -1;
  std::vector<std::string> lines;  // without the first, which names the folder
  double seconds = 0;              // wall time
  std::string result() const { return lines.empty() ? "" : lines.back(); }
};

CommandRun runArena(const std::string& args, const prefs::testing::TempDir& dir) {
  CommandRun run;
  const auto started = std::chrono::steady_clock::now();
  const std::string out =
      shell(std::string(ARENA_BINARY) + " play --headless " + args + " --profile " + dir.path().string(), &run.status);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  if (!run.lines.empty()) run.lines.erase(run.lines.begin());
  return run;
}

bool isResultLine(const std::string& line) {
  return line.size() == 7 + 16 && line.rfind("result ", 0) == 0 &&
         line.find_first_not_of("0123456789abcdef", 7) == std::string::npos;
}

TEST(ResultLine, APacedRunEndsWithTheResultOfTheFastRunOfTheSameSeed) {
  // Seed 3 makes a kill within six seconds in the first room.
  const std::string match = "--matches 1 --room 0 --match-seconds 6 --seed ";
  prefs::testing::TempDir fastDir, pacedDir, otherDir;
  const CommandRun fast = runArena(match + "3", fastDir);
  const CommandRun paced = runArena(match + "3 --paced", pacedDir);
  const CommandRun other = runArena(match + "4", otherDir);
  ASSERT_EQ(fast.status, 0);
  ASSERT_EQ(paced.status, 0);
  ASSERT_EQ(other.status, 0);
  ASSERT_TRUE(isResultLine(fast.result())) << fast.result();
  const catalogue::Room& room = catalogue::rooms()[0];
  const std::string firstKill = "  kill 1: +" + std::to_string(room.GoldGain) + " coins, +" +
                                std::to_string(room.XPRate * 50) + " xp";  // at level 1
  EXPECT_TRUE(std::find(fast.lines.begin(), fast.lines.end(), firstKill) != fast.lines.end());
  EXPECT_EQ(paced.lines, fast.lines);
  EXPECT_NE(other.result(), fast.result());
  // The match alone is six seconds of game time, so a paced run cannot be quicker.
  EXPECT_GE(paced.seconds, 6.0);
}

class ResultOfProfile : public GameTest {};

TEST_F(ResultOfProfile, AKeyTheTranscriptNeverShowsStillChangesTheResult) {
  prefs::testing::TempDir marked;
  int status = 0;
  shell(std::string(ARENA_BINARY) + " prefs set NOTE string hello --profile " + marked.path().string(), &status);
  ASSERT_EQ(status, 0);
  GameRun plain = play({"--matches", "0", "--seed", "1"});
  GameRun withNote = play({"--matches", "0", "--seed", "1"}, &marked);
  ASSERT_EQ(plain.exitCode, 0);
  ASSERT_EQ(withNote.exitCode, 0);
  ASSERT_TRUE(isResultLine(plain.lines.back())) << plain.lines.back();
  EXPECT_NE(plain.lines.back(), withNote.lines.back());
  // Everything else they print, but the folder, is the same.
  plain.lines.erase(plain.lines.begin());
  withNote.lines.erase(withNote.lines.begin());
  plain.lines.pop_back();
  withNote.lines.pop_back();
  EXPECT_EQ(plain.lines, withNote.lines);
}

}  // namespace
}  // namespace arena::testing
