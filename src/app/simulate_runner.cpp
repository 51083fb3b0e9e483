/*
 * Plays whole games on headless engines and turns the autopilot's summaries into plain records. A
 * batch goes from roomMatches to playMatches, whose workers take match numbers from a shared
 * MatchQueue and run playMatch on each, with a new engine every time. playCareer keeps one engine
 * for all its matches instead, so progress carries over. Both go through ThrowawayGame, where
 * start() must come before run().
 */
#include "app/simulate_runner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/autopilot.h"
#include "app/simulate_queue.h"
#include "platform/core/engine.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"

namespace arena::app {
namespace {

constexpr std::int64_t kFrameMicros = Clock::kMicrosPerSecond / 60;

// An engine as the headless game sets one up, without the player's profile.
class ThrowawayGame {
 public:
  explicit ThrowawayGame(std::uint64_t seed) : engine(EngineConfig{.seed = seed}) {
    engine.device().setReachability(Reachability::NotReachable);
  }

  // The scenes must be installed and the plan set before scene 0 loads. The reference returned
  // points into this game's engine and must not outlive it.
  Autopilot& start(const AutopilotPlan& plan) {
    scenes::install(engine);
    Autopilot& pilot = engine.keptAlive().create("Autopilot").addComponent<Autopilot>();
    pilot.plan = plan;
    pilot.say = [](const std::string&) {};
    engine.loadScene(0);
    return pilot;
  }

  // Frames until the autopilot is done; throws if it stops or never ends.
  void run(Autopilot& pilot, int matches, const std::function<void()>& everyFrame = {}) {
    // A ceiling in frames: 120 game seconds plus 1500 for each match, at 60 frames a second, so
    // one match gets 60 * 1620 = 97200. A pilot that hangs then ends in an exception, not an
    // endless loop.
    const auto limit = static_cast<std::int64_t>(60 * (120 + matches * (kSimulatedMatchSeconds + 600)));
    for (std::int64_t i = 0; pilot.outcome() == Autopilot::Outcome::Running; ++i) {
      if (i > limit) throw std::runtime_error("a simulated game ran out of game time");
      engine.runFrame(kFrameMicros);
      if (everyFrame) everyFrame();
    }
    if (pilot.outcome() != Autopilot::Outcome::Done) {
      throw std::runtime_error("the autopilot could not finish a simulated game (seed " +
                               std::to_string(pilot.plan.seed) + ")");
    }
  }

