#pragma once
// The simulator's engine room: real matches through the real scenes, each on
// a throwaway profile in memory (nothing touches the disk), driven by the
// autopilot. A match's outcome depends on its seed and kit only, so the
// matches can run on any number of threads in any order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/simulate_kit.h"
#include "platform/shooter/bot_tally.h"

namespace arena::app {

// Game seconds before the autopilot quits a simulated match: far beyond any
// target, so that only a player who cannot lose is cut short.
inline constexpr double kSimulatedMatchSeconds = 900;

struct MatchSpec {
  int room = 0;
  std::uint64_t seed = 1;
  Kit kit;
  double matchSeconds = kSimulatedMatchSeconds;
};

struct MatchRecord {
  int room = 0;
  std::uint64_t seed = 0;
  std::string kit;
  double seconds = 0;
  int kills = 0;
  int coinsEarned = 0;
  int fee = 0;
  int xp = 0;
  BotTally bots;  // this match's share
};

struct CareerRow {
  int match = 0;
  int room = 0;
  int coins = 0;  // after the match
  int level = 0;
  int ownedWeapons = 0;
  std::string bought;  // before the match
  int kills = 0;
  int coinsEarned = 0;
  int fee = 0;
  int xp = 0;
  double seconds = 0;
};

// Called now and then with the matches done so far, on the calling thread.
using Progress = std::function<void(std::size_t done)>;

// How a batch kept its workers busy, in wall seconds: what the benchmark
// reports to explain an efficiency below linear.
struct BatchTiming {
  int workers = 0;
  double wallSeconds = 0;
  double startIdleSeconds = 0;  // summed over workers: batch start to their first match
  double tailIdleSeconds = 0;   // summed over workers: their last match's end to the batch's end
  std::vector<double> matchSeconds;  // each match's own, in the specs' order
};

// `matches` matches in each room in turn, seeds from `seed`, each room with
// its kit: the batch of `arena simulate --room`.
std::vector<MatchSpec> roomMatches(const std::vector<int>& rooms, int matches, std::uint64_t seed, const KitSpec& kit);
// One match on a new engine: a profile that owns the kit and can just pay the fee.
MatchRecord playMatch(const MatchSpec& spec);
// Every match, `jobs` at a time; the records come back in the specs' order.
std::vector<MatchRecord> playMatches(const std::vector<MatchSpec>& specs, int jobs, const Progress& progress = {},
                                     BatchTiming* timing = nullptr);
// One fresh profile climbing for `matches` matches on one engine; with
// `untilEveryWeapon` it stops early once it owns every weapon.
std::vector<CareerRow> playCareer(int matches, std::uint64_t seed, const Progress& progress = {},
                                  bool untilEveryWeapon = false);

}  // namespace arena::app
