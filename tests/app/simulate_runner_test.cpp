// The simulator's matches: engines side by side on threads play exactly as
// they do one after another, and the rows come back the same for any number
// of workers.

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "app/simulate_csv.h"
#include "app/simulate_runner.h"

namespace arena::app {
namespace {

std::string csv(const std::vector<MatchRecord>& records) {
  std::ostringstream out;
  writeMatchCsv(out, records);
  return out.str();
}

// A busy room and a quiet one, with kits that differ.
std::vector<MatchSpec> specs(int n) {
  std::vector<MatchSpec> all;
  for (int i = 0; i < n; ++i) {
    Kit kit;
    kit.rifle = i % 3;
    kit.hand = i % 4 == 3 ? Hand::Pistol : Hand::Rifle;
    all.push_back(MatchSpec{i % 2 == 0 ? 0 : 3, 40 + static_cast<std::uint64_t>(i), kit});
  }
  return all;
}

TEST(SimulateRunner, TwoEnginesSideBySidePlayAsTheyDoOneAfterTheOther) {
  const std::vector<MatchSpec> pair = specs(2);
  const std::vector<MatchRecord> alone{playMatch(pair[0]), playMatch(pair[1])};
  ASSERT_GT(alone[0].kills + alone[1].kills, 0);  // real fights, not empty rooms

  std::vector<MatchRecord> together(2);
  {
    std::jthread a([&] { together[0] = playMatch(pair[0]); });
    std::jthread b([&] { together[1] = playMatch(pair[1]); });
  }
  EXPECT_EQ(csv(together), csv(alone));
  // And once more on this thread, after the workers have ended.
  EXPECT_EQ(csv({playMatch(pair[0])}), csv({alone[0]}));
}

TEST(SimulateRunner, RowsAreTheSameForAnyNumberOfWorkers) {
  const std::vector<MatchSpec> all = specs(8);
  std::size_t lastProgress = 0;
  const std::string one = csv(playMatches(all, 1, [&](std::size_t done) { lastProgress = done; }));
  EXPECT_EQ(lastProgress, all.size());
  EXPECT_EQ(csv(playMatches(all, 3)), one);
  EXPECT_EQ(csv(playMatches(all, 8)), one);
  // Row i is match i, with its seed and kit.
  std::istringstream rows(one);
  std::string header, first;
  std::getline(rows, header);
  std::getline(rows, first);
  EXPECT_EQ(first.rfind("0,40,p0-r0-k0,", 0), 0U) << first;
}

TEST(SimulateRunner, ACareerStartsFreshAndBuysEarly) {
  const std::vector<CareerRow> rows = playCareer(4, 7);
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0].room, 0);
  EXPECT_EQ(rows[0].fee, 0);
  EXPECT_TRUE(rows[0].bought.empty());  // the first match is played with what a new player has
  EXPECT_EQ(rows[0].ownedWeapons, 3);
  int bought = 0;
  for (const CareerRow& r : rows) bought += r.bought.empty() ? 0 : 1;
  EXPECT_GT(bought, 0);
  EXPECT_GT(rows.back().ownedWeapons, 3);
}

}  // namespace
}  // namespace arena::app
