#include "app/simulate_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/autopilot.h"
#include "platform/core/engine.h"
#include "profile/item_category.h"
#include "profile/keys.h"
#include "scenes/catalogue.h"
#include "scenes/game_scenes.h"

namespace arena::app {
namespace {

constexpr std::int64_t kFrameMicros = Clock::kMicrosPerSecond / 60;

// A profile as the game leaves it after its first start, owning the kit.
void seedProfile(prefs::Store& store, const Kit& kit, int coins) {
  for (const CategoryInfo& c : kCategories) store.setString(c.ownershipKey, c.defaultOwnership);
  const auto own = [&store](Category category, int index) {
    const CategoryInfo& c = info(category);
    std::string flags(c.defaultOwnership);
    flags[static_cast<std::size_t>(index)] = '1';
    store.setString(c.ownershipKey, flags);
    store.setInt(c.equippedKey, index);
  };
  own(Category::Pistol, kit.pistol);
  own(Category::Rifle, kit.rifle);
  own(Category::Knife, kit.knife);
  store.setInt(keys::kCoins, coins);
  store.setInt(keys::kXp, 0);
  store.setInt(keys::kLevel, 1);
}

// An engine as the headless game sets one up, without the player's profile.
class ThrowawayGame {
 public:
  explicit ThrowawayGame(std::uint64_t seed) : engine(EngineConfig{.seed = seed}) {
    engine.device().setReachability(Reachability::NotReachable);
  }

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

MatchRecord playMatch(const MatchSpec& spec) {
  const catalogue::Room& room = catalogue::rooms()[static_cast<std::size_t>(spec.room)];
  ThrowawayGame game(spec.seed);
  seedProfile(game.engine.prefs(), spec.kit, room.entryFee);
  const BotTally before = BotTally::of(game.engine);
  Autopilot& pilot =
      game.start(AutopilotPlan{1, spec.room, kSimulatedMatchSeconds, spec.seed, spec.kit.handSlot()});
  game.run(pilot, 1);
  const MatchSummary& m = pilot.summaries().at(0);
  return MatchRecord{spec.room, spec.seed, spec.kit.label(), m.seconds, m.kills, m.coins, m.fee, m.xp,
                     minus(BotTally::of(game.engine), before)};
}

std::vector<MatchRecord> playMatches(const std::vector<MatchSpec>& specs, int jobs, const Progress& progress) {
  std::vector<MatchRecord> records(specs.size());
  std::atomic<std::size_t> next{0};
  std::size_t done = 0;
  std::exception_ptr failure;
  std::mutex lock;
  std::condition_variable finished;
  const auto work = [&] {
    for (std::size_t i = next++; i < specs.size(); i = next++) {
      try {
        records[i] = playMatch(specs[i]);
      } catch (...) {
        const std::lock_guard guard(lock);
        if (!failure) failure = std::current_exception();
        next = specs.size();  // the others stop after their match
      }
      const std::lock_guard guard(lock);
      ++done;
      finished.notify_one();
    }
  };
  {
    std::vector<std::jthread> workers;
    const int count = std::max(1, std::min<int>(jobs, static_cast<int>(specs.size())));
    for (int j = 0; j < count; ++j) workers.emplace_back(work);
    std::unique_lock wait(lock);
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
  if (failure) std::rethrow_exception(failure);
  return records;
}

std::vector<CareerRow> playCareer(int matches, std::uint64_t seed, const Progress& progress) {
  ThrowawayGame game(seed);
  Autopilot& pilot = game.start(AutopilotPlan{matches, std::nullopt, kSimulatedMatchSeconds, seed, 1});
  std::size_t reported = 0;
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
