// The simulator's matches: engines side by side on threads play exactly as
// they do one after another, and the rows come back the same for any number
// of workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <thread>

#include "app/autopilot.h"
#include "app/simulate_csv.h"
#include "app/simulate_queue.h"
#include "app/simulate_runner.h"
#include "platform/core/engine.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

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
  BatchTiming timing;
  EXPECT_EQ(csv(playMatches(all, 3, {}, &timing)), one);
  EXPECT_EQ(csv(playMatches(all, 8)), one);
  // The workers' time adds up: matches, then idle before the first and after the last.
  EXPECT_EQ(timing.workers, 3);
  ASSERT_EQ(timing.matchSeconds.size(), all.size());
  EXPECT_TRUE(std::ranges::all_of(timing.matchSeconds, [](double s) { return s > 0; }));
  const double busy = std::accumulate(timing.matchSeconds.begin(), timing.matchSeconds.end(), 0.0);
  EXPECT_GE(timing.startIdleSeconds, 0);
  EXPECT_GE(timing.tailIdleSeconds, 0);
  EXPECT_LE(busy + timing.startIdleSeconds + timing.tailIdleSeconds, 3 * timing.wallSeconds * (1 + 1e-9));
  // Row i is match i, with its seed and kit.
  std::istringstream rows(one);
  std::string header, first;
  std::getline(rows, header);
  std::getline(rows, first);
  EXPECT_EQ(first.rfind("0,40,p0-r0-k0,", 0), 0U) << first;
}

// The batch learns which matches are long and hands those out first; every
// match exactly once, in any case.
TEST(SimulateRunner, TheQueueHandsOutTheCostliestRoomFirstOnceTimed) {
  std::vector<MatchSpec> batch;
  for (const int room : {0, 0, 0, 3, 3, 3}) batch.push_back(MatchSpec{room, 1, Kit{}});
  batch.push_back(MatchSpec{0, 1, Kit{.rifle = 2}});  // same room, another kit: a group of its own
  MatchQueue queue(batch);
  // Not yet timed: the groups with the most left, so every group is timed early.
  EXPECT_EQ(queue.take(), 0U);
  EXPECT_EQ(queue.take(), 3U);
  EXPECT_EQ(queue.take(), 1U);
  queue.finished(3, 0.5);
  queue.finished(0, 0.1);
  EXPECT_EQ(queue.take(), 6U);  // untimed still counts as the longest
  queue.finished(6, 0.2);
  queue.finished(1, 0.1);
  EXPECT_EQ(queue.take(), 4U);
  EXPECT_EQ(queue.take(), 5U);
  EXPECT_EQ(queue.take(), 2U);
  EXPECT_EQ(queue.take(), std::nullopt);

  MatchQueue stopped(batch);
  EXPECT_EQ(stopped.take(), 0U);
  stopped.stop();
  EXPECT_EQ(stopped.take(), std::nullopt);
}

// The simulator's matches stay on their results instead of walking home:
// what a match reports must not depend on that walk.
TEST(SimulateRunner, AMatchReportsTheSameWhetherOrNotItGoesHomeAfter) {
  struct Ending {
    MatchSummary summary;
    BotTally bots;
    int scene = -1;
  };
  const auto play = [](bool home) {
    Engine engine(EngineConfig{.seed = 11});
    engine.device().setReachability(Reachability::NotReachable);
    scenes::install(engine);
    Autopilot& pilot = engine.keptAlive().create("Autopilot").addComponent<Autopilot>();
    pilot.plan = AutopilotPlan{.matches = 1, .room = 0, .seed = 11, .homeAfterLast = home};
    pilot.say = [](const std::string&) {};
    engine.loadScene(0);
    for (int i = 0; pilot.outcome() == Autopilot::Outcome::Running && i < 60 * 3600; ++i) engine.runFrame(16'667);
    EXPECT_EQ(pilot.outcome(), Autopilot::Outcome::Done);
    return Ending{pilot.summaries().at(0), BotTally::of(engine), engine.activeSceneIndex()};
  };
  const Ending home = play(true);
  const Ending stay = play(false);
  EXPECT_EQ(home.scene, scene_names::kLobby);
  EXPECT_NE(stay.scene, scene_names::kLobby);  // no lobby built for nothing
  ASSERT_TRUE(stay.summary.finished);
  EXPECT_GT(stay.summary.kills, 0);
  const auto figures = [](const Ending& e) {
    const MatchSummary& m = e.summary;
    return std::vector<double>{m.seconds, double(m.kills), double(m.coins), double(m.fee), double(m.xp),
                               double(m.level), double(m.coinsAfter), double(m.ownedWeapons),
                               double(e.bots.shots), double(e.bots.hitsOnBots), e.bots.movingSeconds};
  };
  EXPECT_EQ(figures(stay), figures(home));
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
