// A run stopped in the middle of a match (a window closed, a page left)
// still prints a summary: it must show what that match had so far, and say
// that it never reached its results.

#include "app/autopilot_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace arena::app {
namespace {

bool starts(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

TEST(AutopilotRun, AMatchStoppedBeforeItsResultsIsSummarisedSoFarAndMarkedUnfinished) {
  prefs::testing::TempDir profile;
  std::vector<std::string> lines;
  AutopilotRun run(parseOptions({"play", "--headless", "--matches", "1", "--room", "0", "--seed", "3", "--profile",
                                 profile.path().string()}),
                   [&lines](const std::string& line) { lines.push_back(line); });
  while (!run.done() && std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return starts(l, "  kill 2:"); })) {
    run.frame();
  }
  ASSERT_FALSE(run.done()) << "the match ended before its second kill";
  run.finish();
  const auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return starts(l, "match=1 "); });
  ASSERT_NE(summary, lines.end());
  EXPECT_NE(summary->find(" kills=2 "), std::string::npos) << *summary;
  EXPECT_NE(summary->find(" level=1 unfinished"), std::string::npos) << *summary;
  EXPECT_EQ(summary->find(" coins=0 "), std::string::npos) << *summary;
}

}  // namespace
}  // namespace arena::app
