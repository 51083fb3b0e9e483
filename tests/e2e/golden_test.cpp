// Seeded runs in every room give the results recorded in golden_results.txt
// (written by scripts/golden-results.sh): a change that is not meant to alter
// play, such as making the engine faster, must leave every one as it was,
// down to the order of floating-point operations.

#include <fstream>
#include <map>
#include <sstream>

#include "game_fixture.h"
#include "scenes/catalogue.h"

namespace arena::testing {
namespace {

// Keep these in step with scripts/golden-results.sh.
constexpr int kSeeds = 20;
const char* const kCoins = "6000";

std::map<std::string, std::string> recordedRuns() {
  std::map<std::string, std::string> runs;  // "room=R seed=S" -> the rest of the line
  std::ifstream in(ARENA_TEST_DATA "/golden_results.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t cut = line.find(" exit=");
    if (cut != std::string::npos) runs[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return runs;
}

// The same line the script writes for one run.
std::string runLine(int room, int seed) {
  prefs::testing::TempDir dir;
  const std::string profile = (dir.path() / "p").string();
  app::setPref(app::parseOptions({"prefs", "set", "COINS", "int", kCoins, "--profile", profile}));
  std::string summary;
  const int status = app::playHeadless(
      app::parseOptions({"play", "--headless", "--matches", "2", "--match-seconds", "60", "--room",
                         std::to_string(room), "--seed", std::to_string(seed), "--profile", profile}),
      [&summary](const std::string& line) {
        if (line.rfind("match=", 0) == 0 || line.rfind("result ", 0) == 0) summary += "|" + line;
      });
  return "exit=" + std::to_string(status) + summary;
}

class GoldenResults : public ::testing::TestWithParam<int> {};

TEST_P(GoldenResults, EverySeedEndsAsRecorded) {
  const int room = GetParam();
  const auto recorded = recordedRuns();
  ASSERT_EQ(recorded.size(), catalogue::rooms().size() * kSeeds) << "regenerate with scripts/golden-results.sh";
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const std::string key = "room=" + std::to_string(room) + " seed=" + std::to_string(seed);
    const auto it = recorded.find(key);
    ASSERT_NE(it, recorded.end()) << key;
    EXPECT_EQ(runLine(room, seed), it->second) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, GoldenResults,
                         ::testing::Range(0, static_cast<int>(catalogue::rooms().size())));

}  // namespace
}  // namespace arena::testing