  Engine engine;
};

BotTally minus(const BotTally& a, const BotTally& b) {
  return BotTally{a.shots - b.shots,
                  a.shotsClear - b.shotsClear,
                  a.hitsOnBots - b.hitsOnBots,
                  a.killsByBots - b.killsByBots,
                  a.stuckSeconds - b.stuckSeconds,
                  a.movingSeconds - b.movingSeconds};
}

}  // namespace

// Each room gets the same run of seeds: rooms 0 and 3 with 2 matches from seed 7 give (0, 7), (0,
// 8), (3, 7), (3, 8).
std::vector<MatchSpec> roomMatches(const std::vector<int>& rooms, int matches, std::uint64_t seed, const KitSpec& kit) {
  std::vector<MatchSpec> specs;
  for (const int room : rooms) {
    const Kit roomKit = resolveKit(kit, room);
    for (int i = 0; i < matches; ++i) specs.push_back(MatchSpec{room, seed + static_cast<std::uint64_t>(i), roomKit});
  }
  return specs;
}

MatchRecord playMatch(const MatchSpec& spec) {
  const catalogue::Room& room = catalogue::rooms()[static_cast<std::size_t>(spec.room)];
  ThrowawayGame game(spec.seed);
  ownKit(game.engine.prefs(), spec.kit, room.entryFee);
  // Taken before the first frame, so that the subtraction at the end leaves this match's share
  // alone.
  const BotTally before = BotTally::of(game.engine);
  // The record is whole once the results close: the walk home to the lobby
  // would build a whole lobby only to tear it down with the engine.
  Autopilot& pilot = game.start(AutopilotPlan{.matches = 1,
                                              .room = spec.room,
                                              .matchSeconds = spec.matchSeconds,
                                              .seed = spec.seed,
                                              .handSlot = spec.kit.handSlot(),
                                              .homeAfterLast = false});
  game.run(pilot, 1);
  const MatchSummary& m = pilot.summaries().at(0);
  return MatchRecord{spec.room, spec.seed, spec.kit.label(), m.seconds, m.kills, m.coins, m.fee, m.xp,
                     minus(BotTally::of(game.engine), before)};
}

std::vector<MatchRecord> playMatches(const std::vector<MatchSpec>& specs, int jobs, const Progress& progress,
                                     BatchTiming* timing) {
  using Steady = std::chrono::steady_clock;
  const auto since = [](Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  // At least one worker, even for an empty batch, and no more than there are matches: 8 jobs for 3
  // specs give 3.
  const int count = std::max(1, std::min<int>(jobs, static_cast<int>(specs.size())));
  // Sized up front and never grown: a worker writes only at its own match's index, so these slots
  // need no lock.
  std::vector<MatchRecord> records(specs.size());
  std::vector<double> seconds(specs.size());
  std::vector<Steady::time_point> firstStart(static_cast<std::size_t>(count));
  std::vector<Steady::time_point> lastEnd(static_cast<std::size_t>(count));
  MatchQueue queue(specs);
  std::size_t done = 0;
  std::exception_ptr failure;
  std::mutex lock;
  std::condition_variable finished;
  const Steady::time_point batchStart = Steady::now();
  const auto work = [&](std::size_t worker) {
    bool first = true;
    while (const std::optional<std::size_t> match = queue.take()) {
      const std::size_t i = *match;
      const Steady::time_point begin = Steady::now();
      if (first) firstStart[worker] = begin;
      first = false;
      try {
        records[i] = playMatch(specs[i]);
      } catch (...) {
        // The first failure is kept for the calling thread to rethrow, since an exception leaving
        // a thread's function would terminate the program.
        const std::lock_guard guard(lock);
        if (!failure) failure = std::current_exception();
        queue.stop();  // the others stop after their match
      }
      lastEnd[worker] = Steady::now();
      seconds[i] = since(begin, lastEnd[worker]);
      queue.finished(i, seconds[i]);
      const std::lock_guard guard(lock);
      ++done;
      finished.notify_one();
    }
    // Otherwise both times would stay at the clock's epoch and spoil the idle sums.
    if (first) firstStart[worker] = lastEnd[worker] = Steady::now();  // never got a match
  };
  {
    std::vector<std::jthread> workers;
    for (int j = 0; j < count; ++j) workers.emplace_back(work, static_cast<std::size_t>(j));
    // Declared after the workers, so it is released before they are joined; joining with the lock
    // held would leave them waiting for it forever.
    std::unique_lock wait(lock);
    // The condition is tested again under the lock on each turn, so early wake-ups do no harm. The
    // lock is let go around the callback, so a slow one doesn't hold up workers finishing a match.
    while (done < specs.size() && !failure) {
      finished.wait_for(wait, std::chrono::milliseconds(200));
      if (progress) {
        const std::size_t now = done;
        wait.unlock();
        progress(now);
        wait.lock();
      }
    }
  }
  // Worked out after the join, when no worker writes the times any more, and before the rethrow,
  // so a failed batch is timed too.
  if (timing != nullptr) {
    const Steady::time_point batchEnd = *std::max_element(lastEnd.begin(), lastEnd.end());
    *timing = BatchTiming{count, since(batchStart, batchEnd), 0, 0, std::move(seconds)};
    for (std::size_t w = 0; w < firstStart.size(); ++w) {
      timing->startIdleSeconds += since(batchStart, firstStart[w]);
      timing->tailIdleSeconds += since(lastEnd[w], batchEnd);
    }
  }
  if (failure) std::rethrow_exception(failure);
  return records;
}

std::vector<CareerRow> playCareer(int matches, std::uint64_t seed, const Progress& progress, bool untilEveryWeapon) {
  ThrowawayGame game(seed);
  Autopilot& pilot =
      game.start(AutopilotPlan{matches, std::nullopt, kSimulatedMatchSeconds, seed, 1, untilEveryWeapon});
  std::size_t reported = 0;
  // With two summaries only the first is reported, with three the first two; the call after the
  // run reports the last.
  game.run(pilot, matches, [&] {
    // A summary is complete once the next one starts or the run ends.
    if (progress && pilot.summaries().size() > reported + 1) progress(reported = pilot.summaries().size() - 1);
  });
  std::vector<CareerRow> rows;
  for (const MatchSummary& m : pilot.summaries()) {
    rows.push_back(CareerRow{m.match, m.room, m.coinsAfter, m.level, m.ownedWeapons, m.bought, m.kills, m.coins,
                             m.fee, m.xp, m.seconds});
  }
  if (progress) progress(rows.size());
  return rows;
}

}  // namespace arena::app
